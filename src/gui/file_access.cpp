// Reading and saving files on the real file system, with the run-time's texts for what went wrong.

#include "gui/file_access.h"

#include "platform/run_error.h"
#include "platform/scope_exit.h"
#include "platform/texts.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <random>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tegvald
{

namespace
{

// The run-time's text for a failed file operation, after a Swedish word of explanation where the
// run-time's own text would not tell the user what is wrong.
RunError FileError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return RunError::FileNotFound();
    case EACCES:
    case EPERM:
        return RunError("File access denied");
    case EISDIR:
        return RunError::Explained(Translated("Errors", "det är en mapp"), RunError("File access denied"));
    case EROFS:
        return RunError::Explained(Translated("Errors", "filsystemet är skrivskyddat"), RunError("File access denied"));
    case ETXTBSY:
        return RunError::Explained(
            Translated("Errors", "filen är ett program som körs"), RunError("File access denied"));
    case EMFILE:
    case ENFILE:
        return RunError::Explained(Translated("Errors", "för många filer är öppna"), RunError("Too many open files"));
    case ENOSPC:
        return RunError("Disk full");
    case EDQUOT:
        return RunError::Explained(Translated("Errors", "diskkvoten är slut"), RunError("Disk full"));
    case ENAMETOOLONG:
        return RunError::Explained(Translated("Errors", "namnet är för långt"), RunError("Invalid filename"));
    case EINVAL:
        return RunError("Invalid filename");
    case ELOOP:
        return RunError::Explained(Translated("Errors", "för många symboliska länkar i rad"), RunError::Io(error));
    case EIO:
        return RunError::Explained(Translated("Errors", "läs- eller skrivfel på enheten"), RunError::Io(error));
    case ENXIO:
    case ENODEV:
        return RunError::Explained("enheten finns inte", RunError::Io(error));
    case EPIPE:
        return RunError::Explained(Translated("Errors", "den som läste från röret slutade läsa"), RunError::Io(error));
    case ENOMEM:
        return RunError::Explained(Translated("Errors", "slut på minne"), RunError::Io(error));
    default:
        return RunError::Io(error);
    }
}

// What a file that is not an ordinary one is, for the message that refuses it.
RunError NotAnOrdinaryFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileError(EISDIR);
    std::string kind = Translated("Errors", "något annat");
    if (S_ISFIFO(mode))
        kind = Translated("Errors", "ett namngivet rör");
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        kind = Translated("Errors", "en enhet");
    else if (S_ISSOCK(mode))
        kind = Translated("Errors", "ett uttag");
    return RunError(FilledIn(Translated("Errors", "det är ingen vanlig fil utan %1"), { kind }));
}

RunError TooLargeToRead(long long size)
{
    return RunError(FilledIn(Translated("Errors", "filen är %1 byte, mer än de %2 byte (%3 MiB) som läses"),
        { std::to_string(size), std::to_string(MaxReadBytes), std::to_string(MaxReadBytes / (1024 * 1024)) }));
}

// A descriptor that is closed when it goes out of scope.
class TFileDescriptor
{
public:
    explicit TFileDescriptor(int descriptor)
        : Descriptor(descriptor)
    {
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor()
    {
        if (Descriptor >= 0)
            ::close(Descriptor);
    }
    int Get() const { return Descriptor; }
    // Closes now, reporting a failure of the close itself.
    int Close()
    {
        const int result = ::close(Descriptor);
        Descriptor = -1;
        return result;
    }

private:
    int Descriptor;
};

} // namespace

std::string ReadFileBytes(const std::string& path)
{
    // Opened without waiting: a named pipe nobody writes into would hold the open for ever.
    TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        throw FileError(errno);
    struct stat status {
    };
    if (::fstat(file.Get(), &status) != 0)
        throw FileError(errno);
    // A device may never end, and a pipe may wait for ever.
    if (!S_ISREG(status.st_mode))
        throw NotAnOrdinaryFile(status.st_mode);
    if (status.st_size > MaxReadBytes)
        throw TooLargeToRead(status.st_size);
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw FileError(errno);
    std::string bytes;
    try {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                throw FileError(errno);
            }
            if (count == 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(count));
            // A file that grows while it is read is bounded all the same.
            if (static_cast<long long>(bytes.size()) > MaxReadBytes)
                throw TooLargeToRead(static_cast<long long>(bytes.size()));
        }
    } catch (const std::bad_alloc&) {
        throw RunError(Translated("Errors", "slut på minne när filen lästes"));
    }
    return bytes;
}

