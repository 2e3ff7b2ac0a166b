// Construction files: plain text, one view line ("=") and one line per piece, each ended by CR LF.

#include "io/construction_file.h"

#include "platform/checked.h"
#include "platform/scope_exit.h"
#include "platform/text_conversion.h"
#include "platform/texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <typeinfo>
#include <utility>

namespace tegvald
{

namespace
{

constexpr char EndOfFileMark = 26;
// How often long reading and writing tell how far they have come, in lines.
constexpr std::size_t ReportEveryLines = 1024;
constexpr const char* SavingText = QT_TRANSLATE_NOOP("LongWork", "Sparar");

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
        const auto value = ParseInteger32(std::string_view(Bytes).substr(start, Position - start), false);
        if (!value) {
            ErrorPending = true;
            return 0;
        }
        return *value;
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

    // The line the reader stands on, counted from 1; a line ends at LF, or at a CR without one.
    int Line()
    {
        for (; LineCountedTo < Position && LineCountedTo < Bytes.size(); ++LineCountedTo) {
            const char c = Bytes[LineCountedTo];
            if (c == '\n' || (c == '\r' && (LineCountedTo + 1 >= Bytes.size() || Bytes[LineCountedTo + 1] != '\n')))
                ++LineNumber;
        }
        return LineNumber;
    }

    // Whether anything but blanks follows an end-of-file mark at the reader's place.
    bool TextAfterEndMark() const
    {
        if (Position >= Bytes.size() || Bytes[Position] != EndOfFileMark)
            return false;
        for (std::size_t i = Position + 1; i < Bytes.size(); ++i) {
            if (static_cast<unsigned char>(Bytes[i]) > 32 && Bytes[i] != EndOfFileMark)
                return true;
        }
        return false;
    }

