// The window as a desktop user meets it: its icon, names for assistive tools, the keyboard's way
// along the controls, the wheel, dropped files, its place kept between runs, and Qt's own dialogs
// in Swedish.

#include "app/form.h"
#include "gui/desktop_integration.h"
#include "gui/icons.h"
#include "gui/main_window.h"
#include "gui/paint_box_widget.h"
#include "gui/palette_list.h"
#include "gui/qt_host.h"
#include "modal_watch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

class DesktopWindow : public ::testing::Test
{
protected:
    TQtHost Host;
    TForm1 Form { Host };
    TMainWindow Window { Form, Host };
    QTemporaryDir Scratch;

    void SetUp() override
    {
        Window.PlaceCentred();
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // A construction file in the scratch folder.
    QString Construction(const QString& name, const std::string& text)
    {
        const QString path = Scratch.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return path;
    }

    // Drags the data over the widget and drops it where the drag was taken; true when the drag
    // was taken.
    bool DragAndDrop(QWidget* target, const QMimeData& data)
    {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // The file is opened once the drop is over.
        QApplication::processEvents();
        return drop.isAccepted();
    }
};

// The name a screen reader reads out for the widget.
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(DesktopWindow, WindowShowsTheProgramsBrickIcon)
{
    const QIcon icon = Window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    // The brick's red front face sits below the middle, with no background round it in the corner.
    const QImage picture = icon.pixmap(64, 64).toImage();
    const QColor face = picture.pixelColor(26, 40);
    EXPECT_GT(face.red(), 150);
    EXPECT_LT(face.green(), 90);
    EXPECT_EQ(picture.pixelColor(1, 1).alpha(), 0);
}

TEST(ToolbarIcons, AreDrawnForTwoDevicePixelsToAPixelNotEnlarged)
{
    struct TCase {
        const char* Name;
        QIcon Icon;
    };
    const TCase cases[] = {
        { "Printer", PrinterIcon() },
        { "Pointer", PointerIcon() },
        { "TurnLeft", TurnIcon(true) },
        { "TiltBack", TiltIcon(true) },
        { "ObliqueView", ViewIcon(70, 30) },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const QPixmap ordinary = row.Icon.pixmap(QSize(22, 22), 1.0);
        const QPixmap sharp = row.Icon.pixmap(QSize(22, 22), 2.0);
        EXPECT_EQ(ordinary.size(), QSize(22, 22));
        ASSERT_EQ(sharp.size(), QSize(44, 44));
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        // An icon only enlarged would be the ordinary one with each pixel doubled.
        const QImage doubled = ordinary.toImage()
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   .scaled(44, 44, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage drawn = sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int differing = 0;
        for (int y = 0; y < 44; ++y) {
            for (int x = 0; x < 44; ++x)
                differing += drawn.pixel(x, y) != doubled.pixel(x, y);
        }
        EXPECT_GT(differing, 20);
    }
}

TEST_F(DesktopWindow, EveryControlHasANameForAssistiveTools)
{
    int controls = 0;
    for (QWidget* widget : Window.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const bool colourCell = widget->objectName().startsWith(QStringLiteral("Edit"));
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSlider*>(widget)
            || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget)
            || qobject_cast<TPaintBoxWidget*>(widget) || colourCell || widget->focusPolicy() != Qt::NoFocus;
        if (!control)
            continue;
        ++controls;
        EXPECT_FALSE(AccessibleName(widget).trimmed().isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString() << " at "
            << widget->mapTo(&Window, QPoint()).x() << "," << widget->mapTo(&Window, QPoint()).y();
    }
    // The strips' buttons, boxes and bars, the colour cells, the palette and the drawing area.
    EXPECT_GT(controls, 50);

    // A button is called by its hint, not its sign; a box by its hint; a check box as it reads.
    struct TCase {
        const char* Name;
        QWidget* Widget;
        const char* Expected;
    };
    const TCase cases[] = {
        { "Open", Window.ButtonOf(Form.btnOpen), "Hämta konstruktion" },
        { "ZoomIn", Window.ButtonOf(Form.btnZoomIn), "Förstora" },
        { "Home", Window.ButtonOf(Form.btnHome), "Normalvärden på allt" },
        { "Length", Window.EditOf(Form.BSizeX), "Längd" },
        { "DrawingArea", Window.PaintBox(), "Ritytan" },
        { "FirstPalettePage", Window.Page(1), "Standardbitar" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        ASSERT_NE(row.Widget, nullptr);
        EXPECT_EQ(AccessibleName(row.Widget).toStdString(), row.Expected);
    }
    QAbstractButton* safe = nullptr;
    for (auto* box : Window.findChildren<QAbstractButton*>()) {
        if (box->text() == QStringLiteral("Säker"))
            safe = box;
    }
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(AccessibleName(safe), QStringLiteral("Säker"));
    EXPECT_EQ(safe->accessibleDescription(), QStringLiteral("Lägg nya bitar överst"));
}

// Where a widget stands in reading order: the top strip, the drawing area, the column of colours
// and palette, the bottom strip; then top to bottom and left to right within it.
struct TReadingPlace {
    int Region;
    int Y;
    int X;
    auto operator<=>(const TReadingPlace&) const = default;
};

TReadingPlace ReadingPlace(const TMainWindow& window, QWidget* widget)
{
    static const char* const regions[] = { "Panel4", "Panel3", "Panel2", "Panel1" };
    int region = -1;
    for (QWidget* up = widget; up && region < 0; up = up->parentWidget()) {
        for (int i = 0; i < 4; ++i) {
            if (up->objectName() == QLatin1String(regions[i]))
                region = i;
        }
    }
    const QPoint at = widget->mapTo(&window, QPoint());
    // A strip is one row: its controls read left to right whatever their height.
    const bool strip = region == 0 || region == 3;
    return { region, strip ? 0 : at.y(), at.x() };
}

TEST_F(DesktopWindow, ControlTabWalksTheControlsInReadingOrderAndTabStaysTheForms)
{
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    QAbstractButton* first = Window.ButtonOf(Form.ExitButton);
    first->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> chain { first };
    bool passedTheWindow = false;
    for (int step = 0; step < 100; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        if (now == first)
            break;
        // After the last control the keyboard is the window's, where Tab puts it, and then the
        // first control's again.
        if (now == &Window) {
            passedTheWindow = true;
            continue;
        }
        ASSERT_FALSE(passedTheWindow) << AccessibleName(now).toStdString() << " comes after the window";
        chain.push_back(now);
    }
    ASSERT_EQ(QApplication::focusWidget(), first) << "the walk comes round to the first control again";
    EXPECT_TRUE(passedTheWindow);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const TReadingPlace before = ReadingPlace(Window, chain[i - 1]);
        const TReadingPlace after = ReadingPlace(Window, chain[i]);
        EXPECT_LT(before, after) << AccessibleName(chain[i - 1]).toStdString() << " then "
                                 << AccessibleName(chain[i]).toStdString();
        EXPECT_GE(after.Region, 0) << AccessibleName(chain[i]).toStdString();
    }
    // Every control of the strips and the palette is on the way.
    for (QWidget* control : std::initializer_list<QWidget*> { Window.ButtonOf(Form.btnRefresh),
             Window.ButtonOf(Form.btnPointer), Window.PaintBox()->parentWidget(), Window.ButtonOf(Form.SpeedButton11),
             Window.Page(1), Window.ButtonOf(Form.btnAbove), Window.ButtonOf(Form.SpeedButton12),
             Window.EditOf(Form.BSizeX), Window.EditOf(Form.BSizeY) }) {
        EXPECT_NE(std::find(chain.begin(), chain.end(), control), chain.end()) << AccessibleName(control).toStdString();
    }

    // Back again with Ctrl+Shift+Tab, by way of the window.
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &Window);
    QTest::keyClick(&Window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), chain.back());

