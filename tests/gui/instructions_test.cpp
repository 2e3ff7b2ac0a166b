// The building instructions: the window opened from the menu and paged with its keys, the PDF
// booklet, and the two commands of the command line run as the real program.

#include "app/form.h"
#include "gui/active_window.h"
#include "gui/instructions_booklet.h"
#include "gui/instructions_window.h"
#include "gui/isolated_settings.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/program_run.h"
#include "gui/qt_host.h"
#include "io/instructions.h"

#include <string>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A green plate with two white bricks on it, a red one on the first of them and a white one on
// that, a red one on top, and a red brick that floats high above the rest. The lines are in no building order.
const QByteArray HouseFile = "= 70 30 10 0 0 0\r\n"
                             "B 0 0 3 2 2 3 255 1 0 0 0\r\n"
                             "B -10 -5 -1 20 10 1 32768 1 1 0 0\r\n"
                             "B 0 0 0 2 2 3 16777215 1 0 0 0\r\n"
                             "B 4 0 0 2 2 3 16777215 1 0 0 0\r\n"
                             "B 8 3 30 1 1 3 255 1 0 0 0\r\n"
                             "B 0 0 6 2 2 3 16777215 1 0 0 0\r\n"
                             "B 0 0 9 2 2 3 255 1 0 0 0\r\n";

