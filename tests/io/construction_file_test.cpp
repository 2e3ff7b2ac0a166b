#include "io/construction_file.h"
#include "model/piece_family.h"
#include "platform/run_error.h"
#include "support/form_fixture.h"
#include "support/raw_grid_box.h"
#include "support/run_error_text.h"
#include "support/stored_pieces.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// The fake desktop's files under one folder. Every desk of a test that shares them sees the same
// files.
class TFolder
{
public:
    // Held by shared pointer so that several hosts can point at one set of files. It also lets the
    // const methods below store files, since constness stops at the pointer.
    std::shared_ptr<TMemoryFiles> Files = std::make_shared<TMemoryFiles>();

    std::string File(const std::string& name) const { return "/home/builder/" + name; }

    // Puts bytes in place without going through the form, so a test can load text that the form
    // itself would not write. An existing file of that name is replaced, and the full path comes
    // back ready for Open.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        Files->Contents[File(name)] = bytes;
        return File(name);
    }

    // Throws when no file has that path, so a save that wrote nothing ends the test here instead
    // of comparing an empty string.
    std::string Contents(const std::string& path) const { return Files->Contents.at(path); }

    // The names of every file in the folder, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // The folder prefix is cut off by its length, 14 characters, so "/home/builder/house.LGO"
        // gives "house.LGO". This counts on the paths all lying in the folder.
        for (const std::string& path : Files->Paths())
            names.push_back(path.substr(File("").size()));
        return names;
    }
};

// Text for failure messages. The order-free comparisons yield a bare true or false, so without it
// a failed test would not show which pieces were there.
std::string Describe(const std::vector<TStoredPiece>& pieces)
{
    std::ostringstream text;
    for (const auto& piece : pieces)
        text << "\n  " << piece;
    return text.str();
}

// A piece of the record's class with exactly the record's fields, no constructor rule applied.
std::unique_ptr<TBlock> PieceOf(const TStoredPiece& record)
{
    // The record's kind decides the class that is made; the fields are then assigned one by one.
    auto piece = NewEmptyPieceOfKind(record.Kind);
    piece->Color = record.Color;
    piece->HasStuds = record.HasStuds;
    piece->IsBase = record.IsBase;
    // The turn is stored as a bare number and the sizes are not swapped for it. A record already
    // holds the turned box: a 2 × 4 roof turned once is recorded as 4 × 2 with rotation 1, and
    // must come out just so.
    piece->Rotation = record.Rotation;
    piece->Transparent = record.Transparent;
    piece->SetGridBox(record.X, record.Y, record.Z, record.SizeX, record.SizeY, record.SizeZ);
    return piece;
}

// Grid to drawing units as the reader must derive them: 20 per stud, 20 per three plates with the
// division truncating toward zero.
TPoint3 DrawingOrigin(const TStoredPiece& piece)
{
    // The multiplication comes before the division: Z 2 gives 40 / 3 = 13, where 2 × (20 / 3)
    // would give 12. Truncation toward zero shows below the plate, where Z -1 gives -6 and not -7.
    // The products are ints and are narrowed to 16 bits at the end, so the expected values hold
    // for pieces within the drawing range, up to 1638 studs.
    return { static_cast<int16_t>(piece.X * 20), static_cast<int16_t>(piece.Y * 20),
        static_cast<int16_t>(piece.Z * 20 / 3) };
}
TPoint3 DrawingExtent(const TStoredPiece& piece)
{
    return { static_cast<int16_t>(piece.SizeX * 20), static_cast<int16_t>(piece.SizeY * 20),
        static_cast<int16_t>(piece.SizeZ * 20 / 3) };
}

// One comparable and printable form for two things: the positions the bars show and the view the
// form has saved. They can differ for the same file, so tests check them separately.
struct TViewControls {
    int RotX, RotZ, Scale, OffsetX, OffsetY;
    bool Studs;
    friend bool operator==(const TViewControls&, const TViewControls&) = default;
};

// The test library uses this to print both sides of a failed comparison.
std::ostream& operator<<(std::ostream& out, const TViewControls& view)
{
    return out << view.RotX << " " << view.RotZ << " " << view.Scale << " " << view.OffsetX << " " << view.OffsetY
               << " studs " << view.Studs;
}

// The saved view's six values, in a form the test output can show.
TViewControls Values(const TSavedView& view)
{
    return { view.RotX, view.RotZ, view.Scale, view.OffsetX, view.OffsetY, view.Studs };
}

// Reads the controls themselves and not the view behind them, so a value that a bar has limited
// appears as limited: a scale of 200 reads back as 80.
TViewControls ControlsOf(const TForm1& form)
{
    return { form.RotX.Position(), form.RotZ.Position(), form.ScaleBar.Position(), form.OffsetX.Position(),
        form.OffsetY.Position(), form.btnStuds.Down() };
}

// Sizes are kept as text because the form's edit fields hold text, which need not be a number at
// all; one test types "ten" into such a field.
struct TBaseFields {
    std::string SizeX;
    std::string SizeY;
    bool Thick;
    friend bool operator==(const TBaseFields&, const TBaseFields&) = default;
};

std::ostream& operator<<(std::ostream& out, const TBaseFields& fields)
{
    return out << fields.SizeX << " x " << fields.SizeY << (fields.Thick ? " thick" : " thin");
}

TBaseFields BaseFieldsOf(const TForm1& form)
{
    return { form.BSizeX.Text(), form.BSizeY.Text(), form.ThickBase.Checked() };
}

// The view and the base-plate fields the lived-in form below has, so that a load that must not
// touch them can be seen to leave them.
constexpr TViewControls LivedInView { 40, 200, 7, 3, -4, true };
// Differs from LivedInView in all five numbers, so a load that mixes up the saved view and the
// shown one is caught.
constexpr TSavedView LivedInSavedView { 10, 20, 30, 40, 50, true };
// Also unlike the 20 × 10 of the start-up plate, so that fields set by loading that plate can be
// told from fields left alone.
const TBaseFields LivedInBaseFields { "16", "8", false };

// A main window with a 400 × 300 drawing area that has been used: a brick on the plate, one lifted
// off by a lowered height cut, a turned and zoomed view and its own base-plate sizes.
struct TDesk {
    // Declared before Form because the form is built on it; members are destroyed in reverse, so
    // the host also outlives the form.
    FakeHost Host;
    TForm1 Form { Host };

