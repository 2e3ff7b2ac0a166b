#include "app/form.h"
#include "gui/main_window.h"
#include "gui/paint_box_widget.h"
#include "gui/palette_list.h"
#include "gui/printing.h"
#include "gui/qt_host.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// One editor window, shown on the offscreen platform.
class ShownWindow : public ::testing::Test
{
protected:
    TQtHost Host;
    TForm1 Form { Host };
    TMainWindow Window { Form, Host };

    void SetUp() override
    {
        Window.PlaceCentred();
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    QImage DrawingArea() const { return Window.PaintBox()->grab().toImage(); }
};

TEST_F(ShownWindow, IsCalledTegvaldAnd640By480)
{
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Tegvald – Namnlös[*]"));
    EXPECT_FALSE(Window.isWindowModified());
    EXPECT_EQ(Window.size(), QSize(640, 480));
}

// Range, small and large step of every bar, as the form's handlers and the user rely on them: a bar
// with a widget must offer the same, since the widget's arrows and page clicks move the bar.
TEST_F(ShownWindow, ScrollBarsHaveTheirRangesAndStepsOnTheFormAndOnTheScreen)
{
    struct TBarCase {
        const char* Name;
        const TScrollBar& Bar;
        int Min, Max, SmallStep, LargeStep;
        bool Shown;
    };
    const TBarCase cases[] = {
        { "ZLiftOff", Form.ZLiftOff, 0, 196, 3, 6, true },
        { "OffsetX", Form.OffsetX, -500, 500, 5, 100, true },
        { "OffsetY", Form.OffsetY, -500, 500, 5, 100, true },
        { "RotX", Form.RotX, 0, 180, 10, 1, false },
        { "RotZ", Form.RotZ, 0, 360, 10, 1, false },
        { "RotY", Form.RotY, 0, 360, 1, 1, false },
        { "ScaleBar", Form.ScaleBar, 1, 80, 1, 1, false },
        { "ScrollBar1", Form.ScrollBar1, 1, 6, 1, 1, false },
    };
    const QList<QScrollBar*> widgets = Window.findChildren<QScrollBar*>();
    for (const TBarCase& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Bar.Min, row.Min);
        EXPECT_EQ(row.Bar.Max, row.Max);
        EXPECT_EQ(row.Bar.SmallChange, row.SmallStep);
        EXPECT_EQ(row.Bar.LargeChange, row.LargeStep);
        // A bar's widget is the one that carries its hint.
        const auto widget = std::find_if(widgets.begin(), widgets.end(), [&](const QScrollBar* candidate) {
            return !row.Bar.Hint.empty() && candidate->toolTip() == QString::fromStdString(row.Bar.Hint);
        });
        ASSERT_EQ(widget != widgets.end(), row.Shown);
        if (!row.Shown)
            continue;
        EXPECT_EQ((*widget)->minimum(), row.Min);
        EXPECT_EQ((*widget)->maximum(), row.Max);
        EXPECT_EQ((*widget)->singleStep(), row.SmallStep);
        EXPECT_EQ((*widget)->pageStep(), row.LargeStep);
    }
}

TEST_F(ShownWindow, ShowsTheSilverBasePlateCentredStraightFromAbove)
{
    const QImage image = DrawingArea();
    // The model origin sits at the centre, rounded half to even.
    const int centreX = static_cast<int>(std::nearbyint(Window.PaintBox()->width() / 2.0));
    const int centreY = static_cast<int>(std::nearbyint(Window.PaintBox()->height() / 2.0));
    const QColor silver(0xC0, 0xC0, 0xC0);
    const QColor black(0, 0, 0);

    // 400 × 200 units at scale 1: the outline runs 200 pixels either side of the centre across
    // and 100 up and down, with silver inside it and the background outside.
    EXPECT_EQ(image.pixelColor(centreX, centreY), silver);
    for (const int y : { centreY - 99, centreY, centreY + 99 }) {
        EXPECT_EQ(image.pixelColor(centreX - 200, y), black) << y;
        EXPECT_EQ(image.pixelColor(centreX - 199, y), silver) << y;
        EXPECT_EQ(image.pixelColor(centreX + 199, y), silver) << y;
        EXPECT_EQ(image.pixelColor(centreX + 200, y), black) << y;
        EXPECT_NE(image.pixelColor(centreX - 201, y), silver) << y;
        EXPECT_NE(image.pixelColor(centreX + 201, y), silver) << y;
    }
    for (const int x : { centreX - 199, centreX, centreX + 199 }) {
        EXPECT_EQ(image.pixelColor(x, centreY - 100), black) << x;
        EXPECT_EQ(image.pixelColor(x, centreY - 99), silver) << x;
        EXPECT_EQ(image.pixelColor(x, centreY + 99), silver) << x;
        EXPECT_EQ(image.pixelColor(x, centreY + 100), black) << x;
        EXPECT_NE(image.pixelColor(x, centreY - 101), silver) << x;
        EXPECT_NE(image.pixelColor(x, centreY + 101), silver) << x;
    }
}