    // Takes and clears the pending input error.
    bool TakeError()
    {
        const bool pending = ErrorPending;
        ErrorPending = false;
        return pending;
    }

private:
    const std::string& Bytes;
    std::size_t Position = 0;
    bool ErrorPending = false;
    std::size_t LineCountedTo = 0;
    int LineNumber = 1;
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

std::unique_ptr<TBlock> ReadPieceLine(TTextReader& reader, char tag, bool& whole)
{
    auto piece = NewEmptyPieceOfKind(tag);
    const int16_t x = Field16(reader.ReadNumber());
    const int16_t y = Field16(reader.ReadNumber());
    const int16_t z = Field16(reader.ReadNumber());
    const int16_t sizeX = Field16(reader.ReadNumber());
    const int16_t sizeY = Field16(reader.ReadNumber());
    const int16_t sizeZ = Field16(reader.ReadNumber());
    piece->Color = static_cast<TColor>(RangeChecked(reader.ReadNumber(), TColorMin, TColorMax));
    const int16_t studs = Field16(reader.ReadNumber());
    const int16_t base = Field16(reader.ReadNumber());
    const int16_t rotation = Field16(reader.ReadNumber());
    const int16_t transparent = Field16(reader.ReadNumber());
    reader.SkipLine();
    const bool failed = reader.TakeError();
    whole = !failed && sizeX != 0 && sizeY != 0 && sizeZ != 0;
    piece->Transparent = !failed && transparent != 0;
    piece->HasStuds = studs != 0;
    piece->IsBase = base != 0;
    // Drawing picks a quarter-turn matrix by the rotation, so it is kept within 0 … 3.
    piece->Rotation = static_cast<int16_t>(((rotation % 4) + 4) % 4);
    // The drawing box once the whole record is read: a colour out of range is reported before a grid
    // value beyond the drawing range.
    piece->SetGridBox(x, y, z, sizeX, sizeY, sizeZ);
    return piece;
}

} // namespace

std::size_t CountLines(const std::string& bytes)
{
    std::size_t lines = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ++lines;
    return bytes.empty() || bytes.back() == '\n' ? lines : lines + 1;
}

std::vector<TFileLine> ReadConstruction(
    const std::string& bytes, TReadReport* report, std::vector<int>* entryLines, TProgress* progress)
{
    TProgress* watcher = progress;
    const uint64_t lineCount = watcher ? CountLines(bytes) : 0;
    TTextReader reader(bytes);
    TReadReport found;
    int lastDamagedLine = 0;
    std::vector<TFileLine> lines;
    std::vector<int> linesOfEntries;
    while (!reader.AtEnd()) {
        if (watcher && lines.size() % ReportEveryLines == 0)
            watcher->Report(lines.size(), std::max<uint64_t>(lineCount, lines.size()));
        const int line = reader.Line();
        const char tag = reader.ReadChar();
        linesOfEntries.push_back(line);
        if (tag == '=') {
            lines.emplace_back(ReadViewLine(reader));
            ++found.WholeLines;
            continue;
        }
        bool whole = false;
        lines.emplace_back(ReadPieceLine(reader, tag, whole));
        // A line that failed part-way reads on as further pieces: they are all one damaged line.
        if (line == lastDamagedLine)
            continue;
        if (whole) {
            ++found.WholeLines;
            continue;
        }
        if (found.DamagedLines++ == 0)
            found.FirstDamagedLine = line;
        lastDamagedLine = line;
    }
    if (reader.TextAfterEndMark())
        found.UnreadTextLine = reader.Line();
    if (report)
        *report = found;
    if (entryLines)
        *entryLines = std::move(linesOfEntries);
    return lines;
}

std::string DescribePartialRead(const std::string& fileName, const TReadReport& report)
{
    std::string text = FilledIn(Translated("Files", "%1 kunde inte läsas helt."), { fileName });
    if (report.DamagedLines == 1)
        text += FilledIn(Translated("Files", " Rad %1 har tal som inte går att läsa eller en bit utan storlek."),
            { std::to_string(report.FirstDamagedLine) });
    else if (report.DamagedLines > 1)
        text += FilledIn(Translated("Files",
                             " %1 rader har tal som inte går att läsa eller bitar utan storlek; den första är rad %2."),
            { std::to_string(report.DamagedLines), std::to_string(report.FirstDamagedLine) });
    if (report.UnreadTextLine > 0)
        text += FilledIn(Translated("Files", " Efter filslutstecknet på rad %1 står text som inte lästes."),
            { std::to_string(report.UnreadTextLine) });
    return text;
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
    // The tag goes in as the byte it is: a NUL must not end the line.
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, " %d %d %d %d %d %d %d %d %d %d %d", piece.X(), piece.Y(), piece.Z(),
        piece.SizeX(), piece.SizeY(), piece.SizeZ(), piece.Color, piece.HasStuds ? 1 : 0, piece.IsBase ? 1 : 0,
        piece.Rotation, piece.Transparent ? 1 : 0);
    return piece.Kind + std::string(numbers);
}

namespace
{

bool ReadsBackAs(const TBlock& read, const TBlock& piece)
{
    return typeid(read) == typeid(piece) && read.Kind == piece.Kind && read.X() == piece.X() && read.Y() == piece.Y()
        && read.Z() == piece.Z() && read.SizeX() == piece.SizeX() && read.SizeY() == piece.SizeY()
        && read.SizeZ() == piece.SizeZ() && read.Color == piece.Color && read.HasStuds == piece.HasStuds
        && read.IsBase == piece.IsBase && read.Rotation == piece.Rotation && read.Transparent == piece.Transparent;
}

// The last guard before a file is written: a piece whose line would not load as the same piece
// again stops the save, so that no file is made that cannot be opened.
void CheckReadsBack(const TBlock& piece, const std::string& line)
{
    std::string why;
    try {
        const auto lines = ReadConstruction(line + "\r\n");
        const auto* read = lines.size() == 1 ? std::get_if<std::unique_ptr<TBlock>>(&lines[0]) : nullptr;
        if (read && ReadsBackAs(**read, piece))
            return;
        why = Translated("Errors", "den läses in som något annat");
    } catch (const RunError& error) {
        why = error.what();
    }
    throw RunError(FilledIn(Translated("Errors", "biten \"%1\" går inte att läsa in igen (%2)"), { line, why }));
}

} // namespace

