// The real program on a real X server (Xvfb), driven by real X input (xdotool) and looked at in a
// screenshot. Where the widgets are is read from the same window laid out on the offscreen platform
// here, which uses the same style and fonts.

#include "app/form.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/paint_box_widget.h"
#include "gui/palette_list.h"
#include "gui/qt_host.h"
#include "gui/work_progress.h"
#include "model/piece.h"
#include "support/address_sanitizer.h"
#include "view/projection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// Runs a command to its end and returns its standard output; a failure fails the test.
QString RunCommand(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// An X server of its own for the test, on a display number nobody uses.
class TVirtualDisplay
{
public:
    TVirtualDisplay()
    {
        for (int number = 90 + getpid() % 400;; ++number) {
            if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
                Name = QStringLiteral(":%1").arg(number);
                break;
            }
        }
        Server.start(QStringLiteral("Xvfb"),
            { Name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        Server.waitForStarted(10000);
        Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("DISPLAY"), Name);
        Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (int tries = 0; tries < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + Name.mid(1)); ++tries)
            QThread::msleep(50);
    }
    ~TVirtualDisplay()
    {
        Server.terminate();
        Server.waitForFinished(5000);
    }

    QString Name;
    QProcessEnvironment Environment;

private:
    QProcess Server;
};

class RealProgram : public ::testing::Test
{
protected:
    TVirtualDisplay Display;
    QProcess Editor;
    QTemporaryDir Scratch;
    QPoint WindowOrigin;
    QString WindowId;

    void SetUp() override
    {
        QProcessEnvironment environment = Display.Environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Scratch.path());
        // Qt's own file dialog, the same on every desktop; a settings folder of the test's own.
        environment.insert(QStringLiteral("TEGVALD_QT_DIALOGS"), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Scratch.filePath(QStringLiteral("config")));
        QFile::setPermissions(Scratch.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Editor.setProcessEnvironment(environment);
        Editor.start(QStringLiteral(TEGVALD_BINARY), {});
        ASSERT_TRUE(Editor.waitForStarted(10000));
        const QString window = RunCommand(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QStringLiteral("^Tegvald – Namnlös$") },
            Display.Environment)
                                   .split('\n')
                                   .first();
        WindowId = window;
        WindowOrigin = PlaceOf(window);
        QThread::msleep(500);
    }

    // Where a window's top-left corner is on the screen.
    QPoint PlaceOf(const QString& window)
    {
        QPoint place;
        const QString geometry = RunCommand(QStringLiteral("xdotool"),
            { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window }, Display.Environment);
        for (const QString& line : geometry.split('\n')) {
            if (line.startsWith(QStringLiteral("X=")))
                place.setX(line.mid(2).toInt());
            else if (line.startsWith(QStringLiteral("Y=")))
                place.setY(line.mid(2).toInt());
        }
        return place;
    }

    // Answers the question before unsaved work is lost with a click on one of its buttons, where the
    // same question laid out here has it; with a name, a screenshot of the question is kept first.
    void AnswerSaveQuestion(const std::string& documentName, const QString& answer, const QString& keptAs = {})
    {
        const QString window = RunCommand(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QStringLiteral("^Tegvald$") },
            Display.Environment)
                                   .split('\n')
                                   .first();
        QThread::msleep(300);
        const QPoint place = PlaceOf(window);
        const auto question = SaveChangesQuestion(documentName, nullptr);
        question->show();
        QApplication::processEvents();
        const QList<QAbstractButton*> buttons = question->buttons();
        const auto button = std::find_if(buttons.begin(), buttons.end(),
            [&](const QAbstractButton* candidate) { return candidate->text() == answer; });
        ASSERT_NE(button, buttons.end()) << answer.toStdString();
        if (!keptAs.isEmpty())
            KeptScreenshot(keptAs);
        ClickAt(place + (*button)->mapTo(question.get(), (*button)->rect().center()));
    }

    void TearDown() override
    {
        Editor.terminate();
        Editor.waitForFinished(5000);
    }

    void ClickAt(QPoint screen)
    {
        RunCommand(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y()),
                QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1"),
                QStringLiteral("sleep"), QStringLiteral("0.3") },
            Display.Environment);
    }

    // Keys go to the editor's window; there is no window manager to give it the focus.
    void Keys(const QStringList& keys)
    {
        RunCommand(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), WindowId },
            Display.Environment);
        for (const QString& key : keys) {
            RunCommand(QStringLiteral("xdotool"), { QStringLiteral("key"), key }, Display.Environment);
            QThread::msleep(300);
        }
    }

    // Types into the window with that title, such as a file dialog whose name field has the focus,
    // and presses Enter.
    void TypeInto(const QString& title, const QString& text)
    {
        const QString window = RunCommand(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), title },
            Display.Environment)
                                   .split('\n')
                                   .first();
        RunCommand(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window },
            Display.Environment);
        RunCommand(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text }, Display.Environment);
        PressUntilClosed(title, window, QStringLiteral("Return"), QFile::exists(text));
    }

    // Runs xdotool where its failing is no fault: the window it names may have closed meanwhile.
    void TryXdotool(const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(Display.Environment);
        process.start(QStringLiteral("xdotool"), arguments);
        process.waitForFinished(5000);
    }

    // Presses the key in a file dialog until the dialog closes, for up to ten seconds. The file name
    // box's completer comes up a moment after the name of a file that exists is typed, and a key
    // pressed as it comes up may be lost, so it is given the time to show first. A key it takes for
    // itself closes it, and the keyboard may then go back to the main window: the dialog is given
    // the keyboard again before each further press.
    void PressUntilClosed(const QString& title, const QString& window, const QString& key, bool completerComes)
    {
        for (int waited = 0; completerComes && waited < 2000 && !WindowShown(QStringLiteral("^tegvald$"));
             waited += 100)
            QThread::msleep(100);
        TryXdotool({ QStringLiteral("key"), key });
        for (int waited = 0; waited < 10000 && WindowShown(title); waited += 250) {
            QThread::msleep(250);
            if (waited % 1000 == 750 && WindowShown(title)) {
                TryXdotool({ QStringLiteral("windowfocus"), window });
                TryXdotool({ QStringLiteral("key"), key });
            }
        }
        QThread::msleep(300);
    }

    // Whether a window of that title is on the screen.
    bool WindowShown(const QString& title) const
    {
        QProcess search;
        search.setProcessEnvironment(Display.Environment);
        search.start(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title });
        search.waitForFinished(20000);
        return search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
    }

    // A save's file appears whole, by a rename, once every byte is on the disk; on a machine busy
    // writing that may take a while after the dialog has closed.
    static bool WaitForFile(const QString& path)
    {
        for (int tries = 0; tries < 200 && !QFile::exists(path); ++tries)
            QThread::msleep(50);
        return QFile::exists(path);
    }

    // The window's title once it is the one expected, or the last seen after ten seconds: after a
    // save it follows the file only once the folder too is on the disk, and a busy machine may take
    // a while to answer a key.
    QString TitleOnceItIs(const QString& expected)
    {
        QString title = WindowName(WindowId);
        for (int tries = 0; tries < 200 && title != expected; ++tries) {
            QThread::msleep(50);
            title = WindowName(WindowId);
        }
        return title;
    }

    // Saves with the S key through the real dialog and returns the file's lines.
    QStringList SaveWithTheKeyboard(const QString& name)
    {
        const QString file = Scratch.filePath(name);
        Keys({ QStringLiteral("s") });
        TypeInto(QStringLiteral("Spara konstruktion"), file);
        EXPECT_TRUE(WaitForFile(file)) << "nothing was saved";
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << "nothing was saved";
        return QString::fromLatin1(saved.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QString WindowName(const QString& window)
    {
        return RunCommand(QStringLiteral("xdotool"), { QStringLiteral("getwindowname"), window }, Display.Environment)
            .trimmed();
    }

    // The visible windows whose title matches, without waiting for one.
    QStringList VisibleWindows(const QString& title)
    {
        QProcess search;
        search.setProcessEnvironment(Display.Environment);
        search.start(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title });
        EXPECT_TRUE(search.waitForFinished(20000));
        return QString::fromLocal8Bit(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    void PointerAway()
    {
        RunCommand(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0") },
            Display.Environment);
        QThread::msleep(300);
    }

    // A screenshot, also kept beside the tests' output to be looked at.
    // A screenshot once it shows what is looked for, or the last taken after five seconds: a busy
    // machine may take a while to draw the window again after a key or a click.
    QImage ScreenshotShowing(const std::function<bool(const QImage&)>& shows, const QString& keptAs = {})
    {
        QImage shot = Screenshot();
        for (int tries = 0; tries < 25 && !shows(shot); ++tries) {
            QThread::msleep(200);
            shot = Screenshot();
        }
        if (!keptAs.isEmpty())
            shot.save(QDir(QStringLiteral(TEGVALD_E2E_OUTPUT)).filePath(keptAs));
        return shot;
    }

    QImage KeptScreenshot(const QString& name)
    {
        const QImage shot = Screenshot();
        shot.save(QDir(QStringLiteral(TEGVALD_E2E_OUTPUT)).filePath(name));
        return shot;
    }

    QImage Screenshot()
    {
        const QString file = Scratch.filePath(QStringLiteral("shot.png"));
        RunCommand(
            QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), file }, Display.Environment);
        return QImage(file);
    }
};