TEST_F(ShownWindow, ResizeKeepsTheSceneBitmapAtTheDrawingAreaSizeAndTheOriginAtItsCentre)
{
    Window.resize(801, 555);
    QApplication::processEvents();
    const QSize area = Window.PaintBox()->size();
    EXPECT_EQ(Form.Scene().SceneBitmap().Width(), area.width());
    EXPECT_EQ(Form.Scene().SceneBitmap().Height(), area.height());
    EXPECT_EQ(Form.Scene().View().ViewOriginX, std::nearbyint(area.width() / 2.0));
    EXPECT_EQ(Form.Scene().View().ViewOriginY, std::nearbyint(area.height() / 2.0));
    EXPECT_EQ(DrawingArea().pixelColor(area.width() / 2, area.height() / 2), QColor(0xC0, 0xC0, 0xC0));
}

// A drawing area resized while long work runs leaves the scene, which the work may be drawing in,
// as it is; once the work is over the scene takes the drawing area's size.
TEST_F(ShownWindow, ResizeDuringLongWorkReachesTheSceneOnceTheWorkIsOver)
{
    const int widthBefore = Form.Scene().SceneBitmap().Width();
    std::atomic<bool> resized { false };
    int widthDuringWork = -1;
    QTimer::singleShot(0, &Window, [&] {
        Window.resize(Window.width() + 161, Window.height() + 75);
        QApplication::processEvents();
        widthDuringWork = Form.Scene().SceneBitmap().Width();
        resized = true;
    });
    Host.RunLongWork("Sorterar", [&](TProgress&) {
        while (!resized)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_EQ(widthDuringWork, widthBefore);
    ASSERT_NE(Window.PaintBox()->width(), widthBefore);
    for (int round = 0; round < 20 && Form.Scene().SceneBitmap().Width() == widthBefore; ++round)
        QTest::qWait(10);
    EXPECT_EQ(Form.Scene().SceneBitmap().Width(), Window.PaintBox()->width());
    EXPECT_EQ(Form.Scene().SceneBitmap().Height(), Window.PaintBox()->height());
}

// Every button, check box, size box and colour cell of the top strip, the bottom strip and the right
// column, with the panel it belongs to.
std::vector<std::pair<QString, QWidget*>> StripControls(QWidget& window)
{
    std::vector<std::pair<QString, QWidget*>> controls;
    for (const char* strip : { "Panel4", "Panel1", "Panel2" }) {
        auto* panel = window.findChild<QWidget*>(QString::fromLatin1(strip));
        EXPECT_NE(panel, nullptr) << strip;
        if (!panel)
            continue;
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)
                || control->objectName().startsWith(QLatin1String("Edit")))
                controls.emplace_back(QString::fromLatin1(strip), control);
        }
    }
    return controls;
}

