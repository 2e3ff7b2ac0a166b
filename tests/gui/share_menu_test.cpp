// The file menu's commands that pass a model on, on real widgets with real Qt events: the parts list
// window, the picture of the view and the LDraw export, each with its dialogs answered by a user's
// steps.

#include "app/form.h"
#include "gui/active_window.h"
#include "gui/isolated_settings.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/modal_watch.h"
#include "gui/paint_box_widget.h"
#include "gui/parts_list_window.h"
#include "gui/program_run.h"
#include "gui/qt_host.h"
#include "gui/share_menu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// Base plate, two red 4 × 2 bricks, two white and one see-through white 2 × 2, a yellow roof, a red
// 4 × 1 × 6 brick standing on the first red brick (no standard part: two 1 × 4 bricks stand in for
// it) and a wheel (the nearest wheel with tyre stands in for it).
constexpr const char* Construction = "= 0 0 10 0 0 0\r\n"
                                     "B -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n"
                                     "B 0 0 0 4 2 3 255 1 0 0 0\r\n"
                                     "B 2 2 0 4 2 3 255 1 0 0 0\r\n"
                                     "T 0 3 0 4 2 3 65535 1 0 0 0\r\n"
                                     "B -6 0 0 2 2 3 16777215 1 0 0 0\r\n"
                                     "B -6 2 0 2 2 3 16777215 1 0 0 0\r\n"
                                     "B -8 -4 0 2 2 3 16777215 1 0 0 1\r\n"
                                     "B 0 0 3 4 1 6 255 1 0 0 0\r\n"
                                     "O 4 -4 0 3 1 9 0 1 0 0 0\r\n";

// One row of the parts list as a test reads it from the table. The defaulted comparison covers all
// three fields, so whole vectors of rows can be compared at once and a wrong count fails as surely
// as a wrong name.
struct TRowSeen {
    QString Piece;
    QString Colour;
    int Count;

    friend bool operator==(const TRowSeen&, const TRowSeen&) = default;
    // GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so a row
    // is printed as "Kloss 4x2x3 / Röd / 2".
    friend void PrintTo(const TRowSeen& row, std::ostream* out)
    {
        *out << row.Piece.toStdString() << " / " << row.Colour.toStdString() << " / " << row.Count;
    }
};

using TAnswer = std::function<void(QDialog&)>;

// Runs the action and answers the modal windows it opens, one answer each in turn; a window without
// an answer is rejected, so that a test fails instead of waiting. Returns how many there were.
int AnswerModals(const std::function<void()>& action, const std::vector<TAnswer>& answers)
{
    // Counts unexpected windows too, so a caller that checks the result also notices a window too
    // many.
    int seen = 0;
    WithModal<QDialog>(action, [&](QDialog& modal) {
        ++seen;
        // The counter has already been raised for this window, so the first one takes answers[0].
        // With two answers, a third window goes to the branch below.
        if (seen <= static_cast<int>(answers.size()))
            answers[static_cast<std::size_t>(seen - 1)](modal);
        else {
            // ADD_FAILURE does not return, so the window is still rejected afterwards and its
            // event loop can end.
            ADD_FAILURE() << "unexpected " << modal.metaObject()->className() << " "
                          << modal.windowTitle().toStdString();
            modal.reject();
        }
    });
    return seen;
}

// Types the file name into a file dialog, as a user would, after choosing the filter that many
// steps down the list, and saves.
TAnswer SaveAs(const QString& directory, const QString& name, int filterSteps = 0, QString* title = nullptr)
{
    // The answer runs after SaveAs has returned, so the arguments are captured by value. Only the
    // pointer is copied for the title: the caller's string must live until the dialog has been
    // answered.
    return [=](QDialog& modal) {
        auto* files = qobject_cast<QFileDialog*>(&modal);
        if (!files) {
            ADD_FAILURE() << "not a file dialog: " << modal.metaObject()->className();
            modal.reject();
            return;
        }
        if (title)
            *title = files->windowTitle();
        // The name is typed without a path, so the directory set here decides where the file
        // lands.
        files->setDirectory(directory);
        // The two object names looked up here belong to the widgets of Qt's own file dialog; a
        // native dialog of the platform has no such children.
        auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // Each Down key selects the next filter, so 0 steps keep the one the dialog opened with
        // and 1 step takes the second. Without a filter box the loop does nothing.
        for (int i = 0; i < filterSteps && types; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            ADD_FAILURE() << "no file name box";
            modal.reject();
            return;
        }
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
        // A dialog that is still visible after Return has refused the name. It is rejected here,
        // since otherwise its modal loop would go on waiting for input.
        if (files->isVisible()) {
            ADD_FAILURE() << "the file dialog did not take " << name.toStdString();
            modal.reject();
        }
    };
}

