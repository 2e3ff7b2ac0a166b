// What happens to the file behind the construction: a new construction, opening over unsaved work,
// a file changed by another program, and files that are not constructions or are read only in part.

#include "app/form.h"
#include "io/construction_file.h"
#include "platform/run_error.h"
#include "support/fake_desk.h"
#include "support/piece_fixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

constexpr const char* HouseFile = "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n"
                                  "B 0 0 0 2 2 3 255 1 0 0 0\r\n";
constexpr const char* OtherFile = "= 0 0 10 0 0 0\r\nB 4 4 0 1 1 3 65280 1 0 0 0\r\n";

struct TDocumentDesk : TFakeDesk {
    const std::string House = "/home/builder/mitthus.LGO";
    const std::string Other = "/home/builder/other.LGO";

    TDocumentDesk()
    {
        Host.Files->Contents[House] = HouseFile;
        Host.Files->Contents[Other] = OtherFile;
    }

    // A piece on the plate: a change not yet saved.
    void Change() { Form.Document().Blocks.InsertInOrder(Brick(-4, -4, 0, 2, 2, 3), Form.Scene().View().ViewOctant); }
    // A recolour of the plate through the mouse, to the colour of a cell (red unless told): one step.
    void Edit(int cell = 1)
    {
        Form.Edit(cell).OnMouseDown(TMouseButton::Left, {}, 0, 0);
        TShiftState right;
        right.Right = true;
        Form.Editor().PaintBox1MouseDown(TMouseButton::Right, right, 200 - 180, 150 - 80);
        ASSERT_TRUE(Form.Document().Modified());
    }
    int Pieces() const { return Form.ShownBlocks().Count() + Form.LiftedOffBlocks().Count(); }
};

struct DocumentFile : ::testing::Test, TDocumentDesk {
};

TEST_F(DocumentFile, NewStartsAnUntitledConstructionThatTheNextSaveAsksANameFor)
{
    Form.LoadConstruction(House);
    EXPECT_EQ(Form.Document().Name(), "mitthus.LGO");

    Form.NewClick();
    EXPECT_EQ(Form.Document().Name(), "Namnlös");
    EXPECT_EQ(Form.LastFile(), "");
    EXPECT_FALSE(Form.Document().Modified());
    EXPECT_EQ(Pieces(), 1);
    EXPECT_TRUE(Form.ShownBlocks().Items(0).IsBase);

    // The next save asks where; cancelled, the old file stays as it was.
    const std::size_t dialogs = Host.Dialogs.size();
    Host.FileToSave.reset();
    Form.SaveClick();
    EXPECT_EQ(Host.Dialogs.size(), dialogs + 1);
    EXPECT_EQ(Host.Files->Contents.at(House), HouseFile);

    // Undoing "Ny" gives back the construction and its file.
    ASSERT_TRUE(Form.History().CanUndo());
    EXPECT_EQ(Form.History().UndoName(), "Ny");
    Form.Editor().UndoClick();
    EXPECT_EQ(Form.Document().Name(), "mitthus.LGO");
    EXPECT_EQ(Pieces(), 2);
}

TEST_F(DocumentFile, NewAndOpeningAskBeforeUnsavedWorkIsLost)
{
    struct TCase {
        const char* Name;
        void (*Replace)(TDocumentDesk&);
    };
    const TCase cases[] = {
        { "New", [](TDocumentDesk& desk) { desk.Form.NewClick(); } },
        { "OpenDialog",
            [](TDocumentDesk& desk) {
                desk.Host.FileToOpen = desk.Other;
                desk.Form.btnOpenClick();
            } },
        { "OpenRecentOrDropped", [](TDocumentDesk& desk) { desk.Form.OpenConstruction(desk.Other); } },
    };
    for (const TCase& replace : cases) {
        SCOPED_TRACE(replace.Name);
        TDocumentDesk desk;
        desk.Form.LoadConstruction(desk.House);
        desk.Edit();
        const std::string edited = desk.Form.ConstructionText();

        desk.Host.SaveAnswer = TSaveAnswer::Cancel;
        replace.Replace(desk);
        EXPECT_EQ(desk.Host.SaveQuestions, std::vector<std::string> { "mitthus.LGO" });
        EXPECT_EQ(desk.Form.ConstructionText(), edited);
        EXPECT_EQ(desk.Form.Document().Name(), "mitthus.LGO");
        EXPECT_TRUE(desk.Form.Document().Modified());
        // A cancel asks for no file either.
        EXPECT_TRUE(desk.Host.Dialogs.empty());

        desk.Host.SaveAnswer = TSaveAnswer::Save;
        replace.Replace(desk);
        EXPECT_EQ(desk.Host.Files->Contents.at(desk.House), edited);
        EXPECT_NE(desk.Form.ConstructionText(), edited);
        EXPECT_FALSE(desk.Form.Document().Modified());

        // Nothing unsaved: no question.
        replace.Replace(desk);
        EXPECT_EQ(desk.Host.SaveQuestions.size(), 2U);
    }
}

