// Construction files: plain text, one view line ("=") and one line per piece, each ended by CR LF.

#include "io/construction_file.h"

#include "app/form.h"
#include "platform/checked.h"
#include "platform/scope_exit.h"
#include "platform/text_conversion.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <typeinfo>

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

std::vector<TFileLine> ReadConstruction(const std::string& bytes, TReadReport* report)
{
    TTextReader reader(bytes);
    TReadReport found;
    int lastDamagedLine = 0;
    std::vector<TFileLine> lines;
    while (!reader.AtEnd()) {
        const int line = reader.Line();
        const char tag = reader.ReadChar();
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
    return lines;
}

std::string DescribePartialRead(const std::string& fileName, const TReadReport& report)
{
    std::string text = fileName + " kunde inte läsas helt.";
    if (report.DamagedLines == 1)
        text += " Rad " + std::to_string(report.FirstDamagedLine)
            + " har tal som inte går att läsa eller en bit utan storlek.";
    else if (report.DamagedLines > 1)
        text += " " + std::to_string(report.DamagedLines)
            + " rader har tal som inte går att läsa eller bitar utan storlek; den första är rad "
            + std::to_string(report.FirstDamagedLine) + ".";
    if (report.UnreadTextLine > 0)
        text
            += " Efter filslutstecknet på rad " + std::to_string(report.UnreadTextLine) + " står text som inte lästes.";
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
        why = "den läses in som något annat";
    } catch (const RunError& error) {
        why = error.what();
    }
    throw RunError("biten \"" + line + "\" går inte att läsa in igen (" + why + ")");
}

} // namespace

std::string ConstructionText(const TConstruction& construction, const TViewLine& view)
{
    std::string text = FormatViewLine(view) + "\r\n";
    // Pieces the height cut has lifted off are part of the construction too.
    for (const TBlock* piece : construction.AllPieces()) {
        const std::string line = FormatPieceLine(*piece);
        CheckReadsBack(*piece, line);
        text += line + "\r\n";
    }
    return text;
}

std::string TForm1::ConstructionText() const
{
    return tegvald::ConstructionText(Construction, CurrentViewLine());
}

TViewLine TForm1::CurrentViewLine() const
{
    return { static_cast<int16_t>(RotX.Position()), static_cast<int16_t>(RotZ.Position()),
        static_cast<int16_t>(ScaleBar.Position()), static_cast<int16_t>(OffsetX.Position()),
        static_cast<int16_t>(OffsetY.Position()), static_cast<int16_t>(btnStuds.Down() ? 1 : 0) };
}

// Asks where to save, proposing the file last opened or saved.
void TForm1::btnSaveClick()
{
    const auto path
        = HostServices.ChooseFileToSave({ "Spara kontruktion", ConstructionFileFilter, "LGO", Construction.File.Path });
    if (path)
        SaveConstruction(*path);
}

// Saves to the file last opened or saved, asking only while there is none.
void TForm1::SaveClick()
{
    if (Construction.File.Path.empty())
        btnSaveClick();
    else
        SaveConstruction(Construction.File.Path);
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
        && !host.Confirm(construction.Name()
            + " kunde inte läsas helt när den öppnades, och det som inte lästes går förlorat om den sparas nu. "
              "Spara ändå?"))
        return false;
    if (file.Stamp && *now != *file.Stamp
        && !host.Confirm("Filen har ändrats av ett annat program sedan den öppnades. Spara ändå?"))
        return false;
    return true;
}

} // namespace

bool SaveConstructionFile(TConstruction& construction, Host& host, const std::string& path, const TViewLine& view)
{
    if (!MayWriteOver(construction, host, path))
        return false;
    try {
        host.WriteFile(path, ConstructionText(construction, view));
    } catch (const RunError& error) {
        throw RunError::AboutFile("spara", path, error);
    } catch (const std::bad_alloc&) {
        throw RunError("Slut på minne när " + path + " sparades");
    }
    construction.File = { path, host.StampOfFile(path), false };
    construction.History.MarkClean();
    return true;
}

// A save becomes the saved view, which the "R" button returns to.
void TForm1::SaveConstruction(const std::string& path)
{
    const TViewLine view = CurrentViewLine();
    if (!SaveConstructionFile(Construction, HostServices, path, view))
        return;
    SavedView = { view.RotX, view.RotZ, view.Scale, view.OffsetX, view.OffsetY, view.Studs != 0 };
    HistoryChanged();
}

// Unsaved changes are saved or given up before the dialog: what is chosen then replaces them.
void TForm1::btnOpenClick()
{
    if (!MayGiveUpConstruction())
        return;
    const auto path = HostServices.ChooseFileToOpen(
        { "Hämta konstruktion", ConstructionFileFilter, "LGO", Construction.File.Path });
    if (path)
        LoadConstruction(*path);
}

void TForm1::OpenConstruction(const std::string& path)
{
    if (MayGiveUpConstruction())
        LoadConstruction(path);
}

namespace
{

// Everything a load replaces, kept aside until the loaded construction has been painted.
struct TFormBeforeLoad {
    TBlockList Blocks;
    TBlockList LiftedBlocks;
    TViewState View;
    TSavedView SavedView;
    TViewLine Controls;
    std::string BSizeX;
    std::string BSizeY;
    bool ThickBase;
    int16_t PrevCut;
    int Cut;
    std::string LastFilePath;
    int ScenePaints;
};

} // namespace

