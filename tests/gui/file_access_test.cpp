#include "gui/file_access.h"
#include "platform/run_error.h"
#include "support/address_sanitizer.h"
#include "support/directory_names.h"
#include "support/run_error_text.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A directory of its own under /tmp for one test, removed with everything in it afterwards.
class TTemporaryDirectory
{
public:
    TTemporaryDirectory()
    {
        std::string pattern = "/tmp/tegvald-file-access-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    TTemporaryDirectory(const TTemporaryDirectory&) = delete;
    TTemporaryDirectory& operator=(const TTemporaryDirectory&) = delete;
    ~TTemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }

    std::string File(const std::string& name) const { return Path + "/" + name; }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The names of everything in the directory, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Path;
};

std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

constexpr const char* Text = "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n";

TEST(FileAccess, SaveReplacesAnOldFileAndLeavesNothingElseBeside)
{
    const TTemporaryDirectory directory;
    const auto path = directory.Write("house.LGO", "a much longer old file than the one that replaces it\r\n");
    SaveFileText(path, Text);
    EXPECT_EQ(Contents(path), Text);
    EXPECT_EQ(directory.Names(), std::vector<std::string> { "house.LGO" });
}

TEST(FileAccess, SaveUnderTheLongestNameTheDirectoryAllowsWorks)
{
    const TTemporaryDirectory directory;
    const std::string name = std::string(251, 'h') + ".LGO";
    ASSERT_EQ(name.size(), 255U);
    const auto path = directory.Write(name, "old\r\n");
    EXPECT_EQ(ErrorOf([&] { SaveFileText(path, Text); }), "(no error)");
    EXPECT_EQ(Contents(path), Text);
}

struct stat StatOf(const std::string& path)
{
    struct stat status {
    };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// What one save is tried on: a directory of its own, and whatever a row needs beside it.
struct TSaveScratch {
    TTemporaryDirectory Directory;
    std::string Saved = Text;
    std::string SkipReason;
    // A named pipe's reader, and what it read.
    std::thread Reader;
    std::string ReaderGot;
    // The full device saved into.
    std::string Device;
    // A small file system mounted for the row.
    std::string MountPoint;

    TSaveScratch() = default;
    TSaveScratch(const TSaveScratch&) = delete;
    TSaveScratch& operator=(const TSaveScratch&) = delete;
    ~TSaveScratch()
    {
        JoinReader();
        if (!MountPoint.empty())
            ::umount2(MountPoint.c_str(), MNT_DETACH);
    }

    // Reads the pipe on a thread of its own until a writer has written and closed it, for at most a
    // few seconds, so that a save that never writes into the pipe fails the test instead of
    // hanging it. The reading end is open before the save starts.
    void StartReader(const std::string& pipe)
    {
        ReadEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(ReadEnd, 0);
        Reader = std::thread([this] { ReadUntilClosed(); });
    }

    // A reader that comes only if the save is still waiting for one after some seconds: it lets a
    // save that waits for ever end, so that the test fails instead of hanging.
    void StartLateReader(const std::string& pipe)
    {
        Reader = std::thread([this, pipe] {
            if (WaitForRelease())
                return;
            ReadEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (ReadEnd >= 0)
                ReadUntilClosed();
        });
    }

    // The same for a read of a pipe: a writer that opens it late and closes it without a word.
    void StartLateWriter(const std::string& pipe)
    {
        Reader = std::thread([this, pipe] {
            if (WaitForRelease())
                return;
            const int writeEnd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writeEnd >= 0)
                ::close(writeEnd);
        });
    }