// The white 2 × 2 brick seen from above: a 40 × 40 square outlined in black, white inside.
bool BrickAt(const QImage& shot, QPoint corner)
{
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor black(0, 0, 0);
    return shot.pixelColor(corner) == black && shot.pixelColor(corner + QPoint(40, 40)) == black
        && shot.pixelColor(corner + QPoint(1, 1)) == white && shot.pixelColor(corner + QPoint(20, 20)) == white
        && shot.pixelColor(corner + QPoint(39, 39)) == white;
}

// The same window laid out here, offscreen, tells where the real one's widgets are.
class TWindowLayout
{
public:
    explicit TWindowLayout(QPoint windowOrigin)
        : Origin(windowOrigin)
    {
        Layout.resize(640, 480);
        Layout.show();
        QApplication::processEvents();
    }

    QPoint OnScreen(const QWidget* widget, QPoint at) const { return Origin + widget->mapTo(&Layout, at); }

    QPoint PaletteItem(int row) const
    {
        TPaletteList* page = Layout.Page(1);
        return OnScreen(page->viewport(), page->visualRect(page->model()->index(row, 0)).center());
    }

    QPoint Edit(const TEdit& control) const
    {
        const QWidget* box = Layout.EditOf(control);
        return OnScreen(box, box->rect().center());
    }

    // The drawing area's centre, where the model origin sits, and the view's origin with it.
    QPoint DrawingCentre() const
    {
        const QWidget* area = Layout.PaintBox();
        return OnScreen(area,
            QPoint(static_cast<int>(std::nearbyint(area->width() / 2.0)),
                static_cast<int>(std::nearbyint(area->height() / 2.0))));
    }
    QPointF CanvasCentre() const
    {
        const QWidget* area = Layout.PaintBox();
        return { std::nearbyint(area->width() / 2.0), std::nearbyint(area->height() / 2.0) };
    }

    // The title of a menu of the menu bar, 0 … 3.
    QPoint MenuTitle(int index) const
    {
        const QMenuBar* bar = Layout.Menu();
        return OnScreen(bar, bar->actionGeometry(bar->actions().at(index)).center());
    }

    // The drawing area on the screen.
    QRect DrawingArea() const
    {
        const QWidget* area = Layout.PaintBox();
        return { OnScreen(area, QPoint(0, 0)), area->size() };
    }