    explicit TDesk(const TFolder& folder)
    {
        Host.Files = folder.Files;
        Form.PaintBox1 = { 400, 300 };
        Form.FormResize();
        Form.Document().Blocks.InsertInOrder(Brick(2, 2, 0, 2, 2, 3), Form.Scene().View().ViewOctant);
        Form.Document().Blocks.InsertInOrder(Brick(-6, 0, 0, 1, 1, 6, clYellow), Form.Scene().View().ViewOctant);
        Form.ZLiftOff.SetPosition(3);
        Form.Scene().SetViewAngles(LivedInView.RotX, LivedInView.RotZ);
        Form.ScaleBar.SetPosition(LivedInView.Scale);
        Form.OffsetX.SetPosition(LivedInView.OffsetX);
        Form.OffsetY.SetPosition(LivedInView.OffsetY);
        Form.btnStuds.SetDown(LivedInView.Studs);
        Form.Scene().SetSavedView(LivedInSavedView);
        Form.BSizeX.SetText(LivedInBaseFields.SizeX);
        Form.BSizeY.SetText(LivedInBaseFields.SizeY);
    }

    void Open(const std::string& path)
    {
        Host.FileToOpen = path;
        Form.btnOpenClick();
    }
};

// Everything a load may change, with the pieces' addresses, to tell "as it was" from "made anew".
struct TFormSnapshot {
    // These addresses are compared and not followed, because the pieces may be gone by then.
    // Addresses alone would miss a piece altered in place and records alone would miss one
    // replaced by an equal copy, so both are kept.
    std::vector<const TBlock*> BlocksOrder;
    std::vector<TStoredPiece> Blocks;
    std::vector<const TBlock*> LiftedOrder;
    std::vector<TStoredPiece> Lifted;
    TViewState View;
    TSavedView SavedView;
    TViewControls Controls;
    TBaseFields BaseFields;
    // The cut is stored twice in the form, as the bar's position and as the value it last acted
    // on. A load that restored one without the other would leave the two out of step.
    int Cut;
    int16_t PrevCut;

    explicit TFormSnapshot(const TForm1& form)
        : BlocksOrder(FormFixture::OrderOf(form.ShownBlocks()))
        , Blocks(RecordsOf(form.ShownBlocks()))
        , LiftedOrder(FormFixture::OrderOf(form.LiftedOffBlocks()))
        , Lifted(RecordsOf(form.LiftedOffBlocks()))
        , View(form.Scene().View())
        , SavedView(form.Scene().SavedView())
        , Controls(ControlsOf(form))
        , BaseFields(BaseFieldsOf(form))
        , Cut(form.ZLiftOff.Position())
        , PrevCut(form.Document().PrevCut)
    {
    }
};

void ExpectUnchanged(const TFormSnapshot& before, const TForm1& form)
{
    const TFormSnapshot after(form);
    EXPECT_EQ(after.BlocksOrder, before.BlocksOrder);
    EXPECT_EQ(after.Blocks, before.Blocks) << Describe(after.Blocks);
    EXPECT_EQ(after.LiftedOrder, before.LiftedOrder);
    EXPECT_EQ(after.Lifted, before.Lifted) << Describe(after.Lifted);
    EXPECT_TRUE(after.View == before.View);
    EXPECT_EQ(Values(after.SavedView), Values(before.SavedView));
    EXPECT_EQ(after.Controls, before.Controls);
    EXPECT_EQ(after.BaseFields, before.BaseFields);
    EXPECT_EQ(after.Cut, before.Cut);
    EXPECT_EQ(after.PrevCut, before.PrevCut);
    EXPECT_FALSE(form.Scene().RedrawLock());
}

constexpr const char* StartUpFile = "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n";
constexpr const char* Filter = "Tegvald-filer (*.LGO)|*.LGO|Alla filer (*.*)|*.*";
// An open reads LDraw models too.
constexpr const char* OpenFilter
    = "Tegvald-filer (*.LGO)|*.LGO|LDraw-modeller (*.ldr *.mpd *.dat)|*.ldr;*.mpd;*.dat|Alla filer (*.*)|*.*";

struct ConstructionFile : FormFixture {
    TFolder Directory;

    // The base's host already exists when this body runs, and no test has clicked yet, so all of a
    // test's opens and saves go to Directory.
    ConstructionFile() { Host.Files = Directory.Files; }

    // Returns what the file holds after the click, so a test can compare the bytes at once. A
    // refused save throws out of btnSaveClick before the file is read; tests that expect a refusal
    // therefore click the button themselves.
    std::string Save(const std::string& name)
    {
        Host.FileToSave = Directory.File(name);
        Form.btnSaveClick();
        return Directory.Contents(Directory.File(name));
    }

    void Open(const std::string& path)
    {
        Host.FileToOpen = path;
        Form.btnOpenClick();
    }
};

