// Inserting many pieces in painting order at once, as a load does, in the order that inserting them
// one by one with InsertInOrder gives.

#include "model/block_list.h"
#include "model/exchange_sort.h"
#include "platform/progress.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tegvald
{

namespace
{

// The new piece must go after Q when it lies beyond Q along no axis: Q's high end lies above the
// piece's low end along every axis. Along a sum of axes, each counted once or twice, Q's high ends
// then reach at least as far as the piece's low ends plus one each; so a part of the list whose
// highest sums along some of these directions stay below that holds no such Q. The sums of two and
// three axes let the search step over the nearer pieces of a whole stretch at once, where the
// pieces' single axes reach far each (a stretch of the list runs across the construction, near the
// viewer along one axis or another); the sums with one axis counted twice tell apart stretches that
// lean more towards one axis, as those of a construction loaded back to front do.
constexpr std::size_t Directions = 10;
// The sums are kept to 16 bits, those beyond pressed to the nearest end: pressing keeps every
// reach that was at least a need at least that need, so a stretch is stepped over only when it
// holds no such Q, and only constructions near the ends of the grid step over less.
using TReach = std::array<int16_t, Directions>;

TReach Sums(const std::array<int16_t, 3>& ends, int32_t plus)
{
    const int32_t x = ends[0] + plus;
    const int32_t y = ends[1] + plus;
    const int32_t z = ends[2] + plus;
    const auto pressed
        = [](int32_t sum) { return static_cast<int16_t>(std::clamp<int32_t>(sum, INT16_MIN, INT16_MAX)); };
    return { pressed(x), pressed(y), pressed(z), pressed(x + y), pressed(x + z), pressed(y + z), pressed(x + y + z),
        pressed(2 * x + y + z), pressed(x + 2 * y + z), pressed(x + y + 2 * z) };
}

// How far the high ends of a box reach along each direction.
TReach ReachOf(const std::array<int16_t, 3>& high)
{
    return Sums(high, 0);
}

// How far a box must reach along each direction for the new piece to go after it.
TReach NeedOf(const TFarSideEntry& piece)
{
    return Sums(piece.Low, 1);
}

void Widen(TReach& most, const TReach& reach)
{
    for (std::size_t d = 0; d < Directions; ++d)
        most[d] = std::max(most[d], reach[d]);
}

constexpr TReach NothingReached { INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN,
    INT16_MIN, INT16_MIN, INT16_MIN };

// The list being built, as a tree over its order: leaves hold stretches of boxes, and every node
// knows how far the boxes under each of its children reach. The search from the end steps over
// every child that cannot hold a box the new piece must follow, so that it looks at few boxes
// however long the list; inserting moves only the boxes of one leaf and the children of the nodes
// above it.
class TOrderTree
{
public:
    TOrderTree() { Root = std::make_unique<TLeaf>(); }

    void Append(const TFarSideEntry& box)
    {
        const TReach reach = ReachOf(box.High);
        auto split = Append(*Root, box, reach);
        if (split)
            GrowRoot(std::move(split));
    }

    // Directly after the last box, searching from the end, that the new piece need not precede.
    void InsertInOrder(const TFarSideEntry& piece)
    {
        const TReach reach = ReachOf(piece.High);
        TPlaced placed = Place(*Root, piece, NeedOf(piece), reach);
        if (!placed.Done)
            placed.Split = PlaceFirst(*Root, piece, reach);
        if (placed.Split)
            GrowRoot(std::move(placed.Split));
    }

    // The list positions the boxes came with, in the tree's order.
    template <typename Visit> void ForEach(Visit visit) const { ForEach(*Root, visit); }

private:
    static constexpr std::size_t LeafBoxes = 64;
    // An inner node's reaches fill five lines of memory. With twice the children a search reads
    // twice as many at every node, which the level saved does not make up for: loads of a hundred
    // thousand and of a million pieces took a tenth to a quarter longer.
    static constexpr std::size_t NodeChildren = 16;

    // A leaf or an inner node. Each kind is one block of memory, so that a node's parent can
    // fetch a child's fields from memory before the search reads any of them.
    struct TNode {
        explicit TNode(bool leaf)
            : Leaf(leaf)
        {
        }
        TNode(const TNode&) = delete;
        TNode& operator=(const TNode&) = delete;
        virtual ~TNode() = default;

        bool IsLeaf() const { return Leaf; }

        const bool Leaf;
    };

    // The children of a node beside how far each one's boxes reach, direction by direction, so
    // that one sweep over a few lines of memory tells which children may hold the box sought.
    struct TInner final : TNode {
        TInner()
            : TNode(false)
        {
        }

        std::array<std::array<int16_t, NodeChildren>, Directions> Reach {};
        std::array<std::unique_ptr<TNode>, NodeChildren> Children;
        std::size_t Count = 0;
        bool LeafChildren = true;

        TReach ReachOf(std::size_t at) const
        {
            TReach reach;
            for (std::size_t d = 0; d < Directions; ++d)
                reach[d] = Reach[d][at];
            return reach;
        }

        void SetReach(std::size_t at, const TReach& reach)
        {
            for (std::size_t d = 0; d < Directions; ++d)
                Reach[d][at] = reach[d];
        }

        void Widen(std::size_t at, const TReach& reach)
        {
            for (std::size_t d = 0; d < Directions; ++d)
                Reach[d][at] = std::max(Reach[d][at], reach[d]);
        }

        void InsertChild(std::size_t at, std::unique_ptr<TNode> child, const TReach& reach)
        {
            for (std::size_t d = 0; d < Directions; ++d)
                std::copy_backward(Reach[d].begin() + at, Reach[d].begin() + Count, Reach[d].begin() + Count + 1);
            std::move_backward(Children.begin() + at, Children.begin() + Count, Children.begin() + Count + 1);
            Children[at] = std::move(child);
            SetReach(at, reach);
            ++Count;
        }

        // Whether each child may hold a box reaching `need`; all are compared, so that the sweep
        // takes no branch.
        std::array<int16_t, NodeChildren> MayHold(const TReach& need) const
        {
            std::array<int16_t, NodeChildren> holds;
            holds.fill(1);
            for (std::size_t d = 0; d < Directions; ++d) {
                for (std::size_t at = 0; at < NodeChildren; ++at)
                    holds[at] &= static_cast<int16_t>(Reach[d][at] >= need[d]);
            }
            return holds;
        }

        TReach Reaches() const
        {
            TReach most = NothingReached;
            for (std::size_t i = 0; i < Count; ++i)
                ::tegvald::Widen(most, ReachOf(i));
            return most;
        }
    };

    // A leaf keeps its boxes' high ends axis by axis, side by side in the node, so that the search
    // through a leaf reads only the few lines of memory its comparisons need.
    struct TLeaf final : TNode {
        TLeaf()
            : TNode(true)
        {
        }

        std::size_t Boxes = 0;
        std::array<std::array<int16_t, LeafBoxes>, 3> High {};
        std::array<int32_t, LeafBoxes> Index {};

        // Shifts the boxes from `at` on one place up and puts the box at `at`.
        void InsertBox(std::size_t at, const TFarSideEntry& box)
        {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                std::copy_backward(High[axis].begin() + at, High[axis].begin() + Boxes, High[axis].begin() + Boxes + 1);
                High[axis][at] = box.High[axis];
            }
            std::copy_backward(Index.begin() + at, Index.begin() + Boxes, Index.begin() + Boxes + 1);
            Index[at] = box.Index;
            ++Boxes;
        }

        // The last box whose high ends lie above the piece's low ends along every axis, or none.
        std::optional<std::size_t> LastReaching(const std::array<int16_t, 3>& low) const
        {
            std::array<int16_t, LeafBoxes> reaches;
            reaches.fill(1);
            for (std::size_t axis = 0; axis < 3; ++axis) {
                for (std::size_t at = 0; at < LeafBoxes; ++at)
                    reaches[at] &= static_cast<int16_t>(High[axis][at] > low[axis]);
            }
            // Most leaves a search looks into hold no such box; one sweep tells, without going
            // through the boxes one by one. The places beyond the last box may still hold boxes
            // that moved on at a split: they can only send the search through the boxes.
            int16_t any = 0;
            for (std::size_t at = 0; at < LeafBoxes; ++at)
                any |= reaches[at];
            if (any == 0)
                return std::nullopt;
            for (std::size_t at = Boxes; at-- > 0;) {
                if (reaches[at] != 0)
                    return at;
            }
            return std::nullopt;
        }

        TReach Reaches() const
        {
            TReach most = NothingReached;
            for (std::size_t i = 0; i < Boxes; ++i)
                ::tegvald::Widen(most, ::tegvald::ReachOf({ High[0][i], High[1][i], High[2][i] }));
            return most;
        }
    };

    static TInner& InnerOf(TNode& node) { return static_cast<TInner&>(node); }
    static const TInner& InnerOf(const TNode& node) { return static_cast<const TInner&>(node); }
    static TLeaf& LeafOf(TNode& node) { return static_cast<TLeaf&>(node); }
    static const TLeaf& LeafOf(const TNode& node) { return static_cast<const TLeaf&>(node); }

    static TReach Reaches(const TNode& node)
    {
        return node.IsLeaf() ? LeafOf(node).Reaches() : InnerOf(node).Reaches();
    }

    struct TPlaced {
        bool Done = false;
        std::unique_ptr<TNode> Split;
    };

    // The node's second half as a new node when the node is full.
    static std::unique_ptr<TNode> SplitIfFull(TNode& node)
    {
        if (node.IsLeaf()) {
            TLeaf& leaf = LeafOf(node);
            if (leaf.Boxes < LeafBoxes)
                return nullptr;
            auto second = std::make_unique<TLeaf>();
            constexpr std::size_t half = LeafBoxes / 2;
            for (std::size_t axis = 0; axis < 3; ++axis)
                std::copy(leaf.High[axis].begin() + half, leaf.High[axis].end(), second->High[axis].begin());
            std::copy(leaf.Index.begin() + half, leaf.Index.end(), second->Index.begin());
            second->Boxes = LeafBoxes - half;
            leaf.Boxes = half;
            return second;
        }
        TInner& inner = InnerOf(node);
        if (inner.Count < NodeChildren)
            return nullptr;
        constexpr std::size_t half = NodeChildren / 2;
        auto second = std::make_unique<TInner>();
        second->LeafChildren = inner.LeafChildren;
        for (std::size_t d = 0; d < Directions; ++d)
            std::copy(inner.Reach[d].begin() + half, inner.Reach[d].end(), second->Reach[d].begin());
        std::move(inner.Children.begin() + half, inner.Children.end(), second->Children.begin());
        second->Count = NodeChildren - half;
        inner.Count = half;
        return second;
    }

    // The child at `at` took a box reaching `reach`, and may have split.
    static std::unique_ptr<TNode> ChildGrew(
        TNode& node, std::size_t at, const TReach& reach, std::unique_ptr<TNode> split)
    {
        TInner& inner = InnerOf(node);
        if (!split) {
            inner.Widen(at, reach);
            return nullptr;
        }
        inner.SetReach(at, Reaches(*inner.Children[at]));
        const TReach splitReach = Reaches(*split);
        inner.InsertChild(at + 1, std::move(split), splitReach);
        return SplitIfFull(node);
    }

    static std::unique_ptr<TNode> Append(TNode& node, const TFarSideEntry& box, const TReach& reach)
    {
        if (node.IsLeaf()) {
            TLeaf& leaf = LeafOf(node);
            leaf.InsertBox(leaf.Boxes, box);
            return SplitIfFull(node);
        }
        const TInner& inner = InnerOf(node);
        const std::size_t last = inner.Count - 1;
        return ChildGrew(node, last, reach, Append(*inner.Children[last], box, reach));
    }

    static std::unique_ptr<TNode> PlaceFirst(TNode& node, const TFarSideEntry& box, const TReach& reach)
    {
        if (node.IsLeaf()) {
            LeafOf(node).InsertBox(0, box);
            return SplitIfFull(node);
        }
        return ChildGrew(node, 0, reach, PlaceFirst(*InnerOf(node).Children[0], box, reach));
    }

    // The lines of memory a search reads in the node.
    static void Prefetch(const TNode& node, bool leaf)
    {
        __builtin_prefetch(&node);
        if (leaf) {
            const TLeaf& boxes = LeafOf(node);
            for (std::size_t axis = 0; axis < 3; ++axis) {
                for (std::size_t at = 0; at < LeafBoxes; at += 32)
                    __builtin_prefetch(&boxes.High[axis][at]);
            }
            return;
        }
        const auto* reaches = reinterpret_cast<const char*>(&InnerOf(node).Reach);
        for (std::size_t line = 0; line < sizeof(TInner::Reach); line += 64)
            __builtin_prefetch(reaches + line);
    }

    static TPlaced Place(TNode& node, const TFarSideEntry& piece, const TReach& need, const TReach& reach)
    {
        if (node.IsLeaf()) {
            TLeaf& leaf = LeafOf(node);
            const auto at = leaf.LastReaching(piece.Low);
            if (!at)
                return {};
            leaf.InsertBox(*at + 1, piece);
            return { true, SplitIfFull(node) };
        }
        const TInner& inner = InnerOf(node);
        const auto holds = inner.MayHold(need);
        // The children that may hold the box are fetched from memory side by side, before the
        // search goes into the first of them.
        for (std::size_t at = 0; at < inner.Count; ++at) {
            if (holds[at] != 0)
                Prefetch(*inner.Children[at], inner.LeafChildren);
        }
        for (std::size_t at = inner.Count; at-- > 0;) {
            if (holds[at] == 0)
                continue;
            TPlaced placed = Place(*inner.Children[at], piece, need, reach);
            if (placed.Done)
                return { true, ChildGrew(node, at, reach, std::move(placed.Split)) };
        }
        return {};
    }

    void GrowRoot(std::unique_ptr<TNode> second)
    {
        auto root = std::make_unique<TInner>();
        root->LeafChildren = Root->IsLeaf();
        const TReach firstReach = Reaches(*Root);
        const TReach secondReach = Reaches(*second);
        root->InsertChild(0, std::move(Root), firstReach);
        root->InsertChild(1, std::move(second), secondReach);
        Root = std::move(root);
    }

    template <typename Visit> static void ForEach(const TNode& node, Visit& visit)
    {
        if (node.IsLeaf()) {
            const TLeaf& leaf = LeafOf(node);
            for (std::size_t i = 0; i < leaf.Boxes; ++i)
                visit(leaf.Index[i]);
            return;
        }
        const TInner& inner = InnerOf(node);
        for (std::size_t i = 0; i < inner.Count; ++i)
            ForEach(*inner.Children[i], visit);
    }

    std::unique_ptr<TNode> Root;
};

// Pieces inserted between reports: a report costs little beside the insertion of this many.
constexpr std::size_t ReportEvery = 4096;

} // namespace