    // A command of a menu of the menu bar, where the menu opens below its title.
    QPoint MenuItem(int index, const QString& text) const
    {
        const QMenuBar* bar = Layout.Menu();
        QAction* title = bar->actions().at(index);
        const QMenu* menu = title->menu();
        const QList<QAction*> actions = menu->actions();
        const auto found = std::find_if(actions.begin(), actions.end(),
            [&](const QAction* action) { return action->text().section(QLatin1Char('\t'), 0, 0) == text; });
        EXPECT_NE(found, actions.end()) << text.toStdString();
        if (found == actions.end())
            return {};
        return OnScreen(bar, bar->actionGeometry(title).bottomLeft()) + menu->actionGeometry(*found).center();
    }

    QPoint ColourCell(int number) const
    {
        const auto* cell = Layout.findChild<QFrame*>(QStringLiteral("Edit%1").arg(number));
        return cell ? OnScreen(cell, cell->rect().center()) : QPoint();
    }

    QPoint Button(const TSpeedButton& control) const
    {
        const QAbstractButton* button = Layout.ButtonOf(control);
        return OnScreen(button, button->rect().center());
    }

    // Straight from above at scale 1 a canvas point maps onto grid (floor(dx / 20), floor(dy / 20))
    // from the drawing area's centre, and a brick's corner is drawn there.
    QPoint GridCorner(int gridX, int gridY) const
    {
        const QWidget* area = Layout.PaintBox();
        const QPoint centre(static_cast<int>(std::nearbyint(area->width() / 2.0)),
            static_cast<int>(std::nearbyint(area->height() / 2.0)));
        return OnScreen(area, centre + QPoint(gridX * 20, gridY * 20));
    }

    TQtHost Host;
    TForm1 Form { Host };

private:
    TMainWindow Layout { Form, Host };
    QPoint Origin;
};

const QColor Silver(0xC0, 0xC0, 0xC0);

TEST_F(RealProgram, PlacesThreeBricksAndMovesOne)
{
    const TWindowLayout layout(WindowOrigin);
    const auto gridCorner = [&](int gridX, int gridY) { return layout.GridCorner(gridX, gridY); };
    const QPoint pointerButton = layout.Button(layout.Form.btnPointer);

    ASSERT_EQ(Screenshot().pixelColor(gridCorner(0, 0) + QPoint(1, 1)), Silver)
        << "the base plate is not where expected";

    ClickAt(layout.PaletteItem(2)); // "  2x2x3"
    for (const QPoint grid : { QPoint(-7, -3), QPoint(-1, 0), QPoint(4, 2) })
        ClickAt(gridCorner(grid.x(), grid.y()) + QPoint(5, 5));
    ClickAt(pointerButton);
    ClickAt(gridCorner(-7, -3) + QPoint(20, 20)); // pick the first one up
    ClickAt(gridCorner(6, -4) + QPoint(5, 5)); // and put it down elsewhere
    // The pointer away from the drawing area, so nothing covers the scene.
    RunCommand(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0") },
        Display.Environment);
    QThread::msleep(300);

    const QImage shot = ScreenshotShowing(
        [&](const QImage& image) { return BrickAt(image, gridCorner(6, -4)) && !BrickAt(image, gridCorner(-7, -3)); },
        QStringLiteral("three_bricks.png"));
    EXPECT_TRUE(BrickAt(shot, gridCorner(-1, 0)));
    EXPECT_TRUE(BrickAt(shot, gridCorner(4, 2)));
    EXPECT_TRUE(BrickAt(shot, gridCorner(6, -4)));
    EXPECT_FALSE(BrickAt(shot, gridCorner(-7, -3)));
    EXPECT_EQ(shot.pixelColor(gridCorner(-7, -3) + QPoint(20, 20)), Silver);
}

// Three bricks copied and pasted as a group with the keyboard and dropped with one click: the
// saved file has the three old bricks and three new ones, each moved by the same offset.
TEST_F(RealProgram, CopiesAndPastesAGroupOfThreeBricks)
{
    const TWindowLayout layout(WindowOrigin);
    ClickAt(layout.PaletteItem(2)); // "  2x2x3"
    for (const QPoint grid : { QPoint(-7, -3), QPoint(-5, -3), QPoint(-6, 0) })
        ClickAt(layout.GridCorner(grid.x(), grid.y()) + QPoint(5, 5));
    ClickAt(layout.Button(layout.Form.btnPointer));
    Keys({ QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c"), QStringLiteral("ctrl+v") });
    RunCommand(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(layout.GridCorner(3, 1).x() + 5),
            QString::number(layout.GridCorner(3, 1).y() + 5) },
        Display.Environment);
    QThread::msleep(300);
    ClickAt(layout.GridCorner(3, 1) + QPoint(5, 5));
    RunCommand(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0") },
        Display.Environment);
    QThread::msleep(300);
    Screenshot().save(QDir(QStringLiteral(TEGVALD_E2E_OUTPUT)).filePath(QStringLiteral("pasted_group.png")));

    // The pasted group stays held after its drop, as a palette piece does, until Esc.
    const QString file = Scratch.filePath(QStringLiteral("six bricks.LGO"));
    Keys({ QStringLiteral("Escape"), QStringLiteral("ctrl+s") });
    TypeInto(QStringLiteral("Spara konstruktion"), file);
    ASSERT_TRUE(WaitForFile(file)) << "nothing was saved";
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(saved.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8) << lines.join('\n').toStdString();
    std::vector<std::array<int, 3>> bricks;
    for (const QString& line : lines) {
        const QStringList fields = line.split(' ');
        if (fields.size() == 12 && fields[0] == QStringLiteral("B") && fields[9] == QStringLiteral("0"))
            bricks.push_back({ fields[1].toInt(), fields[2].toInt(), fields[3].toInt() });
    }
    ASSERT_EQ(bricks.size(), 6u) << lines.join('\n').toStdString();
    std::sort(bricks.begin(), bricks.end());
    const std::vector<std::array<int, 3>> old { { -7, -3, 0 }, { -6, 0, 0 }, { -5, -3, 0 } };
    std::vector<std::array<int, 3>> moved;
    for (const auto& brick : bricks) {
        if (std::find(old.begin(), old.end(), brick) == old.end())
            moved.push_back(brick);
    }
    ASSERT_EQ(moved.size(), 3u) << lines.join('\n').toStdString();
    // The same offset for each: the new bricks sorted as the old ones are.
    const std::array<int, 3> offset { moved[0][0] - old[0][0], moved[0][1] - old[0][1], moved[0][2] - old[0][2] };
    EXPECT_NE(offset, (std::array<int, 3> { 0, 0, 0 }));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(
            moved[i], (std::array<int, 3> { old[i][0] + offset[0], old[i][1] + offset[1], old[i][2] + offset[2] }))
            << lines.join('\n').toStdString();
    }
}

