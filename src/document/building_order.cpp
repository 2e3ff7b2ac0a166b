// The building order. Pieces touch where the top of one is the bottom of the other over a footprint
// of positive area. A piece can go on in one of two ways: pressed down onto pieces already built
// below it (nothing built on its top yet), or pressed up under pieces already built above it
// (nothing built under its bottom yet). A piece with built pieces on both faces could not be
// pressed into the gap, so the order never lets that happen.
//
// The order grows in rounds that take turns:
// - Upwards: from the ground (the lowest bottom height in the model) and from every piece already
//   built, each piece that stands on what is built goes on, lowest bottom first. Whatever stands on
//   such a piece is taken in the same round, so a round builds everything above what it starts on.
// - Downwards: each piece that hangs under what is built goes on, highest top first, and with it
//   everything hanging under that piece.
// A piece that stands on something built in a downward round (a piece on a piece hanging under an
// overhang) waits for the next upward round, and so on, until nothing more can go on.
//
// Why nothing is ever pressed in: an upward round takes everything above what it builds, so when
// it puts a piece on, nothing above that piece can have been built before; nothing below a piece
// hanging in a downward round can have been built either, because a piece below something built
// upwards would have been built with it. So when the base plates lie at the ground height and every
// piece has a height, every piece joined to the ground goes on touching what is built and without
// being pressed in. Pieces of one bottom height in one round never touch one another, so a round's
// layer may be cut into steps in any order.
//
// Where that cannot hold (a base plate higher than pieces below it, a piece of no height), a piece
// is held back while it would shut another in between itself and a built piece; should nothing
// more go on, the first piece touching what is built goes on all the same, pressed in or not, and
// the rounds go on from it. The base plates always go first, wherever they lie.
//
// Pieces of no group that reaches the ground come last, group by group, each grown in the same
// rounds from its own lowest piece and marked as floating.
//
// Steps: the base plates make the first step. Every other step holds pieces of one round and one
// bottom height, at most eight, lying within two studs of one another; a step is grown from the
// first free piece of its patch, taking nearby pieces of a kind it already holds before others.
//
// Every choice goes by a fixed order of the pieces' fields, never by their order in the input, so
// the same construction gives the same steps.

#include "document/building_order.h"

#include "document/construction.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <queue>

namespace tegvald
{

namespace
{

constexpr std::size_t PiecesPerStep = 8;
// Pieces of a step lie at most this many studs apart, side to side.
constexpr int NearStuds = 2;
// The side of a cell of the footprint grids, in studs.
constexpr int CellStuds = 8;

auto FieldsOf(const TBlock& piece)
{
    return std::tuple(piece.Z(), piece.Y(), piece.X(), piece.SizeZ(), piece.SizeY(), piece.SizeX(), piece.Kind,
        piece.Rotation, piece.Color, piece.Transparent, piece.HasStuds, piece.IsBase);
}

// What a person picks out of the box: the same part in the same colour, turned or not.
auto KindOf(const TBlock& piece)
{
    return std::tuple(piece.Kind, std::min(piece.SizeX(), piece.SizeY()), std::max(piece.SizeX(), piece.SizeY()),
        piece.SizeZ(), piece.Color, piece.Transparent, piece.IsBase);
}

int Top(const TBlock& piece)
{
    return piece.Z() + piece.SizeZ();
}

// A footprint, as a rectangle of studs.
struct TRect {
    int X0, Y0, X1, Y1;
};

TRect FootprintOf(const TBlock& piece, int grow = 0)
{
    return { piece.X() - grow, piece.Y() - grow, piece.X() + piece.SizeX() + grow, piece.Y() + piece.SizeY() + grow };
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.X0 < b.X1 && b.X0 < a.X1 && a.Y0 < b.Y1 && b.Y0 < a.Y1;
}

int CellOf(int studs)
{
    return studs >= 0 ? studs / CellStuds : -((-studs + CellStuds - 1) / CellStuds);
}

// Rectangles filed by the grid cells they cover, so that a query meets only the rectangles near it.
class TFootprintGrid
{
public:
    explicit TFootprintGrid(std::vector<TRect> rects)
        : Rects(std::move(rects))
        , Seen(Rects.size(), 0)
    {
        for (std::size_t i = 0; i < Rects.size(); ++i)
            ForEachCell(Rects[i], [&](uint64_t cell) { Cells[cell].push_back(static_cast<int>(i)); });
    }

