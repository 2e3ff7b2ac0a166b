// Inserting many pieces in painting order at once, as a load does, in the order that inserting them
// one by one with InsertInOrder gives.

#include "model/block_list.h"
#include "model/exchange_sort.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <vector>

namespace tegvald
{

namespace
{

// Whether the new piece must go after Q: it lies beyond Q along no axis.
bool StaysAfter(const TFarSideEntry& piece, const std::array<int16_t, 3>& high)
{
    return high[0] > piece.Low[0] && high[1] > piece.Low[1] && high[2] > piece.Low[2];
}

// The list being built, in runs of a few dozen boxes. Each run knows the highest high end along each
// axis of its boxes: when the new piece lies beyond that along some axis, it lies beyond every box of
// the run, and the search from the end steps over the whole run at once. Inserting moves only the
// boxes of one run.
class TRunList
{
public:
    explicit TRunList(std::vector<TFarSideEntry> boxes)
    {
        for (std::size_t start = 0; start < boxes.size(); start += RunLength) {
            const std::size_t end = std::min(boxes.size(), start + RunLength);
            Runs.push_back({ std::vector<TFarSideEntry>(boxes.begin() + static_cast<std::ptrdiff_t>(start),
                                 boxes.begin() + static_cast<std::ptrdiff_t>(end)),
                {} });
            Runs.back().UpdateHighest();
        }
    }

    // Directly after the last box, searching from the end, that the new piece need not precede.
    void InsertInOrder(const TFarSideEntry& piece)
    {
        for (std::size_t run = Runs.size(); run-- > 0;) {
            TRun& candidate = Runs[run];
            if (!StaysAfter(piece, candidate.Highest))
                continue;
            for (std::size_t at = candidate.Boxes.size(); at-- > 0;) {
                if (StaysAfter(piece, candidate.Boxes[at].High)) {
                    InsertInRun(run, at + 1, piece);
                    return;
                }
            }
        }
        if (Runs.empty())
            Runs.push_back({ {}, { INT16_MIN, INT16_MIN, INT16_MIN } });
        InsertInRun(0, 0, piece);
    }

    template <typename Visit> void ForEach(Visit visit) const
    {
        for (const TRun& run : Runs) {
            for (const TFarSideEntry& box : run.Boxes)
                visit(box);
        }
    }

private:
    static constexpr std::size_t RunLength = 32;

    struct TRun {
        std::vector<TFarSideEntry> Boxes;
        std::array<int16_t, 3> Highest;

        void UpdateHighest()
        {
            Highest = { INT16_MIN, INT16_MIN, INT16_MIN };
            for (const TFarSideEntry& box : Boxes) {
                for (std::size_t axis = 0; axis < 3; ++axis)
                    Highest[axis] = std::max(Highest[axis], box.High[axis]);
            }
        }
    };

    void InsertInRun(std::size_t run, std::size_t at, const TFarSideEntry& piece)
    {
        TRun& target = Runs[run];
        target.Boxes.insert(target.Boxes.begin() + static_cast<std::ptrdiff_t>(at), piece);
        for (std::size_t axis = 0; axis < 3; ++axis)
            target.Highest[axis] = std::max(target.Highest[axis], piece.High[axis]);
        if (target.Boxes.size() < 2 * RunLength)
            return;
        TRun second { std::vector<TFarSideEntry>(target.Boxes.begin() + RunLength, target.Boxes.end()), {} };
        target.Boxes.resize(RunLength);
        target.UpdateHighest();
        second.UpdateHighest();
        Runs.insert(Runs.begin() + static_cast<std::ptrdiff_t>(run) + 1, std::move(second));
    }

    std::vector<TRun> Runs;
};

} // namespace

void TBlockList::InsertAllInOrder(std::vector<std::unique_ptr<TBlock>>& pieces, int16_t viewOctant, TProgress* progress)
{
    // Reported before the work and once more before the list is changed: a stop at either leaves
    // the list and the vector as they were.
    TProgress& watcher = ProgressOrNone(progress);
    const auto total = static_cast<uint64_t>(pieces.size());
    watcher.Report(0, total);
    std::vector<TFarSideEntry> listed;
    listed.reserve(Pieces.size());
    std::vector<TFarSideEntry> added;
    added.reserve(pieces.size());
    bool fits = true;
    for (std::size_t i = 0; fits && i < Pieces.size(); ++i) {
        const auto box = FarSideEntry(*Pieces[i], viewOctant, static_cast<int32_t>(i));
        fits = box.has_value();
        if (fits)
            listed.push_back(*box);
    }
    for (std::size_t i = 0; fits && i < pieces.size(); ++i) {
        const auto box = FarSideEntry(*pieces[i], viewOctant, static_cast<int32_t>(Pieces.size() + i));
        fits = box.has_value();
        if (fits)
            added.push_back(*box);
    }
    if (!fits) {
        // Some box ends beyond 16 bits: the comparisons that reach it raise the overflow, after the
        // pieces before it have gone in.
        watcher.Report(total, total);
        for (auto& piece : pieces)
            InsertInOrder(std::move(piece), viewOctant);
        return;
    }

    TRunList order(std::move(listed));
    for (const TFarSideEntry& box : added)
        order.InsertInOrder(box);
    std::vector<std::unique_ptr<TBlock>> arranged;
    arranged.reserve(Pieces.size() + pieces.size());
    watcher.Report(total, total);
    // Nothing can fail from here on, so no piece is told of a list it never joins.
    for (const auto& piece : pieces)
        Hold(*piece);
    const std::size_t listedCount = Pieces.size();
    order.ForEach([&](const TFarSideEntry& box) {
        const auto index = static_cast<std::size_t>(box.Index);
        arranged.push_back(std::move(index < listedCount ? Pieces[index] : pieces[index - listedCount]));
    });
    Pieces = std::move(arranged);
    ++Changes;
}

} // namespace tegvald