TEST_F(RealProgram, SavesClearsAndOpensAConstructionWithTheKeyboard)
{
    const TWindowLayout layout(WindowOrigin);
    ClickAt(layout.PaletteItem(2)); // "  2x2x3"
    ClickAt(layout.GridCorner(-3, -2) + QPoint(5, 5));
    ClickAt(layout.GridCorner(2, 1) + QPoint(5, 5));
    const QString file = Scratch.filePath(QStringLiteral("two bricks.LGO"));

    Keys({ QStringLiteral("Escape"), QStringLiteral("s") });
    TypeInto(QStringLiteral("Spara konstruktion"), file);
    ASSERT_TRUE(WaitForFile(file)) << "nothing was saved";
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "nothing was saved";
    // From above, higher X is farther, so the brick at X 2 is drawn, and written, first.
    EXPECT_EQ(saved.readAll().toStdString(),
        std::string("= 0 0 10 0 0 0\r\n"
                    "B -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n"
                    "B 2 1 0 2 2 3 16777215 1 0 0 0\r\n"
                    "B -3 -2 0 2 2 3 16777215 1 0 0 0\r\n"));

    Keys({ QStringLiteral("c") });
    const QImage cleared
        = ScreenshotShowing([&](const QImage& image) { return !BrickAt(image, layout.GridCorner(-3, -2)); });
    EXPECT_FALSE(BrickAt(cleared, layout.GridCorner(-3, -2)));
    EXPECT_FALSE(BrickAt(cleared, layout.GridCorner(2, 1)));

    // The clear is unsaved work: opening asks about it first.
    Keys({ QStringLiteral("f") });
    AnswerSaveQuestion("two bricks.LGO", QStringLiteral("Spara inte"));
    TypeInto(QStringLiteral("Hämta konstruktion"), file);
    RunCommand(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0") },
        Display.Environment);
    const QImage opened = ScreenshotShowing(
        [&](const QImage& image) {
            return BrickAt(image, layout.GridCorner(-3, -2)) && BrickAt(image, layout.GridCorner(2, 1));
        },
        QStringLiteral("opened_again.png"));
    EXPECT_TRUE(BrickAt(opened, layout.GridCorner(-3, -2)));
    EXPECT_TRUE(BrickAt(opened, layout.GridCorner(2, 1)));
}

TEST_F(RealProgram, NewAsksAboutUnsavedWorkAndStartsAnUntitledConstruction)
{
    const TWindowLayout layout(WindowOrigin);
    ClickAt(layout.PaletteItem(2)); // "  2x2x3"
    ClickAt(layout.GridCorner(-3, -2) + QPoint(5, 5));
    Keys({ QStringLiteral("Escape") });
    const QStringList saved = SaveWithTheKeyboard(QStringLiteral("mitthus.LGO"));
    ASSERT_EQ(saved.size(), 3);
    ClickAt(layout.PaletteItem(2));
    ClickAt(layout.GridCorner(2, 1) + QPoint(5, 5));
    Keys({ QStringLiteral("Escape") });
    EXPECT_EQ(TitleOnceItIs(QStringLiteral("Tegvald – mitthus.LGO*")), QStringLiteral("Tegvald – mitthus.LGO*"));

    Keys({ QStringLiteral("ctrl+n") });
    AnswerSaveQuestion("mitthus.LGO", QStringLiteral("Avbryt"), QStringLiteral("new_asks_first.png"));
    PointerAway();
    const QImage kept = Screenshot();
    EXPECT_TRUE(BrickAt(kept, layout.GridCorner(-3, -2)));
    EXPECT_TRUE(BrickAt(kept, layout.GridCorner(2, 1)));
    EXPECT_EQ(WindowName(WindowId), QStringLiteral("Tegvald – mitthus.LGO*"));

    Keys({ QStringLiteral("ctrl+n") });
    AnswerSaveQuestion("mitthus.LGO", QStringLiteral("Spara inte"));
    PointerAway();
    const QImage fresh
        = ScreenshotShowing([&](const QImage& image) { return !BrickAt(image, layout.GridCorner(-3, -2)); },
            QStringLiteral("new_construction.png"));
    EXPECT_FALSE(BrickAt(fresh, layout.GridCorner(-3, -2)));
    EXPECT_FALSE(BrickAt(fresh, layout.GridCorner(2, 1)));
    EXPECT_EQ(fresh.pixelColor(layout.GridCorner(0, 0) + QPoint(1, 1)), Silver);
    EXPECT_EQ(TitleOnceItIs(QStringLiteral("Tegvald – Namnlös")), QStringLiteral("Tegvald – Namnlös"));
    QFile file(Scratch.filePath(QStringLiteral("mitthus.LGO")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), saved);

    // Untitled, the next Ctrl+S asks for a name.
    Keys({ QStringLiteral("ctrl+s") });
    TypeInto(QStringLiteral("Spara konstruktion"), Scratch.filePath(QStringLiteral("ny.LGO")));
    EXPECT_TRUE(WaitForFile(Scratch.filePath(QStringLiteral("ny.LGO"))));
    EXPECT_EQ(TitleOnceItIs(QStringLiteral("Tegvald – ny.LGO")), QStringLiteral("Tegvald – ny.LGO"));
}