// The pages of a PDF file as pdfinfo counts them, or -1.
int PdfPages(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { path });
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return -1;
    const auto match
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromLatin1(info.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class Instructions : public ::testing::Test
{
protected:
    TIsolatedSettings Settings;
    QTemporaryDir Files;
    TQtHost Host;
    TForm1 Form { Host };
    TMainWindow Window { Form, Host };
    QString Path;

    void SetUp() override
    {
        ASSERT_TRUE(ShowActive(Window));
        Path = Write(QStringLiteral("hus.LGO"), HouseFile);
        Form.LoadConstruction(Path.toStdString());
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    TInstructionsWindow* Open()
    {
        for (QAction* top : Window.Menu()->actions()) {
            if (!top->menu() || top->text().remove(QLatin1Char('&')) != QStringLiteral("Arkiv"))
                continue;
            for (QAction* action : top->menu()->actions()) {
                if (action->text() == QStringLiteral("Bygganvisning…"))
                    action->trigger();
            }
        }
        auto* window = Window.findChild<TInstructionsWindow*>();
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }
};

TEST_F(Instructions, OpensFromTheMenuBesideTheEditorAndPagesWithItsKeys)
{
    TInstructionsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());
    const int steps = window->StepCount();
    ASSERT_GE(steps, 5);
    const QString last = QString::number(steps);
    EXPECT_EQ(window->CaptionLabel()->text(), QStringLiteral("Steg 1 av ") + last);

    struct TCase {
        const char* Name;
        Qt::Key Key;
        int Step;
    };
    const TCase cases[] = {
        { "PageDownGoesOn", Qt::Key_PageDown, 2 },
        { "RightGoesOn", Qt::Key_Right, 3 },
        { "LeftGoesBack", Qt::Key_Left, 2 },
        { "PageUpGoesBack", Qt::Key_PageUp, 1 },
        { "PageUpStopsAtTheFirst", Qt::Key_PageUp, 1 },
        { "EndGoesToTheLast", Qt::Key_End, steps },
        { "RightStopsAtTheLast", Qt::Key_Right, steps },
        { "HomeGoesToTheFirst", Qt::Key_Home, 1 },
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        QTest::keyClick(window, test.Key);
        EXPECT_EQ(window->StepNumber(), test.Step);
        EXPECT_EQ(window->CaptionLabel()->text(), QStringLiteral("Steg %1 av %2").arg(test.Step).arg(steps));
    }
    // The menu finds the window already open.
    EXPECT_EQ(Open(), window);
    window->close();
}

TEST_F(Instructions, ShowsTheStepsPartsAndMarksItsNewPieces)
{
    TInstructionsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const QColor outline(0xFF, 0x80, 0x00);
    const QColor green(0x00, 0x80, 0x00);

    // The first step: the plate in its own colour, outlined as new.
    QImage first = window->Picture();
    EXPECT_GT(PixelsNear(first, green, 0), 500);
    EXPECT_GT(PixelsNear(first, outline, 0), 20);
    EXPECT_FALSE(window->NoteLabel()->isVisibleTo(window));
    ASSERT_GE(window->PartsList()->count(), 1);
    EXPECT_TRUE(window->PartsList()->item(0)->text().startsWith(QStringLiteral("1× Bottenplatta 20x10")));

    // Later the plate is faded and only the new pieces are outlined; the red brick on the white one,
    // in the step after the white bricks under it, shows in full red.
    window->NextStep();
    ASSERT_GE(window->PartsList()->count(), 1);
    EXPECT_TRUE(window->PartsList()->item(0)->text().startsWith(QStringLiteral("2× Kloss 2x2x3\nVit")));
    window->NextStep();
    ASSERT_GE(window->PartsList()->count(), 1);
    EXPECT_TRUE(window->PartsList()->item(0)->text().startsWith(QStringLiteral("1× Kloss 2x2x3\nRöd")));
    const QImage later = window->Picture();
    EXPECT_EQ(PixelsNear(later, green, 0), 0);
    const TColor faded = FadedColor(32768);
    EXPECT_GT(PixelsNear(later, QColor(faded & 0xFF, (faded >> 8) & 0xFF, (faded >> 16) & 0xFF), 0), 500);
    EXPECT_GT(PixelsNear(later, outline, 0), 20);
    EXPECT_GT(PixelsNear(later, QColor(0xFF, 0, 0), 0), 20);

    // The floating brick is a step of its own that says so.
    window->LastStep();
    EXPECT_TRUE(window->NoteLabel()->isVisibleTo(window));
    EXPECT_EQ(window->NoteLabel()->text(), QStringLiteral("Lösa bitar"));
    ASSERT_EQ(window->PartsList()->count(), 1);
    EXPECT_TRUE(window->PartsList()->item(0)->text().startsWith(QStringLiteral("1× Kloss 1x1x3")));
    window->close();
}

// The window follows the construction: another one opened in the editor is the one it shows.
TEST_F(Instructions, FollowsTheConstructionTheEditorOpens)
{
    TInstructionsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->LastStep();
    Form.LoadConstruction(
        Write(QStringLiteral("platta.LGO"), "= 70 30 10 0 0 0\r\nB -10 -5 -1 20 10 1 32768 1 1 0 0\r\n").toStdString());
    window->Refresh();
    EXPECT_EQ(window->CaptionLabel()->text(), QStringLiteral("Steg 1 av 1"));
    ASSERT_EQ(window->PartsList()->count(), 1);
    window->close();
}

TEST_F(Instructions, BookletHasACoverThePartsAndTwoStepsAPage)
{
    const TInstructions instructions(Form.Document());
    const int steps = instructions.StepCount();
    ASSERT_GE(steps, 5);
    const QString pdf
        = Write(QStringLiteral("hus.pdf"), QByteArray::fromStdString(InstructionsBooklet(Form, instructions)));
    EXPECT_EQ(PdfPages(pdf), 1 + 1 + (steps + 1) / 2);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// The house as a construction file in the folder; empty when it could not be written.
QString WriteHouse(const QTemporaryDir& directory)
{
    const QString path = directory.filePath(QStringLiteral("hus.LGO"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(HouseFile) < 0)
        return {};
    return path;
}

TEST(InstructionCommands, StepsGoToStandardOutputOrToTheFileGiven)
{
    const QTemporaryDir directory;
    const QString input = WriteHouse(directory);
    ASSERT_FALSE(input.isEmpty());

    const TRun toOutput = RunTegvald({ QStringLiteral("--steps"), input });
    ASSERT_EQ(toOutput.ExitCode, 0) << toOutput.StandardError.toStdString();
    const QList<QByteArray> records = toOutput.OutputBytes.split('\n');
    // A header, seven pieces and the empty end after the last line end.
    ASSERT_EQ(records.size(), 9);
    EXPECT_EQ(records[0], "Steg,Rad,Bit,F\xc3\xa4rg,X,Y,Z\r");
    EXPECT_EQ(records[1], "1,3,Bottenplatta 20x10,Gr\xc3\xb6n,-10,-5,-1\r");

    const QString output = directory.filePath(QStringLiteral("hus.csv"));
    const TRun toFile = RunTegvald({ QStringLiteral("--steps"), input, QStringLiteral("-o"), output });
    ASSERT_EQ(toFile.ExitCode, 0) << toFile.StandardError.toStdString();
    EXPECT_TRUE(toFile.StandardOutput.isEmpty());
    EXPECT_EQ(FileBytes(output), toOutput.OutputBytes);

    const QString booklet = directory.filePath(QStringLiteral("hus.pdf"));
    const TRun pdf = RunTegvald({ QStringLiteral("--instructions"), input, QStringLiteral("-o"), booklet });
    ASSERT_EQ(pdf.ExitCode, 0) << pdf.StandardError.toStdString();
    const int steps = records[7].split(',').first().toInt();
    EXPECT_EQ(PdfPages(booklet), 1 + 1 + (steps + 1) / 2);
}

TEST(InstructionCommands, RefuseWhatTheOtherCommandsRefuse)
{
    const QTemporaryDir directory;
    const QString input = WriteHouse(directory);
    ASSERT_FALSE(input.isEmpty());
    const QString missing = directory.filePath(QStringLiteral("saknas.LGO"));

    struct TCase {
        const char* Name;
        QStringList Arguments;
        int ExitCode;
        QString Told;
    };
    const TCase cases[] = {
        { "StepsOfAMissingFile", { QStringLiteral("--steps"), missing }, 1,
            QStringLiteral("Kunde inte öppna ") + missing + QStringLiteral(": File not found") },
        { "BookletOfAMissingFile",
            { QStringLiteral("--instructions"), missing, QStringLiteral("-o"), directory.filePath("ut.pdf") }, 1,
            QStringLiteral("Kunde inte öppna ") + missing + QStringLiteral(": File not found") },
        { "StepsOverTheConstruction", { QStringLiteral("--steps"), input, QStringLiteral("-o"), input }, 1,
            QStringLiteral("som inte skrivs över") },
        { "BookletOverTheConstruction", { QStringLiteral("--instructions"), input, QStringLiteral("-o"), input }, 1,
            QStringLiteral("som inte skrivs över") },
        { "BookletWithoutItsFile", { QStringLiteral("--instructions"), input }, 2,
            QStringLiteral("--instructions behöver -o UT.pdf") },
        { "TwoCommandsAtOnce", { QStringLiteral("--steps"), input, QStringLiteral("--parts-list"), input }, 2,
            QStringLiteral("går bara en i taget") },
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TRun run = RunTegvald(test.Arguments);
        EXPECT_EQ(run.ExitCode, test.ExitCode);
        EXPECT_TRUE(run.StandardError.contains(test.Told)) << run.StandardError.toStdString();
        EXPECT_EQ(FileBytes(input), HouseFile);
        EXPECT_FALSE(QFile::exists(directory.filePath("ut.pdf")));
    }
}

} // namespace
} // namespace tegvald
