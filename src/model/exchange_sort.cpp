#include "model/exchange_sort.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#ifdef __linux__
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define TEGVALD_X86_VECTOR_PATHS 1
#include <immintrin.h>
#endif

// A pass is a chain: it carries an entry along and compares it with each next one. Pass p + 1
// compares at place j only what pass p left at place j, which pass p has settled once it has taken
// its step at place j + 1. So a group of consecutive passes can run together, each trailing the one
// before by two places: lane k of the group takes at time t the step of its pass at place t - 2k,
// and the entry lane k hands on at time t is the one lane k + 1 takes at time t + 1. The entries
// stream through the lanes in order, every comparison is the one the passes one after the other
// would make, and the group writes back what its last pass leaves.
//
// A sentinel entry stands in every lane before the first entry reaches it and after the last one
// has passed; it draws neither before nor after any entry, so its comparisons exchange nothing
// and each pass sees exactly its own entries.

namespace tegvald
{

namespace
{

constexpr TFarSideEntry Sentinel { { INT16_MIN, INT16_MIN, INT16_MIN }, { INT16_MAX, INT16_MAX, INT16_MAX }, 0 };

// Lane 0 takes each entry one time step after it is loaded, so the last lane hands on at time t
// what its pass leaves at place t - 2 × lanes.
constexpr std::size_t OutputDelay(std::size_t lanes)
{
    return 2 * lanes;
}

// Lists shorter than this sort on one thread: starting threads would cost more than they save.
constexpr std::size_t ThreadedLength = 3000;
// From this length on a sort takes long enough to be worth every processor but one. A shorter one
// leaves a quarter of the processor to the rest of the desktop (the picture's drawing thread, the
// window system), since waking more threads would cost more than they save: a thread that has to
// wait for its core holds up every thread after it.
constexpr std::size_t AllProcessorsLength = 8000;
constexpr unsigned MaxThreads = 16;

unsigned SortThreadsWanted(std::size_t count)
{
    if (count < ThreadedLength)
        return 1;
    const unsigned processors = std::max(1U, std::thread::hardware_concurrency());
    const unsigned mostProcessors = processors - processors / 4;
    const unsigned wanted = count < AllProcessorsLength ? mostProcessors : std::max(mostProcessors, processors - 1);
    return std::clamp(wanted, 1U, MaxThreads);
}
// Time steps a thread takes between looking at the group before the one it runs.
constexpr std::size_t RunSteps = 256;

// A thread that waits spins this long first: the thread before is mostly about one run ahead, and
// going to sleep and waking again costs a thread about this much time and holds up the threads
// after it; a spin of only a few microseconds made the sort of 5,000 pieces take twice as long.
// Past it the wait is a long one, and the processor is better given to other work.
constexpr std::chrono::nanoseconds SpinBeforeSleep = std::chrono::microseconds(20);

// Tells the processor that this thread spins, so that it yields the core's resources to the other
// thread on the core and leaves the loop without a misordering stall.
inline void SpinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Spins until `over()` holds or the spin time has passed, and says which.
template <typename Over> bool SpinUntil(Over over)
{
    constexpr int checksBetweenClockReads = 16;
    const auto until = std::chrono::steady_clock::now() + SpinBeforeSleep;
    for (;;) {
        for (int check = 0; check < checksBetweenClockReads; ++check) {
            if (over())
                return true;
            SpinPause();
        }
        if (std::chrono::steady_clock::now() >= until)
            return over();
    }
}

// Where one thread sleeps once a spin has not seen the end of its wait. Whoever ends the wait
// rings after the store that ends it; a sleep ends at once when a ring came between the sleeper's
// last look and its sleep, since the sleep waits only while the rings are as they were before that
// look, so no ring is lost.
class alignas(64) TDoorbell
{
public:
    template <typename Over> void SleepUntil(Over over)
    {
        Sleeping.store(true);
        for (;;) {
            const uint32_t rings = Rings.load();
            if (over())
                break;
            SleepWhile(rings);
        }
        Sleeping.store(false);
    }

    // Wakes the owner where it sleeps or is about to; costs no system call where it does not.
    void Ring()
    {
        if (!Sleeping.load())
            return;
        Rings.fetch_add(1);
        WakeSleeper();
    }

private:
    void SleepWhile(uint32_t rings)
    {
#ifdef __linux__
        syscall(SYS_futex, &Rings, FUTEX_WAIT_PRIVATE, rings, nullptr, nullptr, 0);
#else
        Rings.wait(rings);
#endif
    }

    void WakeSleeper()
    {
#ifdef __linux__
        syscall(SYS_futex, &Rings, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
#else
        Rings.notify_one();
#endif
    }

    // Every access is sequentially consistent: a ringer's store of what ends the wait and its look
    // at Sleeping, and the sleeper's store of Sleeping and its look at what it waits for, must not
    // pass each other.
    std::atomic<uint32_t> Rings { 0 };
    std::atomic<bool> Sleeping { false };
    static_assert(sizeof(std::atomic<uint32_t>) == 4, "the kernel sleeps on a 32-bit word");
};

// Waits until `over()` holds: a short spin, then sleeps on the bell.
template <typename Over> void WaitUntil(TDoorbell& bell, Over over)
{
    if (!SpinUntil(over))
        bell.SleepUntil(over);
}

// Threads kept from one sort to the next, since starting threads can cost as much as the sort of
// a few thousand pieces. A run hands out slots 1 … count - 1 to them and takes slot 0 itself.
// Between runs they sleep.
class TSortThreads
{
public:
    static constexpr unsigned MaxSlots = MaxThreads + 1;

    static TSortThreads& Shared()
    {
        static TSortThreads threads;
        return threads;
    }

    // Returns once every slot's job has returned. Throws std::system_error, having run no job,
    // when the threads cannot be had.
    void Run(unsigned count, const std::function<void(unsigned)>& job)
    {
        assert(count >= 1 && count <= MaxSlots);
        const std::lock_guard oneRunAtATime(RunMutex);
        while (Threads.size() + 1 < count) {
            const auto slot = static_cast<unsigned>(Threads.size() + 1);
            Threads.emplace_back([this, slot] { Serve(slot); });
        }
        Job = &job;
        Running.store(count - 1);
        for (unsigned slot = 1; slot < count; ++slot) {
            Slots[slot].Handed.fetch_add(1);
            Slots[slot].Bell.Ring();
        }
        job(0);
        WaitUntil(RunEnded, [this] { return Running.load() == 0; });
        Job = nullptr;
    }