// Each test gets a fresh form and a visible window with the construction loaded from a temporary
// file. The helpers find commands and the list window through the window's menu and children, as
// nothing else here holds a pointer to them.
class ShareMenu : public ::testing::Test
{
protected:
    // The order of these members matters. They are built from the top down and destroyed from the
    // bottom up, so the isolated settings are in place before the host, form and window exist and
    // outlast them, and the references passed to Form and Window stay valid.
    TIsolatedSettings Settings;
    QTemporaryDir Files;
    TQtHost Host;
    TForm1 Form { Host };
    TMainWindow Window { Form, Host };

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // window that did not become active.
        ASSERT_TRUE(ShowActive(Window));
        const QString path = Files.filePath(QStringLiteral("hus.LGO"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Construction);
        // Closing flushes the buffered bytes; the load on the next line opens the file by its path
        // and must find it complete.
        file.close();
        Form.LoadConstruction(path.toStdString());
    }

    // Looks in the menu Arkiv for an action with exactly this text, ellipsis included. Mnemonic
    // ampersands are taken out of the top menu's title only, on a copy of it. When nothing
    // matches, a failure is recorded and null returned.
    QAction* Command(const QString& text) const
    {
        for (QAction* top : Window.Menu()->actions()) {
            if (!top->menu() || top->text().remove(QLatin1Char('&')) != QStringLiteral("Arkiv"))
                continue;
            for (QAction* action : top->menu()->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        ADD_FAILURE() << "no command " << text.toStdString() << " in Arkiv";
        return nullptr;
    }

    // Triggers the menu command and then looks the window up by type among the main window's
    // children. Returns null if the command or the window is not there, so callers assert on the
    // result.
    TPartsListWindow* OpenPartsList()
    {
        QAction* command = Command(QStringLiteral("Bitlista…"));
        if (!command)
            return nullptr;
        command->trigger();
        auto* list = Window.findChild<TPartsListWindow*>();
        if (list) {
            // Mouse clicks sent later need a window that is really on screen, with its header and
            // buttons laid out.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        }
        return list;
    }

    // Reads the rows from the top down as the table holds them now. Sorting a QTableWidget moves
    // its items, so after a click on a header the result is in the sorted order.
    static std::vector<TRowSeen> RowsOf(const QTableWidget& table)
    {
        std::vector<TRowSeen> rows;
        for (int i = 0; i < table.rowCount(); ++i) {
            rows.push_back({ table.item(i, TPartsListWindow::PieceColumn)->text(),
                table.item(i, TPartsListWindow::ColourColumn)->text(),
                table.item(i, TPartsListWindow::CountColumn)->data(Qt::DisplayRole).toInt() });
        }
        return rows;
    }

    // A file that cannot be opened gives an empty array, which then fails the caller's comparison
    // with the expected content.
    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The rows for Construction as a newly opened window shows them. This is not the order of the
// file: the roof comes before the white bricks there and after them here. Two 2 × 2 bricks with
// the same colour number share a row, while the see-through one has its own. The counts add up to
// 1 + 2 + 2 + 1 + 1 + 1 + 1 = 9.
const std::vector<TRowSeen> ListedRows = {
    { QStringLiteral("Bottenplatta 20x10"), QStringLiteral("Ljusgrå"), 1 },
    { QStringLiteral("Kloss 4x2x3"), QStringLiteral("Röd"), 2 },
    { QStringLiteral("Kloss 2x2x3"), QStringLiteral("Vit"), 2 },
    { QStringLiteral("Kloss 2x2x3"), QStringLiteral("Genomskinlig vit"), 1 },
    { QStringLiteral("Tak 4x2x3"), QStringLiteral("Gul"), 1 },
    { QStringLiteral("Kloss 4x1x6"), QStringLiteral("Röd"), 1 },
    { QStringLiteral("Hjul 3x1x9"), QStringLiteral("Svart"), 1 },
};

// The same rows as text, with CRLF line ends and a total whose colour field is empty. The
// byte-order mark is left out here because the clipboard text is compared without one; the file
// checks put it in front.
const QByteArray ListedCsv = "Bit,Färg,Antal\r\n"
                             "Bottenplatta 20x10,Ljusgrå,1\r\n"
                             "Kloss 4x2x3,Röd,2\r\n"
                             "Kloss 2x2x3,Vit,2\r\n"
                             "Kloss 2x2x3,Genomskinlig vit,1\r\n"
                             "Tak 4x2x3,Gul,1\r\n"
                             "Kloss 4x1x6,Röd,1\r\n"
                             "Hjul 3x1x9,Svart,1\r\n"
                             "Totalt,,9\r\n";

// How many pixels of the picture are near the colour, each channel within the tolerance.

TEST_F(ShareMenu, PartsListShowsEachKindAndColourWithItsPictureAndCountLiftedPiecesIncludedHeldPieceNot)
{
    // The cut lifts the tall brick and the wheel off; a piece is held from the palette.
    Form.ZLiftOff.SetPosition(3);
    // Without two lifted pieces the list could not show that such pieces are counted.
    ASSERT_EQ(Form.LiftedOffBlocks().Count(), 2);
    Form.ListBox(1).ItemIndex = 0;
    Form.Editor().ListBox1Click(Form.ListBox(1));
    // The piece must really be held before the list opens. If it were counted, the total below
    // would be 10 instead of 9.
    ASSERT_NE(Form.Editor().HeldPiece(), nullptr);

    TPartsListWindow* list = OpenPartsList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Bitlista"));
    EXPECT_EQ(RowsOf(*list->Table()), ListedRows);
    // The base plate is one of the 9 pieces, not an addition to them.
    EXPECT_EQ(list->TotalLabel()->text(), QStringLiteral("Totalt: 9 bitar, varav 1 basplatta"));

    // Each row's picture is the piece in the row's colour on the palette's grey.
    const auto picture = [&](int row) {
        return list->Table()
            ->item(row, TPartsListWindow::PieceColumn)
            ->data(Qt::DecorationRole)
            .value<QPixmap>()
            .toImage();
    };
    // The row numbers are zero-based positions in ListedRows: 1 is the red 4 × 2 brick and 4 the
    // yellow roof.
    const QImage red = picture(1);
    const QImage yellow = picture(4);
    ASSERT_EQ(red.size(), QSize(TPartsListWindow::PictureWidth, TPartsListWindow::PictureHeight));
    // A tolerance of 0 asks for the exact background grey. The colour checks that follow use the
    // default tolerance, and the zero counts show that neither picture has taken the other's
    // colour.
    EXPECT_GT(PixelsNear(red, QColor(0xC0, 0xC0, 0xC0), 0), 0);
    EXPECT_GT(PixelsNear(red, Qt::red), 100);
    EXPECT_EQ(PixelsNear(red, Qt::yellow), 0);
    EXPECT_GT(PixelsNear(yellow, Qt::yellow), 100);
    EXPECT_EQ(PixelsNear(yellow, Qt::red), 0);
    list->close();
}

TEST_F(ShareMenu, PartsListSortsByCountAndByName)
{
    TPartsListWindow* list = OpenPartsList();
    ASSERT_NE(list, nullptr);
    QTableWidget& table = *list->Table();
    QHeaderView* header = table.horizontalHeader();
    // Clicks the middle of a section, in viewport coordinates: one that starts at 200 and is 80
    // wide is hit at x = 240. Near the edge between two sections a press could start a resize
    // instead of a sort.
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    const auto counts = [&] {
        std::vector<int> values;
        for (const TRowSeen& row : RowsOf(table))
            values.push_back(row.Count);
        return values;
    };

    // The results of two clicks in a row are kept, since the test leaves open which direction
    // comes first but demands that the second click reverses it.
    clickHeader(TPartsListWindow::CountColumn);
    const std::vector<int> first = counts();
    clickHeader(TPartsListWindow::CountColumn);
    const std::vector<int> second = counts();
    // One click sorts one way, the next the other: as numbers, whichever way comes first.
    const std::vector<int> ascending { 1, 1, 1, 1, 1, 2, 2 };
    // Seven rows: the red 4 × 2 and the white 2 × 2 bricks have a count of 2, the other five a
    // count of 1.
    const std::vector<int> descending { 2, 2, 1, 1, 1, 1, 1 };
    EXPECT_TRUE((first == ascending && second == descending) || (first == descending && second == ascending))
        << "counts after the clicks do not sort as numbers";

    clickHeader(TPartsListWindow::PieceColumn);
    std::vector<TRowSeen> rows = RowsOf(table);
    // A descending result is turned round, so the checks below can expect Bottenplatta first and
    // Tak last in either case.
    if (header->sortIndicatorOrder() == Qt::DescendingOrder)
        std::reverse(rows.begin(), rows.end());
    EXPECT_EQ(rows.front().Piece, QStringLiteral("Bottenplatta 20x10"));
    EXPECT_EQ(rows.back().Piece, QStringLiteral("Tak 4x2x3"));
    // The rows stay whole: each name keeps its colour and count.
    for (const TRowSeen& row : ListedRows)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.Piece.toStdString();
    list->close();
}

TEST_F(ShareMenu, PartsListCopiesToTheClipboardAndSavesAsCsv)
{
    TPartsListWindow* list = OpenPartsList();
    ASSERT_NE(list, nullptr);
    // Cleared first, so text left from earlier cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(list->CopyButton(), Qt::LeftButton);
    QByteArray tabbed = ListedCsv;
    // A plain replacement is enough because no name or colour contains a comma. The last line
    // becomes "Totalt", two tabs and 9.
    tabbed.replace(',', '\t');
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), tabbed);

    QString title;
    const int dialogs = AnswerModals([&] { QTest::mouseClick(list->SaveButton(), Qt::LeftButton); },
        { SaveAs(Files.path(), QStringLiteral("bitar"), 0, &title) });
    // Exactly one window: saving under a new name asks nothing more after the file dialog.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(title, QStringLiteral("Spara bitlista"));
    // The extension comes with the filter; the file begins with a byte-order mark.
    EXPECT_EQ(FileBytes(Files.filePath(QStringLiteral("bitar.csv"))), "\xEF\xBB\xBF" + ListedCsv);
    list->close();
}

TEST_F(ShareMenu, PartsListCopiesAndSavesItsRowsInTheOrderShown)
{
    TPartsListWindow* list = OpenPartsList();
    ASSERT_NE(list, nullptr);
    QHeaderView* header = list->Table()->horizontalHeader();
    const int column = TPartsListWindow::ColourColumn;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    const std::vector<TRowSeen> shown = RowsOf(*list->Table());
    // The sort must have changed something, or the test could not tell the shown order from the
    // original one. It does so in both directions: by colour the first row is Genomskinlig vit or
    // Vit, whereas the unsorted list begins with Ljusgrå.
    ASSERT_NE(shown, ListedRows);
    // The expected text is built from the rows as read off the table. The heading and the total
    // are added outside the loop, as they keep their places however the rows are sorted.
    QByteArray csv = "Bit,Färg,Antal\r\n";
    for (const TRowSeen& row : shown)
        csv += (row.Piece + QLatin1Char(',') + row.Colour + QLatin1Char(',') + QString::number(row.Count)).toUtf8()
            + "\r\n";
    csv += "Totalt,,9\r\n";

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(list->CopyButton(), Qt::LeftButton);
    QByteArray tabbed = csv;
    tabbed.replace(',', '\t');
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), tabbed);

