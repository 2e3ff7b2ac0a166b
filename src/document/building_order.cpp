// The building order. Pieces touch where the top of one is the bottom of the other over a footprint
// of positive area. The order grows from the ground: a piece may go on once it stands on the
// ground or touches a piece already on, and is taken lowest first (then in a fixed order of its
// fields, so that the order of the input plays no part). Before a piece goes on, every piece it
// would shut in between itself and a piece already on, above or below, goes on first. Pieces of no
// group that reaches the ground come last, each group from its own lowest piece. A step holds at
// most eight pieces besides the base plates, all of one layer.

#include "document/building_order.h"

#include "document/construction.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include <queue>

namespace tegvald
{

namespace
{

constexpr std::size_t PiecesPerStep = 8;

struct TNode {
    const TBlock* Piece;
    std::vector<int> Above;
    std::vector<int> Below;
};

auto FieldsOf(const TBlock& piece)
{
    return std::tuple(piece.Z(), piece.Y(), piece.X(), piece.SizeZ(), piece.SizeY(), piece.SizeX(), piece.Kind,
        piece.Rotation, piece.Color, piece.Transparent, piece.HasStuds, piece.IsBase);
}

bool FootprintsOverlap(const TBlock& a, const TBlock& b)
{
    return a.X() < b.X() + b.SizeX() && b.X() < a.X() + a.SizeX() && a.Y() < b.Y() + b.SizeY()
        && b.Y() < a.Y() + a.SizeY();
}

// The pieces in a fixed order, each with the pieces that stand on it and that it stands on.
std::vector<TNode> TouchGraph(std::vector<const TBlock*> pieces)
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
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const TBlock& lower = *nodes[static_cast<std::size_t>(i)].Piece;
        const auto onTop = byBottom.find(lower.Z() + lower.SizeZ());
        if (onTop == byBottom.end())
            continue;
        for (int j : onTop->second) {
            if (j != i && FootprintsOverlap(lower, *nodes[static_cast<std::size_t>(j)].Piece)) {
                nodes[static_cast<std::size_t>(i)].Above.push_back(j);
                nodes[static_cast<std::size_t>(j)].Below.push_back(i);
            }
        }
    }
    return nodes;
}

class TOrderMaker
{
public:
    explicit TOrderMaker(std::vector<TNode> nodes)
        : Nodes(std::move(nodes))
        , Placed(Nodes.size(), false)
        , Queued(Nodes.size(), false)
        , Visiting(Nodes.size(), false)
    {
    }

    std::vector<TBuildStep> Make()
    {
        if (Nodes.empty())
            return {};
        int ground = Nodes.front().Piece->Z();
        for (const TNode& node : Nodes)
            ground = std::min<int>(ground, node.Piece->Z());

        TBuildStep plates;
        for (int i = 0; i < static_cast<int>(Nodes.size()); ++i) {
            if (Nodes[static_cast<std::size_t>(i)].Piece->IsBase) {
                Place(i);
                plates.Pieces.push_back(Nodes[static_cast<std::size_t>(i)].Piece);
            }
        }
        for (int i = 0; i < static_cast<int>(Nodes.size()); ++i) {
            if (Nodes[static_cast<std::size_t>(i)].Piece->Z() == ground)
                Enqueue(i);
        }
        Current = std::move(plates);
        Grow(false);
        // What is left touches nothing that reaches the ground: each group from its lowest piece.
        for (int i = 0; i < static_cast<int>(Nodes.size()); ++i) {
            if (Placed[static_cast<std::size_t>(i)])
                continue;
            Enqueue(i);
            Grow(true);
        }
        CloseStep(false);
        return std::move(Steps);
    }

private:
    std::vector<TNode> Nodes;
    std::vector<bool> Placed;
    std::vector<bool> Queued;
    std::vector<bool> Visiting;
    // Lowest bottom first, then the fixed order.
    std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> Ready;
    std::vector<TBuildStep> Steps;
    TBuildStep Current;
    bool CurrentFloating = false;

    void Enqueue(int i)
    {
        if (Queued[static_cast<std::size_t>(i)] || Placed[static_cast<std::size_t>(i)])
            return;
        Queued[static_cast<std::size_t>(i)] = true;
        Ready.push({ Nodes[static_cast<std::size_t>(i)].Piece->Z(), i });
    }

    void Place(int i)
    {
        Placed[static_cast<std::size_t>(i)] = true;
        for (int j : Nodes[static_cast<std::size_t>(i)].Above)
            Enqueue(j);
        for (int j : Nodes[static_cast<std::size_t>(i)].Below)
            Enqueue(j);
    }

    bool AnyPlaced(const std::vector<int>& pieces) const
    {
        return std::any_of(pieces.begin(), pieces.end(), [this](int j) { return Placed[static_cast<std::size_t>(j)]; });
    }

    void CloseStep(bool floating)
    {
        if (!Current.Pieces.empty()) {
            Current.Floating = CurrentFloating;
            Steps.push_back(std::move(Current));
        }
        Current = {};
        CurrentFloating = floating;
    }

    void AddToStep(int i, bool floating)
    {
        const TBlock* piece = Nodes[static_cast<std::size_t>(i)].Piece;
        const std::size_t plates = static_cast<std::size_t>(
            std::count_if(Current.Pieces.begin(), Current.Pieces.end(), [](const TBlock* p) { return p->IsBase; }));
        const bool full = Current.Pieces.size() - plates >= PiecesPerStep;
        const bool otherLayer = Current.Pieces.size() > plates && Current.Pieces.back()->Z() != piece->Z();
        if (full || otherLayer || CurrentFloating != floating)
            CloseStep(floating);
        Current.Pieces.push_back(piece);
        Place(i);
    }

    // Puts the piece on, after every piece it would shut in between itself and one already on.
    void PutOn(int i, bool floating)
    {
        Visiting[static_cast<std::size_t>(i)] = true;
        const TNode& node = Nodes[static_cast<std::size_t>(i)];
        const auto putOnShutIn = [&](const std::vector<int>& side, bool above) {
            for (int j : side) {
                if (Placed[static_cast<std::size_t>(j)] || Visiting[static_cast<std::size_t>(j)])
                    continue;
                const TNode& between = Nodes[static_cast<std::size_t>(j)];
                if (AnyPlaced(above ? between.Above : between.Below))
                    PutOn(j, floating);
            }
        };
        putOnShutIn(node.Above, true);
        putOnShutIn(node.Below, false);
        Visiting[static_cast<std::size_t>(i)] = false;
        if (!Placed[static_cast<std::size_t>(i)])
            AddToStep(i, floating);
    }

    void Grow(bool floating)
    {
        while (!Ready.empty()) {
            const int i = Ready.top().second;
            Ready.pop();
            if (!Placed[static_cast<std::size_t>(i)])
                PutOn(i, floating);
        }
    }
};

} // namespace

std::vector<TBuildStep> BuildingOrderOf(const std::vector<const TBlock*>& pieces)
{
    return TOrderMaker(TouchGraph(pieces)).Make();
}

std::vector<TBuildStep> BuildingOrderOf(const TConstruction& construction)
{
    return BuildingOrderOf(construction.AllPieces());
}

} // namespace tegvald