    ~TSortThreads()
    {
        Stopping.store(true);
        for (unsigned slot = 1; slot <= Threads.size(); ++slot) {
            Slots[slot].Handed.fetch_add(1);
            Slots[slot].Bell.Ring();
        }
        for (auto& thread : Threads)
            thread.join();
    }

private:
    // A slot's thread and the runs handed to it.
    struct alignas(64) TSlot {
        std::atomic<uint32_t> Handed { 0 };
        TDoorbell Bell;
    };

    void Serve(unsigned slot)
    {
        TSlot& mine = Slots[slot];
        uint32_t served = 0;
        for (;;) {
            WaitUntil(mine.Bell, [&] { return mine.Handed.load() != served; });
            if (Stopping.load())
                return;
            served = mine.Handed.load();
            (*Job)(slot);
            if (Running.fetch_sub(1) == 1)
                RunEnded.Ring();
        }
    }

    std::mutex RunMutex;
    std::vector<std::thread> Threads;
    std::array<TSlot, MaxSlots> Slots;
    TDoorbell RunEnded;
    // Written before the runs are handed out, read by the slots' threads after.
    const std::function<void(unsigned)>* Job = nullptr;
    std::atomic<unsigned> Running { 0 };
    std::atomic<bool> Stopping { false };
};

// Steps that take a group's entries as far as a stretch's start: its output delay, in whole blocks.
template <typename Kernel> constexpr std::size_t FirstRunSteps()
{
    return (Kernel::Delay + Kernel::StepBlock - 1) / Kernel::StepBlock * Kernel::StepBlock;
}

// How far something has got, on a cache line of its own: a group's entries written back, or the
// threads a group's lane state has gone through; with a bit for each thread that sleeps until it
// gets further, which the thread that takes it further wakes.
struct alignas(64) TReached {
    std::atomic<uint64_t> Value { 0 };
    std::atomic<uint32_t> Sleepers { 0 };
};

// A thread's speed, in steps a nanosecond of its own running, on a cache line of its own. The
// threads run on processors that other work may slow down.
struct alignas(64) TThreadSpeed {
    std::atomic<double> StepsPerNs { 1.0 };
};

// Work done once while a sort runs; what it throws is thrown once the sort has ended.
class TAlongside
{
public:
    explicit TAlongside(const std::function<void()>& work)
        : Work(work)
    {
    }

    void RunOnce() noexcept
    {
        if (Done || !Work)
            return;
        Done = true;
        try {
            Work();
        } catch (...) {
            Failure = std::current_exception();
        }
    }

    bool Pending() const { return !Done && Work; }

    void Finish()
    {
        RunOnce();
        if (Failure)
            std::rethrow_exception(Failure);
    }

private:
    const std::function<void()>& Work;
    bool Done = false;
    std::exception_ptr Failure;
};

TSortGroupHook& GroupHook()
{
    static TSortGroupHook hook;
    return hook;
}

// Runs the passes in groups of the kernel's lane count until the pass count is reached or a pass
// exchanges nothing.
//
// On a long list the steps are shared out among threads in stretches, and every thread runs every
// group over its own stretch: the columns of a stretch stay in the cache of its thread, and what
// goes from thread to thread is a group's lane state, once a group. A group reads only entries the
// group before it has written back, so the groups follow each other through the stretches. Each
// thread ends its stretch of a group where its share of the steps left ends, in proportion to its
// speed so far among the threads after it, so that a slowed thread holds up no other. The work
// alongside has a thread of its own there, and goes first on one thread.
template <typename Kernel>
std::size_t RunPassGroups(typename Kernel::TStream& stream, std::size_t count, TAlongside& alongside, TProgress& report)
{
    using TClock = std::chrono::steady_clock;
    constexpr std::size_t lanes = Kernel::Lanes;
    const std::size_t groups = (count + lanes - 1) / lanes;
    const std::size_t blocks = (count + Kernel::Delay + Kernel::StepBlock - 1) / Kernel::StepBlock;
    const std::size_t steps = blocks * Kernel::StepBlock;
    const auto activeLanes = [&](std::size_t group) { return std::min(lanes, count - group * lanes); };

    const unsigned threadCount = std::min<unsigned>(SortThreadsWanted(count), static_cast<unsigned>(blocks));
    if (threadCount <= 1) {
        alongside.RunOnce();
        Kernel kernel;
        for (std::size_t group = 0; group < groups; ++group) {
            report.Report(group * lanes, count);
            kernel.Begin(activeLanes(group));
            kernel.Run(stream, 0, steps);
            if (kernel.SomePassExchangedNothing())
                return group * lanes + kernel.PassesRun();
        }
        return count;
    }

    auto kernels = std::make_unique<Kernel[]>(groups);
    // Where the stretch of the thread a group goes to next begins.
    auto stretchStarts = std::make_unique<std::size_t[]>(groups);
    auto written = std::make_unique<TReached[]>(groups);
    auto handedOn = std::make_unique<TReached[]>(groups);
    auto speeds = std::make_unique<TThreadSpeed[]>(threadCount);
    auto bells = std::make_unique<TDoorbell[]>(threadCount);
    const TSortGroupHook hook = GroupHook();
    // The first group with a pass that exchanged nothing: no later group need run.
    std::atomic<std::size_t> settledGroup { groups };
    // Set once the progress asked the sort to stop: every thread gives up at its next look.
    std::atomic<bool> stopped { false };
    std::exception_ptr stopping;
    std::size_t passesRun = count;
    const auto settledBefore = [&](std::size_t group) { return settledGroup.load() < group || stopped.load(); };
    // Waits until the progress reaches `value`, or gives up once a group before this one has
    // settled. The time spent waiting is added to `waited`. A thread sleeps only with its bit set
    // in the progress, so that the thread that takes it further knows whom to wake.
    const auto waitFor
        = [&](TReached& progress, uint64_t value, std::size_t group, unsigned thread, TClock::duration& waited) {
              const auto reached = [&] { return progress.Value.load() >= value; };
              if (reached())
                  return true;
              const auto start = TClock::now();
              const auto over = [&] { return reached() || settledBefore(group); };
              if (!SpinUntil(over)) {
                  const uint32_t bit = uint32_t { 1 } << thread;
                  progress.Sleepers.fetch_or(bit);
                  bells[thread].SleepUntil(over);
                  progress.Sleepers.fetch_and(~bit);
              }
              waited += TClock::now() - start;
              return reached();
          };
    // Stores how far something has got, then wakes whoever sleeps until it gets further.
    const auto advance = [&](TReached& progress, uint64_t value) {
        progress.Value.store(value);
        for (uint32_t sleepers = progress.Sleepers.load(); sleepers != 0; sleepers &= sleepers - 1)
            bells[std::countr_zero(sleepers)].Ring();
    };
    const auto stretchEnd = [&](unsigned thread, std::size_t start) {
        if (thread + 1 == threadCount)
            return steps;
        const double mine = speeds[thread].StepsPerNs.load(std::memory_order_relaxed);
        double all = 0;
        for (unsigned after = thread; after < threadCount; ++after)
            all += speeds[after].StepsPerNs.load(std::memory_order_relaxed);
        // At least one block, so that a thread's speed is measured again after a slow spell.
        const std::size_t blocksLeft = (steps - start) / Kernel::StepBlock;
        const auto share = static_cast<std::size_t>(std::llround(static_cast<double>(blocksLeft) * mine / all));
        return start
            + std::clamp<std::size_t>(share, std::min<std::size_t>(1, blocksLeft), blocksLeft) * Kernel::StepBlock;
    };
    const auto worker = [&](unsigned thread) {
        TClock::duration waited {};
        for (std::size_t group = 0; group < groups; ++group) {
            if (stopped.load(std::memory_order_relaxed))
                return;
            Kernel& kernel = kernels[group];
            if (hook)
                hook(thread, threadCount, group);
            if (thread == 0) {
                kernel.Begin(activeLanes(group));
                stretchStarts[group] = 0;
            } else if (!waitFor(handedOn[group], thread, group, thread, waited)) {
                return;
            }
            const std::size_t start = stretchStarts[group];
            const std::size_t end = stretchEnd(thread, start);
            const auto began = TClock::now();
            waited = {};
            // The first run writes back what the group needs in the stretch before, for the thread
            // there to take up the next group soon.
            std::size_t runSteps = FirstRunSteps<Kernel>();
            for (std::size_t from = start; from < end; from += runSteps, runSteps = RunSteps) {
                const std::size_t to = std::min(end, from + runSteps);
                if (group > 0 && !waitFor(written[group - 1], std::min(to, count), group, thread, waited))
                    return;
                kernel.Run(stream, from, to);
                const std::size_t done = to > Kernel::Delay ? std::min(count, to - Kernel::Delay) : 0;
                advance(written[group], done);
            }
            const double running = std::chrono::duration<double, std::nano>(TClock::now() - began - waited).count();
            if (end > start && running > 0) {
                const double speed = static_cast<double>(end - start) / running;
                auto& estimate = speeds[thread].StepsPerNs;
                estimate.store(group == 0 ? speed : 0.7 * estimate.load(std::memory_order_relaxed) + 0.3 * speed,
                    std::memory_order_relaxed);
            }
            stretchStarts[group] = end;
            advance(handedOn[group], thread + 1);
            // The last thread ends the groups one after another, so that the reports come in the
            // same number whatever the threads' speeds.
            if (thread + 1 == threadCount) {
                try {
                    report.Report(group * lanes, count);
                } catch (...) {
                    stopping = std::current_exception();
                    stopped.store(true);
                    settledGroup.store(0);
                    for (unsigned other = 0; other < threadCount; ++other)
                        bells[other].Ring();
                    return;
                }
            }
            if (thread + 1 == threadCount && kernel.SomePassExchangedNothing()) {
                passesRun = group * lanes + kernel.PassesRun();
                std::size_t settled = settledGroup.load();
                while (group < settled && !settledGroup.compare_exchange_weak(settled, group)) { }
                // The threads that sleep until a later group gets further give up once they wake.
                for (unsigned other = 0; other < threadCount; ++other)
                    bells[other].Ring();
                return;
            }
        }
    };
    const unsigned slots = alongside.Pending() ? threadCount + 1 : threadCount;
    TSortThreads::Shared().Run(slots, [&](unsigned slot) {
        if (slot < threadCount)
            worker(slot);
        else
            alongside.RunOnce();
    });
    if (stopping)
        std::rethrow_exception(stopping);
    return passesRun;
}

// The entries with each box, in their order, for a sort that carries no places: two entries
// with the same box never exchange, since neither lies beyond the other along an axis where its
// box has a length, so they leave the sort in the order they came. An open-addressed table of the
// boxes holds the first entry left with each box, and each entry the next one with its box.
class TEntriesByBox
{
public:
    // A box's six ends side by side, in as many bits as the lanes hold them.
    using TBox = std::array<uint64_t, 2>;