    // Every rectangle overlapping the given one, each once, in the order they were filed.
    std::vector<int> Overlapping(const TRect& query)
    {
        ++Stamp;
        std::vector<int> found;
        ForEachCell(query, [&](uint64_t cell) {
            const auto filed = Cells.find(cell);
            if (filed == Cells.end())
                return;
            for (int i : filed->second) {
                if (Seen[static_cast<std::size_t>(i)] != Stamp && Overlap(query, Rects[static_cast<std::size_t>(i)])) {
                    Seen[static_cast<std::size_t>(i)] = Stamp;
                    found.push_back(i);
                }
            }
        });
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::vector<TRect> Rects;
    std::vector<unsigned> Seen;
    unsigned Stamp = 0;
    std::unordered_map<uint64_t, std::vector<int>> Cells;

    template <typename Visit> static void ForEachCell(const TRect& rect, Visit visit)
    {
        if (rect.X1 <= rect.X0 || rect.Y1 <= rect.Y0)
            return;
        for (int cx = CellOf(rect.X0); cx <= CellOf(rect.X1 - 1); ++cx) {
            for (int cy = CellOf(rect.Y0); cy <= CellOf(rect.Y1 - 1); ++cy)
                visit((static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy));
        }
    }
};

struct TNode {
    const TBlock* Piece;
    // The pieces standing on this one's top, and those under its bottom.
    std::vector<int> Above;
    std::vector<int> Below;
};

// The pieces in the fixed order, each with the pieces it touches. Finding what touches is the first
// half of the work reported in pieces, placing them the second.
std::vector<TNode> TouchGraph(std::vector<const TBlock*> pieces, TProgress& progress)
{
    std::stable_sort(
        pieces.begin(), pieces.end(), [](const TBlock* a, const TBlock* b) { return FieldsOf(*a) < FieldsOf(*b); });
    std::vector<TNode> nodes;
    nodes.reserve(pieces.size());
    std::map<int, std::vector<int>> byBottom;
    for (const TBlock* piece : pieces) {
        byBottom[piece->Z()].push_back(static_cast<int>(nodes.size()));
        nodes.push_back({ piece, {}, {} });
    }
    std::map<int, TFootprintGrid> grids;
    for (const auto& [bottom, layer] : byBottom) {
        std::vector<TRect> rects;
        for (int i : layer)
            rects.push_back(FootprintOf(*nodes[static_cast<std::size_t>(i)].Piece));
        grids.emplace(bottom, TFootprintGrid(std::move(rects)));
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i % ReportEveryUnits == 0)
            progress.Report(i / 2, nodes.size());
        const TBlock& lower = *nodes[i].Piece;
        const auto grid = grids.find(Top(lower));
        if (grid == grids.end())
            continue;
        const std::vector<int>& layer = byBottom[Top(lower)];
        for (int k : grid->second.Overlapping(FootprintOf(lower))) {
            const int j = layer[static_cast<std::size_t>(k)];
            if (static_cast<std::size_t>(j) == i)
                continue;
            nodes[i].Above.push_back(j);
            nodes[static_cast<std::size_t>(j)].Below.push_back(static_cast<int>(i));
        }
    }
    for (TNode& node : nodes)
        std::sort(node.Below.begin(), node.Below.end());
    return nodes;
}

// Pieces that went on together: one round, one height.
struct TBatch {
    std::vector<int> Pieces;
    bool Floating = false;
};

class TOrderMaker
{
public:
    TOrderMaker(std::vector<TNode> nodes, TProgress& progress)
        : Progress(progress)
        , Nodes(std::move(nodes))
        , Placed(Nodes.size(), false)
        , Root(Nodes.size(), false)
        , BuiltAbove(Nodes.size(), 0)
        , BuiltBelow(Nodes.size(), 0)
        , Group(Nodes.size(), -1)
    {
    }