    AnswerModals([&] { QTest::mouseClick(list->SaveButton(), Qt::LeftButton); },
        { SaveAs(Files.path(), QStringLiteral("sorterad")) });
    // The byte-order mark is expected in the file but was not in the clipboard text above.
    EXPECT_EQ(FileBytes(Files.filePath(QStringLiteral("sorterad.csv"))), "\xEF\xBB\xBF" + csv);
    list->close();
}

TEST_F(ShareMenu, PartsListStaysOpenBesideTheEditorAndFollowsEditsUndoAndLoad)
{
    TPartsListWindow* list = OpenPartsList();
    ASSERT_NE(list, nullptr);
    // The list must not block the editor: the rest of the test works in the main window while the
    // list stays open.
    EXPECT_FALSE(list->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Sorted by count, the rows stay so sorted as they change.
    QHeaderView* header = list->Table()->horizontalHeader();
    const int column = TPartsListWindow::CountColumn;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    // Read after the click and compared again after the edit, so the test does not depend on which
    // direction the first click gives.
    const Qt::SortOrder order = header->sortIndicatorOrder();

    // A white 4 × 2 brick from the palette, placed with the mouse.
    Form.ListBox(1).ItemIndex = 0;
    Form.Editor().ListBox1Click(Form.ListBox(1));
    // The point is counted from the middle of the drawing area: 9 steps of 20 pixels to the left
    // and 3 down, plus 5 each way. In an area of 800 × 600 this is x = 400 - 180 + 5 = 225 and y =
    // 300 + 60 + 5 = 365.
    const auto x = static_cast<int16_t>(Window.PaintBox()->width() / 2 - 9 * 20 + 5);
    const auto y = static_cast<int16_t>(Window.PaintBox()->height() / 2 + 3 * 20 + 5);
    // The move comes before the press at the same point, as it would with a real mouse.
    Form.Editor().PaintBox1MouseMove({}, x, y);
    Form.Editor().PaintBox1MouseDown(TMouseButton::Left, { .Left = true }, x, y);
    Form.Editor().btnPointerClick();
    // The nine loaded pieces and the new one. Checked on the document first, so a failed placement
    // is not mistaken for a list that did not follow.
    ASSERT_EQ(Form.Document().AllPieces().size(), 10u);
    // The window is not opened again; the rows come from the same table, which must have refreshed
    // itself.
    std::vector<TRowSeen> rows = RowsOf(*list->Table());
    EXPECT_NE(std::find(rows.begin(), rows.end(), TRowSeen { QStringLiteral("Kloss 4x2x3"), QStringLiteral("Vit"), 1 }),
        rows.end());
    EXPECT_EQ(list->TotalLabel()->text(), QStringLiteral("Totalt: 10 bitar, varav 1 basplatta"));
    EXPECT_EQ(header->sortIndicatorSection(), column);
    EXPECT_EQ(header->sortIndicatorOrder(), order);
    // Compares neighbours, so it starts at the second row. Equal counts pass in both directions;
    // here there are six rows with 1 and two with 2.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_TRUE(
            order == Qt::AscendingOrder ? rows[i - 1].Count <= rows[i].Count : rows[i - 1].Count >= rows[i].Count);
    }

    Form.Editor().UndoClick();
    rows = RowsOf(*list->Table());
    // The table is still sorted by count, and the order among equal counts is not what this step
    // tests. Both sides are therefore sorted by piece, colour and count before they are compared,
    // which still catches a missing or an extra row.
    std::sort(rows.begin(), rows.end(), [](const TRowSeen& a, const TRowSeen& b) {
        return std::tie(a.Piece, a.Colour, a.Count) < std::tie(b.Piece, b.Colour, b.Count);
    });
    std::vector<TRowSeen> listed = ListedRows;
    std::sort(listed.begin(), listed.end(), [](const TRowSeen& a, const TRowSeen& b) {
        return std::tie(a.Piece, a.Colour, a.Count) < std::tie(b.Piece, b.Colour, b.Count);
    });
    EXPECT_EQ(rows, listed);
    EXPECT_EQ(list->TotalLabel()->text(), QStringLiteral("Totalt: 9 bitar, varav 1 basplatta"));

    // Another construction, without a base plate.
    const QString path = Files.filePath(QStringLiteral("liten.LGO"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two equal red bricks, which must merge into a single row with the count 2. With one row the
    // sorting that is still on plays no part, so the rows can be compared directly.
    file.write("= 0 0 10 0 0 0\r\nB 0 0 0 2 2 3 255 1 0 0 0\r\nB 2 0 0 2 2 3 255 1 0 0 0\r\n");
    file.close();
    Form.LoadConstruction(path.toStdString());
    EXPECT_EQ(RowsOf(*list->Table()),
        (std::vector<TRowSeen> { { QStringLiteral("Kloss 2x2x3"), QStringLiteral("Röd"), 2 } }));
    EXPECT_EQ(list->TotalLabel()->text(), QStringLiteral("Totalt: 2 bitar, varav 0 basplattor"));

    // Asked for again, the same window comes up.
    Command(QStringLiteral("Bitlista…"))->trigger();
    // A second trigger must bring up the existing window; a new one would make this 2.
    EXPECT_EQ(Window.findChildren<TPartsListWindow*>().size(), 1);
    list->close();
}

TEST_F(ShareMenu, PictureOfTheViewIsTheDrawingAreaAsShownAtItsSizeOrATypedOne)
{
    // A view that is not the start's: turned, panned, the wire frame on and the cut lifting the tall
    // pieces off.
    Form.Scene().SetViewAngles(60, 40);
    Form.OffsetX.SetPosition(15);
    Form.btnWireFrame.SetDown(true);
    // The handler is called here directly, after the button's state has been set, to stand for the
    // user's click.
    Form.btnWireFrame.OnClick();
    Form.ZLiftOff.SetPosition(3);
    // The copy keeps its own pixels, so whatever is drawn later cannot change the picture that the
    // exports are compared with.
    const QImage shown = Host.Screen.Picture().copy();
    const QSize area = Window.PaintBox()->size();
    // The comparisons below take the screen picture and the drawing area to be the same size.
    ASSERT_EQ(shown.size(), area);

    QSize proposed;
    const QString png = Files.filePath(QStringLiteral("vy.png"));
    const int dialogs = AnswerModals([&] { Command(QStringLiteral("Exportera bild…"))->trigger(); },
        { [&](QDialog& modal) {
             auto* size = qobject_cast<TPictureSizeDialog*>(&modal);
             ASSERT_NE(size, nullptr);
             // Read before the dialog is accepted, with nothing typed, so this is the size the
             // dialog itself proposes.
             proposed = size->ChosenSize();
             modal.accept();
         },
            SaveAs(Files.path(), QStringLiteral("vy")) });
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(proposed, area);
    QImage saved(png);
    // A missing or unreadable file gives a null image, which is reported here and not as a
    // puzzling difference in size.
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), area);
    // Both sides are brought to one pixel format without alpha, so that the colours are compared
    // and not the way each image is stored.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));

    // A size typed in; the model origin stays at the centre less the pan.
    const QString larger = Files.filePath(QStringLiteral("stor.png"));
    AnswerModals([&] { Command(QStringLiteral("Exportera bild…"))->trigger(); },
        { [&](QDialog& modal) {
             auto* size = qobject_cast<TPictureSizeDialog*>(&modal);
             ASSERT_NE(size, nullptr);
             for (auto [box, text] :
                 { std::pair { size->WidthBox(), "900" }, std::pair { size->HeightBox(), "700" } }) {
                 // Selecting the old number lets the typed digits replace it; otherwise they would
                 // be inserted next to it.
                 box->selectAll();
                 QTest::keyClicks(box, QString::fromLatin1(text));
             }
             modal.accept();
         },
            SaveAs(Files.path(), QStringLiteral("stor.png")) });
    const QImage big(larger);
    ASSERT_EQ(big.size(), QSize(900, 700));
    // Halves round to even, as the view rounds the centre.
    const auto centre = [](int side) { return static_cast<int>(std::nearbyint(side / 2.0)); };
    // Where the view's top left corner falls in the larger picture once the two centres are
    // aligned. For an area of 601 × 401 this is 450 - 300 = 150 across and 350 - 200 = 150 down.
    // The area must fit within 900 × 700 for the cut-out to lie wholly inside the picture.
    const QPoint offset(centre(900) - centre(area.width()), centre(700) - centre(area.height()));
    EXPECT_EQ(big.copy(QRect(offset, area)).convertToFormat(QImage::Format_RGB32),
        shown.convertToFormat(QImage::Format_RGB32));

    // The filter chooses the format of a name typed without an extension.
    AnswerModals([&] { Command(QStringLiteral("Exportera bild…"))->trigger(); },
        { [](QDialog& modal) { modal.accept(); }, SaveAs(Files.path(), QStringLiteral("vektor"), 1) });
    // One step down the filter list gives "vektor" the extension .svg, where the untouched filter
    // gave "vy" the extension .png. The content is checked as well, since a name alone does not
    // prove the format.
    EXPECT_TRUE(FileBytes(Files.filePath(QStringLiteral("vektor.svg"))).contains("<svg"));
}