TEST_F(RealProgram, BasePlateLengthIsEditedInItsBoxWithTheEditingKeys)
{
    const TWindowLayout layout(WindowOrigin);
    ClickAt(layout.Edit(layout.Form.BSizeX));
    // "20": End, two Backspaces, "36", Home, Delete, "1" gives "16"; Enter makes it the plate's.
    Keys({ QStringLiteral("End"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("3"),
        QStringLiteral("6"), QStringLiteral("Home"), QStringLiteral("Delete"), QStringLiteral("1"),
        QStringLiteral("Return") });
    PointerAway();
    const QImage shot = ScreenshotShowing(
        [&](const QImage& image) { return image.pixelColor(layout.GridCorner(9, 0) - QPoint(10, 10)) != Silver; },
        QStringLiteral("plate_16_long.png"));
    // 16 × 10 studs from above at scale 1: 160 pixels either side of the centre.
    EXPECT_EQ(shot.pixelColor(layout.GridCorner(-8, -5) + QPoint(1, 1)), Silver);
    EXPECT_EQ(shot.pixelColor(layout.GridCorner(8, 5) - QPoint(2, 2)), Silver);
    EXPECT_NE(shot.pixelColor(layout.GridCorner(-9, 0) + QPoint(10, 10)), Silver);
    EXPECT_NE(shot.pixelColor(layout.GridCorner(9, 0) - QPoint(10, 10)), Silver);

    const QStringList lines = SaveWithTheKeyboard(QStringLiteral("long plate.LGO"));
    EXPECT_EQ(lines,
        (QStringList { QStringLiteral("= 0 0 10 0 0 0"), QStringLiteral("B -8 -5 -1 16 10 1 12632256 1 1 0 0") }));
}

TEST_F(RealProgram, PiecePlacedFromTheSideIsFoundAgainInTheObliqueView)
{
    const TWindowLayout layout(WindowOrigin);
    ClickAt(layout.PaletteItem(2)); // "  2x2x3"
    Keys({ QStringLiteral("F10") }); // from the side
    // From the side at scale 1 the pointer's offset from the centre sets X (20 pixels a stud) and
    // the height (20 pixels three plates): 45 across, 5 up is X 2 on the plate.
    ClickAt(layout.DrawingCentre() + QPoint(45, -5));
    KeptScreenshot(QStringLiteral("placed_from_the_side.png"));
    ClickAt(layout.Button(layout.Form.btnPointer));
    Keys({ QStringLiteral("F6") }); // obliquely from the left
    PointerAway();
    const QImage shot = KeptScreenshot(QStringLiteral("found_again_obliquely.png"));

    const QStringList lines = SaveWithTheKeyboard(QStringLiteral("from the side.LGO"));
    ASSERT_EQ(lines.size(), 3) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("= 70 30 10 0 0 0"));
    EXPECT_TRUE(lines.contains(QStringLiteral("B 2 0 0 2 2 3 16777215 1 0 0 0"))) << lines.join('|').toStdString();

    // The brick's top seen obliquely: white round the projected centre of its top face.
    TViewState view;
    view.AngleX = DegreesToAngle(70);
    view.AngleZ = DegreesToAngle(30);
    ComputeViewMatrices(view);
    view.ViewOriginX = layout.CanvasCentre().x();
    view.ViewOriginY = layout.CanvasCentre().y();
    const TCanvasPoint top = ProjectPoint(view, { 2 * 20 + 20, 0 * 20 + 20, GridToDrawZ(3) }, view.ViewOctant);
    const QPoint onScreen = layout.DrawingCentre() + QPoint(top.X, top.Y) - layout.CanvasCentre().toPoint();
    int white = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx)
            white += shot.pixelColor(onScreen + QPoint(dx, dy)) == QColor(0xFF, 0xFF, 0xFF);
    }
    EXPECT_GT(white, 13 * 13 / 2) << "at " << onScreen.x() << "," << onScreen.y();
}

