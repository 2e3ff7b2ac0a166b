#pragma once

// What a person needs of a building order, checked from the pieces alone: plain pairwise tests of
// every rule, sharing nothing with the order's own code but the step type.

#include "document/building_order.h"
#include "support/stored_pieces.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace tegvald
{

inline constexpr std::size_t MostPiecesInAStep = 8;
// Pieces of one step lie at most this many free studs apart, either way, from another of the step.
inline constexpr int StepNearStuds = 2;

// The top of `lower` is the bottom of `upper`, over a footprint of positive area.
inline bool StandsOn(const TBlock& upper, const TBlock& lower)
{
    if (&upper == &lower || lower.Z() + lower.SizeZ() != upper.Z())
        return false;
    const int overlapX
        = std::min(lower.X() + lower.SizeX(), upper.X() + upper.SizeX()) - std::max<int>(lower.X(), upper.X());
    const int overlapY
        = std::min(lower.Y() + lower.SizeY(), upper.Y() + upper.SizeY()) - std::max<int>(lower.Y(), upper.Y());
    return overlapX > 0 && overlapY > 0;
}

inline bool Touch(const TBlock& a, const TBlock& b)
{
    return StandsOn(a, b) || StandsOn(b, a);
}

// Free studs between two footprints, the larger of the two directions; 0 where they meet.
inline int StudsApart(const TBlock& a, const TBlock& b)
{
    const int gapX = std::max({ 0, b.X() - (a.X() + a.SizeX()), a.X() - (b.X() + b.SizeX()) });
    const int gapY = std::max({ 0, b.Y() - (a.Y() + a.SizeY()), a.Y() - (b.Y() + b.SizeY()) });
    return std::max(gapX, gapY);
}

inline std::string Named(const TBlock& piece)
{
    return StoredPieceOf(piece).Text();
}

// Groups of pieces joined by chains of touches, as one number per piece.
inline std::vector<int> TouchGroups(const std::vector<const TBlock*>& pieces)
{
    std::vector<int> group(pieces.size());
    std::iota(group.begin(), group.end(), 0);
    const std::function<int(int)> find = [&](int i) { return group[i] == i ? i : group[i] = find(group[i]); };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (Touch(*pieces[i], *pieces[j]))
                group[find(static_cast<int>(i))] = find(static_cast<int>(j));
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        group[i] = find(static_cast<int>(i));
    return group;
}

// Every way the steps break the rules of a building order a person can follow; none for a good one.
// 1. Every piece in exactly one step, no empty step, the base plates in the first.
// 2. Each piece on the ground (the lowest bottom in the model; base plates count as laid there),
//    or touching a piece before it; groups that reach the ground by no chain of touches last, in
//    steps of their own marked floating, one group at a time, each from its first piece.
// 3. No piece put on while a piece before it stands on its top and another lies under its bottom.
// 4. At most eight pieces a step besides the base plates, all of one bottom height, each within
//    two studs of another of the step.
inline std::vector<std::string> BuildingOrderFaults(
    const std::vector<const TBlock*>& pieces, const std::vector<TBuildStep>& steps)
{
    std::vector<std::string> faults;
    const auto fault = [&](std::size_t step, const std::string& text) {
        faults.push_back("step " + std::to_string(step + 1) + ": " + text);
    };

    // Rule 1.
    std::map<const TBlock*, int> times;
    for (const TBuildStep& step : steps) {
        for (const TBlock* piece : step.Pieces)
            ++times[piece];
    }
    for (const TBlock* piece : pieces) {
        if (times[piece] != 1)
            faults.push_back(Named(*piece) + " is in " + std::to_string(times[piece]) + " steps");
    }
    for (const auto& [piece, count] : times) {
        if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
            faults.push_back("a step holds a piece that is not in the model");
    }
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].Pieces.empty())
            fault(s, "is empty");
        for (const TBlock* piece : steps[s].Pieces) {
            if (piece->IsBase && s != 0)
                fault(s, "holds the base plate " + Named(*piece));
        }
    }
    if (!faults.empty())
        return faults;

    // Rule 2.
    int ground = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        ground = i == 0 ? pieces[i]->Z() : std::min<int>(ground, pieces[i]->Z());
    const auto onGround = [&](const TBlock& piece) { return piece.IsBase || piece.Z() == ground; };
    const std::vector<int> groupOfIndex = TouchGroups(pieces);
    std::map<const TBlock*, int> group;
    std::map<int, bool> groundedGroup;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        group[pieces[i]] = groupOfIndex[i];
        groundedGroup[groupOfIndex[i]] = groundedGroup[groupOfIndex[i]] || onGround(*pieces[i]);
    }
    std::vector<const TBlock*> before;
    std::vector<int> groupsDone;
    int floatingGroup = -1;
    bool floatingBegun = false;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const TBuildStep& step = steps[s];
        if (floatingBegun && !step.Floating)
            fault(s, "is not floating but comes after a floating step");
        floatingBegun = floatingBegun || step.Floating;
        for (const TBlock* piece : step.Pieces) {
            const int g = group[piece];
            if (step.Floating == groundedGroup[g])
                fault(s,
                    Named(*piece)
                        + (step.Floating ? " reaches the ground but is in a floating step"
                                         : " reaches no ground but is in a step not floating"));
            if (step.Floating && group[step.Pieces.front()] != g)
                fault(s, "holds pieces of two floating groups");
            // Floating groups one after another, each begun by a piece of its own choosing.
            bool firstOfGroup = false;
            if (step.Floating && g != floatingGroup) {
                if (std::find(groupsDone.begin(), groupsDone.end(), g) != groupsDone.end())
                    fault(s, Named(*piece) + " comes back to an earlier floating group");
                else
                    firstOfGroup = true;
                groupsDone.push_back(floatingGroup);
                floatingGroup = g;
            }
            const bool touchesBuilt
                = std::any_of(before.begin(), before.end(), [&](const TBlock* built) { return Touch(*built, *piece); });
            if (!firstOfGroup && !onGround(*piece) && !touchesBuilt)
                fault(s, Named(*piece) + " is neither on the ground nor touching a piece built before it");

            // Rule 3.
            const bool builtAbove = std::any_of(
                before.begin(), before.end(), [&](const TBlock* built) { return StandsOn(*built, *piece); });
            const bool builtBelow = std::any_of(
                before.begin(), before.end(), [&](const TBlock* built) { return StandsOn(*piece, *built); });
            if (builtAbove && builtBelow)
                fault(s, Named(*piece) + " is pressed in between pieces built above and below it");
            before.push_back(piece);
        }
    }

    // Rule 4.
    for (std::size_t s = 0; s < steps.size(); ++s) {
        std::vector<const TBlock*> added;
        for (const TBlock* piece : steps[s].Pieces) {
            if (!piece->IsBase)
                added.push_back(piece);
        }
        if (added.size() > MostPiecesInAStep)
            fault(s, "adds " + std::to_string(added.size()) + " pieces");
        for (const TBlock* piece : added) {
            if (piece->Z() != added.front()->Z())
                fault(s, "holds pieces of more than one layer");
        }
        // The step's pieces are one patch: every piece reached from the first through near pieces.
        std::vector<const TBlock*> reached;
        if (!added.empty())
            reached.push_back(added.front());
        for (std::size_t at = 0; at < reached.size(); ++at) {
            for (const TBlock* piece : added) {
                if (std::find(reached.begin(), reached.end(), piece) == reached.end()
                    && StudsApart(*piece, *reached[at]) <= StepNearStuds)
                    reached.push_back(piece);
            }
        }
        if (reached.size() != added.size())
            fault(s, "holds pieces far apart");
    }
    return faults;
}