    explicit TEntriesByBox(const std::vector<TBox>& boxes)
        : Next(boxes.size(), None)
    {
        std::size_t size = 16;
        while (size < 2 * boxes.size())
            size *= 2;
        Mask = size - 1;
        Slots.assign(size, TSlot {});
        // From the last entry to the first, each going in front of those with its box.
        for (std::size_t i = boxes.size(); i-- > 0;) {
            TSlot& slot = SlotOf(boxes[i]);
            slot.Box = boxes[i];
            slot.Used = true;
            Next[i] = slot.First;
            slot.First = static_cast<uint32_t>(i);
        }
    }

    // The first entry left with the box, which must be one of the boxes given.
    std::size_t Take(const TBox& box)
    {
        TSlot& slot = SlotOf(box);
        assert(slot.First != None);
        const uint32_t taken = slot.First;
        slot.First = Next[taken];
        return taken;
    }

private:
    static constexpr uint32_t None = UINT32_MAX;

    struct TSlot {
        TBox Box {};
        uint32_t First = None;
        bool Used = false;
    };

    // The box's slot, or the unused one where it would go.
    TSlot& SlotOf(const TBox& box)
    {
        const uint64_t mixed = box[0] * 0x9E3779B97F4A7C15ULL ^ box[1] * 0xC2B2AE3D27D4EB4FULL;
        std::size_t at = static_cast<std::size_t>(mixed >> 32) & Mask;
        while (Slots[at].Used && Slots[at].Box != box)
            at = (at + 1) & Mask;
        return Slots[at];
    }

