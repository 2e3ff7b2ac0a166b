// Construction files: plain text, one view line ("=") and one line per piece, each ended by CR LF.

#include "io/construction_file.h"

#include "app/form.h"
#include "platform/checked.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tegvald
{

namespace
{

constexpr char EndOfFileMark = 26;

// The run-time's reading of a text file: characters, numbers separated by blanks, line ends, and a
// character 26 that ends the file wherever it stands.
class TTextReader
{
public:
    explicit TTextReader(const std::string& bytes)
        : Bytes(bytes)
    {
    }

    bool AtEnd() const { return Position >= Bytes.size() || Bytes[Position] == EndOfFileMark; }

    char ReadChar() { return AtEnd() ? EndOfFileMark : Bytes[Position++]; }

    // Blanks, tabs and line ends are skipped; the run of characters above 32 is the number. Before
    // any number text, the end of the file gives 0 without an error. Once an error is pending,
    // numbers read as 0 and nothing is consumed.
    int32_t ReadNumber()
    {
        if (ErrorPending)
            return 0;
        while (Position < Bytes.size() && static_cast<unsigned char>(Bytes[Position]) <= 32
            && Bytes[Position] != EndOfFileMark)
            ++Position;
        if (AtEnd())
            return 0;
        const std::size_t start = Position;
        while (Position < Bytes.size() && static_cast<unsigned char>(Bytes[Position]) > 32)
            ++Position;
        const std::string text = Bytes.substr(start, Position - start);
        int32_t value = 0;
        if (!ParseInteger(text, value)) {
            ErrorPending = true;
            return 0;
        }
        return value;
    }

    // Past the next line end; stops at the end of the file. Does nothing while an error is pending.
    // A lone LF counts as a line end as well as CR LF, so files written with either read alike.
    void SkipLine()
    {
        if (ErrorPending)
            return;
        while (!AtEnd()) {
            const char c = Bytes[Position++];
            if (c == '\r') {
                if (Position < Bytes.size() && Bytes[Position] == '\n')
                    ++Position;
                return;
            }
            if (c == '\n')
                return;
        }
    }

    // Takes and clears the pending input error.
    bool TakeError()
    {
        const bool pending = ErrorPending;
        ErrorPending = false;
        return pending;
    }

private:
    static bool ParseInteger(const std::string& text, int32_t& value)
    {
        std::size_t i = 0;
        const bool negative = text[0] == '-';
        if (text[0] == '-' || text[0] == '+')
            i = 1;
        if (i == text.size())
            return false;
        int64_t magnitude = 0;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            magnitude = magnitude * 10 + (text[i] - '0');
            if (magnitude > int64_t { INT32_MAX } + 1)
                return false;
        }
        const int64_t signedValue = negative ? -magnitude : magnitude;
        if (signedValue > INT32_MAX)
            return false;
        value = static_cast<int32_t>(signedValue);
        return true;
    }

    const std::string& Bytes;
    std::size_t Position = 0;
    bool ErrorPending = false;
};

int16_t Field16(int32_t value)
{
    return Range16(value);
}

TViewLine ReadViewLine(TTextReader& reader)
{
    TViewLine view;
    int16_t* fields[] = { &view.RotX, &view.RotZ, &view.Scale, &view.OffsetX, &view.OffsetY, &view.Studs };
    for (int16_t* field : fields) {
        const int32_t value = reader.ReadNumber();
        if (reader.TakeError())
            throw RunError::InvalidNumericInput();
        *field = Field16(value);
    }
    reader.SkipLine();
    return view;
}

std::unique_ptr<TBlock> ReadPieceLine(TTextReader& reader, char tag)
{
    auto piece = NewEmptyPieceOfKind(tag);
    piece->X = Field16(reader.ReadNumber());
    piece->Y = Field16(reader.ReadNumber());
    piece->Z = Field16(reader.ReadNumber());
    piece->SizeX = Field16(reader.ReadNumber());
    piece->SizeY = Field16(reader.ReadNumber());
    piece->SizeZ = Field16(reader.ReadNumber());
    piece->Color = static_cast<TColor>(RangeChecked(reader.ReadNumber(), TColorMin, TColorMax));
    const int16_t studs = Field16(reader.ReadNumber());
    const int16_t base = Field16(reader.ReadNumber());
    const int16_t rotation = Field16(reader.ReadNumber());
    const int16_t transparent = Field16(reader.ReadNumber());
    reader.SkipLine();
    const bool failed = reader.TakeError();
    piece->Transparent = !failed && transparent != 0;
    piece->HasStuds = studs != 0;
    piece->IsBase = base != 0;
    // Drawing picks a quarter-turn matrix by the rotation, so it is kept within 0 … 3.
    piece->Rotation = static_cast<int16_t>(((rotation % 4) + 4) % 4);
    piece->UpdateDrawingBox();
    return piece;
}

} // namespace

std::vector<TFileLine> ReadConstruction(const std::string& bytes)
{
    TTextReader reader(bytes);
    std::vector<TFileLine> lines;
    while (!reader.AtEnd()) {
        const char tag = reader.ReadChar();
        if (tag == '=')
            lines.emplace_back(ReadViewLine(reader));
        else
            lines.emplace_back(ReadPieceLine(reader, tag));
    }
    return lines;
}