    void JoinReader()
    {
        {
            const std::lock_guard<std::mutex> lock(ReleaseMutex);
            Released = true;
        }
        ReleaseSignal.notify_all();
        if (Reader.joinable())
            Reader.join();
    }

private:
    void ReadUntilClosed()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd waiting { ReadEnd, POLLIN, 0 };
            ::poll(&waiting, 1, 100);
            const ssize_t count = ::read(ReadEnd, buffer, sizeof buffer);
            if (count > 0)
                ReaderGot.append(buffer, static_cast<std::size_t>(count));
            else if (count == 0 && !ReaderGot.empty())
                break; // the writer has closed its end
        }
        ::close(ReadEnd);
    }

    // Whether the test let the thread go before its few seconds were up.
    bool WaitForRelease()
    {
        std::unique_lock<std::mutex> lock(ReleaseMutex);
        return ReleaseSignal.wait_for(lock, std::chrono::seconds(10), [this] { return Released; });
    }

    int ReadEnd = -1;
    std::mutex ReleaseMutex;
    std::condition_variable ReleaseSignal;
    bool Released = false;
};

struct TSaveCase {
    const char* Name;
    // Makes what is saved onto and returns the name the save is given; a row the machine does not
    // allow sets SkipReason.
    std::string (*Prepare)(TSaveScratch& scratch);
    const char* Error;
    void (*Check)(TSaveScratch& scratch);
};

void PrintTo(const TSaveCase& row, std::ostream* stream)
{
    *stream << row.Name;
}

class SaveFileTextInto : public ::testing::TestWithParam<TSaveCase>
{
};

TEST_P(SaveFileTextInto, WritesWhatTheUserChose)
{
    const TSaveCase& row = GetParam();
    TSaveScratch scratch;
    const std::string path = row.Prepare(scratch);
    if (!scratch.SkipReason.empty())
        GTEST_SKIP() << scratch.SkipReason;
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ErrorOf([&] { SaveFileText(path, scratch.Saved); }), row.Error);
    row.Check(scratch);
}

// An ordinary file with this mode, replaced by the save.
template <mode_t Mode> std::string OrdinaryFile(TSaveScratch& scratch)
{
    const auto path = scratch.Directory.Write("house.LGO", "a much longer old file than the one that replaces it\r\n");
    EXPECT_EQ(::chmod(path.c_str(), Mode), 0);
    return path;
}

template <mode_t Mode> void ReplacedKeepingMode(TSaveScratch& scratch)
{
    const auto path = scratch.Directory.File("house.LGO");
    EXPECT_EQ(Contents(path), Text);
    const struct stat status = StatOf(path);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, Mode);
    EXPECT_EQ(scratch.Directory.Names(), std::vector<std::string> { "house.LGO" });
}

// The device that is always full. Where the test may make device nodes it saves into a node of its
// own for it, so that a save that replaces what it is given cannot replace the system's /dev/full.
std::string FullDevice(TSaveScratch& scratch)
{
    struct stat system {
    };
    if (::stat("/dev/full", &system) != 0 || !S_ISCHR(system.st_mode)) {
        scratch.SkipReason = "this machine has no /dev/full";
        return {};
    }
    const auto own = scratch.Directory.File("full");
    if (::mknod(own.c_str(), S_IFCHR | 0666, system.st_rdev) == 0)
        scratch.Device = own;
    else if (::geteuid() != 0 && ::access("/dev/full", W_OK) == 0)
        scratch.Device = "/dev/full"; // nobody but root could replace it
    else
        scratch.SkipReason = "this test may neither make a device node nor write to /dev/full safely";
    return scratch.Device;
}

// A small file system of its own at small/ in the scratch directory, unmounted with the scratch.
bool MountSmallFileSystem(TSaveScratch& scratch, const char* options)
{
    const auto mountPoint = scratch.Directory.File("small");
    std::filesystem::create_directory(mountPoint);
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options) != 0) {
        scratch.SkipReason = "this test may not mount a small file system (needs root and mount rights)";
        return false;
    }
    scratch.MountPoint = mountPoint;
    return true;
}