    std::vector<TSlot> Slots;
    std::vector<uint32_t> Next;
    std::size_t Mask = 0;
};

// The entries field by field, each field's values side by side for the vector lanes to load, with
// sentinel values in front of and behind them. Fields 0 … 2 are the low ends, 3 … 5 the high ends,
// and the fields after them, where there are any, the entry's place in the vector, a lane's width
// at a time from the lowest bits. Lanes of 16 bits hold the ends as they are; lanes of 8 bits hold
// them less an offset for each axis, for constructions small enough that every end then fits
// (`FitsLanes`).
template <typename Lane> class TFieldColumns
{
public:
    // Room for the reads of a block past the last entry and the writes of one before the first,
    // with up to 64 lanes.
    static constexpr std::size_t Padding = 256;
    static constexpr Lane LeastValue = std::numeric_limits<Lane>::min();
    static constexpr Lane MostValue = std::numeric_limits<Lane>::max();

    // Where the entries' ends fit the lanes, with every low end below the lane's maximum and every
    // high end above its minimum, so that a sentinel draws neither before nor after an entry: the
    // offset for each axis; none otherwise. In 16 bits every entry of a piece with a real
    // footprint fits as it is.
    static std::optional<std::array<int, 3>> FitsLanes(const std::vector<TFarSideEntry>& entries)
    {
        std::array<int, 3> offsets {};
        if constexpr (sizeof(Lane) < sizeof(int16_t)) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                int least = INT_MAX;
                for (const auto& entry : entries)
                    least = std::min<int>(least, entry.Low[axis]);
                offsets[axis] = least - LeastValue;
            }
        }
        const bool fits = std::all_of(entries.begin(), entries.end(), [&](const TFarSideEntry& entry) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const int low = entry.Low[axis] - offsets[axis];
                const int high = entry.High[axis] - offsets[axis];
                if (low < LeastValue || low >= MostValue || high <= LeastValue || high > MostValue)
                    return false;
            }
            return true;
        });
        if (!fits)
            return std::nullopt;
        return offsets;
    }

    // The entries must fit the lanes with these offsets.
    TFieldColumns(const std::vector<TFarSideEntry>& entries, std::size_t fields, const std::array<int, 3>& offsets)
        : Count(entries.size())
        , Fields(fields)
        , Stride(entries.size() + 2 * Padding)
        , Storage(Stride * fields)
    {
        for (std::size_t field = 0; field < Fields; ++field) {
            Lane* column = Storage.data() + field * Stride;
            std::fill(column, column + Stride, SentinelValue(field));
            for (std::size_t i = 0; i < Count; ++i)
                column[Padding + i] = FieldOf(entries[i], i, field, offsets);
        }
        if (CarriesNoPlaces()) {
            BoxesBefore.resize(Count);
            for (std::size_t i = 0; i < Count; ++i)
                BoxesBefore[i] = BoxAt(i);
        }
    }

    Lane* Column(std::size_t field) { return Storage.data() + field * Stride + Padding; }

    // Puts each entry where the columns say it went: by its place in the vector before, or where
    // the columns hold no places, by its box (see `TEntriesByBox`).
    void WriteBack(std::vector<TFarSideEntry>& entries)
    {
        const std::vector<TFarSideEntry> unsorted = entries;
        if (CarriesNoPlaces()) {
            TEntriesByBox byBox(BoxesBefore);
            for (std::size_t i = 0; i < Count; ++i)
                entries[i] = unsorted[byBox.Take(BoxAt(i))];
            return;
        }
        for (std::size_t i = 0; i < Count; ++i) {
            uint32_t place = 0;
            for (std::size_t part = 0; 6 + part < Fields; ++part) {
                const auto bits = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Lane>>(Column(6 + part)[i]));
                place |= bits << (8 * sizeof(Lane) * part);
            }
            entries[i] = unsorted[place];
        }
    }

    static Lane SentinelValue(std::size_t field) { return field < 3 ? LeastValue : field < 6 ? MostValue : Lane { 0 }; }

private:
    static Lane FieldOf(
        const TFarSideEntry& entry, std::size_t place, std::size_t field, const std::array<int, 3>& offsets)
    {
        if (field < 3)
            return static_cast<Lane>(entry.Low[field] - offsets[field]);
        if (field < 6)
            return static_cast<Lane>(entry.High[field - 3] - offsets[field - 3]);
        const auto bits = static_cast<uint64_t>(place) >> (8 * sizeof(Lane) * (field - 6));
        return static_cast<Lane>(static_cast<std::make_unsigned_t<Lane>>(bits));
    }

    bool CarriesNoPlaces() const { return Fields == 6; }

    // The ends of the entry at place i of the columns, side by side.
    TEntriesByBox::TBox BoxAt(std::size_t i)
    {
        static_assert(6 * sizeof(Lane) <= sizeof(TEntriesByBox::TBox), "a box fits its number");
        TEntriesByBox::TBox box {};
        constexpr std::size_t perWord = sizeof(uint64_t) / sizeof(Lane);
        for (std::size_t field = 0; field < 6; ++field) {
            const auto bits = static_cast<uint64_t>(static_cast<std::make_unsigned_t<Lane>>(Column(field)[i]));
            box[field / perWord] |= bits << (8 * sizeof(Lane) * (field % perWord));
        }
        return box;
    }

    std::size_t Count, Fields, Stride;
    std::vector<Lane> Storage;
    // Where the columns hold no places: the entries' boxes before the sort.
    std::vector<TEntriesByBox::TBox> BoxesBefore;
};

// The columns and how many entries they hold, as the vector kernels read and write them.
template <typename Lane> struct TColumnStream {
    TFieldColumns<Lane>& Columns;
    std::size_t Count;
};

// The lanes' state between two runs, field by field.
template <typename Lane, std::size_t Fields, std::size_t Lanes> struct TLaneState {
    alignas(64) Lane Carried[Fields][Lanes];
    alignas(64) Lane Incoming[Fields][Lanes];
    uint64_t Exchanged = 0;
    uint64_t Active = 0;

    void Begin(std::size_t active)
    {
        for (std::size_t field = 0; field < Fields; ++field) {
            std::fill(std::begin(Carried[field]), std::end(Carried[field]), TFieldColumns<Lane>::SentinelValue(field));
            std::fill(
                std::begin(Incoming[field]), std::end(Incoming[field]), TFieldColumns<Lane>::SentinelValue(field));
        }
        Exchanged = 0;
        Active = active >= 64 ? UINT64_MAX : (uint64_t { 1 } << active) - 1;
    }

    bool SomePassExchangedNothing() const { return (Active & ~Exchanged) != 0; }
    // The group's passes up to the first that exchanged nothing, or all of them.
    std::size_t PassesRun() const
    {
        const uint64_t idle = Active & ~Exchanged;
        return static_cast<std::size_t>(idle != 0 ? std::countr_zero(idle) + 1 : std::popcount(Active));
    }
};

// Which of a block's outputs are entries of the list: output u of the block whose first time step
// is `first` is entry first + u - delay.
inline uint32_t StoredOutputs(std::size_t first, std::size_t block, std::size_t delay, std::size_t count)
{
    uint64_t mask = block >= 64 ? UINT64_MAX : (uint64_t { 1 } << block) - 1;
    if (first < delay)
        mask &= delay - first >= 64 ? 0 : UINT64_MAX << (delay - first);
    const std::size_t end = count + delay - first;
    if (first + block > count + delay)
        mask &= first >= count + delay ? 0 : (uint64_t { 1 } << end) - 1;
    return static_cast<uint32_t>(mask);
}