namespace
{

constexpr int MaxLinkDepth = 40;

// How long a reader of a named pipe may take nothing before the save gives up on it.
constexpr int PipeWaitSeconds = 30;

// A temporary file of a save that was cut short is left this long before another save removes it,
// so that a save of another instance going on at the same time is never touched.
constexpr time_t StaleTemporarySeconds = 10 * 60;

// The temporary files a save makes beside its target: this and six letters or digits.
constexpr char TemporaryPrefix[] = ".tegvald-";
constexpr std::size_t TemporaryLetters = 6;
// The copy of a file's old contents while it is written in place. Another name than the temporary
// files', so that a copy left by a save cut short is never taken for one of them.
constexpr char CopyPrefix[] = ".tegvald-copy-";

std::string DirectoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once every symbolic link on its end is followed; the file need not exist.
std::string FollowLinks(const std::string& requestedPath)
{
    std::string path = requestedPath;
    for (int depth = 0;; ++depth) {
        struct stat entry {
        };
        if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return path;
        if (depth == MaxLinkDepth)
            throw FileError(ELOOP);
        std::string target(static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            throw FileError(errno);
        if (static_cast<std::size_t>(length) == target.size())
            throw FileError(ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(length));
        path = !target.empty() && target[0] == '/' ? target : DirectoryOf(path) + "/" + target;
    }
}

void WriteAll(int file, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(file, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(errno);
        }
        written += static_cast<std::size_t>(count);
    }
}

// Writes at the given place of the file, every byte or an error.
void WriteAllAt(int file, const char* bytes, std::size_t size, off_t offset)
{
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = ::pwrite(file, bytes + written, size - written, offset + static_cast<off_t>(written));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(errno);
        }
        written += static_cast<std::size_t>(count);
    }
}

// Copies the first size bytes of one file to the other, from their starts.
void CopyContents(int from, int to, off_t size)
{
    char buffer[65536];
    for (off_t offset = 0; offset < size;) {
        const ssize_t count
            = ::pread(from, buffer, static_cast<std::size_t>(std::min<off_t>(sizeof buffer, size - offset)), offset);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(errno);
        }
        if (count == 0)
            throw FileError(EIO); // shorter than it was a moment ago
        WriteAllAt(to, buffer, static_cast<std::size_t>(count), offset);
        offset += count;
    }
}

void SyncDirectory(const std::string& directory)
{
    TFileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
}

// Writing into a pipe whose reader has gone must end in an error, not in the signal that would end
// the program with its unsaved work. The signal is held back in this thread while it lives, and
// one that came meanwhile is taken away.
class TPipeSignalHeld
{
public:
    TPipeSignalHeld()
    {
        sigemptyset(&PipeSignal);
        sigaddset(&PipeSignal, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        WasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &PipeSignal, &Old);
    }
    TPipeSignalHeld(const TPipeSignalHeld&) = delete;
    TPipeSignalHeld& operator=(const TPipeSignalHeld&) = delete;
    ~TPipeSignalHeld()
    {
        if (!WasPending) {
            const timespec now { 0, 0 };
            while (sigtimedwait(&PipeSignal, nullptr, &now) == SIGPIPE) { }
        }
        pthread_sigmask(SIG_SETMASK, &Old, nullptr);
    }

private:
    sigset_t PipeSignal {};
    sigset_t Old {};
    bool WasPending = false;
};

// Writes every byte into a pipe or a device opened without waiting: when it takes nothing for the
// moment, the write waits for it to take more, but not for ever.
void WriteAllWaiting(int file, const std::string& text)
{
    const TPipeSignalHeld held;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(file, text.data() + written, text.size() - written);
        if (count >= 0) {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            throw FileError(errno);
        pollfd waiting { file, POLLOUT, 0 };
        const int ready = ::poll(&waiting, 1, PipeWaitSeconds * 1000);
        if (ready < 0 && errno != EINTR)
            throw FileError(errno);
        if (ready == 0)
            throw RunError(
                FilledIn(Translated("Errors", "den som läser från röret har inte tagit emot något på %1 sekunder"),
                    { std::to_string(PipeWaitSeconds) }));
    }
}

// Writes into a named pipe or a device as it is. It is opened without waiting, so that a pipe
// nobody reads from fails at once instead of holding the program for ever.
void WriteIntoDevice(const std::string& path, const std::string& text, const struct stat& old)
{
    TFileDescriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        if (errno == ENXIO && S_ISFIFO(old.st_mode))
            throw RunError(Translated("Errors", "ingen läser från röret"));
        throw FileError(errno);
    }
    struct stat status {
    };
    if (::fstat(file.Get(), &status) != 0)
        throw FileError(errno);
    // Opened without truncating: an ordinary file put there meanwhile must not be written over.
    if (S_ISREG(status.st_mode))
        throw RunError("filen byttes ut medan den sparades");
    WriteAllWaiting(file.Get(), text);
    if (file.Close() != 0)
        throw FileError(errno);
}