TEST_F(RealProgram, UndoesRedoesSavesAndAsksBeforeClosingWithUnsavedChanges)
{
    const TWindowLayout layout(WindowOrigin);
    const QPoint first(-7, -3), second(-1, 0), third(4, 2);
    ClickAt(layout.PaletteItem(2)); // "  2x2x3"
    for (const QPoint grid : { first, second, third })
        ClickAt(layout.GridCorner(grid.x(), grid.y()) + QPoint(5, 5));
    Keys({ QStringLiteral("Escape") });
    EXPECT_EQ(TitleOnceItIs(QStringLiteral("Tegvald – Namnlös*")), QStringLiteral("Tegvald – Namnlös*"));

    Keys({ QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z"), QStringLiteral("ctrl+y") });
    const QString file = Scratch.filePath(QStringLiteral("modell.LGO"));
    Keys({ QStringLiteral("ctrl+shift+s") });
    TypeInto(QStringLiteral("Spara konstruktion"), file);
    ASSERT_TRUE(WaitForFile(file)) << "nothing was saved";
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "nothing was saved";
    EXPECT_EQ(saved.readAll().toStdString(),
        std::string("= 0 0 10 0 0 0\r\n"
                    "B -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n"
                    "B -1 0 0 2 2 3 16777215 1 0 0 0\r\n"
                    "B -7 -3 0 2 2 3 16777215 1 0 0 0\r\n"));
    EXPECT_EQ(TitleOnceItIs(QStringLiteral("Tegvald – modell.LGO")), QStringLiteral("Tegvald – modell.LGO"));

    // Clearing is a step too: Ctrl+Z brings the model back, as it was saved.
    Keys({ QStringLiteral("c") });
    PointerAway();
    const QImage cleared = ScreenshotShowing(
        [&](const QImage& image) { return !BrickAt(image, layout.GridCorner(first.x(), first.y())); });
    EXPECT_FALSE(BrickAt(cleared, layout.GridCorner(first.x(), first.y())));
    EXPECT_FALSE(BrickAt(cleared, layout.GridCorner(second.x(), second.y())));
    EXPECT_EQ(TitleOnceItIs(QStringLiteral("Tegvald – modell.LGO*")), QStringLiteral("Tegvald – modell.LGO*"));
    Keys({ QStringLiteral("ctrl+z") });
    PointerAway();
    const QImage back = ScreenshotShowing(
        [&](const QImage& image) { return BrickAt(image, layout.GridCorner(first.x(), first.y())); },
        QStringLiteral("undone_clear.png"));
    EXPECT_TRUE(BrickAt(back, layout.GridCorner(first.x(), first.y())));
    EXPECT_TRUE(BrickAt(back, layout.GridCorner(second.x(), second.y())));
    EXPECT_FALSE(BrickAt(back, layout.GridCorner(third.x(), third.y())));
    EXPECT_EQ(TitleOnceItIs(QStringLiteral("Tegvald – modell.LGO")), QStringLiteral("Tegvald – modell.LGO"));

    // The menu bar's file menu, open.
    ClickAt(layout.MenuTitle(0));
    KeptScreenshot(QStringLiteral("file_menu.png"));
    Keys({ QStringLiteral("Escape") });

    // Closing with unsaved changes asks first; "Avbryt" keeps the window and the changes.
    Keys({ QStringLiteral("c"), QStringLiteral("ctrl+q") });
    const QString question = RunCommand(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            QStringLiteral("^Tegvald$") },
        Display.Environment)
                                 .split('\n')
                                 .first();
    QThread::msleep(300);
    KeptScreenshot(QStringLiteral("close_question.png"));
    RunCommand(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), question },
        Display.Environment);
    RunCommand(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") }, Display.Environment);
    QThread::msleep(500);
    EXPECT_TRUE(VisibleWindows(QStringLiteral("^Tegvald$")).isEmpty()) << "the question is still up";
    EXPECT_EQ(VisibleWindows(QStringLiteral("^Tegvald – modell.LGO")), QStringList({ WindowId }));
    EXPECT_EQ(WindowName(WindowId), QStringLiteral("Tegvald – modell.LGO*"));
    EXPECT_EQ(Editor.state(), QProcess::Running);
}

// Studs on and off from the menu, for desktops that take Alt with a click for themselves: on the
// piece the mouse was last on, as one step.
TEST_F(RealProgram, StudsMenuCommandChangesThePieceTheMouseWasOn)
{
    const TWindowLayout layout(WindowOrigin);
    ClickAt(layout.PaletteItem(2)); // "  2x2x3"
    ClickAt(layout.GridCorner(-1, 0) + QPoint(5, 5));
    Keys({ QStringLiteral("Escape") });
    const QPoint onBrick = layout.GridCorner(-1, 0) + QPoint(20, 20);
    RunCommand(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(onBrick.x()), QString::number(onBrick.y()),
            QStringLiteral("sleep"), QStringLiteral("0.3") },
        Display.Environment);

    ClickAt(layout.MenuTitle(1));
    KeptScreenshot(QStringLiteral("edit_menu.png"));
    ClickAt(layout.MenuItem(1, QStringLiteral("Knoppar på/av")));
    EXPECT_EQ(SaveWithTheKeyboard(QStringLiteral("knoppar.LGO")),
        QStringList({ QStringLiteral("= 0 0 10 0 0 0"), QStringLiteral("B -10 -5 -1 20 10 1 12632256 1 1 0 0"),
            QStringLiteral("B -1 0 0 2 2 3 16777215 0 0 0 0") }));

    // One step: Ctrl+Z gives the brick its studs back.
    Keys({ QStringLiteral("ctrl+z") });
    EXPECT_EQ(SaveWithTheKeyboard(QStringLiteral("tillbaka.LGO")).value(2),
        QStringLiteral("B -1 0 0 2 2 3 16777215 1 0 0 0"));
}

// A right click on a colour cell paints the scene on that colour; "Standardbakgrund" brings back the
// window's own.
TEST_F(RealProgram, StandardBackgroundBringsBackTheWindowsColourAfterAColourCellsRightClick)
{
    const TWindowLayout layout(WindowOrigin);
    // A corner of the drawing area, away from the base plate.
    const QPoint corner = layout.GridCorner(-11, -6);
    PointerAway();
    const QColor own = Screenshot().pixelColor(corner);
    ASSERT_NE(own, QColor(Qt::black));

    const QPoint black = layout.ColourCell(5);
    RunCommand(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(black.x()), QString::number(black.y()), QStringLiteral("sleep"),
            QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("3"), QStringLiteral("sleep"),
            QStringLiteral("0.3") },
        Display.Environment);
    PointerAway();
    EXPECT_EQ(Screenshot().pixelColor(corner), QColor(Qt::black));

    ClickAt(layout.MenuTitle(2));
    KeptScreenshot(QStringLiteral("view_menu.png"));
    ClickAt(layout.MenuItem(2, QStringLiteral("Standardbakgrund")));
    PointerAway();
    EXPECT_EQ(KeptScreenshot(QStringLiteral("standard_background.png")).pixelColor(corner), own);
}

TEST_F(RealProgram, FileDialogButtonsReadOppnaAndAvbryt)
{
    const QString file = Scratch.filePath(QStringLiteral("en bit.LGO"));
    {
        QFile construction(file);
        ASSERT_TRUE(construction.open(QIODevice::WriteOnly));
        construction.write("= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\nB 1 1 0 2 2 3 255 1 0 0 0\r\n");
    }
    Keys({ QStringLiteral("f") });
    const QString dialog = RunCommand(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            QStringLiteral("Hämta konstruktion") },
        Display.Environment)
                               .split('\n')
                               .first();
    PointerAway();
    // Kept to be looked at: "Titta i", "Filnamn", "Öppna", "Avbryt".
    KeptScreenshot(QStringLiteral("open_dialog.png"));

    // The button's own key is the first letter of its text: Alt+Ö opens only when it reads "&Öppna"
    // (Qt's English "&Open" takes Alt+O).
    RunCommand(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog },
        Display.Environment);
    RunCommand(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), file }, Display.Environment);
    PressUntilClosed(QStringLiteral("Hämta konstruktion"), dialog, QStringLiteral("alt+odiaeresis"), true);
    const QStringList lines = SaveWithTheKeyboard(QStringLiteral("saved again.LGO"));
    EXPECT_TRUE(lines.contains(QStringLiteral("B 1 1 0 2 2 3 255 1 0 0 0"))) << lines.join('|').toStdString();
}