// However small the window is made, by the program or by a window system that does not keep to its
// minimum, the controls of the strips and the column stay whole inside it, and there is room to draw.
TEST_F(ShownWindow, MadeTooSmallKeepsEveryControlOfTheStripsWhollyInside)
{
    const struct {
        const char* Name;
        std::function<void(QWidget&)> Shrink;
    } ways[] = {
        { "resized by the program", [](QWidget& window) { window.resize(400, 300); } },
        { "resized by the window system", [](QWidget& window) { window.windowHandle()->resize(400, 300); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        Window.resize(640, 480);
        QApplication::processEvents();
        std::map<const QWidget*, QSize> roomySizes;
        for (const auto& [strip, control] : StripControls(Window))
            roomySizes[control] = control->size();
        way.Shrink(Window);
        // The resize first, then what the window asks for once it is over.
        QApplication::processEvents();
        QApplication::processEvents();

        const auto controls = StripControls(Window);
        // 19 in the top strip, 14 in the bottom strip, 17 in the right column.
        EXPECT_EQ(controls.size(), 50u);
        for (const auto& [strip, control] : controls) {
            SCOPED_TRACE((strip + QLatin1Char(' ') + control->toolTip() + QLatin1Char(' ') + control->objectName())
                             .toStdString());
            EXPECT_TRUE(control->isVisible());
            // Not squeezed: as large as in the window's first size.
            EXPECT_EQ(control->size(), roomySizes.at(control)) << control->width() << "x" << control->height();
            // Whole inside every panel around it up to the window, so that none of them cuts it off.
            for (QWidget* around = control->parentWidget(); around; around = around->parentWidget()) {
                const QRect mapped(control->mapTo(around, QPoint(0, 0)), control->size());
                EXPECT_TRUE(around->rect().contains(mapped))
                    << around->objectName().toStdString() << " " << around->width() << "x" << around->height()
                    << " and the control at " << mapped.x() << "," << mapped.y() << " " << mapped.width() << "x"
                    << mapped.height();
                if (around == &Window)
                    break;
            }
        }
        EXPECT_GE(Window.PaintBox()->width(), 100);
        EXPECT_GE(Window.PaintBox()->height(), 100);
    }
}

// A newcomer learns what a thing is by resting the mouse on it.
TEST_F(ShownWindow, TipsSayWhatEachPaletteItemColourCellAndTheSlowBoxIs)
{
    const auto tipOfItem = [&](int page, const QString& text) {
        const QList<QListWidgetItem*> found = Window.Page(page)->findItems(text, Qt::MatchExactly);
        return found.size() == 1 ? found[0]->data(Qt::ToolTipRole).toString() : QStringLiteral("(no item)");
    };
    EXPECT_EQ(tipOfItem(3, QStringLiteral("T 4x2x3")), QStringLiteral("Tak 4x2x3: lutande tak, 4 × 2 knoppar"));
    EXPECT_EQ(tipOfItem(1, QStringLiteral("  2x2x3")), QStringLiteral("Kloss 2x2x3: kloss, 2 × 2 knoppar"));
    EXPECT_EQ(tipOfItem(6, QStringLiteral("O 4x2x12")), QStringLiteral("Hjul 4x2x12: hjul, 4 × 2 knoppar"));

    const auto tipOfCell = [&](const char* name) {
        const auto* cell = Window.findChild<QFrame*>(QString::fromLatin1(name));
        return cell ? cell->toolTip() : QStringLiteral("(no cell)");
    };
    EXPECT_EQ(tipOfCell("Edit1"), QStringLiteral("Röd"));
    EXPECT_EQ(tipOfCell("Edit5"), QStringLiteral("Svart"));
    EXPECT_EQ(tipOfCell("Edit14"), QStringLiteral("Glas – genomskinlig"));

    QString slowTip = QStringLiteral("(no box)");
    for (const QCheckBox* box : Window.findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("Slö"))
            slowTip = box->toolTip();
    }
    EXPECT_EQ(slowTip, QStringLiteral("Rita långsamt, bit för bit"));
}

// The boxes take sizes up to 1638 either way; such a size shows whole, in the box's own font.
TEST_F(ShownWindow, BasePlateSizeBoxesShowTheWidestSizeWhole)
{
    for (const TEdit* size : { &Form.BSizeX, &Form.BSizeY }) {
        QLineEdit* edit = Window.EditOf(*size);
        ASSERT_NE(edit, nullptr);
        for (const QString& text : { QStringLiteral("1638"), QStringLiteral("-1638") }) {
            SCOPED_TRACE(text.toStdString());
            edit->setText(text);
            edit->setCursorPosition(0);
            edit->setCursorPosition(static_cast<int>(text.size()));
            // The text is not scrolled: the cursor after the last digit is as far in as the text is wide.
            const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            edit->setCursorPosition(0);
            const int home = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            EXPECT_EQ(start - home, edit->fontMetrics().horizontalAdvance(text));
            EXPECT_LE(start, edit->width());
        }
    }
}

TEST_F(ShownWindow, NextPageButtonShowsPageTwo)
{
    QAbstractButton* next = Window.ButtonOf(Form.SpeedButton11);
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(Form.ScrollBar1.Position(), 2);
    EXPECT_FALSE(Window.Page(1)->isVisible());
    EXPECT_TRUE(Window.Page(2)->isVisible());
    EXPECT_TRUE(Window.ButtonOf(Form.SpeedButton10)->isEnabled());
}

TEST_F(ShownWindow, PresetButtonTurnsTheView)
{
    QTest::mouseClick(Window.ButtonOf(Form.SpeedButton6), Qt::LeftButton);
    EXPECT_EQ(Form.RotX.Position(), 70);
    EXPECT_EQ(Form.RotZ.Position(), 30);
    // The oblique view shows the plate as a slanted shape: its centre row no longer reaches 200
    // pixels either side.
    const QImage image = DrawingArea();
    const int centreY = static_cast<int>(std::nearbyint(Window.PaintBox()->height() / 2.0));
    const int centreX = static_cast<int>(std::nearbyint(Window.PaintBox()->width() / 2.0));
    EXPECT_NE(image.pixelColor(centreX - 199, centreY - 99), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(ShownWindow, ClickingAPaletteItemMakesItTheHeldPiece)
{
    TPaletteList* page = Window.Page(1);
    const QRect third = page->visualRect(page->model()->index(2, 0));
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, third.center());
    ASSERT_NE(Form.Editor().HeldPiece(), nullptr);
    EXPECT_EQ(Form.Editor().HeldPiece()->SizeX(), 2);
    EXPECT_EQ(Form.Editor().HeldPiece()->SizeY(), 2);
    EXPECT_EQ(Form.Editor().HeldPiece()->SizeZ(), 3);
    EXPECT_EQ(Form.Editor().HeldPiece()->X(), 999);
}

TEST_F(ShownWindow, ClickOnTheBasePlatePlacesTheHeldPieceAtTheGridPlaceUnderTheClick)
{
    TPaletteList* page = Window.Page(1);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->visualRect(page->model()->index(2, 0)).center());
    ASSERT_NE(Form.Editor().HeldPiece(), nullptr);

    // Straight from above at scale 1, a canvas point dx, dy from the centre lies on grid
    // (floor(dx / 20), floor(dy / 20)).
    TPaintBoxWidget* area = Window.PaintBox();
    const QPoint centre(
        static_cast<int>(std::nearbyint(area->width() / 2.0)), static_cast<int>(std::nearbyint(area->height() / 2.0)));
    const QPoint click = centre + QPoint(3 * 20 + 7, -2 * 20 + 13);
    QTest::mouseMove(area, click);
    QTest::mouseClick(area, Qt::LeftButton, {}, click);

    ASSERT_EQ(Form.ShownBlocks().Count(), 2);
    const TBlock* placed = nullptr;
    for (int i = 0; i < Form.ShownBlocks().Count(); ++i) {
        if (!Form.ShownBlocks().Items(i).IsBase)
            placed = &Form.ShownBlocks().Items(i);
    }
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->X(), 3);
    EXPECT_EQ(placed->Y(), -2);
    EXPECT_EQ(placed->Z(), 0);
    EXPECT_EQ(placed->SizeX(), 2);
    EXPECT_EQ(placed->SizeY(), 2);
    // A copy is held for the next placement, and the drawing area shows the cross.
    ASSERT_NE(Form.Editor().HeldPiece(), nullptr);
    EXPECT_NE(Form.Editor().HeldPiece(), placed);
    EXPECT_EQ(area->cursor().shape(), Qt::CrossCursor);
    // The brick is in the picture: white at the middle of its square.
    EXPECT_EQ(DrawingArea().pixelColor(centre + QPoint(3 * 20 + 20, -2 * 20 + 20)), QColor(0xFF, 0xFF, 0xFF));
}