const TSaveCase SaveCases[] = {
    { "OrdinaryFileKeepsMode0640", &OrdinaryFile<0640>, "(no error)", &ReplacedKeepingMode<0640> },
    { "OrdinaryFileKeepsMode0604", &OrdinaryFile<0604>, "(no error)", &ReplacedKeepingMode<0604> },
    { "ReadOnlyFileIsRefusedAndLeftAsItWas",
        [](TSaveScratch& scratch) {
            const auto path = scratch.Directory.Write("house.LGO", "old\r\n");
            EXPECT_EQ(::chmod(path.c_str(), 0444), 0);
            return path;
        },
        "File access denied",
        [](TSaveScratch& scratch) {
            const auto path = scratch.Directory.File("house.LGO");
            EXPECT_EQ(Contents(path), "old\r\n");
            EXPECT_EQ(StatOf(path).st_mode & 07777, 0444U);
            EXPECT_EQ(scratch.Directory.Names(), std::vector<std::string> { "house.LGO" });
        } },
    { "NamedPipeIsWrittenIntoAndStaysAPipe",
        [](TSaveScratch& scratch) {
            const auto path = scratch.Directory.File("pipe.LGO");
            EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
            scratch.StartReader(path);
            // More than the pipe holds at once, so the save must write it in several steps.
            scratch.Saved = std::string(256 * 1024, 'P');
            return path;
        },
        "(no error)",
        [](TSaveScratch& scratch) {
            scratch.JoinReader();
            EXPECT_EQ(scratch.ReaderGot.size(), scratch.Saved.size());
            EXPECT_TRUE(scratch.ReaderGot == scratch.Saved);
            EXPECT_TRUE(S_ISFIFO(StatOf(scratch.Directory.File("pipe.LGO")).st_mode));
            EXPECT_EQ(scratch.Directory.Names(), std::vector<std::string> { "pipe.LGO" });
        } },
    { "FileWithASecondNameIsWrittenIntoUnderBothNames",
        [](TSaveScratch& scratch) {
            const auto first = scratch.Directory.Write("first.LGO", "a much longer old file than the new one\r\n");
            EXPECT_EQ(::link(first.c_str(), scratch.Directory.File("second.LGO").c_str()), 0);
            return scratch.Directory.File("second.LGO");
        },
        "(no error)",
        [](TSaveScratch& scratch) {
            const auto first = scratch.Directory.File("first.LGO");
            const auto second = scratch.Directory.File("second.LGO");
            EXPECT_EQ(Contents(first), Text);
            EXPECT_EQ(Contents(second), Text);
            EXPECT_EQ(StatOf(first).st_ino, StatOf(second).st_ino);
            EXPECT_EQ(StatOf(first).st_nlink, 2U);
            EXPECT_EQ(scratch.Directory.Names(), (std::vector<std::string> { "first.LGO", "second.LGO" }));
        } },
    { "LinkIsFollowedAndStaysALink",
        [](TSaveScratch& scratch) {
            scratch.Directory.Write("real.LGO", "old\r\n");
            EXPECT_EQ(::symlink("real.LGO", scratch.Directory.File("link.LGO").c_str()), 0);
            return scratch.Directory.File("link.LGO");
        },
        "(no error)",
        [](TSaveScratch& scratch) {
            EXPECT_TRUE(S_ISLNK(StatOf(scratch.Directory.File("link.LGO")).st_mode));
            EXPECT_EQ(Contents(scratch.Directory.File("real.LGO")), Text);
            EXPECT_EQ(scratch.Directory.Names(), (std::vector<std::string> { "link.LGO", "real.LGO" }));
        } },
    { "ChainOfLinksIsFollowedToTheEnd",
        [](TSaveScratch& scratch) {
            std::filesystem::create_directory(scratch.Directory.File("folder"));
            scratch.Directory.Write("folder/real.LGO", "old\r\n");
            // An absolute link to a relative one in another folder.
            EXPECT_EQ(::symlink("real.LGO", scratch.Directory.File("folder/inner.LGO").c_str()), 0);
            EXPECT_EQ(::symlink(scratch.Directory.File("folder/inner.LGO").c_str(),
                          scratch.Directory.File("outer.LGO").c_str()),
                0);
            return scratch.Directory.File("outer.LGO");
        },
        "(no error)",
        [](TSaveScratch& scratch) {
            EXPECT_TRUE(S_ISLNK(StatOf(scratch.Directory.File("outer.LGO")).st_mode));
            EXPECT_TRUE(S_ISLNK(StatOf(scratch.Directory.File("folder/inner.LGO")).st_mode));
            EXPECT_EQ(Contents(scratch.Directory.File("folder/real.LGO")), Text);
            EXPECT_EQ(scratch.Directory.Names(), (std::vector<std::string> { "folder", "outer.LGO" }));
        } },
    { "LinkToAFileNotYetThereMakesThatFile",
        [](TSaveScratch& scratch) {
            EXPECT_EQ(::symlink("new.LGO", scratch.Directory.File("link.LGO").c_str()), 0);
            return scratch.Directory.File("link.LGO");
        },
        "(no error)",
        [](TSaveScratch& scratch) {
            EXPECT_TRUE(S_ISLNK(StatOf(scratch.Directory.File("link.LGO")).st_mode));
            const struct stat made = StatOf(scratch.Directory.File("new.LGO"));
            EXPECT_TRUE(S_ISREG(made.st_mode));
            EXPECT_EQ(Contents(scratch.Directory.File("new.LGO")), Text);
        } },
    { "FullDeviceGivesDiskFull", &FullDevice, "Disk full",
        [](TSaveScratch& scratch) {
            struct stat device {
            };
            ASSERT_EQ(::stat(scratch.Device.c_str(), &device), 0);
            EXPECT_TRUE(S_ISCHR(device.st_mode));
        } },
    { "FullFileSystemGivesDiskFullAndLeavesTheOldFile",
        [](TSaveScratch& scratch) {
            const auto mountPoint = scratch.Directory.File("small");
            std::filesystem::create_directory(mountPoint);
            if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
                scratch.SkipReason = "this test may not mount a small file system (needs root and mount rights)";
                return std::string();
            }
            scratch.MountPoint = mountPoint;
            scratch.Saved = std::string(64 * 1024, 'B');
            return scratch.Directory.Write("small/house.LGO", "old\r\n");
        },
        "Disk full",
        [](TSaveScratch& scratch) {
            EXPECT_EQ(Contents(scratch.Directory.File("small/house.LGO")), "old\r\n");
            EXPECT_EQ(
                std::filesystem::directory_iterator(scratch.Directory.File("small"))->path().filename(), "house.LGO");
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Directory.File("small")),
                          std::filesystem::directory_iterator()),
                1);
        } },
    { "FileWithASecondNameOnAFullFileSystemKeepsItsOldBytesUnderBothNames",
        [](TSaveScratch& scratch) {
            if (!MountSmallFileSystem(scratch, "size=64k"))
                return std::string();
            const auto first = scratch.Directory.Write("small/first.LGO", std::string(8 * 1024, 'o'));
            EXPECT_EQ(::link(first.c_str(), scratch.Directory.File("small/second.LGO").c_str()), 0);
            // More than the file system holds.
            scratch.Saved = std::string(100 * 1024, 'N');
            return scratch.Directory.File("small/second.LGO");
        },
        "Disk full",
        [](TSaveScratch& scratch) {
            const auto first = scratch.Directory.File("small/first.LGO");
            const auto second = scratch.Directory.File("small/second.LGO");
            EXPECT_TRUE(Contents(first) == std::string(8 * 1024, 'o'));
            EXPECT_TRUE(Contents(second) == std::string(8 * 1024, 'o'));
            EXPECT_EQ(StatOf(first).st_ino, StatOf(second).st_ino);
            EXPECT_EQ(StatOf(first).st_nlink, 2U);
            EXPECT_EQ(
                NamesIn(scratch.Directory.File("small")), (std::vector<std::string> { "first.LGO", "second.LGO" }));
        } },
    { "NamedPipeWithoutReaderFailsAtOnce",
        [](TSaveScratch& scratch) {
            const auto path = scratch.Directory.File("pipe.LGO");
            EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
            scratch.StartLateReader(path);
            return path;
        },
        "ingen läser från röret",
        [](TSaveScratch& scratch) {
            scratch.JoinReader();
            EXPECT_TRUE(scratch.ReaderGot.empty()) << scratch.ReaderGot;
            EXPECT_TRUE(S_ISFIFO(StatOf(scratch.Directory.File("pipe.LGO")).st_mode));
            EXPECT_EQ(scratch.Directory.Names(), std::vector<std::string> { "pipe.LGO" });
        } },
    { "FolderIsRefusedAsAFolder",
        [](TSaveScratch& scratch) {
            const auto path = scratch.Directory.File("house.LGO");
            std::filesystem::create_directory(path);
            return path;
        },
        "det är en mapp (File access denied)",
        [](TSaveScratch& scratch) {
            EXPECT_TRUE(std::filesystem::is_directory(scratch.Directory.File("house.LGO")));
            EXPECT_EQ(scratch.Directory.Names(), std::vector<std::string> { "house.LGO" });
        } },
    { "LinksInACircleAreRefused",
        [](TSaveScratch& scratch) {
            EXPECT_EQ(::symlink("b.LGO", scratch.Directory.File("a.LGO").c_str()), 0);
            EXPECT_EQ(::symlink("a.LGO", scratch.Directory.File("b.LGO").c_str()), 0);
            return scratch.Directory.File("a.LGO");
        },
        "för många symboliska länkar i rad (I/O error 40)",
        [](TSaveScratch& scratch) {
            EXPECT_EQ(scratch.Directory.Names(), (std::vector<std::string> { "a.LGO", "b.LGO" }));
        } },
};