TEST_F(DocumentFile, DiscardingLosesTheChangesButNotTheFile)
{
    Form.LoadConstruction(House);
    Edit();
    Host.SaveAnswer = TSaveAnswer::Discard;
    Form.OpenConstruction(Other);
    EXPECT_EQ(Form.Document().Name(), "other.LGO");
    EXPECT_EQ(Host.Files->Contents.at(House), HouseFile);
}

TEST_F(DocumentFile, SavingOverAFileAnotherProgramChangedAsksFirst)
{
    Form.LoadConstruction(House);
    Edit();
    const std::string theirs = "= 0 0 10 0 0 0\r\nB 9 9 0 1 1 3 0 1 0 0 0\r\n";
    Host.Files->WriteBehindTheEditor(House, theirs);

    Host.ConfirmAnswer = false;
    Form.SaveClick();
    ASSERT_EQ(Host.Questions.size(), 1U);
    EXPECT_EQ(Host.Questions[0], "Filen har ändrats av ett annat program sedan den öppnades. Spara ändå?");
    EXPECT_EQ(Host.Files->Contents.at(House), theirs);
    EXPECT_TRUE(Form.Document().Modified());
    // Closing with "Spara" keeps the window when the save is not made.
    Host.SaveAnswer = TSaveAnswer::Save;
    EXPECT_FALSE(Form.QueryClose());

    Host.ConfirmAnswer = true;
    Form.SaveClick();
    EXPECT_EQ(Host.Files->Contents.at(House), Form.ConstructionText());
    EXPECT_FALSE(Form.Document().Modified());

    // The editor's own save is what it compares with next: no question.
    Edit(5);
    const std::size_t questions = Host.Questions.size();
    Form.SaveClick();
    EXPECT_EQ(Host.Questions.size(), questions);
    EXPECT_EQ(Host.Files->Contents.at(House), Form.ConstructionText());
}

TEST_F(DocumentFile, AFileThatIsNoConstructionIsRefusedAndTheOldOneStays)
{
    Form.LoadConstruction(House);
    const std::string before = Form.ConstructionText();
    std::string executable = "\x7f"
                             "ELF\x02\x01\x01";
    executable += std::string(40, '\0') + "\x03\x00>\x00\x01\x00\x00\x00";
    for (const std::string& bytes : { std::string("hello"), std::string(), executable, std::string("B\r\nB\r\n") }) {
        SCOPED_TRACE(bytes);
        Host.Files->Contents["/home/builder/junk"] = bytes;
        try {
            Form.LoadConstruction("/home/builder/junk");
            ADD_FAILURE() << "opened";
        } catch (const RunError& error) {
            EXPECT_EQ(
                std::string(error.what()), "Kunde inte öppna /home/builder/junk: filen är ingen konstruktionsfil");
        }
        EXPECT_EQ(Form.ConstructionText(), before);
        EXPECT_EQ(Form.Document().Name(), "mitthus.LGO");
    }
}

TEST_F(DocumentFile, RunningOutOfMemoryWhileReadingNamesTheFileAndKeepsTheConstruction)
{
    Form.LoadConstruction(House);
    const std::string before = Form.ConstructionText();
    Host.Files->OutOfMemory.insert(Other);
    try {
        Form.LoadConstruction(Other);
        ADD_FAILURE() << "opened";
    } catch (const RunError& error) {
        EXPECT_EQ(std::string(error.what()), "Slut på minne när " + Other + " lästes");
    }
    EXPECT_EQ(Form.ConstructionText(), before);
}

TEST_F(DocumentFile, AFileReadInPartIsOpenedWithANoticeAndSavingOverItAsksFirst)
{
    const std::string path = "/home/builder/part.LGO";
    // Line 3 has a number that is none, line 4 a piece of no size; after the mark on line 5, text.
    Host.Files->Contents[path] = "= 0 0 10 0 0 0\r\nB 0 0 0 2 2 3 255 1 0 0 0\r\nB 1 x 0 2 2 3 255 1 0 0 0\r\n"
                                 "B 4 4 0 0 2 3 255 1 0 0 0\r\n\x1a"
                                 "B 6 6 0 2 2 3 255 1 0 0 0\r\n";
    Form.LoadConstruction(path);
    ASSERT_EQ(Host.Notices.size(), 1U);
    EXPECT_EQ(Host.Notices[0],
        "part.LGO kunde inte läsas helt. 2 rader har tal som inte går att läsa eller bitar utan storlek; den "
        "första är rad 3. Efter filslutstecknet på rad 5 står text som inte lästes.");
    // The reading rules stand: what they read is there, the rest of line 3 as pieces of its own.
    EXPECT_EQ(Pieces(), 4);

    const std::string original = Host.Files->Contents.at(path);
    Host.ConfirmAnswer = false;
    Form.SaveClick();
    ASSERT_EQ(Host.Questions.size(), 1U);
    EXPECT_EQ(Host.Questions[0],
        "part.LGO kunde inte läsas helt när den öppnades, och det som inte lästes går förlorat om den sparas nu. "
        "Spara ändå?");
    EXPECT_EQ(Host.Files->Contents.at(path), original);

    // Saved elsewhere there is nothing to lose; saved over it after a yes, it is the editor's file.
    Host.FileToSave = "/home/builder/copy.LGO";
    Form.btnSaveClick();
    EXPECT_EQ(Host.Questions.size(), 1U);
    Form.LoadConstruction(path);
    Host.ConfirmAnswer = true;
    Form.SaveClick();
    EXPECT_EQ(Host.Files->Contents.at(path), Form.ConstructionText());
    Form.SaveClick();
    EXPECT_EQ(Host.Questions.size(), 2U);
}