TEST_F(ConstructionFile, StartUpConstructionSavesAsTwoLinesAndComesBackByteForByte)
{
    ASSERT_EQ(Save("start.LGO"), StartUpFile);

    TDesk other(Directory);
    other.Open(Directory.File("start.LGO"));
    ASSERT_EQ(other.Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(StoredPieceOf(other.Form.ShownBlocks().Items(0)),
        (TStoredPiece { 'B', &typeid(TBlock), -10, -5, -1, 20, 10, 1, clSilver, true, true, 0, false }));
    EXPECT_EQ(ControlsOf(other.Form), (TViewControls { 0, 0, 10, 0, 0, false }));
    EXPECT_EQ(Values(other.Form.Scene().SavedView()), (TViewControls { 0, 0, 10, 0, 0, false }));
    EXPECT_EQ(BaseFieldsOf(other.Form), (TBaseFields { "20", "10", false }));

    other.Host.FileToSave = Directory.File("again.LGO");
    other.Form.btnSaveClick();
    EXPECT_EQ(Directory.Contents(Directory.File("again.LGO")), StartUpFile);
}

TEST_F(ConstructionFile, TiltTurnStudsAndATurnedRedRoofAreWrittenAsTheirLines)
{
    Form.Scene().SetViewAngles(70, 30);
    Form.btnStuds.SetDown(true);
    EXPECT_EQ(Save("plate.LGO"), "= 70 30 10 0 0 1\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");

    // A 2 × 4 roof turned once stands 4 × 2.
    auto roof = std::make_unique<TRoof>(0, 0, 0, 2, 4, 3, clRed, true, false, false);
    roof->Rotate();
    Form.Document().Blocks.Add(std::move(roof));
    EXPECT_EQ(
        Save("roof.LGO"), "= 70 30 10 0 0 1\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\nT 0 0 0 4 2 3 255 1 0 1 0\r\n");
}

TEST_F(ConstructionFile, PieceOfEveryClassSurvivesASaveAndALoad)
{
    // Each class once, spread out, with the flags and turns varied from piece to piece.
    const std::vector<TStoredPiece> pieces {
        { 'B', &typeid(TBlock), -10, -5, -1, 20, 10, 1, clSilver, true, true, 0, false },
        { 'B', &typeid(TBlock), 1, 1, 0, 2, 4, 3, clRed, true, false, 1, true },
        { 'T', &typeid(TRoof), -8, -4, 0, 4, 2, 3, clRed, true, false, 1, false },
        { 'N', &typeid(TRoofTop), -3, 2, 3, 2, 2, 2, clWhite, false, false, 2, false },
        { 'E', &typeid(TRoofTopEnd), 5, -4, 6, 1, 2, 3, clBlue, true, false, 3, true },
        { 'C', &typeid(TRoofCorner), 8, 3, 0, 2, 2, 3, 0x0080FF, false, false, 0, true },
        { 'I', &typeid(TRoofTopCorner), -6, 3, 9, 2, 2, 3, clBlack, true, false, 2, false },
        { 'R', &typeid(TRoundBlock), 0, -4, 12, 1, 1, 3, clYellow, true, false, 0, true },
        { 'W', &typeid(TWindow), 4, 0, 0, 1, 4, 9, clAqua, false, false, 1, true },
        { 'D', &typeid(TDoor), -2, -2, 15, 4, 1, 15, clGreen, true, false, 3, false },
        { 'O', &typeid(TWheel), 9, -1, 18, 2, 1, 6, clGray, false, false, 2, false },
    };
    Form.Document().Blocks.Clear();
    for (const auto& record : pieces)
        Form.Document().Blocks.Add(PieceOf(record));
    Save("all.LGO");

    TDesk other(Directory);
    other.Open(Directory.File("all.LGO"));
    const auto loaded = RecordsOf(other.Form.ShownBlocks());
    EXPECT_TRUE(std::is_permutation(loaded.begin(), loaded.end(), pieces.begin(), pieces.end())) << Describe(loaded);
    for (int i = 0; i < other.Form.ShownBlocks().Count(); ++i) {
        const TBlock& piece = other.Form.ShownBlocks().Items(i);
        const auto record = StoredPieceOf(piece);
        EXPECT_EQ(piece.Origin(), DrawingOrigin(record)) << record;
        EXPECT_EQ(piece.Extent(), DrawingExtent(record)) << record;
    }
}

TEST_F(ConstructionFile, PieceOfAnUnknownTagIsAPlainBrickAndIsWrittenBackWithItsTag)
{
    const std::string file = "= 0 0 10 0 0 0\r\nX 1 2 0 2 4 3 255 1 0 0 0\r\n";
    Open(Directory.Write("x.LGO", file));
    ASSERT_EQ(Form.ShownBlocks().Count(), 1);
    const TBlock& read = Form.ShownBlocks().Items(0);
    EXPECT_EQ(typeid(read), typeid(TBlock));
    EXPECT_EQ(Form.ShownBlocks().Items(0).Kind, 'X');
    EXPECT_EQ(Save("back.LGO"), file);
}

TEST_F(ConstructionFile, TagOfAnyByteComesBackAsItWasAndSpoilsNoOtherLine)
{
    using namespace std::string_literals;
    const std::string file = "= 0 0 10 0 0 0\r\n"
                             "\0 1 2 0 2 4 3 255 1 0 0 0\r\n"
                             "B 3 3 0 1 1 3 0 1 0 0 0\r\n"
                             "\xE5 -4 0 0 1 1 3 0 0 0 2 1\r\n"s;
    Open(Directory.Write("odd.LGO", file));
    ASSERT_EQ(Form.ShownBlocks().Count(), 3);
    const std::string saved = Save("back.LGO");
    // The order may be another; every line is there, each whole.
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find("\r\n", start);
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_EQ(linesOf(saved), linesOf(file));
    EXPECT_EQ(saved.size(), file.size());
}

// A piece that no file could hold, however it came to be, is refused by name, and the file stays.
TEST_F(ConstructionFile, SaveRefusesAPieceItCouldNotReadBackAndLeavesTheFileAsItWas)
{
    struct Case {
        const char* Name;
        std::function<void(TBlock&)> Spoil;
        const char* Line;
        const char* Why;
    };
    const Case cases[] = {
        { "GridValueBeyondTheDrawingRange", [](TBlock& piece) { TRawGridBox::Y(piece) = -9090; },
            "B 2 -9090 0 2 2 3 255 1 0 0 0", "Integer overflow" },
        { "ColourBeyondItsRange", [](TBlock& piece) { piece.Color = 50331648; }, "B 2 2 0 2 2 3 50331648 1 0 0 0",
            "Range check error" },
        { "TagOfTheViewLine", [](TBlock& piece) { piece.Kind = '='; }, "= 2 2 0 2 2 3 255 1 0 0 0",
            "den läses in som något annat" },
        { "TagThatEndsTheFile", [](TBlock& piece) { piece.Kind = 26; }, "\x1A 2 2 0 2 2 3 255 1 0 0 0",
            "den läses in som något annat" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Directory.Write("house.LGO", StartUpFile);
        TBlock& piece = *const_cast<TBlock*>(AddPiece(Brick(2, 2, 0, 2, 2, 3)));
        c.Spoil(piece);
        const TSavedView savedView = Form.Scene().SavedView();
        Form.Scene().SetViewAngles(70, 30);
        Host.FileToSave = path;
        EXPECT_EQ(ErrorOf([&] { Form.btnSaveClick(); }),
            "Kunde inte spara " + path + ": biten \"" + c.Line + "\" går inte att läsa in igen (" + c.Why + ")");
        EXPECT_EQ(Directory.Contents(path), StartUpFile);
        EXPECT_EQ(Values(Form.Scene().SavedView()), Values(savedView));
        Form.Document().Blocks.Delete(Form.Document().Blocks.Count() - 1);
        Form.Scene().SetViewAngles(0, 0);
    }
}

// After an edit that failed, the next save writes the construction from before the edit, and that
// file loads.
TEST_F(ConstructionFile, FailedEditsLeaveTheNextSaveAsTheOneBefore)
{
    Form.Document().Blocks.InsertInOrder(Brick(2, 2, 0, 2, 2, 3), Form.Scene().View().ViewOctant);
    const std::string before = Save("before.LGO");

    // A base-plate size that does not fit a plate.
    Form.BSizeX.SetText("40000");
    EXPECT_EQ(ErrorOf([&] { Form.BSizeX.OnKeyPress('\r'); }), "Range check error");
    EXPECT_EQ(Save("after-plate.LGO"), before);

    // A palette piece given its place from above, then moved far off the plate in a side view.
    Form.ListBox(1).ItemIndex = 0;
    Form.ListBox(1).OnClick();
    Form.Editor().PaintBox1MouseMove({}, 250, 180);
    Form.Scene().SetViewAngles(90, 90);
    Form.ScaleBar.SetPosition(80);
    EXPECT_EQ(ErrorOf([&] { Form.Editor().PaintBox1MouseMove({}, 32000, 150); }), "Integer overflow");
    EXPECT_EQ(Form.Editor().HeldPiece()->Y(), 1);
    Form.ScaleBar.SetPosition(10);
    Form.Scene().SetViewAngles(0, 0);
    EXPECT_EQ(Save("after-placement.LGO"), before);

    // Dropped where it last stood, it saves into a file that loads.
    Form.Editor().PaintBox1MouseDown(TMouseButton::Left, { .Left = true }, 0, 0);
    EXPECT_EQ(Form.ShownBlocks().Count(), 3);
    Save("after-drop.LGO");
    TDesk other(Directory);
    EXPECT_EQ(ErrorOf([&] { other.Open(Directory.File("after-drop.LGO")); }), "(no error)");
    EXPECT_EQ(other.Form.ShownBlocks().Count(), 3);
}

TEST_F(ConstructionFile, SaveWritesThePiecesTheHeightCutLiftedOffAfterTheOthers)
{
    Form.Document().Blocks.Add(Brick(0, 0, 0, 2, 2, 3));
    Form.Document().Blocks.Add(Brick(0, 0, 3, 2, 2, 3, clBlue));
    Form.ZLiftOff.SetPosition(3);
    ASSERT_EQ(Form.LiftedOffBlocks().Count(), 1);

    EXPECT_EQ(Save("cut.LGO"),
        "= 0 0 10 0 0 0\r\n"
        "B -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n"
        "B 0 0 0 2 2 3 255 1 0 0 0\r\n"
        "B 0 0 3 2 2 3 16711680 1 0 0 0\r\n");
    // Saving changes neither list.
    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_EQ(Form.LiftedOffBlocks().Count(), 1);
}

TEST_F(ConstructionFile, SaveReplacesAnOldFileAndLeavesNothingElseBeside)
{
    // Longer than its replacement, so writing over the start of the old file without shortening it
    // would leave a tail that the comparison catches.
    Directory.Write("house.LGO", "a much longer old file than the one that replaces it\r\n");
    EXPECT_EQ(Save("house.LGO"), StartUpFile);
    // The full list of names also shows a working file that a save had left behind.
    EXPECT_EQ(Directory.Names(), std::vector<std::string> { "house.LGO" });
}

TEST_F(ConstructionFile, SuccessfulSaveBecomesTheSavedView)
{
    Form.Scene().SetViewAngles(120, 300);
    Form.ScaleBar.SetPosition(25);
    Form.OffsetX.SetPosition(-40);
    Form.OffsetY.SetPosition(60);
    Form.btnStuds.SetDown(true);
    Save("view.LGO");
    EXPECT_EQ(Values(Form.Scene().SavedView()), (TViewControls { 120, 300, 25, -40, 60, true }));

    // The saved-view button brings it back after the view has moved on.
    Form.Scene().btnHomeClick();
    Form.Scene().SpeedButton12Click();
    EXPECT_EQ(ControlsOf(Form), (TViewControls { 120, 300, 25, -40, 60, true }));
}

TEST_F(ConstructionFile, LoadKeepsTheHeldPieceAndTheColour)
{
    Form.Editor().SetCurrentPiece(Brick(3, 3, 0, 2, 2, 3, clYellow));
    const TBlock* held = Form.Editor().HeldPiece();
    Form.Editor().SetHoldingColour(clBlue);
    Open(Directory.Write("other.LGO", "B 1 2 0 2 4 3 255 1 0 0 0\r\n"));
    EXPECT_EQ(Form.Editor().HeldPiece(), held);
    EXPECT_EQ(Form.Editor().HoldingColour(), clBlue);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
}

TEST_F(ConstructionFile, DialogsHaveTheirTitlesFilterAndExtensionAndProposeTheLastFileWithItsFolder)
{
    const std::string house = Directory.Write("street/House.LGO", StartUpFile);

    Open(house);
    Host.FileToSave.reset();
    Form.btnSaveClick();

    ASSERT_EQ(Host.Dialogs.size(), 2U);
    EXPECT_EQ(Host.Dialogs[0].Title, "Hämta konstruktion");
    EXPECT_EQ(Host.Dialogs[0].Filter, OpenFilter);
    EXPECT_EQ(Host.Dialogs[0].DefaultExtension, "LGO");
    EXPECT_EQ(Host.Dialogs[1].Title, "Spara konstruktion");
    EXPECT_EQ(Host.Dialogs[1].Filter, Filter);
    EXPECT_EQ(Host.Dialogs[1].DefaultExtension, "LGO");
    // The folder comes with the name, so that Enter saves over the file that was opened.
    EXPECT_EQ(Host.Dialogs[1].FileName, house);

    // A save under another name is what the next save and the next open propose.
    Save("Tower.LGO");
    Host.FileToSave.reset();
    Form.btnSaveClick();
    EXPECT_EQ(Host.Dialogs.back().FileName, Directory.File("Tower.LGO"));
    Host.FileToOpen.reset();
    Form.btnOpenClick();
    EXPECT_EQ(Host.Dialogs.back().FileName, Directory.File("Tower.LGO"));
}

TEST_F(ConstructionFile, CancelledDialogsChangeNothing)
{
    Form.Document().Blocks.Add(Brick(0, 0, 0, 2, 2, 3));
    Form.Scene().SetViewAngles(70, 30);
    const TFormSnapshot before(Form);

    Host.FileToOpen.reset();
    Form.btnOpenClick();
    Host.FileToSave.reset();
    Form.btnSaveClick();

    EXPECT_EQ(Host.Dialogs.size(), 2U);
    ExpectUnchanged(before, Form);
    EXPECT_TRUE(Directory.Names().empty());
}

// A file that loads, and what the construction, the view and the base-plate fields are afterwards.
struct TReadCase {
    const char* Name;
    std::string Bytes;
    std::vector<TStoredPiece> Pieces; // in any order
    std::optional<TSavedView> View = {}; // nothing: the file holds no view line
    std::optional<TViewControls> Controls = {}; // when they show other than the saved view
    // Rows without a base plate, or whose files do not alter these fields, rely on this default
    // and so check that the load leaves them alone.
    TBaseFields BaseFields = LivedInBaseFields;
};

TEST(ConstructionFileReading, LoadsEachFileByTheReadingRules)
{
    const TFolder directory;
    const auto& brick = typeid(TBlock);
    // A file of nothing but damaged lines is no construction: these cases start with a whole line.
    const std::string WholeBrickLine = "B 5 5 0 1 1 3 0 1 0 0 0\r\n";
    const TStoredPiece WholeBrick { 'B', &brick, 5, 5, 0, 1, 1, 3, clBlack, true, false, 0, false };
    const std::vector<TReadCase> cases {
        {
            "ViewLineMissing",
            "B 1 2 0 2 4 3 255 1 0 0 0\r\n",
            { { 'B', &brick, 1, 2, 0, 2, 4, 3, clRed, true, false, 0, false } },
        },
        {
            "ViewLineAfterPiecesIsAppliedAndKeepsThem",
            "B 1 2 0 2 4 3 255 1 0 0 0\r\n= 70 30 10 0 0 1\r\nW 4 2 0 1 2 6 65280 0 0 0 1\r\n",
            { { 'B', &brick, 1, 2, 0, 2, 4, 3, clRed, true, false, 0, false },
                { 'W', &typeid(TWindow), 4, 2, 0, 1, 2, 6, clLime, false, false, 0, true } },
            TSavedView { 70, 30, 10, 0, 0, true },
        },
        {
            "LaterViewLineWins",
            "= 70 30 10 0 0 1\r\n= 90 180 20 5 -5 0\r\n",
            {},
            TSavedView { 90, 180, 20, 5, -5, false },
        },
        {
            "ScaleOfTwoHundredIsSavedButShownAsEighty",
            "= 20 40 200 -3 9 0\r\n",
            {},
            TSavedView { 20, 40, 200, -3, 9, false },
            TViewControls { 20, 40, 80, -3, 9, false },
        },
        {
            "PansBeyondTheBarsAreSavedButShownAtTheirEnds",
            "= 0 0 10 600 -700 5\r\n",
            {},
            TSavedView { 0, 0, 10, 600, -700, true },
            TViewControls { 0, 0, 10, 500, -500, true },
        },
        {
            "LastLineLacksItsEleventhNumberBeforeALineEnd",
            "B 1 2 0 2 4 3 255 1 0 1\r\n",
            { { 'B', &brick, 1, 2, 0, 2, 4, 3, clRed, true, false, 1, false } },
        },
        {
            "LastLineLacksItsEleventhNumberAtTheVeryEnd",
            "B 1 2 0 2 4 3 255 1 0 1",
            { { 'B', &brick, 1, 2, 0, 2, 4, 3, clRed, true, false, 1, false } },
        },
        {
            // The eleventh number's text is the next tag, "W": it fails, the piece is not
            // transparent, and reading goes on at the blank after the "W", which becomes the next
            // piece's tag, so the window comes back as a plain brick tagged " ".
            "MiddleLineLacksItsEleventhNumber",
            "B 1 2 0 2 4 3 255 1 0 1\r\nW 5 6 0 1 2 6 65280 1 0 2 1\r\n",
            { { 'B', &brick, 1, 2, 0, 2, 4, 3, clRed, true, false, 1, false },
                { ' ', &brick, 5, 6, 0, 1, 2, 6, clLime, true, false, 2, true } },
        },
        {
            // Z fails: it and every later number read 0. Reading goes on at the blank after the
            // "x": a piece tagged " " takes "2 4 3 255 1 0 1 1" and, at the end of the file, three
            // zeros.
            "NumberThatIsNoIntegerZerosTheRestOfItsLine",
            WholeBrickLine + "B 1 2 x 2 4 3 255 1 0 1 1\r\n",
            { WholeBrick, { 'B', &brick, 1, 2, 0, 0, 0, 0, 0, false, false, 0, false },
                { ' ', &brick, 2, 4, 3, 255, 1, 0, 1, true, false, 0, false } },
        },
        {
            // Beyond 32 bits a number is no integer at all (not a range error).
            "NumberBeyondThirtyTwoBitsIsNoInteger",
            WholeBrickLine + "B 99999999999 2 0 2 4 3 255 1 0 0 0\r\n",
            { WholeBrick, { 'B', &brick, 0, 0, 0, 0, 0, 0, 0, false, false, 0, false },
                { ' ', &brick, 2, 0, 2, 4, 3, 255, 1, false, false, 0, false } },
        },
        {
            "TabsSignsAndRunsOfBlanksSeparateNumbers",
            "C\t+1  -2\t0 2 2 3 255 7 0 0 -4\r\n",
            { { 'C', &typeid(TRoofCorner), 1, -2, 0, 2, 2, 3, clRed, true, false, 0, true } },
        },
        {
            "UnknownTagGivesAPlainBrickKeepingTheTag",
            "X 1 2 0 2 4 3 255 1 0 0 0\r\n",
            { { 'X', &brick, 1, 2, 0, 2, 4, 3, clRed, true, false, 0, false } },
        },
        {
            // The second line would end the load with a range error if it were read.
            "EndOfFileMarkEndsTheFile",
            "B 1 2 0 2 4 3 255 1 0 0 0\r\n\x1a"
            "B 9 9 0 1 1 3 99999999 1 0 0 0\r\n",
            { { 'B', &brick, 1, 2, 0, 2, 4, 3, clRed, true, false, 0, false } },
        },
        {
            "EndOfFileMarkInsideALineLeavesZerosWithoutError",
            "B 1 2 0 2 4 3 255\x1a 1 0 1 1\r\n",
            { { 'B', &brick, 1, 2, 0, 2, 4, 3, clRed, false, false, 0, false } },
        },
        {
            "ThickBasePlateSetsTheBasePlateFieldsAndKeepsItsOwnValues",
            "B -15 -10 -3 30 20 3 12632256 1 1 0 0\r\n",
            { { 'B', &brick, -15, -10, -3, 30, 20, 3, clSilver, true, true, 0, false } },
            std::nullopt,
            std::nullopt,
            { "30", "20", true },
        },
        {
            // The second plate checks the thickness box, which re-shapes the first plate (already
            // placed) from the fields 8 × 6; the second keeps the values of its line.
            "SecondBasePlateReshapesTheFirst",
            "B -10 -5 -1 20 10 1 12632256 1 1 0 0\r\nB 20 0 -3 8 6 3 255 0 1 0 0\r\n",
            { { 'B', &brick, -4, -3, -3, 8, 6, 3, clSilver, true, true, 0, false },
                { 'B', &brick, 20, 0, -3, 8, 6, 3, clRed, false, true, 0, false } },
            std::nullopt,
            std::nullopt,
            { "8", "6", true },
        },
        {
            "RotationFiveIsOneQuarterTurn",
            "T 0 0 0 4 2 3 255 1 0 5 0\r\n",
            { { 'T', &typeid(TRoof), 0, 0, 0, 4, 2, 3, clRed, true, false, 1, false } },
        },
        {
            "RotationMinusOneIsThreeQuarterTurns",
            "T 0 0 0 4 2 3 255 1 0 -1 0\r\n",
            { { 'T', &typeid(TRoof), 0, 0, 0, 4, 2, 3, clRed, true, false, 3, false } },
        },
        {
            "LineFeedsAloneEndLines",
            "= 70 30 10 0 0 1\nB 1 2 0 2 4 3 255 1 0 0 1\nW 4 2 0 1 2 6 65280 0 0 0 1\n",
            { { 'B', &brick, 1, 2, 0, 2, 4, 3, clRed, true, false, 0, true },
                { 'W', &typeid(TWindow), 4, 2, 0, 1, 2, 6, clLime, false, false, 0, true } },
            TSavedView { 70, 30, 10, 0, 0, true },
        },
    };

    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        TDesk desk(directory);
        const auto path = directory.Write(std::string(row.Name) + ".LGO", row.Bytes);
        ASSERT_EQ(ErrorOf([&] { desk.Open(path); }), "(no error)");

        const auto loaded = RecordsOf(desk.Form.ShownBlocks());
        EXPECT_TRUE(std::is_permutation(loaded.begin(), loaded.end(), row.Pieces.begin(), row.Pieces.end()))
            << Describe(loaded);
        for (int i = 0; i < desk.Form.ShownBlocks().Count(); ++i) {
            const auto record = StoredPieceOf(desk.Form.ShownBlocks().Items(i));
            EXPECT_EQ(desk.Form.ShownBlocks().Items(i).Origin(), DrawingOrigin(record)) << record;
            EXPECT_EQ(desk.Form.ShownBlocks().Items(i).Extent(), DrawingExtent(record)) << record;
        }
        EXPECT_EQ(desk.Form.LiftedOffBlocks().Count(), 0);
        EXPECT_EQ(desk.Form.ZLiftOff.Position(), 196);
        EXPECT_EQ(desk.Form.Document().PrevCut, 196);

        const TSavedView savedView = row.View.value_or(LivedInSavedView);
        EXPECT_EQ(Values(desk.Form.Scene().SavedView()), Values(savedView));
        const TViewControls controls = row.Controls.value_or(row.View ? Values(savedView) : LivedInView);
        EXPECT_EQ(ControlsOf(desk.Form), controls);
        EXPECT_DOUBLE_EQ(desk.Form.Scene().View().ViewScale, 10.0 / controls.Scale);
        EXPECT_EQ(BaseFieldsOf(desk.Form), row.BaseFields);
        EXPECT_FALSE(desk.Form.Scene().RedrawLock());
        EXPECT_FALSE(desk.Form.Scene().PaintLock());
    }
}

// Random files whose view lines turn the view into another octant part of the way through: each
// piece goes where inserting it alone, in the octant of the view line last read, puts it, and the
// first repaint sorts as it would sort that list.
TEST(ConstructionFileReading, LoadPutsEachPieceWhereInsertingItAlonePutsIt)
{
    struct TView {
        int RotX, RotZ;
    };
    const TView views[] = { { 70, 30 }, { 70, 120 }, { 110, 200 }, { 250, 300 }, { 20, 330 } };
    const TFolder directory;
    std::mt19937 random(404);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto octantOf = [&](const TView& view) {
        TDesk desk(directory);
        desk.Open(directory.Write(
            "view.LGO", "= " + std::to_string(view.RotX) + " " + std::to_string(view.RotZ) + " 10 0 0 1\r\n"));
        return desk.Form.Scene().View().ViewOctant;
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::string bytes;
        TBlockList expected;
        int16_t octant = 0;
        const int pieces = between(1, 400);
        for (int i = 0; i < pieces; ++i) {
            if (between(0, 80) == 0 || i == 0) {
                const TView& view = views[static_cast<std::size_t>(between(0, 4))];
                bytes += "= " + std::to_string(view.RotX) + " " + std::to_string(view.RotZ) + " 10 0 0 1\r\n";
                octant = octantOf(view);
            }
            // Each piece's colour is its number in the file; now and then a thin base plate, which
            // leaves the thickness box as it is.
            const bool plate = between(0, 60) == 0;
            auto piece = plate ? std::make_unique<TBlock>(-10, -10, -1, 20, 20, 1, i, true, true, false)
                               : Brick(static_cast<int16_t>(between(-10, 10)), static_cast<int16_t>(between(-10, 10)),
                                   static_cast<int16_t>(between(0, 12)), static_cast<int16_t>(between(1, 4)),
                                   static_cast<int16_t>(between(1, 2)), 3, i);
            bytes += FormatPieceLine(*piece) + "\r\n";
            expected.InsertInOrder(std::move(piece), octant);
        }
        // The load's repaint sorts a list that was not sorted for the final octant.
        expected.SortForOctant(octant);
        TDesk desk(directory);
        desk.Open(directory.Write("random.LGO", bytes));
        ASSERT_EQ(desk.Form.ShownBlocks().Count(), expected.Count());
        for (int i = 0; i < expected.Count(); ++i)
            ASSERT_EQ(desk.Form.ShownBlocks().Items(i).Color, expected.Items(i).Color) << "at " << i;
    }
}

TEST(ConstructionFileReading, SavedScaleOfTwoHundredComesBackAsEightyOnTheSavedViewButton)
{
    const TFolder directory;
    TDesk desk(directory);
    desk.Open(directory.Write("far.LGO", "= 20 40 200 -3 9 0\r\n"));
    desk.Form.ScaleBar.SetPosition(10);
    desk.Form.Scene().SpeedButton12Click();
    EXPECT_EQ(desk.Form.Scene().SavedView().Scale, 200);
    EXPECT_EQ(desk.Form.ScaleBar.Position(), 80);
}

TEST(ConstructionFileReading, NumbersAtTheEndsOfTheirRangesAreAccepted)
{
    // Calls the reader without a form, so no bar limits the view's numbers. 1638 is the last grid
    // value whose drawing units fit 16 bits: 1638 × 20 = 32760, while 1639 would give 32780. The
    // colours 50331647 and -21 are the two ends of what is accepted.
    const auto lines = ReadConstruction("= -32768 32767 0 0 0 0\r\n"
                                        "B -1638 1638 -1638 1638 -1638 1638 50331647 -32768 32767 32767 -32768\r\n"
                                        "B 0 0 0 1 1 1 -21 0 0 -32768 0\r\n");
    ASSERT_EQ(lines.size(), 3U);
    // The result is null when the line is of the other kind, so the assertion after it must come
    // before any field is read.
    const auto* view = std::get_if<TViewLine>(&lines[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->RotX, -32768);
    EXPECT_EQ(view->RotZ, 32767);

    const auto* far = std::get_if<std::unique_ptr<TBlock>>(&lines[1]);
    ASSERT_NE(far, nullptr);
    // 32767 is three quarter turns past a whole number of turns.
    EXPECT_EQ(StoredPieceOf(**far),
        (TStoredPiece { 'B', &typeid(TBlock), -1638, 1638, -1638, 1638, -1638, 1638, 50331647, true, true, 3, true }));
    // Z is -1638 × 20 = -32760, and a third of that is -10920 exactly. Negative sizes are kept
    // with their sign, as the extent shows.
    EXPECT_EQ((*far)->Origin(), (TPoint3 { -32760, 32760, -10920 }));
    EXPECT_EQ((*far)->Extent(), (TPoint3 { 32760, -32760, 10920 }));

    const auto* dark = std::get_if<std::unique_ptr<TBlock>>(&lines[2]);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ((*dark)->Color, -21);
    // -32768 is -8192 × 4, a whole number of turns, so nothing is left over.
    EXPECT_EQ((*dark)->Rotation, 0);
}

// A load that fails, and the run-time's text it reports.
struct TFailedLoadCase {
    // How the failure comes about: Bytes writes a file with a bad line, Missing writes none, and
    // Refused makes the host report the row's error for that path.
    enum class TSource { Bytes, Missing, Refused };
    const char* Name;
    TSource Source;
    std::string Bytes;
    const char* Error;
};

TEST(ConstructionFileReading, FailedLoadLeavesEverythingAsItWas)
{
    using TSource = TFailedLoadCase::TSource;
    // Sound lines to go before the bad one, so the reader already has a view and pieces in hand
    // when it fails, and none of them may reach the form.
    const std::string good
        = "= 70 30 10 0 0 1\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\nB 0 0 0 2 2 3 255 1 0 0 0\r\n";
    // The values sit just past a limit. A height of -1639 would fit after the division by three,
    // but -1639 × 20 = -32780 does not, so the product itself is checked. A Y of 32768 is too
    // large as a grid value and gives a range error, not an overflow. A view number that is no
    // integer is an error, whereas in a piece line it turns into zeros.
    const std::vector<TFailedLoadCase> cases {
        { "FileThatDoesNotExist", TSource::Missing, "", "File not found" },
        { "FileThatMayNotBeRead", TSource::Refused, "", "File access denied" },
        { "ColourAboveItsRangeHalfway", TSource::Bytes, good + "B 4 4 0 1 1 3 50331648 1 0 0 0\r\n" + good,
            "Range check error" },
        { "ColourBelowItsRange", TSource::Bytes, good + "B 4 4 0 1 1 3 -22 1 0 0 0\r\n", "Range check error" },
        { "XTooFarForDrawingUnits", TSource::Bytes, good + "B 1639 0 0 1 1 3 0 1 0 0 0\r\n", "Integer overflow" },
        { "SizeZTooLargeForDrawingUnits", TSource::Bytes, good + "B 0 0 0 1 1 -1639 0 1 0 0 0\r\n",
            "Integer overflow" },
        { "YBeyondSixteenBits", TSource::Bytes, good + "B 0 32768 0 1 1 3 0 1 0 0 0\r\n", "Range check error" },
        { "LargestThirtyTwoBitNumberAsX", TSource::Bytes, good + "B 2147483647 0 0 1 1 3 0 1 0 0 0\r\n",
            "Range check error" },
        { "TransparencyBeyondSixteenBits", TSource::Bytes, good + "B 0 0 0 1 1 3 0 1 0 0 40000\r\n",
            "Range check error" },
        { "ViewNumberThatIsNoInteger", TSource::Bytes, good + "= 70 x 10 0 0 1\r\n", "Invalid numeric input" },
        { "ViewNumberBeyondSixteenBits", TSource::Bytes, good + "= 70 30 40000 0 0 1\r\n", "Range check error" },
    };
    const TFolder directory;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        std::string path = directory.File(row.Name);
        // A Missing row passes both branches, and its path names no file.
        if (row.Source == TSource::Bytes)
            directory.Write(row.Name, row.Bytes);
        else if (row.Source == TSource::Refused)
            directory.Files->Failures[path] = row.Error;
        TDesk desk(directory);
        const TFormSnapshot before(desk.Form);
        EXPECT_EQ(ErrorOf([&] { desk.Open(path); }), "Kunde inte öppna " + path + ": " + row.Error);
        ExpectUnchanged(before, desk.Form);
    }
}

// Loads that read well but whose first paint fails: the construction, the view, the saved view and
// the base-plate fields are as before, and the drawing area shows the old construction again.
TEST(ConstructionFileReading, LoadWhosePaintFailsLeavesEverythingAsItWas)
{
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    // Boxes whose far side lies past 32767 drawing units: no view and no zoom step can draw them.
    const Case cases[] = {
        { "PieceFarAlongX", "= 70 30 1 0 0 1\r\nB 1638 0 0 1 1 3 0 1 0 0 0\r\n" },
        { "ThickPlatePastTheDrawingRangeAlongY", "= 70 30 1 0 0 0\r\nB -10 1000 -3 20 639 3 12632256 1 1 0 0\r\n" },
    };
    const TFolder directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDesk desk(directory);
        const auto path = directory.Write(c.Name, c.Bytes);
        const TFormSnapshot before(desk.Form);
        desk.Host.Bitmaps.at(0)->Picture.Calls.clear();
        const std::string error = ErrorOf([&] { desk.Open(path); });
        EXPECT_EQ(error.rfind("Kunde inte öppna " + path + ": ", 0), 0U) << error;
        ExpectUnchanged(before, desk.Form);
        EXPECT_FALSE(desk.Form.Scene().PaintLock());

        // The scene was painted again from the old construction, its plate last but one.
        TDesk same(directory);
        same.Host.Bitmaps.at(0)->Picture.Calls.clear();
        same.Form.Scene().RedrawPicture();
        const auto& failed = desk.Host.Bitmaps.at(0)->Picture.Calls;
        const auto& good = same.Host.Bitmaps.at(0)->Picture.Calls;
        ASSERT_GE(failed.size(), good.size());
        const auto samePoints = [](const TCanvasCall& a, const TCanvasCall& b) {
            return a.Op == b.Op && a.Points == b.Points && a.Rect.Left == b.Rect.Left && a.Rect.Right == b.Rect.Right;
        };
        EXPECT_TRUE(std::equal(good.begin(), good.end(), failed.end() - static_cast<long>(good.size()), samePoints));
    }
}