INSTANTIATE_TEST_SUITE_P(FileAccess, SaveFileTextInto, ::testing::ValuesIn(SaveCases),
    [](const ::testing::TestParamInfo<TSaveCase>& row) { return std::string(row.param.Name); });

TEST(FileAccess, NewFileGetsTheModeTheUmaskAllows)
{
    const TTemporaryDirectory directory;
    const mode_t old = ::umask(027);
    const std::string error = ErrorOf([&] { SaveFileText(directory.File("new.LGO"), Text); });
    ::umask(old);
    EXPECT_EQ(error, "(no error)");
    EXPECT_EQ(StatOf(directory.File("new.LGO")).st_mode & 07777, 0640U);
    EXPECT_EQ(Contents(directory.File("new.LGO")), Text);
}

TEST(FileAccess, ReadingFailsWithTheRunTimesText)
{
    const TTemporaryDirectory directory;
    std::filesystem::create_directory(directory.File("folder"));
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(directory.File("missing.LGO")); }), "File not found");
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(directory.File("folder")); }), "det är en mapp (File access denied)");
    EXPECT_EQ(ReadFileBytes(directory.Write("house.LGO", Text)), Text);
}

// The process may take only a little more memory than it has while it lives.
class TMemoryLimit
{
public:
    explicit TMemoryLimit(rlim_t moreBytes)
    {
        ::getrlimit(RLIMIT_AS, &Old);
        std::ifstream status("/proc/self/status");
        std::string line;
        rlim_t used = 0;
        while (std::getline(status, line)) {
            if (line.rfind("VmSize:", 0) == 0)
                used = std::stoull(line.substr(7)) * 1024;
        }
        rlimit limit = Old;
        limit.rlim_cur = used + moreBytes;
        Active = used > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
    }
    TMemoryLimit(const TMemoryLimit&) = delete;
    TMemoryLimit& operator=(const TMemoryLimit&) = delete;
    ~TMemoryLimit() { ::setrlimit(RLIMIT_AS, &Old); }
    bool Active = false;

private:
    rlimit Old {};
};