// Room for the new contents is taken before the old are touched, so that a full disk is found while
// the file is as it was. The size the file shows does not change.
void ReserveRoom(int file, off_t oldSize, off_t newSize)
{
    if (newSize <= oldSize)
        return;
    if (::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, newSize) == 0)
        return;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        throw FileError(errno);
    // A file system that cannot reserve is asked how much room it has: the growth and the copy.
    struct statvfs room {
    };
    if (::fstatvfs(file, &room) == 0
        && static_cast<unsigned long long>(room.f_bavail) * room.f_frsize < static_cast<unsigned long long>(newSize))
        throw FileError(ENOSPC);
}

// Gives back room reserved past the file's end that the file did not take.
void ReleaseRoom(int file, off_t size, off_t reserved)
{
    if (reserved > size)
        ::fallocate(file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, size, reserved - size);
}

// A fresh name beside the target: the prefix and six letters or digits, short so that a target
// name at the directory's length limit still works.
std::string TemporaryNameIn(const std::string& directory, const char* prefix)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand random(static_cast<unsigned>(std::random_device {}()) ^ static_cast<unsigned>(::getpid()));
    std::string name = directory + "/" + prefix;
    for (std::size_t i = 0; i < TemporaryLetters; ++i)
        name += Letters[random() % (sizeof Letters - 1)];
    return name;
}

// A new file of its own beside the target. Its descriptor, open for reading as well, goes into file.
std::string CreateTemporaryBeside(const std::string& directory, mode_t mode, int& file, const char* prefix)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryNameIn(directory, prefix);
        file = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file >= 0)
            return name;
        if (errno != EEXIST)
            throw FileError(errno);
    }
    throw FileError(EEXIST);
}

// A file with a second name is written where it is, so that every name keeps meaning it. Its old
// contents wait in a copy beside it until the new ones are on the disk, and come back from there
// on any failure.
void RewriteKeepingNames(const std::string& path, const std::string& text)
{
    TFileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        throw FileError(errno);
    struct stat status {
    };
    if (::fstat(file.Get(), &status) != 0)
        throw FileError(errno);
    const off_t oldSize = status.st_size;
    const auto newSize = static_cast<off_t>(text.size());
    const std::string directory = DirectoryOf(path);

    ReserveRoom(file.Get(), oldSize, newSize);
    const TScopeFail release([&] { ReleaseRoom(file.Get(), oldSize, newSize); });
    int descriptor = -1;
    const std::string copyName = CreateTemporaryBeside(directory, 0600, descriptor, CopyPrefix);
    TFileDescriptor copy(descriptor);
    {
        const TScopeFail removeCopy([&] { ::unlink(copyName.c_str()); });
        CopyContents(file.Get(), copy.Get(), oldSize);
        if (::fsync(copy.Get()) != 0)
            throw FileError(errno);
        SyncDirectory(directory);
    }

    try {
        WriteAllAt(file.Get(), text.data(), text.size(), 0);
        if (::ftruncate(file.Get(), newSize) != 0 || ::fsync(file.Get()) != 0)
            throw FileError(errno);
    } catch (const RunError& error) {
        // The old contents back in place; should even that fail, the copy stays, and the user hears
        // where it is.
        try {
            CopyContents(copy.Get(), file.Get(), oldSize);
            if (::ftruncate(file.Get(), oldSize) != 0 || ::fsync(file.Get()) != 0)
                throw FileError(errno);
        } catch (const RunError&) {
            throw RunError(
                FilledIn(Translated("Errors", "%1; det gamla innehållet finns kvar i %2"), { error.what(), copyName }));
        }
        ::unlink(copyName.c_str());
        throw;
    }
    ::unlink(copyName.c_str());
}

// Whether a name is one of our own temporary files: the prefix and six letters or digits.
bool IsTemporaryName(const char* name)
{
    const std::string text = name;
    if (text.size() != sizeof TemporaryPrefix - 1 + TemporaryLetters || text.rfind(TemporaryPrefix, 0) != 0)
        return false;
    for (std::size_t i = sizeof TemporaryPrefix - 1; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes what saves cut short left beside their targets: our own temporary files, ordinary files
// of this user, untouched for long enough that no save can still be writing them.
void RemoveStaleTemporaries(const std::string& directory)
{
    DIR* folder = ::opendir(directory.c_str());
    if (folder == nullptr)
        return;
    const TScopeExit closeFolder([&] { ::closedir(folder); });
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        struct stat status {
        };
        if (::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && now - status.st_mtime > StaleTemporarySeconds)
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
}

// An unnamed file is named through the process's own view of its descriptors.
bool CanNameUnnamedFiles()
{
    static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
    return canName;
}

// Gives the unnamed file a fresh temporary name beside the target.
std::string NameUnnamedBeside(int file, const std::string& directory)
{
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryNameIn(directory, TemporaryPrefix);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST)
            throw FileError(errno);
    }
    throw FileError(EEXIST);
}