// An entry as two 64-bit words with the three axes side by side in 17 bits each, offset to be
// positive: the low ends with the 17th bit of each axis set, the high ends without. Subtracting a
// high word from a low word then leaves an axis's 17th bit set exactly where the high end is at or
// below the low end, and no axis borrows from the next. The 13 bits above the axes of each word
// hold half of the entry's place in the list.
struct TPackedEntry {
    uint64_t Low, High;
};

constexpr int PackedAxisBits = 17;
constexpr int PackedPlaceShift = 3 * PackedAxisBits;
constexpr int PackedPlaceBits = 64 - PackedPlaceShift;
constexpr std::size_t PackedPlaces = std::size_t { 1 } << (2 * PackedPlaceBits);
constexpr uint64_t PackedAtOrBelow
    = uint64_t { 1 } << 16 | uint64_t { 1 } << (16 + PackedAxisBits) | uint64_t { 1 } << (16 + 2 * PackedAxisBits);

TPackedEntry Packed(const TFarSideEntry& entry, std::size_t place)
{
    TPackedEntry packed { place << PackedPlaceShift, (place >> PackedPlaceBits) << PackedPlaceShift };
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const auto offset = [](int16_t value) { return static_cast<uint64_t>(value + 0x8000); };
        const int shift = static_cast<int>(axis) * PackedAxisBits;
        packed.Low |= (offset(entry.Low[axis]) | uint64_t { 1 } << 16) << shift;
        packed.High |= offset(entry.High[axis]) << shift;
    }
    return packed;
}

std::size_t PlaceOf(const TPackedEntry& packed)
{
    return static_cast<std::size_t>(
        packed.Low >> PackedPlaceShift | (packed.High >> PackedPlaceShift) << PackedPlaceBits);
}

const TPackedEntry PackedSentinel = Packed(Sentinel, 0);

// Passes at once in ordinary code, on packed entries: a step of a lane is a subtraction, a test
// and four selections, and the lanes' steps are independent of each other. A cache line of its
// own, since the threads run neighbouring groups at once.
class alignas(64) TPortableLanes
{
public:
    static constexpr std::size_t Lanes = 8;
    static constexpr std::size_t StepBlock = 1;
    static constexpr std::size_t Delay = OutputDelay(Lanes);

    struct TStream {
        std::vector<TPackedEntry>& Entries;
    };

    void Begin(std::size_t active)
    {
        Carried.fill(PackedSentinel);
        Incoming.fill(PackedSentinel);
        Exchanged = {};
        for (std::size_t k = 0; k < Lanes; ++k)
            Active[k] = k < active ? UINT64_MAX : 0;
    }

    // The lanes take their steps from the last to the first, so that each can hand its entry
    // straight on to the lane after it, which has taken its step already. Their state is kept in
    // locals meanwhile, which the stores of entries cannot touch.
    void Run(TStream& stream, std::size_t from, std::size_t to)
    {
        auto& entries = stream.Entries;
        const std::size_t count = entries.size();
        auto carried = Carried;
        auto incoming = Incoming;
        auto exchanged = Exchanged;
        const auto active = Active;
        for (std::size_t t = from; t < to; ++t) {
            TPackedEntry last {};
#pragma GCC unroll 8
            for (std::size_t k = Lanes; k-- > 0;) {
                const TPackedEntry in = incoming[k];
                const TPackedEntry kept = carried[k];
                // All ones where the entries exchange: the selections are masks, not branches.
                const uint64_t exchange
                    = (uint64_t { 0 } - static_cast<uint64_t>(((in.Low - kept.High) & PackedAtOrBelow) != 0))
                    & active[k];
                exchanged[k] |= exchange;
                const uint64_t lowChange = (in.Low ^ kept.Low) & exchange;
                const uint64_t highChange = (in.High ^ kept.High) & exchange;
                TPackedEntry& handedOn = k + 1 < Lanes ? incoming[k + 1] : last;
                handedOn.Low = kept.Low ^ lowChange;
                handedOn.High = kept.High ^ highChange;
                carried[k].Low = in.Low ^ lowChange;
                carried[k].High = in.High ^ highChange;
            }
            if (t >= Delay && t - Delay < count)
                entries[t - Delay] = last;
            incoming[0] = t < count ? entries[t] : PackedSentinel;
        }
        Carried = carried;
        Incoming = incoming;
        Exchanged = exchanged;
    }

    bool SomePassExchangedNothing() const
    {
        for (std::size_t k = 0; k < Lanes; ++k) {
            if (Active[k] && !Exchanged[k])
                return true;
        }
        return false;
    }

    std::size_t PassesRun() const
    {
        std::size_t passes = 0;
        for (std::size_t k = 0; k < Lanes && Active[k]; ++k) {
            ++passes;
            if (!Exchanged[k])
                break;
        }
        return passes;
    }

private:
    std::array<TPackedEntry, Lanes> Carried, Incoming;
    std::array<uint64_t, Lanes> Exchanged {}, Active {};
};

std::size_t RunPortable(std::vector<TFarSideEntry>& entries, TAlongside& alongside, TProgress& report)
{
    if (entries.size() > PackedPlaces) {
        alongside.RunOnce();
        return ExchangeSort(entries, FarSideDrawsBefore, &report);
    }
    std::vector<TPackedEntry> packed;
    packed.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        packed.push_back(Packed(entries[i], i));
    TPortableLanes::TStream stream { packed };
    const std::size_t passes = RunPassGroups<TPortableLanes>(stream, packed.size(), alongside, report);
    const std::vector<TFarSideEntry> unsorted = entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = unsorted[PlaceOf(packed[i])];
    return passes;
}

#ifdef TEGVALD_X86_VECTOR_PATHS

// The AVX2 instructions for lanes of 8 or 16 bits.
template <typename Lane> struct TAvx2Ops;

template <> struct TAvx2Ops<int16_t> {
    __attribute__((target("avx2"))) static __m256i Subs(__m256i a, __m256i b) { return _mm256_subs_epi16(a, b); }
    __attribute__((target("avx2"))) static __m256i Max(__m256i a, __m256i b) { return _mm256_max_epi16(a, b); }
    // All ones in the active lanes whose difference is not negative.
    __attribute__((target("avx2"))) static __m256i ActiveNotNegative(__m256i active, __m256i a)
    {
        return _mm256_srai_epi16(_mm256_andnot_si256(a, active), 15);
    }
    __attribute__((target("avx2"))) static int16_t First(__m256i a)
    {
        return static_cast<int16_t>(_mm_extract_epi16(_mm256_castsi256_si128(a), 0));
    }
    // A bit for each lane from a byte mask.
    static uint32_t LaneBits(uint32_t bytes)
    {
        uint32_t bits = 0;
        for (unsigned lane = 0; lane < 16; ++lane)
            bits |= ((bytes >> (2 * lane)) & 1) << lane;
        return bits;
    }
};