// A construction of so many 1 × 1 bricks in columns of a hundred, on a plate of 100 × 100, seen from
// a turn of 85 degrees: one step of "Vrid vänster" turns it into the next octant. The columns go
// from far to near as that view paints them, each from the bottom up.
void WriteLargeConstruction(const QString& path, int pieces)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray text = "= 60 85 40 0 0 1\r\nB -50 -50 -1 100 100 1 12632256 1 1 0 0\r\n";
    constexpr int colors[] = { 255, 65280, 16711680, 65535, 16777215 };
    int written = 0;
    for (int x = 49; x >= -50 && written < pieces; --x) {
        for (int y = -50; y < 50 && written < pieces; ++y) {
            for (int z = 0; z < 100 && written < pieces; ++z, ++written)
                text += QStringLiteral("B %1 %2 %3 1 1 3 %4 1 0 0 0\r\n")
                            .arg(x)
                            .arg(y)
                            .arg(z * 3)
                            .arg(colors[(x + y + z + 150) % 5])
                            .toLatin1();
        }
    }
    file.write(text);
}

// Loading a million pieces and re-sorting them take seconds: the progress display shows meanwhile,
// its "Avbryt" leaves the construction the window had, and the menus still open.
TEST_F(RealProgram, LongLoadIsStoppedWithAvbrytAndMenusOpenDuringAReSort)
{
    // Waits while the window of that title is (or is not) shown; gives up after a generous while,
    // as a test that never ends would.
    const auto waitForWindow = [this](const QString& title, bool shown, int seconds) {
        for (int waited = 0; waited < seconds * 1000; waited += 100) {
            if (WindowShown(title) == shown)
                return true;
            QThread::msleep(100);
        }
        return false;
    };
    const TWindowLayout layout(WindowOrigin);
    // The sanitizer tree runs every step many times slower; a fifth of the pieces still takes it
    // long enough to be seen and stopped.
    const int pieces = AddressSanitizer ? 200000 : 1000000;
    const QString file = Scratch.filePath(QStringLiteral("miljon.LGO"));
    WriteLargeConstruction(file, pieces);
    PointerAway();
    const QRect area = layout.DrawingArea();
    const QImage before = Screenshot().copy(area);
    // Where "Avbryt" is on the display, laid out here before the load, so that it is clicked as
    // soon as the display shows: the load must not be over first.
    const auto display = ProgressWindowShowing(nullptr, "Läser in", 0, 1000000);
    display->show();
    QApplication::processEvents();
    const QPushButton* cancel = display->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Avbryt"));
    const QPoint cancelOnDisplay = cancel->mapTo(display.get(), cancel->rect().center());

    Keys({ QStringLiteral("f") });
    TypeInto(QStringLiteral("Hämta konstruktion"), file);
    ASSERT_TRUE(waitForWindow(QStringLiteral("^Arbetar"), true, 60)) << "no progress display";
    const QString progressWindow = VisibleWindows(QStringLiteral("^Arbetar")).value(0);
    ClickAt(PlaceOf(progressWindow) + cancelOnDisplay);
    ASSERT_TRUE(waitForWindow(QStringLiteral("^Arbetar"), false, 60)) << "Avbryt did not stop the load";
    PointerAway();
    EXPECT_EQ(WindowName(WindowId), QStringLiteral("Tegvald – Namnlös"));
    EXPECT_TRUE(KeptScreenshot(QStringLiteral("long_load_stopped.png")).copy(area) == before) << "the picture changed";

    // Opened again and let be, it loads; one step of turning re-sorts it.
    Keys({ QStringLiteral("f") });
    TypeInto(QStringLiteral("Hämta konstruktion"), file);
    ASSERT_TRUE(waitForWindow(QStringLiteral("^Arbetar"), true, 60)) << "no progress display";
    KeptScreenshot(QStringLiteral("long_load_progress.png"));
    ASSERT_TRUE(waitForWindow(QStringLiteral("^Arbetar"), false, 100)) << "the load did not end";
    EXPECT_EQ(TitleOnceItIs(QStringLiteral("Tegvald – miljon.LGO")), QStringLiteral("Tegvald – miljon.LGO"));
    PointerAway();
    const QImage beforeTurn = Screenshot().copy(area);
    ClickAt(layout.Button(layout.Form.btnRotLeft));
    ASSERT_TRUE(waitForWindow(QStringLiteral("^Arbetar"), true, 60)) << "no progress display";
    PointerAway();
    const QImage closed = Screenshot();
    ClickAt(layout.MenuTitle(0));
    const QImage menu = KeptScreenshot(QStringLiteral("menu_during_resort.png"));
    // The menu drops down below its title while the re-sort goes on.
    const QPoint title = layout.MenuTitle(0);
    const QRect below(title + QPoint(-10, 15), QSize(120, 100));
    EXPECT_FALSE(menu.copy(below) == closed.copy(below)) << "the Arkiv menu was not drawn";
    EXPECT_TRUE(WindowShown(QStringLiteral("^Arbetar"))) << "the re-sort was over before the menu opened";

    // Esc closes the menu, and Esc again stops the re-sort: the picture is the one before the turn.
    Keys({ QStringLiteral("Escape"), QStringLiteral("Escape") });
    ASSERT_TRUE(waitForWindow(QStringLiteral("^Arbetar"), false, 60)) << "Esc did not stop the re-sort";
    PointerAway();
    const QImage afterStop = ScreenshotShowing(
        [&](const QImage& shot) { return shot.copy(area) == beforeTurn; }, QStringLiteral("resort_stopped.png"));
    EXPECT_TRUE(afterStop.copy(area) == beforeTurn) << "the picture is not the one before the turn";
    EXPECT_EQ(WindowName(WindowId), QStringLiteral("Tegvald – miljon.LGO"));
}