    std::vector<TBuildStep> Make()
    {
        if (Nodes.empty())
            return {};
        FindGroups();
        int ground = Nodes.front().Piece->Z();
        for (const TNode& node : Nodes)
            ground = std::min<int>(ground, node.Piece->Z());

        TBuildStep plates;
        std::vector<bool> groundedGroup(Nodes.size(), false);
        for (std::size_t i = 0; i < Nodes.size(); ++i) {
            const TBlock& piece = *Nodes[i].Piece;
            if (piece.IsBase || piece.Z() == ground)
                groundedGroup[static_cast<std::size_t>(Group[i])] = true;
        }
        for (std::size_t i = 0; i < Nodes.size(); ++i) {
            if (Nodes[i].Piece->IsBase) {
                Place(static_cast<int>(i));
                plates.Pieces.push_back(Nodes[i].Piece);
            }
        }
        if (!plates.Pieces.empty())
            Steps.push_back(std::move(plates));
        for (std::size_t i = 0; i < Nodes.size(); ++i) {
            if (!Placed[i] && Nodes[i].Piece->Z() == ground) {
                Root[i] = true;
                UpQueue.push(UpKey(static_cast<int>(i)));
            }
        }
        Grow(false);
        // What is left reaches the ground by no chain of touches: each group from its lowest piece,
        // which comes first in the fixed order.
        for (std::size_t i = 0; i < Nodes.size(); ++i) {
            if (Placed[i] || groundedGroup[static_cast<std::size_t>(Group[i])])
                continue;
            Root[i] = true;
            UpQueue.push(UpKey(static_cast<int>(i)));
            Grow(true);
        }
        return std::move(Steps);
    }

private:
    using TUpKey = std::tuple<int, int, int>;
    using TDownKey = std::tuple<int, int, int>;

    TProgress& Progress;
    std::size_t PlacedCount = 0;
    std::vector<TNode> Nodes;
    std::vector<bool> Placed;
    std::vector<bool> Root;
    // How many built pieces stand on each piece's top and lie under its bottom.
    std::vector<int> BuiltAbove;
    std::vector<int> BuiltBelow;
    std::vector<int> Group;
    // Lowest bottom first; highest top first.
    std::priority_queue<TUpKey, std::vector<TUpKey>, std::greater<>> UpQueue;
    std::priority_queue<TDownKey, std::vector<TDownKey>, std::greater<>> DownQueue;
    // Pieces offered that could not go on yet: the ones to force on should nothing else go.
    std::set<int> HeldBack;
    std::vector<TBuildStep> Steps;

    TUpKey UpKey(int i) const
    {
        const TBlock& piece = *Nodes[static_cast<std::size_t>(i)].Piece;
        return { piece.Z(), Top(piece), i };
    }

    TDownKey DownKey(int i) const
    {
        const TBlock& piece = *Nodes[static_cast<std::size_t>(i)].Piece;
        return { -Top(piece), -piece.Z(), i };
    }

    void FindGroups()
    {
        for (std::size_t start = 0; start < Nodes.size(); ++start) {
            if (Group[start] >= 0)
                continue;
            std::vector<int> stack { static_cast<int>(start) };
            Group[start] = static_cast<int>(start);
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                for (const auto* side :
                    { &Nodes[static_cast<std::size_t>(i)].Above, &Nodes[static_cast<std::size_t>(i)].Below }) {
                    for (int j : *side) {
                        if (Group[static_cast<std::size_t>(j)] < 0) {
                            Group[static_cast<std::size_t>(j)] = static_cast<int>(start);
                            stack.push_back(j);
                        }
                    }
                }
            }
        }
    }

    void Place(int i)
    {
        const auto at = static_cast<std::size_t>(i);
        if (PlacedCount++ % ReportEveryUnits == 0)
            Progress.Report((Nodes.size() + PlacedCount - 1) / 2, Nodes.size());
        Placed[at] = true;
        HeldBack.erase(i);
        for (int j : Nodes[at].Above) {
            ++BuiltBelow[static_cast<std::size_t>(j)];
            if (!Placed[static_cast<std::size_t>(j)])
                UpQueue.push(UpKey(j));
        }
        for (int j : Nodes[at].Below) {
            ++BuiltAbove[static_cast<std::size_t>(j)];
            if (!Placed[static_cast<std::size_t>(j)])
                DownQueue.push(DownKey(j));
        }
    }

    // Whether putting the piece on would leave a neighbour with built pieces on both faces.
    bool ShutsIn(int i) const
    {
        const TNode& node = Nodes[static_cast<std::size_t>(i)];
        for (int j : node.Above) {
            if (!Placed[static_cast<std::size_t>(j)] && BuiltAbove[static_cast<std::size_t>(j)] > 0)
                return true;
        }
        for (int j : node.Below) {
            if (!Placed[static_cast<std::size_t>(j)] && BuiltBelow[static_cast<std::size_t>(j)] > 0)
                return true;
        }
        return false;
    }