TEST_F(ShownWindow, DrawingAreaIgnoresMouseButtonsOtherThanLeftRightAndMiddle)
{
    TPaletteList* page = Window.Page(1);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->visualRect(page->model()->index(2, 0)).center());
    ASSERT_NE(Form.Editor().HeldPiece(), nullptr);
    TPaintBoxWidget* area = Window.PaintBox();
    const QPoint click(static_cast<int>(std::nearbyint(area->width() / 2.0)) + 7,
        static_cast<int>(std::nearbyint(area->height() / 2.0)) + 13);
    QTest::mouseMove(area, click);

    for (const Qt::MouseButton button : { Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton4 }) {
        QTest::mouseClick(area, button, {}, click);
        EXPECT_EQ(Form.ShownBlocks().Count(), 1) << "button " << button;
    }
    // The same click with the left button places the piece.
    QTest::mouseClick(area, Qt::LeftButton, {}, click);
    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
}

// The focus in a size box, with the window active so that Qt tells where the focus is.
QLineEdit* FocusSizeBox(TMainWindow& window, const TEdit& control)
{
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* box = window.EditOf(control);
    EXPECT_NE(box, nullptr);
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return box;
}

TEST_F(ShownWindow, SizeBoxWithTheFocusEditsItsTextWithTheEditingKeys)
{
    // A view and a height cut that Home, Left and Right would change if the form took them.
    Form.RotX.SetPosition(40);
    const int cut = Form.ZLiftOff.Position();
    QLineEdit* length = FocusSizeBox(Window, Form.BSizeX);
    ASSERT_EQ(Form.ActiveControl, &Form.BSizeX);
    ASSERT_EQ(length->text(), QStringLiteral("20"));

    struct TStep {
        const char* Name;
        Qt::Key Key;
        const char* Text;
        int Cursor;
    };
    const TStep steps[] = {
        { "End", Qt::Key_End, "20", 2 },
        { "Backspace", Qt::Key_Backspace, "2", 1 },
        { "Digit", Qt::Key_4, "24", 2 },
        { "Home", Qt::Key_Home, "24", 0 },
        { "Delete", Qt::Key_Delete, "4", 0 },
        { "Right", Qt::Key_Right, "4", 1 },
        { "Left", Qt::Key_Left, "4", 0 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        QTest::keyClick(length, step.Key);
        EXPECT_EQ(length->text().toStdString(), step.Text);
        EXPECT_EQ(length->cursorPosition(), step.Cursor);
        EXPECT_EQ(Form.BSizeX.Text(), step.Text);
    }
    EXPECT_EQ(Form.RotX.Position(), 40);
    EXPECT_EQ(Form.ZLiftOff.Position(), cut);

    // Enter makes the new length the base plate's.
    QTest::keyClick(length, Qt::Key_End);
    QTest::keyClick(length, Qt::Key_2);
    QTest::keyClick(length, Qt::Key_Return);
    ASSERT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(Form.ShownBlocks().Items(0).SizeX(), 42);

    // Elsewhere the keys are the form's again.
    Window.PaintBox()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Form.ActiveControl, nullptr);
    QTest::keyClick(Window.PaintBox(), Qt::Key_Home);
    EXPECT_EQ(Form.RotX.Position(), 70) << "Home is the form's oblique home view";
}