    // Tab alone is still the form's: it gives the keyboard to the window.
    QLineEdit* length = Window.EditOf(Form.BSizeX);
    length->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(length, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Window);
}

// A wheel turn over the drawing area, in eighths of a degree (one notch is 120).
void Wheel(QWidget* area, int angle)
{
    const QPointF at = area->rect().center();
    QWheelEvent wheel(
        at, area->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &wheel);
}

TEST_F(DesktopWindow, WheelOverTheDrawingAreaZoomsOneStepANotchAsThePlusAndMinusButtons)
{
    struct TCase {
        const char* Name;
        int Start;
        std::vector<int> Turns;
        int Expected;
    };
    const TCase cases[] = {
        { "OneNotchAwayZoomsIn", 10, { 120 }, 9 },
        { "OneNotchTowardsZoomsOut", 10, { -120 }, 11 },
        { "TwoNotchesInOneEvent", 10, { 240 }, 8 },
        { "HalfNotchesAddUp", 10, { 60, 60 }, 9 },
        { "HalfANotchIsNoStep", 10, { 60 }, 10 },
        { "BackAndForthCancel", 10, { 90, -90, 120 }, 9 },
        { "NoCloserThanTheNearest", 1, { 120 }, 1 },
        { "NoFartherThanTheFarthest", 80, { -120 }, 80 },
    };
    TPaintBoxWidget* area = Window.PaintBox();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        // A fresh window for each case, so that no part of a notch is left over from the last.
        TQtHost host;
        TForm1 form { host };
        TMainWindow window { form, host };
        window.PlaceCentred();
        window.show();
        form.ScaleBar.SetPosition(row.Start);
        for (const int turn : row.Turns)
            Wheel(window.PaintBox(), turn);
        EXPECT_EQ(form.ScaleBar.Position(), row.Expected);
    }

    // The same view as the + button gives, picture included.
    QTest::mouseClick(Window.ButtonOf(Form.btnZoomIn), Qt::LeftButton);
    const double byButton = Form.Scene().View().ViewScale;
    const QImage buttonPicture = area->grab().toImage();
    QTest::mouseClick(Window.ButtonOf(Form.btnZoomOut), Qt::LeftButton);
    ASSERT_EQ(Form.ScaleBar.Position(), 10);
    Wheel(area, 120);
    EXPECT_EQ(Form.Scene().View().ViewScale, byButton);
    EXPECT_EQ(area->grab().toImage(), buttonPicture);
}