// What a read is tried on; a row the machine does not allow sets the scratch's SkipReason.
struct TReadCase {
    const char* Name;
    std::string (*Prepare)(TSaveScratch& scratch);
    const char* Error;
};

void PrintTo(const TReadCase& row, std::ostream* stream)
{
    *stream << row.Name;
}

class ReadFileBytesOf : public ::testing::TestWithParam<TReadCase>
{
};

TEST_P(ReadFileBytesOf, RefusesAtOnceWithWhatIsWrong)
{
    const TReadCase& row = GetParam();
    TSaveScratch scratch;
    const std::string path = row.Prepare(scratch);
    if (!scratch.SkipReason.empty())
        GTEST_SKIP() << scratch.SkipReason;
    ASSERT_FALSE(HasFatalFailure());
    // A read that would not stop meets a limit long before the machine's memory ends.
    std::optional<TMemoryLimit> limit;
    if (!AddressSanitizer)
        limit.emplace(rlim_t { 1024 } * 1024 * 1024);
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(path); }), row.Error);
}

const TReadCase ReadCases[] = {
    { "Folder",
        [](TSaveScratch& scratch) {
            std::filesystem::create_directory(scratch.Directory.File("folder.LGO"));
            return scratch.Directory.File("folder.LGO");
        },
        "det är en mapp (File access denied)" },
    { "LinksInACircle",
        [](TSaveScratch& scratch) {
            EXPECT_EQ(::symlink("b.LGO", scratch.Directory.File("a.LGO").c_str()), 0);
            EXPECT_EQ(::symlink("a.LGO", scratch.Directory.File("b.LGO").c_str()), 0);
            return scratch.Directory.File("a.LGO");
        },
        "för många symboliska länkar i rad (I/O error 40)" },
    { "NamedPipeWithoutWriter",
        [](TSaveScratch& scratch) {
            const auto path = scratch.Directory.File("pipe.LGO");
            EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
            scratch.StartLateWriter(path);
            return path;
        },
        "det är ingen vanlig fil utan ett namngivet rör" },
    { "DeviceWithoutEnd",
        [](TSaveScratch& scratch) {
            struct stat device {
            };
            if (::stat("/dev/zero", &device) != 0 || !S_ISCHR(device.st_mode))
                scratch.SkipReason = "this machine has no /dev/zero";
            return std::string("/dev/zero");
        },
        "det är ingen vanlig fil utan en enhet" },
    { "FileLargerThanAnyConstruction",
        [](TSaveScratch& scratch) {
            // Sparse: it takes no room on the disk.
            const auto path = scratch.Directory.Write("huge.LGO", "");
            EXPECT_EQ(::truncate(path.c_str(), 300 * 1024 * 1024), 0);
            return path;
        },
        "filen är 314572800 byte, mer än de 268435456 byte (256 MiB) som läses" },
};