// Replaces an ordinary file, or makes a new one, only once every byte is on the disk, so a failure
// leaves an old file as it was. The old file's permissions and, where allowed, owner stay. The new
// contents are written into a file without a name where the file system allows it, so that a save
// cut short leaves nothing behind; it gets a name only to take the target's.
void ReplaceAtomically(const std::string& path, const std::string& text, const struct stat* old, TNewFileWay way)
{
    const std::string directory = DirectoryOf(path);
    RemoveStaleTemporaries(directory);
    // A new file gets 0666 less the umask from the system. In place of an old file it is the saver's
    // alone until it has the old file's mode, before a byte is written.
    const mode_t mode = old ? 0600 : 0666;
    int descriptor = -1;
    if (way == TNewFileWay::UnnamedWherePossible && CanNameUnnamedFiles()) {
        descriptor = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (descriptor < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throw FileError(errno);
    }
    // The name the new file has so far; a failure removes it.
    std::string named;
    if (descriptor < 0)
        named = CreateTemporaryBeside(directory, mode, descriptor, TemporaryPrefix);
    TFileDescriptor file(descriptor);
    const TScopeFail removeNew([&] {
        if (!named.empty())
            ::unlink(named.c_str());
    });
    if (old) {
        // The owner first: a change of owner clears the set-user and set-group bits.
        // Not allowed to give the file away, it stays the saver's, in the old group where possible.
        if (::fchown(file.Get(), old->st_uid, old->st_gid) != 0)
            ::fchown(file.Get(), static_cast<uid_t>(-1), old->st_gid);
        if (::fchmod(file.Get(), old->st_mode & 07777) != 0)
            throw FileError(errno);
    }
    WriteAll(file.Get(), text);
    if (::fsync(file.Get()) != 0)
        throw FileError(errno);
    bool inPlace = false;
    if (named.empty()) {
        // Where there is no file yet, the new one takes the name straight away; one that came
        // meanwhile is replaced as an old file is.
        const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
        if (!old && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            named = path;
            inPlace = true;
        } else if (!old && errno != EEXIST) {
            throw FileError(errno);
        } else {
            named = NameUnnamedBeside(file.Get(), directory);
        }
    }
    if (file.Close() != 0)
        throw FileError(errno);
    if (!inPlace && ::rename(named.c_str(), path.c_str()) != 0)
        throw FileError(errno);
    // The new name on the disk as well, where the directory allows it.
    SyncDirectory(directory);
}

} // namespace

void SaveFileText(const std::string& requestedPath, const std::string& text, TNewFileWay newFile)
{
    // A link stays a link: the file it names is saved.
    const std::string path = FollowLinks(requestedPath);
    if (path.empty() || path.back() == '/')
        throw RunError("Invalid filename");
    struct stat old {
    };
    if (::stat(path.c_str(), &old) != 0) {
        if (errno != ENOENT)
            throw FileError(errno);
        ReplaceAtomically(path, text, nullptr, newFile);
        return;
    }
    // A file nobody may write is refused, also for a saver whom permissions do not stop.
    if ((old.st_mode & 0222) == 0)
        throw FileError(EACCES);
    if (::access(path.c_str(), W_OK) != 0)
        throw FileError(errno);
    if (S_ISREG(old.st_mode) && old.st_nlink == 1)
        ReplaceAtomically(path, text, &old, newFile);
    else if (S_ISREG(old.st_mode))
        RewriteKeepingNames(path, text);
    else
        WriteIntoDevice(path, text, old);
}

std::optional<TFileStamp> FileStampOf(const std::string& path)
{
    struct stat file {
    };
    if (::stat(path.c_str(), &file) != 0)
        return std::nullopt;
    return TFileStamp { static_cast<uint64_t>(file.st_dev), static_cast<uint64_t>(file.st_ino),
        static_cast<int64_t>(file.st_size),
        static_cast<int64_t>(file.st_mtim.tv_sec) * 1'000'000'000 + file.st_mtim.tv_nsec };
}

bool IsSameFile(const std::string& first, const std::string& second)
{
    const auto one = FileStampOf(first);
    const auto other = FileStampOf(second);
    return one && other && one->Device == other->Device && one->Inode == other->Inode;
}

} // namespace tegvald