// A construction is saved without a form or a window: only the host's files and questions.
TEST(ConstructionSave, WritesTheFileMakesItTheConstructionsAndAsksOverAChangedOne)
{
    FakeHost host;
    TConstruction construction;
    construction.Blocks.InsertInOrder(Brick(0, 0, 0, 2, 2, 3), 0);
    construction.History.Push({});
    ASSERT_TRUE(construction.Modified());
    const std::string path = "/home/builder/hus.LGO";
    const TViewLine view { 70, 30, 10, 0, 0, 1 };

    EXPECT_TRUE(SaveConstructionFile(construction, host, path, view));
    EXPECT_EQ(host.Files->Contents.at(path),
        "= 70 30 10 0 0 1\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\nB 0 0 0 2 2 3 255 1 0 0 0\r\n");
    EXPECT_EQ(construction.Name(), "hus.LGO");
    EXPECT_FALSE(construction.Modified());

    host.Files->WriteBehindTheEditor(path, "= 0 0 10 0 0 0\r\n");
    host.ConfirmAnswer = false;
    EXPECT_FALSE(SaveConstructionFile(construction, host, path, view));
    EXPECT_EQ(host.Files->Contents.at(path), "= 0 0 10 0 0 0\r\n");
    EXPECT_EQ(host.Questions.size(), 1U);
}

TEST(ConstructionReport, CountsWhatWasNotReadWhole)
{
    struct TCase {
        const char* Name;
        std::string Bytes;
        TReadReport Expected;
    };
    const TCase cases[] = {
        { "WholeFile", "= 0 0 10 0 0 0\r\nB 0 0 0 2 2 3 255 1 0 0 0\r\n", { 2, 0, 0, 0 } },
        { "LoneLineFeeds", "= 0 0 10 0 0 0\nB 0 0 0 2 2 3 255 1 0 0 0\nB 0 0 0 0 0 0 0 0 0 0 0\n", { 2, 1, 3, 0 } },
        // A line that fails part-way reads on as further pieces, all of the same line.
        { "BadNumberMidLine", "B 0 0 0 2 2 3 255 1 0 0 0\r\nB 1 2 zz 4 5 6 7 8 9 1 0\r\n", { 1, 1, 2, 0 } },
        { "EndMarkWithTextAfter",
            "B 0 0 0 2 2 3 255 1 0 0 0\r\n\x1a"
            "B 1 1 0 2 2 3 255 1 0 0 0\r\n",
            { 1, 0, 0, 2 } },
        { "EndMarkAtTheEndOnly", "B 0 0 0 2 2 3 255 1 0 0 0\r\n\x1a\r\n", { 1, 0, 0, 0 } },
        { "Nothing", "", { 0, 0, 0, 0 } },
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TReadReport report;
        ReadConstruction(test.Bytes, &report);
        EXPECT_EQ(report.WholeLines, test.Expected.WholeLines);
        EXPECT_EQ(report.DamagedLines, test.Expected.DamagedLines);
        EXPECT_EQ(report.FirstDamagedLine, test.Expected.FirstDamagedLine);
        EXPECT_EQ(report.UnreadTextLine, test.Expected.UnreadTextLine);
    }
}

// An edit that changes nothing is no step and leaves the construction unchanged.
TEST_F(DocumentFile, EditsThatChangeNothingAreNoSteps)
{
    Form.Editor().btnClearClick();
    Form.Editor().btnClearClick();
    Form.Editor().btnClearClick();
    EXPECT_FALSE(Form.History().CanUndo());
    EXPECT_FALSE(Form.Document().Modified());

    // The plate given the shape it has, and recoloured to its own colour.
    Form.BSizeX.OnKeyPress('\r');
    Form.Edit(3).OnMouseDown(TMouseButton::Left, {}, 0, 0);
    TShiftState right;
    right.Right = true;
    Form.Editor().PaintBox1MouseDown(TMouseButton::Right, right, 200 - 180, 150 - 80);
    EXPECT_FALSE(Form.History().CanUndo());
    EXPECT_FALSE(Form.Document().Modified());

    // A real change still is a step, and a clear after it one more.
    Change();
    Form.Editor().btnClearClick();
    EXPECT_TRUE(Form.History().CanUndo());
    EXPECT_TRUE(Form.Document().Modified());
    Form.Editor().UndoClick();
    EXPECT_EQ(Pieces(), 2);
}

} // namespace
} // namespace tegvald