TEST_F(DesktopWindow, DroppedConstructionFileOpensAsOpenWould)
{
    const QString file = Construction(QStringLiteral("två bitar.LGO"),
        "= 70 30 8 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\nB 2 1 0 2 2 3 16777215 1 0 0 0\r\n");
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(file) });
    ASSERT_TRUE(DragAndDrop(Window.PaintBox(), data));
    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_EQ(Form.RotX.Position(), 70);
    EXPECT_EQ(Form.ScaleBar.Position(), 8);
    // As after "Öppna", saving goes to the file opened.
    EXPECT_EQ(Form.LastFile(), file.toStdString());

    // Onto a size box too, which would otherwise take the file's name as its text.
    Form.NewClick();
    const QString lower = Construction(QStringLiteral("liten.lgo"), "= 0 0 10 0 0 0\r\nB 0 0 0 1 1 3 255 1 0 0 0\r\n");
    QMimeData lowerData;
    lowerData.setUrls({ QUrl::fromLocalFile(lower) });
    lowerData.setText(lower);
    ASSERT_TRUE(DragAndDrop(Window.EditOf(Form.BSizeX), lowerData));
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(Form.LastFile(), lower.toStdString());
    EXPECT_EQ(Window.EditOf(Form.BSizeX)->text(), QStringLiteral("20"));

    // An LDraw model is taken too, and imported.
    const QString model = Construction(QStringLiteral("bil.LDR"), "1 4 40 -24 -20 1 0 0 0 1 0 0 0 1 3001.dat\r\n");
    QMimeData modelData;
    modelData.setUrls({ QUrl::fromLocalFile(model) });
    bool taken = false;
    const int boxes = WithModal<QMessageBox>(
        [&] { taken = DragAndDrop(Window.PaintBox(), modelData); }, [](QMessageBox& box) { box.accept(); });
    ASSERT_TRUE(taken);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Form.Document().File.ImportedFrom, model.toStdString());
    ASSERT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(Form.ShownBlocks().Items(0).SizeX(), 4);
}