// The whole file is read and checked before anything changes. A good file then replaces the
// construction: view lines are applied where they stand, and a base-plate line sets the base-plate
// fields. Should anything fail on the way, the first paint of the new construction included, the
// form is put back as it was before the load. A file in which nothing reads as a construction is
// refused; one read only in part is opened, and the user is told what was not read.
void TForm1::LoadConstruction(const std::string& path)
{
    TReadReport report;
    std::optional<TFileStamp> stamp;
    try {
        const std::string bytes = HostServices.ReadFile(path);
        stamp = HostServices.StampOfFile(path);
        auto lines = ReadConstruction(bytes, &report);
        if (report.WholeLines == 0)
            throw RunError("filen är ingen konstruktionsfil");
        // Clearing re-shapes its fresh plate from the base-plate fields; a field that cannot be read
        // must stop the load before the construction is gone.
        BasePlateShape();
        ReplaceConstruction(lines, path);
    } catch (const RunError& error) {
        throw RunError::AboutFile("öppna", path, error);
    } catch (const std::bad_alloc&) {
        throw RunError("Slut på minne när " + path + " lästes");
    }
    Construction.File.Stamp = stamp;
    Construction.File.ReadInPart = report.ReadInPart();
    if (Construction.File.ReadInPart)
        HostServices.ShowNotice(DescribePartialRead(DocumentName(), report));
}

void TForm1::ReplaceConstruction(std::vector<TFileLine>& lines, const std::string& path)
{
    const TEditScope edit(*this);
    TFormBeforeLoad before { {}, {}, View, SavedView, CurrentViewLine(), BSizeX.Text(), BSizeY.Text(),
        ThickBase.Checked(), Construction.PrevCut, ZLiftOff.Position(), Construction.File.Path, ScenePaints };
    before.Blocks.Swap(Construction.Blocks);
    before.LiftedBlocks.Swap(Construction.LiftedBlocks);
    const TScopeFail putBack([&] {
        const bool redrawHeld = RedrawLock;
        RedrawLock = true;
        Construction.Blocks.Swap(before.Blocks);
        Construction.LiftedBlocks.Swap(before.LiftedBlocks);
        ShowBasePlateFields(before.BSizeX, before.BSizeY, before.ThickBase);
        SavedView = before.SavedView;
        RotX.SetPosition(before.Controls.RotX);
        RotZ.SetPosition(before.Controls.RotZ);
        ScaleBar.SetPosition(before.Controls.Scale);
        OffsetX.SetPosition(before.Controls.OffsetX);
        OffsetY.SetPosition(before.Controls.OffsetY);
        btnStuds.SetDown(before.Controls.Studs != 0);
        View = before.View;
        Construction.PrevCut = before.PrevCut;
        ZLiftOff.SetPosition(before.Cut);
        lblZLiftOff.SetCaption(std::to_string(before.Cut));
        Construction.File.Path = before.LastFilePath;
        RedrawLock = redrawHeld;
        RepaintAfterFailedEdit(before.ScenePaints);
    });
    WithRedrawHeld([&] {
        Construction.File.Path = path;
        btnClearClick();
        Construction.Blocks.Clear();
        // Pieces go in a run at a time, each where inserting it alone would put it. A run ends where
        // a line changes the view's octant or may re-shape the plates already placed.
        std::vector<std::unique_ptr<TBlock>> run;
        const auto insertRun = [&] {
            Construction.Blocks.InsertAllInOrder(run, View.ViewOctant);
            run.clear();
        };
        for (auto& line : lines) {
            if (const auto* view = std::get_if<TViewLine>(&line)) {
                insertRun();
                SavedView = { view->RotX, view->RotZ, view->Scale, view->OffsetX, view->OffsetY, view->Studs != 0 };
                ApplySavedView();
                continue;
            }
            auto& piece = std::get<std::unique_ptr<TBlock>>(line);
            if (piece->IsBase) {
                insertRun();
                // Re-shapes the plates already placed; this one keeps the file's values.
                BSizeX.SetText(std::to_string(piece->SizeX()));
                BSizeY.SetText(std::to_string(piece->SizeY()));
                ThickBase.SetChecked(piece->SizeZ() == 3);
            }
            run.push_back(std::move(piece));
        }
        insertRun();
    });
    // A view the drawing area cannot show the construction in is shown zoomed out just as far as
    // needed. The saved view keeps the file's, for the saved-view button and a larger window.
    std::optional<int> zoomedOutTo;
    try {
        RedrawPicture();
    } catch (const RunError&) {
        zoomedOutTo = ZoomStepThatPaints();
        if (!zoomedOutTo)
            throw;
        WithRedrawHeld([&] { ScaleBar.SetPosition(*zoomedOutTo); });
        RedrawPicture();
    }
    // Undoing the load gives back the construction it replaced, base-plate fields and all.
    auto replaced = std::make_unique<TConstructionSwap>();
    replaced->Blocks.Swap(before.Blocks);
    replaced->LiftedBlocks.Swap(before.LiftedBlocks);
    replaced->Cut = before.PrevCut;
    replaced->File = TDocumentFile { before.LastFilePath, Construction.File.Stamp, Construction.File.ReadInPart };
    replaced->HasBaseFields = true;
    replaced->BSizeX = before.BSizeX;
    replaced->BSizeY = before.BSizeY;
    replaced->ThickBase = before.ThickBase;
    Construction.RecordSwap(TStepKind::Open, std::move(replaced));
    Construction.History.MarkClean();
    HistoryChanged();
    if (zoomedOutTo) {
        const std::string step = std::to_string(*zoomedOutTo);
        HostServices.ShowNotice(
            "Den sparade vyn går inte att visa i det här fönstret; konstruktionen visas med förminskning " + step
            + " i stället.");
    }
}

} // namespace tegvald