template <> struct TAvx2Ops<int8_t> {
    __attribute__((target("avx2"))) static __m256i Subs(__m256i a, __m256i b) { return _mm256_subs_epi8(a, b); }
    __attribute__((target("avx2"))) static __m256i Max(__m256i a, __m256i b) { return _mm256_max_epi8(a, b); }
    // The top bit set in the active lanes whose difference is not negative: the selections look
    // only at the top bit of each byte.
    __attribute__((target("avx2"))) static __m256i ActiveNotNegative(__m256i active, __m256i a)
    {
        return _mm256_andnot_si256(a, active);
    }
    __attribute__((target("avx2"))) static int8_t First(__m256i a)
    {
        return static_cast<int8_t>(_mm_extract_epi8(_mm256_castsi256_si128(a), 0));
    }
    static uint32_t LaneBits(uint32_t bytes) { return bytes; }
};

// Passes at once in lanes of 8 or 16 bits, Registers vector registers per field. Moving a value
// between the two 128-bit halves of a register costs more than moving it within a half, so the
// passes run down the high halves of the registers one after another and then down their low
// halves: a step hands each value on with one byte shift per register, within its half, and
// only the values leaving the last high half cross into the first low half.
template <typename Lane, std::size_t Fields, std::size_t Registers> class TAvx2Lanes
{
    static constexpr std::size_t PerRegister = 32 / sizeof(Lane);
    static constexpr std::size_t PerHalf = PerRegister / 2;
    static_assert(PerRegister * Registers <= 64, "the lane state has a bit for each of at most 64 lanes");
    static_assert(TFieldColumns<Lane>::Padding >= OutputDelay(PerRegister * Registers) + 2 * 16,
        "a block reads past the padding");

public:
    static constexpr std::size_t Lanes = PerRegister * Registers;
    static constexpr std::size_t StepBlock = 16;
    static constexpr std::size_t Delay = OutputDelay(Lanes);

    using TStream = TColumnStream<Lane>;

    void Begin(std::size_t active) { State.Begin(active); }
    __attribute__((target("avx2"))) void Run(TStream& stream, std::size_t from, std::size_t to);
    bool SomePassExchangedNothing() const { return State.SomePassExchangedNothing(); }
    std::size_t PassesRun() const { return State.PassesRun(); }

private:
    // The pass that element `element` of register `r` runs, counted from the one that takes the
    // entries of the list: each value goes from the top element of a half down to element 0, then
    // on to the top element of the same half of the register before, from the last register's
    // high half to the first register's, then from the last register's low half to the first's,
    // whose element 0 hands on the entries the group's last pass leaves.
    static constexpr std::size_t LaneAt(std::size_t r, std::size_t element)
    {
        const std::size_t inHalf = PerHalf - 1 - element % PerHalf;
        const std::size_t halvesBefore = Registers - 1 - r + (element < PerHalf ? Registers : 0);
        return PerHalf * halvesBefore + inHalf;
    }

    // The lane state keeps the lanes as the registers hold them.
    TLaneState<Lane, Fields, Lanes> State;
};

template <typename Lane, std::size_t Fields, std::size_t Registers>
__attribute__((target("avx2"))) void TAvx2Lanes<Lane, Fields, Registers>::Run(
    TStream& stream, std::size_t from, std::size_t to)
{
    using TOps = TAvx2Ops<Lane>;
    __m256i carried[Fields][Registers];
    __m256i incoming[Fields][Registers];
    __m256i exchanged[Registers];
    __m256i active[Registers];
    Lane* columns[Fields];
#pragma GCC unroll 8
    for (std::size_t field = 0; field < Fields; ++field) {
#pragma GCC unroll 4
        for (std::size_t r = 0; r < Registers; ++r) {
            carried[field][r]
                = _mm256_load_si256(reinterpret_cast<const __m256i*>(State.Carried[field] + PerRegister * r));
            incoming[field][r]
                = _mm256_load_si256(reinterpret_cast<const __m256i*>(State.Incoming[field] + PerRegister * r));
        }
        columns[field] = stream.Columns.Column(field);
    }
    for (std::size_t r = 0; r < Registers; ++r) {
        alignas(32) Lane activeLanes[PerRegister];
        alignas(32) Lane exchangedLanes[PerRegister];
        for (std::size_t element = 0; element < PerRegister; ++element) {
            const std::size_t lane = LaneAt(r, element);
            activeLanes[element] = static_cast<Lane>(-static_cast<int>((State.Active >> lane) & 1));
            exchangedLanes[element] = static_cast<Lane>(-static_cast<int>((State.Exchanged >> lane) & 1));
        }
        active[r] = _mm256_load_si256(reinterpret_cast<const __m256i*>(activeLanes));
        exchanged[r] = _mm256_load_si256(reinterpret_cast<const __m256i*>(exchangedLanes));
    }
    constexpr std::size_t delay = Delay;
    constexpr std::size_t last = Registers - 1;
    for (std::size_t first = from; first < to; first += StepBlock) {
        const uint32_t stored = StoredOutputs(first, StepBlock, delay, stream.Count);
        // Inside the list, and short of the run's last block, a step writes the low half of its
        // output register whole: the places after its output are written again by the next steps
        // of this run, and no other group reads them meanwhile, since this group has read them
        // already and has not yet written them back. A group given up after a run leaves no
        // value of its own but its outputs.
        const bool wholeStores
            = first >= delay && first + StepBlock + 16 <= stream.Count + delay && first + StepBlock < to;
        for (unsigned u = 0; u < StepBlock; ++u) {
            // The incoming entry draws before the carried one: the carried one's high end is at or
            // below the incoming one's low end along some axis, so that the largest of the three
            // differences is not negative. Saturated, each difference keeps its sign.
            __m256i exchange[Registers];
#pragma GCC unroll 4
            for (std::size_t r = 0; r < Registers; ++r) {
                const __m256i gap = TOps::Max(TOps::Subs(incoming[0][r], carried[3][r]),
                    TOps::Max(TOps::Subs(incoming[1][r], carried[4][r]), TOps::Subs(incoming[2][r], carried[5][r])));
                exchange[r] = TOps::ActiveNotNegative(active[r], gap);
                exchanged[r] = _mm256_or_si256(exchanged[r], exchange[r]);
            }
            const bool stores = ((stored >> u) & 1) != 0;
            const std::size_t step = first + u;
#pragma GCC unroll 8
            for (std::size_t field = 0; field < Fields; ++field) {
                __m256i handedOn[Registers];
#pragma GCC unroll 4
                for (std::size_t r = 0; r < Registers; ++r) {
                    handedOn[r] = _mm256_blendv_epi8(carried[field][r], incoming[field][r], exchange[r]);
                    carried[field][r] = _mm256_blendv_epi8(incoming[field][r], carried[field][r], exchange[r]);
                }
                if (wholeStores)
                    _mm_storeu_si128(
                        reinterpret_cast<__m128i*>(columns[field] + step - delay), _mm256_castsi256_si128(handedOn[0]));
                else if (stores)
                    columns[field][step - delay] = TOps::First(handedOn[0]);
                // The entry to take next goes to the top element of the last register's high half.
                const __m256i next
                    = _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns[field] + step)));
                const __m256i wrapped = _mm256_permute2x128_si256(handedOn[0], next, 0x21);
#pragma GCC unroll 4
                for (std::size_t r = 0; r < last; ++r)
                    incoming[field][r] = _mm256_alignr_epi8(handedOn[r + 1], handedOn[r], sizeof(Lane));
                incoming[field][last] = _mm256_alignr_epi8(wrapped, handedOn[last], sizeof(Lane));
            }
        }
    }