INSTANTIATE_TEST_SUITE_P(FileAccess, ReadFileBytesOf, ::testing::ValuesIn(ReadCases),
    [](const ::testing::TestParamInfo<TReadCase>& row) { return std::string(row.param.Name); });

TEST(FileAccess, ReadingWithoutMemoryForTheFileSaysSo)
{
    if (AddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more memory than a limit on it allows";
    const TTemporaryDirectory directory;
    const auto path = directory.Write("large.LGO", "");
    ASSERT_EQ(::truncate(path.c_str(), 200 * 1024 * 1024), 0);
    std::string error;
    {
        const TMemoryLimit limit(64 * 1024 * 1024);
        ASSERT_TRUE(limit.Active);
        error = ErrorOf([&] { ReadFileBytes(path); });
    }
    EXPECT_EQ(error, "slut på minne när filen lästes");
}

TEST(FileAccess, UnreadableFileIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, where file permissions do not stop reading";
    const TTemporaryDirectory directory;
    const auto path = directory.Write("locked.LGO", Text);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(path); }), "File access denied");
}

TEST(FileAccess, SaveIntoADirectoryThatDoesNotExistFails)
{
    const TTemporaryDirectory directory;
    EXPECT_EQ(ErrorOf([&] { SaveFileText(directory.File("nowhere/house.LGO"), Text); }), "File not found");
    EXPECT_TRUE(directory.Names().empty());
}

TEST(FileAccess, SaveBelowAPlainFileFails)
{
    const TTemporaryDirectory directory;
    directory.Write("plain", "not a directory\r\n");
    EXPECT_EQ(ErrorOf([&] { SaveFileText(directory.File("plain/house.LGO"), Text); }), "File not found");
    EXPECT_EQ(Contents(directory.File("plain")), "not a directory\r\n");
}

// Files may grow only to a few bytes while it lives (as root, permissions would not stop a write).
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &Old);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Old;
        limit.rlim_cur = bytes;
        Active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }
    bool Active = false;