// A step as what a person sees of it: the pieces' records in their order, and whether it floats.
struct TStepRecords {
    std::vector<TStoredPiece> Pieces;
    bool Floating = false;

    friend bool operator==(const TStepRecords&, const TStepRecords&) = default;
};

inline std::vector<TStepRecords> StepRecords(const std::vector<TBuildStep>& steps)
{
    std::vector<TStepRecords> records;
    for (const TBuildStep& step : steps) {
        TStepRecords& record = records.emplace_back();
        record.Floating = step.Floating;
        for (const TBlock* piece : step.Pieces)
            record.Pieces.push_back(StoredPieceOf(*piece));
    }
    return records;
}

using TOrderFunction = std::function<std::vector<TBuildStep>(const std::vector<const TBlock*>&)>;

// Rule 5: the pieces given in other orders (shuffled from fixed seeds, and reversed) give the same
// steps, compared as the pieces' records.
inline std::vector<std::string> ShuffleFaults(const std::vector<const TBlock*>& pieces, const TOrderFunction& order)
{
    std::vector<std::string> faults;
    const std::vector<TStepRecords> expected = StepRecords(order(pieces));
    for (unsigned seed = 0; seed < 4; ++seed) {
        std::vector<const TBlock*> shuffled = pieces;
        if (seed == 0)
            std::reverse(shuffled.begin(), shuffled.end());
        else
            std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
        if (StepRecords(order(shuffled)) != expected)
            faults.push_back("the pieces in order " + std::to_string(seed) + " give other steps");
    }
    return faults;
}

} // namespace tegvald