// Files whose view this drawing area cannot show the construction in. Each opens all the same, at the
// first zoom step further out at which it can be painted, with the rest of the view as the file has
// it, and the user is told. One step less cannot be painted, and the form is as a file with the step
// it shows would leave it. The saved view stays the file's: in a window large enough the saved-view
// button shows it, as the same file opened there does without a notice.
TEST(ConstructionFileReading, ViewTheWindowCannotShowOpensZoomedOutJustAsFarAsNeeded)
{
    struct Case {
        const char* Name;
        TViewLine View;
        std::string Pieces;
        int Width, Height;
        int Step;
        int LargeWidth = 0, LargeHeight = 0; // none where no window shows the file's view
    };
    const Case cases[] = {
        // The plate turned about its corner reaches from -200 to 32560 units: with the origin at 362
        // it ends past 32767 unless zoomed out.
        { "PlateTurnedToTheGridsWholeLength", { 0, 0, 10, 0, 0, 0 }, "B -10 -819 -1 1638 20 1 12632256 1 1 1 0\r\n",
            725, 472, 11, 400, 300 },
        // Seen from below and panned so far that the origin is at -17: the far piece's left side at
        // -32760 units lands at -32777.
        { "PannedFarPieceSeenFromBelow", { 180, 0, 10, 223, 0, 1 },
            "O 0 -4 0 4 2 12 0 1 0 0 0\r\nT 0 0 0 4 2 3 255 1 0 1 0\r\nW 2 2 0 2 1 6 0 1 0 3 1\r\n"
            "B -1638 1636 0 2 2 3 255 1 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n",
            413, 232, 11, 640, 480 },
        { "ThickPlateFarAlongYAtTheLargestPicture", { 70, 30, 1, 0, 0, 0 },
            "B -10 1000 -3 20 638 3 12632256 1 1 0 0\r\n", 400, 300, 6 },
    };
    const TFolder directory;
    const auto openIn = [&](TDesk& desk, int width, int height, const std::string& path) {
        desk.Form.PaintBox1 = { width, height };
        desk.Form.FormResize();
        desk.Host.Notices.clear();
        EXPECT_EQ(ErrorOf([&] { desk.Open(path); }), "(no error)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto path = directory.Write(c.Name, FormatViewLine(c.View) + "\r\n" + c.Pieces);
        TDesk desk(directory);
        openIn(desk, c.Width, c.Height, path);
        EXPECT_EQ(desk.Host.Notices,
            std::vector<std::string> { "Den sparade vyn går inte att visa i det här fönstret; konstruktionen visas "
                                       "med förminskning "
                + std::to_string(c.Step) + " i stället." });
        const TViewControls fileView { c.View.RotX, c.View.RotZ, c.View.Scale, c.View.OffsetX, c.View.OffsetY,
            c.View.Studs != 0 };
        TViewControls shown = fileView;
        shown.Scale = c.Step;
        EXPECT_EQ(ControlsOf(desk.Form), shown);
        EXPECT_EQ(Values(desk.Form.Scene().SavedView()), fileView);
        EXPECT_FALSE(desk.Form.Scene().PaintLock());

        // The same pieces in the same order and the same picture as the file with that step gives.
        TViewLine stepView = c.View;
        stepView.Scale = static_cast<int16_t>(c.Step);
        TDesk direct(directory);
        openIn(direct, c.Width, c.Height, directory.Write("step.LGO", FormatViewLine(stepView) + "\r\n" + c.Pieces));
        EXPECT_TRUE(direct.Host.Notices.empty());
        EXPECT_EQ(RecordsOf(desk.Form.ShownBlocks()), RecordsOf(direct.Form.ShownBlocks()));
        for (TDesk* each : { &desk, &direct }) {
            each->Host.Bitmaps.at(0)->Picture.Calls.clear();
            each->Form.Scene().RedrawPicture();
        }
        const auto sameCall = [](const TCanvasCall& a, const TCanvasCall& b) {
            return a.Op == b.Op && a.Points == b.Points && a.Rect == b.Rect && a.Brush.Color == b.Brush.Color
                && a.Brush.Style == b.Brush.Style && a.Pen.Color == b.Pen.Color;
        };
        const auto& picture = desk.Host.Bitmaps.at(0)->Picture.Calls;
        const auto& directPicture = direct.Host.Bitmaps.at(0)->Picture.Calls;
        EXPECT_GT(picture.size(), 1U);
        EXPECT_TRUE(std::equal(picture.begin(), picture.end(), directPicture.begin(), directPicture.end(), sameCall));

        EXPECT_EQ(ErrorOf([&] { desk.Form.ScaleBar.SetPosition(c.Step - 1); }), "Range check error");
        EXPECT_EQ(desk.Form.ScaleBar.Position(), c.Step);

        if (c.LargeWidth == 0)
            continue;
        desk.Form.PaintBox1 = { c.LargeWidth, c.LargeHeight };
        desk.Form.FormResize();
        desk.Form.Scene().SpeedButton12Click();
        EXPECT_EQ(ControlsOf(desk.Form), fileView);
        TDesk large(directory);
        openIn(large, c.LargeWidth, c.LargeHeight, path);
        EXPECT_TRUE(large.Host.Notices.empty());
        EXPECT_EQ(ControlsOf(large.Form), fileView);
    }
}

TEST(ConstructionFileReading, BasePlateSizeThatIsNoIntegerStopsTheLoadBeforeAnythingChanges)
{
    const TFolder directory;
    TDesk desk(directory);
    // The file is sound, as the same bytes load elsewhere in these tests; the text already in the
    // field is what stops the load. The snapshot comes after it, so "ten" itself must still be
    // there afterwards.
    desk.Form.BSizeY.SetText("ten");
    const TFormSnapshot before(desk.Form);
    const std::string path = directory.Write("plate.LGO", StartUpFile);
    EXPECT_EQ(ErrorOf([&] { desk.Open(path); }), "Kunde inte öppna " + path + ": 'ten' is not a valid integer value");
    ExpectUnchanged(before, desk.Form);
}

TEST_F(ConstructionFile, FailedSaveLeavesTheOldFileTheSavedViewAndTheProposedNameAsTheyWere)
{
    const std::string old = "= 0 0 10 0 0 0\r\n";
    const auto path = Directory.Write("house.LGO", old);
    Save("first.LGO");
    Form.Scene().SetViewAngles(70, 30);
    const TSavedView savedView = Form.Scene().SavedView();
    Directory.Files->Failures[path] = "Disk full";
    Host.FileToSave = path;
    EXPECT_EQ(ErrorOf([&] { Form.btnSaveClick(); }), "Kunde inte spara " + path + ": Disk full");
    EXPECT_EQ(Directory.Contents(path), old);
    EXPECT_EQ(Values(Form.Scene().SavedView()), Values(savedView));
    Host.FileToSave.reset();
    Form.btnSaveClick();
    EXPECT_EQ(Host.Dialogs.back().FileName, Directory.File("first.LGO"));
}

} // namespace
} // namespace tegvald