TEST_F(ShareMenu, LDrawExportWritesTheModelAndTellsWhatWasApproximated)
{
    QString report;
    QString title;
    // Two windows are expected in this order: the file dialog, then the message box whose text is
    // kept for the check below.
    const int dialogs = AnswerModals([&] { Command(QStringLiteral("Exportera till LDraw…"))->trigger(); },
        { SaveAs(Files.path(), QStringLiteral("hus"), 0, &title), [&](QDialog& modal) {
             auto* box = qobject_cast<QMessageBox*>(&modal);
             ASSERT_NE(box, nullptr);
             report = box->text();
             modal.accept();
         } });
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(title, QStringLiteral("Exportera till LDraw"));
    EXPECT_EQ(report, QStringLiteral("2 bitar ersattes med närmaste standardbitar."));
    const QByteArray model = FileBytes(Files.filePath(QStringLiteral("hus.ldr")));
    EXPECT_TRUE(model.startsWith("0 hus\r\n0 Name: hus.ldr\r\n")) << model.left(80).toStdString();
    EXPECT_FALSE(model.contains("no standard part")) << model.toStdString();
    // An LDraw line of type 1 holds the colour, the position, a 3 × 3 matrix and the part file.
    // Here the colour is 0, the position 80 -10 70 and the matrix the identity, so the part is not
    // turned. The line breaks on both sides make the match cover a whole line.
    EXPECT_TRUE(model.contains("\r\n1 0 80 -10 70 1 0 0 0 1 0 0 0 1 6014c03.dat\r\n")) << model.toStdString();
    // The leading space makes the match start at the part's name, so a longer name that merely
    // ends in these digits does not count.
    EXPECT_TRUE(model.contains(" 3001.dat\r\n"));
}