void TBlockList::InsertAllInOrder(std::vector<std::unique_ptr<TBlock>>& pieces, int16_t viewOctant, TProgress* progress)
{
    TProgress& report = ProgressOrNone(progress);
    const uint64_t total = pieces.size();
    std::vector<TFarSideEntry> added;
    added.reserve(pieces.size());
    bool fits = true;
    for (std::size_t i = 0; fits && i < pieces.size(); ++i) {
        const auto box = FarSideEntry(*pieces[i], viewOctant, static_cast<int32_t>(Pieces.size() + i));
        fits = box.has_value();
        if (fits)
            added.push_back(*box);
    }
    TOrderTree order;
    for (std::size_t i = 0; fits && i < Pieces.size(); ++i) {
        const auto box = FarSideEntry(*Pieces[i], viewOctant, static_cast<int32_t>(i));
        fits = box.has_value();
        if (fits)
            order.Append(*box);
    }
    if (!fits) {
        InsertOneByOne(pieces, viewOctant, report);
        return;
    }

    for (std::size_t i = 0; i < added.size(); ++i) {
        if (i % ReportEvery == 0)
            report.Report(i, total);
        order.InsertInOrder(added[i]);
    }
    report.Report(total, total);
    std::vector<std::unique_ptr<TBlock>> arranged;
    arranged.reserve(Pieces.size() + pieces.size());
    // Nothing can fail from here on, so no piece is told of a list it never joins.
    for (const auto& piece : pieces)
        Hold(*piece);
    const std::size_t listedCount = Pieces.size();
    order.ForEach([&](int32_t listed) {
        const auto index = static_cast<std::size_t>(listed);
        arranged.push_back(std::move(index < listedCount ? Pieces[index] : pieces[index - listedCount]));
    });
    Pieces = std::move(arranged);
    ++Changes;
}

// Some box ends beyond 16 bits: the comparisons that reach it raise the overflow, after the pieces
// before it have gone in. Work that is stopped takes the pieces that went in out again, back to
// their places in the caller's vector.
void TBlockList::InsertOneByOne(std::vector<std::unique_ptr<TBlock>>& pieces, int16_t viewOctant, TProgress& report)
{
    const uint64_t total = pieces.size();
    std::unordered_map<const TBlock*, std::size_t> placeOf;
    for (std::size_t j = 0; j < pieces.size(); ++j)
        placeOf.emplace(pieces[j].get(), j);
    std::size_t i = 0;
    try {
        for (; i < pieces.size(); ++i) {
            if (i % ReportEvery == 0)
                report.Report(i, total);
            InsertInOrder(std::move(pieces[i]), viewOctant);
        }
        report.Report(total, total);
    } catch (const TWorkCancelled&) {
        std::erase_if(Pieces, [&](std::unique_ptr<TBlock>& piece) {
            const auto found = placeOf.find(piece.get());
            if (found == placeOf.end())
                return false;
            piece->Holder = nullptr;
            pieces[found->second] = std::move(piece);
            return true;
        });
        ++Changes;
        throw;
    }
}

} // namespace tegvald
