#pragma once

// The exchange sort that puts the piece list in painting order, on packed copies of the pieces'
// grid boxes. Several paths run it; each makes the same comparisons on the same values in the same
// order, so each gives the same list.

#include "platform/progress.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tegvald
{

// A grid box with each axis turned so that its far side is the high side: P then lies beyond Q
// along an axis when Q's high end is at or below P's low end, whatever the octant. Index is where
// the piece stood in the list.
struct TFarSideEntry {
    std::array<int16_t, 3> Low, High;
    int32_t Index;
};

// The far-side entry of a box; none when an end lies beyond 16 bits, where comparing the box
// raises an overflow.
template <typename Box> std::optional<TFarSideEntry> FarSideEntry(const Box& box, int16_t viewOctant, int32_t index)
{
    const int quarter = viewOctant % 4;
    const std::array<bool, 3> farIsHigh { quarter == 0 || quarter == 1, quarter == 1 || quarter == 2, viewOctant >= 4 };
    const std::array<int, 3> low { box.X(), box.Y(), box.Z() };
    const std::array<int, 3> size { box.SizeX(), box.SizeY(), box.SizeZ() };
    const auto fits = [](int value) { return value >= INT16_MIN && value <= INT16_MAX; };
    TFarSideEntry entry { {}, {}, index };
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const int high = low[axis] + size[axis];
        // Turned over, an axis runs from the negated high end to the negated low end.
        const int turnedLow = farIsHigh[axis] ? low[axis] : -high;
        const int turnedHigh = farIsHigh[axis] ? high : -low[axis];
        if (!fits(high) || !fits(turnedLow) || !fits(turnedHigh))
            return std::nullopt;
        entry.Low[axis] = static_cast<int16_t>(turnedLow);
        entry.High[axis] = static_cast<int16_t>(turnedHigh);
    }
    return entry;
}

// Beyond along some axis. The three comparisons are all made and joined as numbers, so that a
// sort pass takes no branch on them.
inline bool FarSideDrawsBefore(const TFarSideEntry& p, const TFarSideEntry& q)
{
    const auto beyond = [&](std::size_t axis) { return static_cast<int>(q.High[axis] <= p.Low[axis]); };
    return (beyond(0) | beyond(1) | beyond(2)) != 0;
}

// Exchange passes over the entries, at most as many as there are entries, until one exchanges
// nothing. A pass carries an entry along while the next ones draw before it, as exchanging
// neighbours one after another would, and decides each step without a branch. A pass that
// exchanges nothing leaves the list as every further pass would, so stopping there gives exactly
// the order of the full pass count. The progress hears of the passes every few thousand
// comparisons; stopped, the sort leaves the entries part sorted. Returns the passes it ran.
template <typename Entry, typename DrawsBefore>
std::size_t ExchangeSort(std::vector<Entry>& entries, DrawsBefore drawsBefore, TProgress* progress = nullptr)
{
    if (entries.size() < 2)
        return 0;
    TProgress& report = ProgressOrNone(progress);
    constexpr std::size_t comparisonsBetweenReports = 1 << 16;
    const std::size_t passesBetweenReports = std::max<std::size_t>(1, comparisonsBetweenReports / entries.size());
    for (std::size_t pass = 0; pass < entries.size(); ++pass) {
        if (pass % passesBetweenReports == 0)
            report.Report(pass, entries.size());
        bool exchanged = false;
        Entry carried = entries[0];
        for (std::size_t j = 1; j < entries.size(); ++j) {
            const Entry next = entries[j];
            const bool exchange = drawsBefore(next, carried);
            entries[j - 1] = exchange ? next : carried;
            carried = exchange ? carried : next;
            exchanged |= exchange;
        }
        entries.back() = carried;
        if (!exchanged)
            return pass + 1;
    }
    return entries.size();
}

// The ways to run the sort of far-side entries. Plain runs one pass after the other. The others
// run a group of consecutive passes at once, each pass trailing the one before by two places, and
// pipe the groups through threads on a long list: Portable in ordinary code, Avx2 and Avx512 in the
// vector lanes of those processor extensions.
enum class TExchangeSortPath { Plain, Portable, Avx2, Avx512 };

bool ProcessorCanRun(TExchangeSortPath path);
// The fastest path this processor can run.
TExchangeSortPath FastestExchangeSortPath();

// The sort of far-side entries on the given path, which the processor must be able to run.
// `alongside`, where given, is done once meanwhile, on a thread of its own where the sort runs in
// threads; what it throws is thrown after the sort. The progress hears of the passes as they end,
// from whichever thread ends them; stopped, the sort leaves the entries in no useful order, and
// `alongside` may not have run. Returns the passes it ran, each of a comparison for every entry but
// the first.
std::size_t ExchangeSortFarSide(std::vector<TFarSideEntry>& entries, TExchangeSortPath path,
    const std::function<void()>& alongside = {}, TProgress* progress = nullptr);

// Called by each thread of a sort that runs in threads as it takes up a group of passes, with the
// thread's number among the sort's threads, their count and the group's number; a test holds one
// thread up there to see what the others do meanwhile. None is called where none is set.
using TSortGroupHook = std::function<void(unsigned thread, unsigned threads, std::size_t group)>;
void SetSortGroupHook(TSortGroupHook hook);

// The path the piece lists sort with: the fastest one, unless a test or a benchmark chose another.
TExchangeSortPath ExchangeSortPathInUse();
void UseExchangeSortPath(TExchangeSortPath path);

} // namespace tegvald