TEST_F(ShownWindow, WithAPieceHeldTheArrowKeysMoveItAlsoFromASizeBox)
{
    TPaletteList* page = Window.Page(1);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->visualRect(page->model()->index(2, 0)).center());
    ASSERT_NE(Form.Editor().HeldPiece(), nullptr);
    // The pointer over grid place (3, -2), straight from above at scale 1.
    TPaintBoxWidget* area = Window.PaintBox();
    const QPoint centre(
        static_cast<int>(std::nearbyint(area->width() / 2.0)), static_cast<int>(std::nearbyint(area->height() / 2.0)));
    const QPoint over = centre + QPoint(3 * 20 + 7, -2 * 20 + 13);
    QMouseEvent move(QEvent::MouseMove, over, area->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    ASSERT_EQ(Form.Editor().HeldPiece()->X(), 3);

    QLineEdit* width = FocusSizeBox(Window, Form.BSizeY);
    ASSERT_EQ(Form.ActiveControl, &Form.BSizeY);
    width->setCursorPosition(1);
    QTest::keyClick(width, Qt::Key_Left);
    // One step of the piece's own length, and the box is as it was.
    EXPECT_EQ(Form.Editor().HeldPiece()->X(), 1);
    EXPECT_EQ(width->text(), QStringLiteral("10"));
    EXPECT_EQ(width->cursorPosition(), 1);
    QTest::keyClick(width, Qt::Key_Backspace);
    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr) << "Backspace puts the held piece away";
    EXPECT_EQ(width->text(), QStringLiteral("10"));
}