TEST_F(RealProgram, WheelNotchOverTheDrawingAreaZoomsOneStep)
{
    const TWindowLayout layout(WindowOrigin);
    const QPoint centre = layout.DrawingCentre();
    // At scale 1 the plate ends 200 pixels left of the centre; one step in (10 to 9) makes it 222.
    const QPoint beyondTheEdge = layout.GridCorner(-10, 0) + QPoint(-12, 5);
    ASSERT_NE(Screenshot().pixelColor(beyondTheEdge), Silver);

    // Button 4 is the wheel turned away from the user.
    RunCommand(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
            QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("4"),
            QStringLiteral("sleep"), QStringLiteral("0.3") },
        Display.Environment);
    PointerAway();
    const QImage zoomed
        = ScreenshotShowing([&](const QImage& image) { return image.pixelColor(beyondTheEdge) == Silver; },
            QStringLiteral("wheel_zoomed_in.png"));
    EXPECT_EQ(zoomed.pixelColor(beyondTheEdge), Silver);
    EXPECT_EQ(SaveWithTheKeyboard(QStringLiteral("in.LGO")).value(0), QStringLiteral("= 0 0 9 0 0 0"));

    // Two notches towards the user: two steps out.
    RunCommand(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
            QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("5"),
            QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("5"),
            QStringLiteral("sleep"), QStringLiteral("0.3") },
        Display.Environment);
    EXPECT_EQ(SaveWithTheKeyboard(QStringLiteral("out.LGO")).value(0), QStringLiteral("= 0 0 11 0 0 0"));
}

TEST_F(RealProgram, LanguageMenuSwitchesTheOpenWindowToEnglish)
{
    const TWindowLayout layout(WindowOrigin);
    ClickAt(layout.MenuTitle(2));
    KeptScreenshot(QStringLiteral("view_menu_swedish.png"));
    // "Språk" is the menu's last command; its first language is Svenska, the next English.
    Keys({ QStringLiteral("Up"), QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Return") });
    for (int waited = 0; waited < 5000 && WindowName(WindowId) != QStringLiteral("Tegvald – Untitled"); waited += 250)
        QThread::msleep(250);
    EXPECT_EQ(WindowName(WindowId), QStringLiteral("Tegvald – Untitled"));
    KeptScreenshot(QStringLiteral("window_english.png"));
    // The menu bar is English too, and the choice is kept for the next start.
    ClickAt(layout.MenuTitle(0));
    KeptScreenshot(QStringLiteral("file_menu_english.png"));
    Keys({ QStringLiteral("Escape") });
    QSettings settings(Scratch.filePath(QStringLiteral("config/tegvald/tegvald.conf")), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("Language")).toString(), QStringLiteral("en"));
}

// The editor started afresh in an environment of its own, with no setting of its language.
class RealProgramStart : public ::testing::Test
{
protected:
    TVirtualDisplay Display;
    QTemporaryDir Scratch;
    QProcess Editor;

    // The title of the window the editor shows, once it shows one.
    QString StartedTitle(const std::vector<std::pair<QString, QString>>& set, const QStringList& unset)
    {
        QProcessEnvironment environment = Display.Environment;
        for (const QString& name : unset)
            environment.remove(name);
        for (const auto& [name, value] : set)
            environment.insert(name, value);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Scratch.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Scratch.filePath(QStringLiteral("config")));
        QFile::setPermissions(Scratch.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Editor.setProcessEnvironment(environment);
        Editor.start(QStringLiteral(TEGVALD_BINARY), {});
        if (!Editor.waitForStarted(10000))
            return {};
        for (int waited = 0; waited < 20000; waited += 250) {
            // Until the window is there, the search finds nothing and says so with its exit code.
            QProcess search;
            search.setProcessEnvironment(Display.Environment);
            search.start(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^Tegvald ") });
            search.waitForFinished(10000);
            const QString window = QString::fromUtf8(search.readAllStandardOutput()).split('\n').first();
            if (!window.isEmpty()) {
                QThread::msleep(500);
                return RunCommand(
                    QStringLiteral("xdotool"), { QStringLiteral("getwindowname"), window }, Display.Environment)
                    .trimmed();
            }
            QThread::msleep(250);
        }
        return {};
    }

    void TearDown() override
    {
        Editor.terminate();
        Editor.waitForFinished(5000);
    }
};

TEST_F(RealProgramStart, EnglishDesktopStartsInEnglish)
{
    EXPECT_EQ(StartedTitle({ { QStringLiteral("LANGUAGE"), QStringLiteral("en") } }, {}),
        QStringLiteral("Tegvald – Untitled"));
    const QString shot = QDir(QStringLiteral(TEGVALD_E2E_OUTPUT)).filePath(QStringLiteral("started_english.png"));
    RunCommand(
        QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), shot }, Display.Environment);
}

TEST_F(RealProgramStart, SwedishDesktopStartsInSwedish)
{
    EXPECT_EQ(StartedTitle({ { QStringLiteral("LANGUAGE"), QStringLiteral("sv") } }, {}),
        QStringLiteral("Tegvald – Namnlös"));
}

TEST_F(RealProgramStart, CLocaleStartsInSwedish)
{
    EXPECT_EQ(StartedTitle({ { QStringLiteral("LANG"), QStringLiteral("C") },
                               { QStringLiteral("LC_ALL"), QStringLiteral("C") } },
                  { QStringLiteral("LANGUAGE") }),
        QStringLiteral("Tegvald – Namnlös"));
}

} // namespace
} // namespace tegvald

int main(int argc, char* argv[])
{
    // This process lays the window out offscreen; the program under test gets the X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