private:
    rlimit Old {};
    void (*OldHandler)(int) = nullptr;
};

TEST(FileAccess, SaveFailingHalfwayLeavesTheOldFileAsItWas)
{
    const TTemporaryDirectory directory;
    const std::string old = "= 0 0 10 0 0 0\r\n";
    const auto path = directory.Write("house.LGO", old);
    std::string error;
    {
        const TFileSizeLimit limit(20);
        ASSERT_TRUE(limit.Active);
        error = ErrorOf([&] { SaveFileText(path, Text); });
    }
    EXPECT_EQ(error.rfind("I/O error ", 0), 0U) << error;
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(directory.Names(), std::vector<std::string> { "house.LGO" });
}

TEST(FileAccess, SaveOntoASecondNameFailingHalfwayPutsTheOldBytesBack)
{
    const TTemporaryDirectory directory;
    const std::string old = "= 0 0 10 0 0 0\r\n";
    const auto first = directory.Write("first.LGO", old);
    const auto second = directory.File("second.LGO");
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    const ino_t inode = StatOf(first).st_ino;
    std::string error;
    {
        const TFileSizeLimit limit(20);
        ASSERT_TRUE(limit.Active);
        error = ErrorOf([&] { SaveFileText(second, Text); });
    }
    EXPECT_EQ(error.rfind("I/O error ", 0), 0U) << error;
    EXPECT_EQ(Contents(first), old);
    EXPECT_EQ(Contents(second), old);
    EXPECT_EQ(StatOf(second).st_ino, inode);
    EXPECT_EQ(StatOf(second).st_nlink, 2U);
    EXPECT_EQ(directory.Names(), (std::vector<std::string> { "first.LGO", "second.LGO" }));
}

// Puts a file's (or a link's own) times an hour back.
void MakeOld(const std::string& path)
{
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(FileAccess, SaveRemovesOnlyStaleTemporaryFilesOfItsOwnBeside)
{
    for (const TNewFileWay way : { TNewFileWay::Named, TNewFileWay::UnnamedWherePossible }) {
        SCOPED_TRACE(way == TNewFileWay::Named ? "named" : "unnamed");
        const TTemporaryDirectory directory;
        const auto path = directory.Write("house.LGO", "old\r\n");
        ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
        const auto plant = [&](const std::string& name, bool old) {
            directory.Write(name, "left by a save that was cut short");
            if (old)
                MakeOld(directory.File(name));
        };
        plant(".tegvald-abc123", true);
        // Another instance may be saving through it right now.
        plant(".tegvald-Fresh9", false);
        // Not of the pattern.
        plant(".tegvald-abc12", true);
        plant(".tegvald-abc1234", true);
        plant(".tegvald-ab_123", true);
        plant("tegvald-abc123", true);
        // Not an ordinary file.
        std::filesystem::create_directory(directory.File(".tegvald-dir456"));
        MakeOld(directory.File(".tegvald-dir456"));
        ASSERT_EQ(::symlink("house.LGO", directory.File(".tegvald-lnk789").c_str()), 0);
        MakeOld(directory.File(".tegvald-lnk789"));
        std::vector<std::string> kept { ".tegvald-Fresh9", ".tegvald-ab_123", ".tegvald-abc12", ".tegvald-abc1234",
            ".tegvald-dir456", ".tegvald-lnk789", "house.LGO", "tegvald-abc123" };
        // Someone else's.
        if (::geteuid() == 0) {
            plant(".tegvald-own000", true);
            ASSERT_EQ(::lchown(directory.File(".tegvald-own000").c_str(), 4242, 4242), 0);
            MakeOld(directory.File(".tegvald-own000"));
            kept.push_back(".tegvald-own000");
        }
        std::sort(kept.begin(), kept.end());

        EXPECT_EQ(ErrorOf([&] { SaveFileText(path, Text, way); }), "(no error)");
        EXPECT_EQ(Contents(path), Text);
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0604U);
        EXPECT_EQ(directory.Names(), kept);
    }
}

} // namespace
} // namespace tegvald