TEST_F(ShownWindow, PrintsTheWindowToAPdfOfOnePageAtItsSizeOnTheScreen)
{
    QTemporaryDir directory;
    const QString pdf = directory.filePath(QStringLiteral("window.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintWindowOn(Window, printer);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { pdf });
    ASSERT_TRUE(info.waitForFinished(20000));
    EXPECT_TRUE(QString::fromLocal8Bit(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));

    // At 96 dots to the inch the page shows the window at its own size from the printable area's
    // corner: the base plate's silver is where it is on the screen.
    QProcess render;
    const QString prefix = directory.filePath(QStringLiteral("page"));
    render.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
            prefix });
    ASSERT_TRUE(render.waitForFinished(20000));
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const QRect printable = printer.pageLayout().paintRectPixels(96);
    const QPoint plateCentre = Window.PaintBox()->mapTo(&Window, Window.PaintBox()->rect().center());
    const QColor printed = page.pixelColor(printable.topLeft() + plateCentre);
    EXPECT_LE(std::abs(printed.red() - 0xC0) + std::abs(printed.green() - 0xC0) + std::abs(printed.blue() - 0xC0), 6)
        << printed.name().toStdString();
}

// The page of a one-page PDF as a picture, at 96 dots to the inch.
QImage PageOf(const QString& pdf)
{
    QProcess render;
    const QString prefix = pdf + QStringLiteral(".page");
    render.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
            prefix });
    EXPECT_TRUE(render.waitForFinished(20000));
    return QImage(prefix + QStringLiteral(".png"));
}

// The smallest rectangle that holds every pixel of the page that is not the paper's white.
QRect PrintedOn(const QImage& page)
{
    QRect printed;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor color = page.pixelColor(x, y);
            if (std::min({ color.red(), color.green(), color.blue() }) < 250)
                printed |= QRect(x, y, 1, 1);
        }
    }
    return printed;
}

TEST_F(ShownWindow, PrintedWindowFitsThePrintableAreaAndKeepsItsProportions)
{
    const struct {
        const char* Name;
        QSize Size;
        bool Fits;
    } windows[] = {
        { "the first size, at its size on the screen", { 640, 480 }, true },
        { "wider than the page, made smaller to fit across", { 1100, 850 }, false },
        { "taller than the page, made smaller to fit down", { 640, 1500 }, false },
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.Name);
        Window.resize(window.Size);
        QApplication::processEvents();
        ASSERT_EQ(Window.size(), window.Size);
        QTemporaryDir directory;
        const QString pdf = directory.filePath(QStringLiteral("window.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PrintWindowOn(Window, printer);

        const QImage page = PageOf(pdf);
        ASSERT_FALSE(page.isNull());
        const QRect printable = printer.pageLayout().paintRectPixels(96);
        const QRect printed = PrintedOn(page);
        // The edges of the picture may blur into one pixel more of the paper.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
        EXPECT_TRUE(near(printed.left(), printable.left()) && near(printed.top(), printable.top()))
            << printed.left() << "," << printed.top() << " on a printable area from " << printable.left() << ","
            << printable.top();
        EXPECT_TRUE(printable.adjusted(-1, -1, 1, 1).contains(printed))
            << printed.width() << "x" << printed.height() << " on " << printable.width() << "x" << printable.height();
        if (window.Fits) {
            EXPECT_TRUE(near(printed.width(), window.Size.width()) && near(printed.height(), window.Size.height()))
                << printed.width() << "x" << printed.height();
        } else {
            // As large as the page allows one way, and in the window's proportions the other.
            EXPECT_TRUE(near(printed.width(), printable.width()) || near(printed.height(), printable.height()))
                << printed.width() << "x" << printed.height() << " on " << printable.width() << "x"
                << printable.height();
            const double proportions = double(printed.width()) / printed.height();
            const double windowProportions = double(window.Size.width()) / window.Size.height();
            EXPECT_NEAR(proportions, windowProportions, 2.0 / std::min(printed.width(), printed.height()));
        }
        // The glass cell, at the window's right, is where the picture puts it.
        const QWidget* glass = Window.findChild<QWidget*>(QStringLiteral("Edit14"));
        ASSERT_NE(glass, nullptr);
        const QPointF onWindow = glass->mapTo(&Window, glass->rect().center());
        const double scale = double(printed.width()) / window.Size.width();
        const QColor color = page.pixelColor(printed.topLeft() + (onWindow * scale).toPoint());
        EXPECT_LE(color.red(), 40) << color.name().toStdString();
        EXPECT_GE(std::min(color.green(), color.blue()), 215) << color.name().toStdString();
    }
}

} // namespace
} // namespace tegvald

int main(int argc, char* argv[])
{
    // The tests run on the offscreen platform, also when ctest lists them.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