std::string PiecesText(const std::vector<const TBlock*>& pieces, const TViewLine& view, TProgress* progress)
{
    TProgress& watcher = ProgressOrNone(progress);
    std::string text = FormatViewLine(view) + "\r\n";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i % ReportEveryLines == 0)
            watcher.Report(i, pieces.size());
        const TBlock* piece = pieces[i];
        const std::string line = FormatPieceLine(*piece);
        CheckReadsBack(*piece, line);
        text += line + "\r\n";
    }
    return text;
}

std::string ConstructionText(const TConstruction& construction, const TViewLine& view, TProgress* progress)
{
    // Pieces the height cut has lifted off are part of the construction too.
    return PiecesText(construction.AllPieces(), view, progress);
}

std::vector<std::unique_ptr<TBlock>> ReadPiecesText(const std::string& text)
{
    const std::string noPieces = Translated("Errors", "Urklippet innehåller inga bitar att klistra in.");
    TReadReport report;
    std::vector<TFileLine> lines;
    try {
        lines = ReadConstruction(text, &report);
    } catch (const RunError& error) {
        throw RunError::Explained(noPieces, error);
    }
    // Text from elsewhere reads as pieces of no size or with numbers that are none.
    if (report.DamagedLines > 0)
        throw RunError(noPieces);
    std::vector<std::unique_ptr<TBlock>> pieces;
    for (TFileLine& line : lines) {
        if (auto* piece = std::get_if<std::unique_ptr<TBlock>>(&line); piece && !(*piece)->IsBase)
            pieces.push_back(std::move(*piece));
    }
    if (pieces.empty())
        throw RunError(noPieces);
    return pieces;
}

namespace
{

// Saving over the file the construction belongs to asks first where what is there is not what the
// editor last read or wrote: the editor could not read all of it, or another program has written
// it since.
bool MayWriteOver(const TConstruction& construction, Host& host, const std::string& path)
{
    const TDocumentFile& file = construction.File;
    const auto now = host.StampOfFile(path);
    const bool sameFile = path == file.Path
        || (now && file.Stamp && now->Device == file.Stamp->Device && now->Inode == file.Stamp->Inode);
    if (!sameFile || !now)
        return true;
    if (file.ReadInPart
        && !host.Confirm(FilledIn(Translated("Files",
                                      "%1 kunde inte läsas helt när den öppnades, och det som inte lästes går "
                                      "förlorat om den sparas nu. Spara ändå?"),
            { construction.Name() })))
        return false;
    if (file.Stamp && *now != *file.Stamp
        && !host.Confirm(Translated("Files", "Filen har ändrats av ett annat program sedan den öppnades. Spara ändå?")))
        return false;
    return true;
}

} // namespace

bool SaveConstructionFile(TConstruction& construction, Host& host, const std::string& path, const TViewLine& view)
{
    if (!MayWriteOver(construction, host, path))
        return false;
    try {
        // Made whole before the file is touched: a stop leaves the file as it was.
        std::string text;
        const std::size_t pieces = construction.Blocks.Count() + construction.LiftedBlocks.Count();
        RunWork(host, pieces, SavingText,
            [&](TProgress& progress) { text = ConstructionText(construction, view, &progress); });
        host.WriteFile(path, text);
    } catch (const RunError& error) {
        throw RunError::AboutFile(QT_TRANSLATE_NOOP("Errors", "spara"), path, error);
    } catch (const std::bad_alloc&) {
        throw RunError(FilledIn(Translated("Errors", "Slut på minne när %1 sparades"), { path }));
    }
    construction.File = { path, host.StampOfFile(path), false, {} };
    construction.History.MarkClean();
    return true;
}

} // namespace tegvald