    bool CanGoOnUpwards(int i) const
    {
        const auto at = static_cast<std::size_t>(i);
        return (Root[at] || BuiltBelow[at] > 0) && BuiltAbove[at] == 0 && !ShutsIn(i);
    }

    bool CanGoOnDownwards(int i) const
    {
        const auto at = static_cast<std::size_t>(i);
        return BuiltAbove[at] > 0 && BuiltBelow[at] == 0 && !ShutsIn(i);
    }

    // Takes the queue's next layer (all entries of its first key's height) and puts on those that
    // can go on, in the fixed order.
    template <typename Queue, typename Height, typename Fits>
    std::vector<int> TakeLayer(Queue& queue, Height height, Fits fits)
    {
        const int layer = height(std::get<2>(queue.top()));
        std::vector<int> offered;
        while (!queue.empty() && height(std::get<2>(queue.top())) == layer) {
            offered.push_back(std::get<2>(queue.top()));
            queue.pop();
        }
        std::sort(offered.begin(), offered.end());
        offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
        std::vector<int> taken;
        for (int i : offered) {
            if (Placed[static_cast<std::size_t>(i)])
                continue;
            if (fits(i)) {
                Place(i);
                taken.push_back(i);
            } else {
                HeldBack.insert(i);
            }
        }
        return taken;
    }

    // Builds everything the rounds can reach from what is built and the roots.
    void Grow(bool floating)
    {
        while (true) {
            while (!UpQueue.empty() || !DownQueue.empty()) {
                while (!UpQueue.empty()) {
                    std::vector<int> taken = TakeLayer(
                        UpQueue,
                        [this](int i) { return static_cast<int>(Nodes[static_cast<std::size_t>(i)].Piece->Z()); },
                        [this](int i) { return CanGoOnUpwards(i); });
                    AddBatch({ std::move(taken), floating });
                }
                while (!DownQueue.empty()) {
                    std::vector<int> taken = TakeLayer(
                        DownQueue, [this](int i) { return Top(*Nodes[static_cast<std::size_t>(i)].Piece); },
                        [this](int i) { return CanGoOnDownwards(i); });
                    AddBatch({ std::move(taken), floating });
                }
            }
            // Nothing more goes on without pressing a piece in: the first piece held back goes on
            // anyway, so that every piece is built.
            while (!HeldBack.empty() && Placed[static_cast<std::size_t>(*HeldBack.begin())])
                HeldBack.erase(HeldBack.begin());
            if (HeldBack.empty())
                return;
            const int forced = *HeldBack.begin();
            Place(forced);
            AddBatch({ { forced }, floating });
        }
    }

    bool TouchWithin(const std::vector<int>& pieces) const
    {
        std::vector<int> sorted = pieces;
        std::sort(sorted.begin(), sorted.end());
        for (int i : pieces) {
            for (int j : Nodes[static_cast<std::size_t>(i)].Above) {
                if (std::binary_search(sorted.begin(), sorted.end(), j))
                    return true;
            }
        }
        return false;
    }

    void AddStep(const std::vector<int>& pieces, bool floating)
    {
        TBuildStep step;
        step.Floating = floating;
        for (int i : pieces)
            step.Pieces.push_back(Nodes[static_cast<std::size_t>(i)].Piece);
        Steps.push_back(std::move(step));
    }

    void AddBatch(const TBatch& batch)
    {
        if (batch.Pieces.empty())
            return;
        // Pieces of no height may touch others of the same round: those keep the order they went on in.
        if (TouchWithin(batch.Pieces)) {
            for (std::size_t start = 0; start < batch.Pieces.size(); start += PiecesPerStep) {
                const auto end = std::min(batch.Pieces.size(), start + PiecesPerStep);
                AddStep({ batch.Pieces.begin() + static_cast<std::ptrdiff_t>(start),
                            batch.Pieces.begin() + static_cast<std::ptrdiff_t>(end) },
                    batch.Floating);
            }
            return;
        }
        // A downward round's layer is of one top height; its steps are of one bottom height too.
        std::map<int, std::vector<int>> byBottom;
        for (int i : batch.Pieces)
            byBottom[-Nodes[static_cast<std::size_t>(i)].Piece->Z()].push_back(i);
        for (const auto& [bottom, layer] : byBottom)
            AddLayerSteps(layer, batch.Floating);
    }