#pragma GCC unroll 8
    for (std::size_t field = 0; field < Fields; ++field) {
#pragma GCC unroll 4
        for (std::size_t r = 0; r < Registers; ++r) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(State.Carried[field] + PerRegister * r), carried[field][r]);
            _mm256_store_si256(reinterpret_cast<__m256i*>(State.Incoming[field] + PerRegister * r), incoming[field][r]);
        }
    }
    State.Exchanged = 0;
    for (std::size_t r = 0; r < Registers; ++r) {
        const uint32_t lanes = TOps::LaneBits(static_cast<uint32_t>(_mm256_movemask_epi8(exchanged[r])));
        for (std::size_t element = 0; element < PerRegister; ++element)
            State.Exchanged |= static_cast<uint64_t>((lanes >> element) & 1) << LaneAt(r, element);
    }
}

// 32 × Registers passes at once, a lane of 16 bits each, Registers vector registers per field.
// The registers' steps at one time are independent of each other, so that the processor can
// overlap them.
template <std::size_t Fields, std::size_t Registers> class TAvx512Lanes
{
    static_assert(Registers <= 2, "the lane state has a bit for each of at most 64 lanes");
    static_assert(
        TFieldColumns<int16_t>::Padding >= OutputDelay(32 * Registers) + 2 * 32, "a block reads past the padding");

public:
    static constexpr std::size_t Lanes = 32 * Registers;
    static constexpr std::size_t StepBlock = 32;
    static constexpr std::size_t Delay = OutputDelay(Lanes);

    using TStream = TColumnStream<int16_t>;

    void Begin(std::size_t active) { State.Begin(active); }
    __attribute__((target("avx512f,avx512bw"))) void Run(TStream& stream, std::size_t from, std::size_t to);
    bool SomePassExchangedNothing() const { return State.SomePassExchangedNothing(); }
    std::size_t PassesRun() const { return State.PassesRun(); }

private:
    TLaneState<int16_t, Fields, Lanes> State;
};