TEST_F(DesktopWindow, OnlyOneLocalConstructionFileIsTakenFromADrag)
{
    const QString good = Construction(QStringLiteral("a.LGO"), "= 0 0 10 0 0 0\r\n");
    const QString other = Construction(QStringLiteral("a.txt"), "= 0 0 10 0 0 0\r\n");
    struct TCase {
        const char* Name;
        QList<QUrl> Urls;
    };
    const TCase cases[] = {
        { "AnotherKindOfFile", { QUrl::fromLocalFile(other) } },
        { "TwoFiles", { QUrl::fromLocalFile(good), QUrl::fromLocalFile(good) } },
        { "NotOnThisComputer", { QUrl(QStringLiteral("https://example.org/hus.LGO")) } },
        { "AFolderCalledLgo", { QUrl::fromLocalFile(Scratch.path() + QStringLiteral("/mapp.lgo")) } },
    };
    QDir(Scratch.path()).mkdir(QStringLiteral("mapp.lgo"));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        QMimeData data;
        data.setUrls(row.Urls);
        EXPECT_FALSE(DragAndDrop(Window.PaintBox(), data));
        EXPECT_EQ(Form.LastFile(), "");
    }
}

TEST_F(DesktopWindow, DroppedFileThatCannotBeReadIsNamedInTheErrorBox)
{
    const QString broken = Construction(QStringLiteral("trasig.LGO"), "= 0 x 10 0 0 0\r\n");
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(broken) });
    QString shown;
    const int boxes = WithModal<QMessageBox>([&] { DragAndDrop(Window.PaintBox(), data); },
        [&](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(shown, QStringLiteral("Kunde inte öppna %1: Invalid numeric input").arg(broken));
    EXPECT_EQ(Form.ShownBlocks().Count(), 1) << "the construction shown stays";
}

TEST_F(DesktopWindow, SizeAndPlaceAreKeptBetweenRuns)
{
    QSettings settings(Scratch.filePath(QStringLiteral("tegvald.conf")), QSettings::IniFormat);
    {
        TQtHost host;
        TForm1 form { host };
        TMainWindow fresh { form, host };
        EXPECT_FALSE(RestoreWindowPlace(fresh, settings)) << "nothing kept before the first run";
    }
    Window.resize(777, 533);
    Window.move(41, 37);
    QApplication::processEvents();
    const QRect kept = Window.geometry();
    Window.close();
    SaveWindowPlace(Window, settings);

    TQtHost host;
    TForm1 form { host };
    TMainWindow next { form, host };
    ASSERT_TRUE(RestoreWindowPlace(next, settings));
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_EQ(next.geometry(), kept);
}

// Qt's Swedish texts, installed for one test.
class SwedishQt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts = SwedishQtTexts();
        ASSERT_EQ(Texts.size(), 2u) << "Qt's Swedish catalogue is not installed";
        for (const auto& texts : Texts)
            QApplication::installTranslator(texts.get());
    }
    void TearDown() override
    {
        for (const auto& texts : Texts)
            QApplication::removeTranslator(texts.get());
    }

    static QStringList ButtonTexts(QWidget& dialog)
    {
        QStringList texts;
        for (const auto* box : dialog.findChildren<QDialogButtonBox*>()) {
            for (const auto* button : box->buttons())
                texts << button->text().remove(QLatin1Char('&'));
        }
        return texts;
    }

    std::vector<std::unique_ptr<QTranslator>> Texts;
};

TEST_F(SwedishQt, FileDialogSaysOppnaAvbrytAndTittaI)
{
    TQtHost host;
    QStringList buttons;
    QString lookIn;
    WithModal<QFileDialog>(
        [&] {
            host.ChooseFileToOpen({ "Hämta konstruktion", "Tegvald-filer (*.LGO)|*.LGO", "LGO", "" });
        },
        [&](QFileDialog& dialog) {
            buttons = ButtonTexts(dialog);
            if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel")))
                lookIn = label->text();
            dialog.reject();
        });
    EXPECT_TRUE(buttons.contains(QStringLiteral("Öppna"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Avbryt"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(lookIn.startsWith(QStringLiteral("Titta i"))) << lookIn.toStdString();
}

TEST_F(SwedishQt, PrintDialogSaysSkrivUtAndAvbryt)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    QStringList buttons;
    WithModal<QPrintDialog>([&] { dialog.exec(); },
        [&](QPrintDialog& shown) {
            buttons = ButtonTexts(shown);
            shown.reject();
        });
    EXPECT_TRUE(buttons.contains(QStringLiteral("Skriv ut"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Avbryt"))) << buttons.join('|').toStdString();
}

} // namespace
} // namespace tegvald