std::string FormatViewLine(const TViewLine& view)
{
    char line[96];
    std::snprintf(line, sizeof line, "= %d %d %d %d %d %d", view.RotX, view.RotZ, view.Scale, view.OffsetX,
        view.OffsetY, view.Studs);
    return line;
}

std::string FormatPieceLine(const TBlock& piece)
{
    char line[160];
    std::snprintf(line, sizeof line, "%c %d %d %d %d %d %d %d %d %d %d %d", piece.Kind, piece.X, piece.Y, piece.Z,
        piece.SizeX, piece.SizeY, piece.SizeZ, piece.Color, piece.HasStuds ? 1 : 0, piece.IsBase ? 1 : 0,
        piece.Rotation, piece.Transparent ? 1 : 0);
    return line;
}

namespace
{

// The run-time's text for a failed file operation.
RunError FileError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return RunError::FileNotFound();
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return RunError("File access denied");
    case EMFILE:
    case ENFILE:
        return RunError("Too many open files");
    case ENOSPC:
    case EDQUOT:
        return RunError("Disk full");
    case ENAMETOOLONG:
    case EINVAL:
        return RunError("Invalid filename");
    default:
        return RunError::Io(error);
    }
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

std::string ReadWholeFile(const std::string& path)
{
    TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        throw FileError(errno);
    std::string bytes;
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
    }
    return bytes;
}

void ReplaceFile(const std::string& requestedPath, const std::string& text)
{
    // Saving onto a link replaces the file it points to, not the link.
    std::string path = requestedPath;
    struct stat link {
    };
    if (::lstat(requestedPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(requestedPath.c_str(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
    }
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        throw RunError("Invalid filename");
    // A short name of its own, so that a target name at the directory's length limit still works.
    std::string temporary = directory + "/.tegvald-XXXXXX";
    TFileDescriptor file(::mkstemp(temporary.data()));
    if (file.Get() < 0)
        throw FileError(errno);
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return FileError(error);
    };
    // The new file gets the old one's permissions, or those a new file would get.
    struct stat old {
    };
    mode_t mode = 0;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(file.Get(), mode) != 0)
        throw fail(errno);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(file.Get(), text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw fail(errno);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(file.Get()) != 0)
        throw fail(errno);
    if (file.Close() != 0)
        throw fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        throw fail(errno);
}

// The view line, then one line per piece of the construction as shown, in its current order.
void TForm1::btnSaveClick()
{
    const auto path
        = HostServices.ChooseFileToSave({ "Spara kontruktion", ConstructionFileFilter, "LGO", SaveDialogFileName });
    if (!path)
        return;
    const TViewLine view { static_cast<int16_t>(RotX.Position()), static_cast<int16_t>(RotZ.Position()),
        static_cast<int16_t>(ScaleBar.Position()), static_cast<int16_t>(OffsetX.Position()),
        static_cast<int16_t>(OffsetY.Position()), static_cast<int16_t>(btnStuds.Down() ? 1 : 0) };
    std::string text = FormatViewLine(view) + "\r\n";
    for (int i = 0; i < Blocks.Count(); ++i)
        text += FormatPieceLine(Blocks.Items(i)) + "\r\n";
    // Pieces the height cut has lifted off are part of the construction too.
    for (int i = 0; i < LiftedBlocks.Count(); ++i)
        text += FormatPieceLine(LiftedBlocks.Items(i)) + "\r\n";
    ReplaceFile(*path, text);
    SaveDialogFileName = NamePart(*path);
    SavedView = { view.RotX, view.RotZ, view.Scale, view.OffsetX, view.OffsetY, view.Studs != 0 };
}

void TForm1::btnOpenClick()
{
    const auto path = HostServices.ChooseFileToOpen({ "Hämta konstruktion", ConstructionFileFilter, "LGO", {} });
    if (path)
        LoadConstruction(*path);
}

// The whole file is read and checked before anything changes, so a file that cannot be read or
// that ends in an error leaves the construction and the view as they were. A good file then
// replaces the construction: view lines are applied where they stand, and a base-plate line sets
// the base-plate fields.
void TForm1::LoadConstruction(const std::string& path)
{
    auto lines = ReadConstruction(ReadWholeFile(path));
    // Clearing re-shapes its fresh plate from the base-plate fields; a field that cannot be read
    // must stop the load before the construction is gone.
    CheckBasePlateFields();
    WithRedrawHeld([&] {
        SaveDialogFileName = NamePart(path);
        btnClearClick();
        Blocks.Clear();
        for (auto& line : lines) {
            if (const auto* view = std::get_if<TViewLine>(&line)) {
                SavedView = { view->RotX, view->RotZ, view->Scale, view->OffsetX, view->OffsetY, view->Studs != 0 };
                ApplySavedView();
                continue;
            }
            auto& piece = std::get<std::unique_ptr<TBlock>>(line);
            if (piece->IsBase) {
                // Re-shapes the plates already placed; this one keeps the file's values.
                BSizeX.SetText(std::to_string(piece->SizeX));
                BSizeY.SetText(std::to_string(piece->SizeY));
                ThickBase.SetChecked(piece->SizeZ == 3);
            }
            Blocks.InsertInOrder(std::move(piece), View.ViewOctant);
        }
    });
    RedrawPicture();
}

std::string NamePart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace tegvald