template <std::size_t Fields, std::size_t Registers>
__attribute__((target("avx512f,avx512bw"))) void TAvx512Lanes<Fields, Registers>::Run(
    TStream& stream, std::size_t from, std::size_t to)
{
    __m512i carried[Fields][Registers];
    __m512i incoming[Fields][Registers];
    int16_t* columns[Fields];
    __mmask32 exchanged[Registers];
    __mmask32 active[Registers];
#pragma GCC unroll 8
    for (std::size_t field = 0; field < Fields; ++field) {
#pragma GCC unroll 4
        for (std::size_t r = 0; r < Registers; ++r) {
            carried[field][r] = _mm512_load_si512(State.Carried[field] + 32 * r);
            incoming[field][r] = _mm512_load_si512(State.Incoming[field] + 32 * r);
        }
        columns[field] = stream.Columns.Column(field);
    }
#pragma GCC unroll 4
    for (std::size_t r = 0; r < Registers; ++r) {
        exchanged[r] = static_cast<__mmask32>(State.Exchanged >> (32 * r));
        active[r] = static_cast<__mmask32>(State.Active >> (32 * r));
    }
    // Lane 0 of the first register takes the block's next entry (index 32 + u picks lane u of the
    // block), lane 0 of a later register the last lane of the register before (index 63), and
    // lane k what lane k - 1 hands on.
    const __m512i firstShift = _mm512_set_epi16(30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
        12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 32);
    const __m512i laterShift = _mm512_set_epi16(30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
        12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 63);
    const __m512i nextStep = _mm512_set_epi16(
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    constexpr std::size_t delay = Delay;
    constexpr std::size_t last = Registers - 1;
    for (std::size_t first = from; first < to; first += StepBlock) {
        const __mmask32 stored = StoredOutputs(first, StepBlock, delay, stream.Count);
        __m512i shift = firstShift;
        for (unsigned u = 0; u < StepBlock; ++u) {
            // The incoming entry draws before the carried one: the carried one's high end is at or
            // below the incoming one's low end along some axis, so that the largest of the three
            // differences is not negative. Saturated, each difference keeps its sign.
            __mmask32 exchange[Registers];
#pragma GCC unroll 4
            for (std::size_t r = 0; r < Registers; ++r) {
                const __m512i gap = _mm512_max_epi16(_mm512_subs_epi16(incoming[0][r], carried[3][r]),
                    _mm512_max_epi16(_mm512_subs_epi16(incoming[1][r], carried[4][r]),
                        _mm512_subs_epi16(incoming[2][r], carried[5][r])));
                exchange[r] = _mm512_mask_cmpge_epi16_mask(active[r], gap, _mm512_setzero_si512());
                exchanged[r] |= exchange[r];
            }
            // The last lane's entry goes straight to its place, when that is a place of the list.
            const __mmask32 outputLane = ((stored >> u) & 1) << 31;
#pragma GCC unroll 8
            for (std::size_t field = 0; field < Fields; ++field) {
                __m512i handedOn[Registers];
#pragma GCC unroll 4
                for (std::size_t r = 0; r < Registers; ++r) {
                    handedOn[r] = _mm512_mask_blend_epi16(exchange[r], carried[field][r], incoming[field][r]);
                    carried[field][r] = _mm512_mask_blend_epi16(exchange[r], incoming[field][r], carried[field][r]);
                }
                _mm512_mask_storeu_epi16(columns[field] + first + u - delay - 31, outputLane, handedOn[last]);
                incoming[field][0]
                    = _mm512_permutex2var_epi16(handedOn[0], shift, _mm512_loadu_si512(columns[field] + first));
#pragma GCC unroll 4
                for (std::size_t r = 1; r < Registers; ++r)
                    incoming[field][r] = _mm512_permutex2var_epi16(handedOn[r], laterShift, handedOn[r - 1]);
            }
            shift = _mm512_add_epi16(shift, nextStep);
        }
    }
#pragma GCC unroll 8
    for (std::size_t field = 0; field < Fields; ++field) {
#pragma GCC unroll 4
        for (std::size_t r = 0; r < Registers; ++r) {
            _mm512_store_si512(State.Carried[field] + 32 * r, carried[field][r]);
            _mm512_store_si512(State.Incoming[field] + 32 * r, incoming[field][r]);
        }
    }
    State.Exchanged = 0;
    for (std::size_t r = 0; r < Registers; ++r)
        State.Exchanged |= static_cast<uint64_t>(exchanged[r]) << (32 * r);
}

#endif

template <typename Lane, typename Kernel>
std::size_t RunInColumns(std::vector<TFarSideEntry>& entries, std::size_t fields, const std::array<int, 3>& offsets,
    TAlongside& alongside, TProgress& report)
{
    TFieldColumns<Lane> columns(entries, fields, offsets);
    typename Kernel::TStream stream { columns, entries.size() };
    const std::size_t passes = RunPassGroups<Kernel>(stream, entries.size(), alongside, report);
    columns.WriteBack(entries);
    return passes;
}

// Up to this many entries, a place fits 16 bits.
constexpr std::size_t NarrowPlaces = std::size_t { 1 } << 16;

#ifdef TEGVALD_X86_VECTOR_PATHS

// Lanes of 16 bits, a place in one lane where it fits.
template <template <std::size_t> typename Kernel>
std::size_t RunInWordLanes(std::vector<TFarSideEntry>& entries, TAlongside& alongside, TProgress& report)
{
    if (entries.size() <= NarrowPlaces)
        return RunInColumns<int16_t, Kernel<7>>(entries, 7, {}, alongside, report);
    return RunInColumns<int16_t, Kernel<8>>(entries, 8, {}, alongside, report);
}

// Two registers a field: twice the passes a group, and two independent chains of steps at a time.
template <std::size_t Fields> using TAvx512TwoRegisterLanes = TAvx512Lanes<Fields, 2>;
template <std::size_t Fields> using TAvx2WordLanes = TAvx2Lanes<int16_t, Fields, 2>;
using TAvx2ByteLanes = TAvx2Lanes<int8_t, 6, 2>;
using TAvx2PlacelessWordLanes = TAvx2Lanes<int16_t, 6, 2>;

// Every box has a length along every axis.
bool BoxesHaveLengths(const std::vector<TFarSideEntry>& entries)
{
    return std::all_of(entries.begin(), entries.end(), [](const TFarSideEntry& entry) {
        return entry.High[0] > entry.Low[0] && entry.High[1] > entry.Low[1] && entry.High[2] > entry.Low[2];
    });
}

// Where every box has a length, the lanes carry no places: six fields an entry instead of seven
// or eight. A construction whose ends also fit lanes of 8 bits sorts in twice as many lanes a
// register.
std::size_t RunAvx2(std::vector<TFarSideEntry>& entries, TAlongside& alongside, TProgress& report)
{
    if (BoxesHaveLengths(entries)) {
        if (const auto offsets = TFieldColumns<int8_t>::FitsLanes(entries))
            return RunInColumns<int8_t, TAvx2ByteLanes>(entries, 6, *offsets, alongside, report);
        return RunInColumns<int16_t, TAvx2PlacelessWordLanes>(entries, 6, {}, alongside, report);
    }
    return RunInWordLanes<TAvx2WordLanes>(entries, alongside, report);
}

#endif

std::atomic<TExchangeSortPath> PathInUse { FastestExchangeSortPath() };

} // namespace

bool ProcessorCanRun(TExchangeSortPath path)
{
#ifdef TEGVALD_X86_VECTOR_PATHS
    // The path in use is chosen while static objects are made, possibly before the run-time
    // library has looked at the processor.
    __builtin_cpu_init();
#endif
    switch (path) {
    case TExchangeSortPath::Plain:
    case TExchangeSortPath::Portable:
        return true;
#ifdef TEGVALD_X86_VECTOR_PATHS
    case TExchangeSortPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case TExchangeSortPath::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    case TExchangeSortPath::Avx2:
    case TExchangeSortPath::Avx512:
        return false;
#endif
    }
    return false;
}

TExchangeSortPath FastestExchangeSortPath()
{
    for (const auto path : { TExchangeSortPath::Avx512, TExchangeSortPath::Avx2 }) {
        if (ProcessorCanRun(path))
            return path;
    }
    return TExchangeSortPath::Portable;
}

std::size_t ExchangeSortFarSide(std::vector<TFarSideEntry>& entries, TExchangeSortPath path,
    const std::function<void()>& alongsideWork, TProgress* progress)
{
    TProgress& report = ProgressOrNone(progress);
    if (!ProcessorCanRun(path))
        throw std::invalid_argument("this processor cannot run the chosen sort path");
    TAlongside alongside(alongsideWork);
    if (entries.size() < 2) {
        alongside.Finish();
        return 0;
    }
    // The vector paths stand a sentinel in the lanes before and after the entries.
    if (path == TExchangeSortPath::Plain || !TFieldColumns<int16_t>::FitsLanes(entries)) {
        alongside.RunOnce();
        const std::size_t passes = ExchangeSort(entries, FarSideDrawsBefore, &report);
        alongside.Finish();
        return passes;
    }
    std::size_t passes = 0;
    // Every path works on copies of its own and writes the entries back only once all passes have
    // run, so a path that fails leaves them as they were.
    try {
        switch (path) {
#ifdef TEGVALD_X86_VECTOR_PATHS
        case TExchangeSortPath::Avx512:
            passes = RunInWordLanes<TAvx512TwoRegisterLanes>(entries, alongside, report);
            break;
        case TExchangeSortPath::Avx2:
            passes = RunAvx2(entries, alongside, report);
            break;
#endif
        default:
            passes = RunPortable(entries, alongside, report);
            break;
        }
    } catch (const std::system_error&) {
        // No threads to be had: the same sort, one pass after the other.
        alongside.RunOnce();
        passes = ExchangeSort(entries, FarSideDrawsBefore, &report);
    }
    alongside.Finish();
    return passes;
}

void SetSortGroupHook(TSortGroupHook hook)
{
    GroupHook() = std::move(hook);
}

TExchangeSortPath ExchangeSortPathInUse()
{
    return PathInUse.load();
}

void UseExchangeSortPath(TExchangeSortPath path)
{
    PathInUse.store(path);
}

} // namespace tegvald