    // Cuts one layer into steps of pieces near one another, of as few kinds as the patch allows.
    void AddLayerSteps(const std::vector<int>& layer, bool floating)
    {
        std::vector<TRect> rects;
        rects.reserve(layer.size());
        for (int i : layer)
            rects.push_back(FootprintOf(*Nodes[static_cast<std::size_t>(i)].Piece));
        TFootprintGrid grid(rects);
        // Near: no more than NearStuds free studs between the footprints, either way.
        std::vector<std::vector<int>> near(layer.size());
        for (std::size_t k = 0; k < layer.size(); ++k) {
            const TRect& r = rects[k];
            constexpr int grow = NearStuds + 1;
            for (int m : grid.Overlapping({ r.X0 - grow, r.Y0 - grow, r.X1 + grow, r.Y1 + grow })) {
                if (static_cast<std::size_t>(m) != k)
                    near[k].push_back(m);
            }
        }
        // Patches: pieces joined by chains of near pieces, each cut into steps of even size.
        std::vector<int> patch(layer.size(), -1);
        std::vector<std::vector<int>> patches;
        for (std::size_t k = 0; k < layer.size(); ++k) {
            if (patch[k] >= 0)
                continue;
            std::vector<int> members { static_cast<int>(k) };
            patch[k] = static_cast<int>(patches.size());
            for (std::size_t at = 0; at < members.size(); ++at) {
                for (int m : near[static_cast<std::size_t>(members[at])]) {
                    if (patch[static_cast<std::size_t>(m)] < 0) {
                        patch[static_cast<std::size_t>(m)] = static_cast<int>(patches.size());
                        members.push_back(m);
                    }
                }
            }
            std::sort(members.begin(), members.end());
            patches.push_back(std::move(members));
        }
        std::vector<bool> taken(layer.size(), false);
        for (const std::vector<int>& members : patches) {
            const std::size_t stepCount = (members.size() + PiecesPerStep - 1) / PiecesPerStep;
            const std::size_t stepSize = (members.size() + stepCount - 1) / stepCount;
            std::size_t next = 0;
            while (true) {
                while (next < members.size() && taken[static_cast<std::size_t>(members[next])])
                    ++next;
                if (next == members.size())
                    break;
                const int seed = members[next];
                std::vector<int> step { seed };
                taken[static_cast<std::size_t>(seed)] = true;
                const TBlock& seedPiece = *Nodes[static_cast<std::size_t>(layer[static_cast<std::size_t>(seed)])].Piece;
                while (step.size() < stepSize) {
                    // The nearby free piece of a kind the step holds, else of any kind; nearest the
                    // seed first.
                    std::tuple<bool, long, int> best { true, 0, -1 };
                    for (int k : step) {
                        for (int m : near[static_cast<std::size_t>(k)]) {
                            if (taken[static_cast<std::size_t>(m)])
                                continue;
                            const TBlock& piece
                                = *Nodes[static_cast<std::size_t>(layer[static_cast<std::size_t>(m)])].Piece;
                            const bool newKind = std::none_of(step.begin(), step.end(), [&](int s) {
                                return KindOf(
                                           *Nodes[static_cast<std::size_t>(layer[static_cast<std::size_t>(s)])].Piece)
                                    == KindOf(piece);
                            });
                            const long dx = 2L * (piece.X() - seedPiece.X()) + piece.SizeX() - seedPiece.SizeX();
                            const long dy = 2L * (piece.Y() - seedPiece.Y()) + piece.SizeY() - seedPiece.SizeY();
                            const std::tuple<bool, long, int> candidate { newKind, dx * dx + dy * dy, m };
                            if (std::get<2>(best) < 0 || candidate < best)
                                best = candidate;
                        }
                    }
                    if (std::get<2>(best) < 0)
                        break;
                    step.push_back(std::get<2>(best));
                    taken[static_cast<std::size_t>(std::get<2>(best))] = true;
                }
                std::vector<int> pieces;
                for (int k : step)
                    pieces.push_back(layer[static_cast<std::size_t>(k)]);
                AddStep(pieces, floating);
            }
        }
    }
};

} // namespace

std::vector<TBuildStep> BuildingOrderOf(const std::vector<const TBlock*>& pieces, TProgress* progress)
{
    TProgress& watcher = ProgressOrNone(progress);
    return TOrderMaker(TouchGraph(pieces, watcher), watcher).Make();
}

std::vector<TBuildStep> BuildingOrderOf(const TConstruction& construction, TProgress* progress)
{
    return BuildingOrderOf(construction.AllPieces(), progress);
}

} // namespace tegvald