// A plain TEST without the fixture, as the function turns three numbers into text and needs no
// window.
TEST(LDrawExportReport, CountsArePutInWords)
{
    struct TCase {
        const char* Name;
        int Approximated;
        int LeftOut;
        int ZeroSize;
        QString Text;
    };
    // The cases cover singular and plural, each count alone and the ways they join. The sentence
    // about comments in the file belongs to left-out pieces only, and with all counts at zero the
    // text is empty.
    const TCase cases[] = {
        { "Neither", 0, 0, 0, {} },
        { "Both", 3, 1, 0,
            QStringLiteral("3 bitar ersattes med närmaste standardbitar och 1 bit utelämnades. Utelämnade bitar står "
                           "som kommentarer i filen.") },
        { "OneApproximated", 1, 0, 0, QStringLiteral("1 bit ersattes med närmaste standardbitar.") },
        { "TwoLeftOut", 0, 2, 0,
            QStringLiteral("2 bitar utelämnades. Utelämnade bitar står som kommentarer i filen.") },
        { "OneWithoutSize", 0, 0, 1, QStringLiteral("1 bit utan storlek hoppades över.") },
        { "AllThree", 1, 1, 2,
            QStringLiteral("1 bit ersattes med närmaste standardbitar och 1 bit utelämnades. Utelämnade bitar står "
                           "som kommentarer i filen. 2 bitar utan storlek hoppades över.") },
    };
    for (const TCase& row : cases) {
        // Adds the case's name to a failure, which would otherwise not show which row of the table
        // it came from.
        SCOPED_TRACE(row.Name);
        // All three arguments are plain integers, so the compiler cannot notice a swap; cases with
        // unequal counts, such as 3, 1, 0, do.
        EXPECT_EQ(LDrawExportReport(row.Approximated, row.LeftOut, row.ZeroSize), row.Text);
    }
}

} // namespace
} // namespace tegvald
