// The menu bar, the window's title and the question before unsaved work is lost, on real widgets
// with real Qt events; the dialogs are answered as a user would, by their buttons.

#include "app/form.h"
#include "editing/key_commands.h"
#include "gui/isolated_settings.h"
#include "gui/keyboard_help.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/modal_watch.h"
#include "gui/paint_box_widget.h"
#include "gui/palette_list.h"
#include "gui/qt_host.h"
#include "gui/recent_files.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// What a modal window said when it was answered.
struct TModalSeen {
    QString Kind;
    QString Title;
    QString Text;
};

using TAnswer = std::function<void(QDialog&)>;

// Runs the action and answers the modal windows it opens, one answer each in turn, from inside the
// event loop each one runs. A window it has no answer for is rejected, so that a test fails
// instead of waiting for ever. Returns what each window said.
std::vector<TModalSeen> AnswerModals(const std::function<void()>& action, const std::vector<TAnswer>& answers = {})
{
    std::vector<TModalSeen> seen;
    WithModal<QDialog>(action, [&](QDialog& modal) {
        TModalSeen said { QString::fromLatin1(modal.metaObject()->className()), modal.windowTitle(), {} };
        if (const auto* box = qobject_cast<QMessageBox*>(&modal))
            said.Text = box->text();
        seen.push_back(said);
        if (seen.size() <= answers.size())
            answers[seen.size() - 1](modal);
        else
            modal.reject();
    });
    return seen;
}

TAnswer Click(const QString& buttonText)
{
    return [buttonText](QDialog& modal) {
        for (QAbstractButton* button : modal.findChildren<QAbstractButton*>()) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << buttonText.toStdString();
        modal.reject();
    };
}

TAnswer Dismiss()
{
    return [](QDialog& modal) { modal.reject(); };
}

// One editor window with its form, shown and active on the offscreen platform.
struct TEditor {
    TQtHost Host;
    TForm1 Form { Host };
    TMainWindow Window { Form, Host };

    TEditor()
    {
        Window.PlaceCentred();
        Window.show();
        QApplication::setActiveWindow(&Window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
};

QString TextBeforeTab(const QAction* action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0);
}

class MenuWindow : public ::testing::Test
{
protected:
    TIsolatedSettings Settings;
    QTemporaryDir Files;
    std::unique_ptr<TEditor> Editor = std::make_unique<TEditor>();
    TForm1& Form = Editor->Form;
    TMainWindow& Window = Editor->Window;

    void SetUp() override
    {
        // Windows close in these tests; the application goes on.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    QMenu* TopMenu(const QString& title) const
    {
        for (QAction* action : Window.Menu()->actions()) {
            if (action->menu() && action->text().remove(QLatin1Char('&')) == title)
                return action->menu();
        }
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }

    // The command of that menu whose text, up to the shortcut column, is the one given.
    QAction* Command(const QString& menu, const QString& text) const
    {
        QMenu* found = TopMenu(menu);
        if (!found)
            return nullptr;
        for (QAction* action : found->actions()) {
            if (TextBeforeTab(action) == text)
                return action;
        }
        ADD_FAILURE() << "no command " << text.toStdString() << " in " << menu.toStdString();
        return nullptr;
    }

    // Picks the 2 × 2 brick and drops it with a click at that grid place, straight from above.
    void DropBrickAt(int gridX, int gridY)
    {
        TPaletteList* page = Window.Page(1);
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->visualRect(page->model()->index(2, 0)).center());
        TPaintBoxWidget* area = Window.PaintBox();
        const QPoint centre(static_cast<int>(std::nearbyint(area->width() / 2.0)),
            static_cast<int>(std::nearbyint(area->height() / 2.0)));
        const QPoint click = centre + QPoint(gridX * 20 + 5, gridY * 20 + 5);
        QTest::mouseMove(area, click);
        QTest::mouseClick(area, Qt::LeftButton, {}, click);
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&Window, key, modifiers);
    }

    QString ShownTitle() const { return Window.windowHandle()->title(); }

    // The names of the files "Öppna senaste" lists, as the file system has them.
    std::vector<std::string> RecentNames() const
    {
        std::vector<std::string> names;
        for (QAction* action : Editor->Window.Menu()->RecentMenu()->actions())
            names.push_back(action->data().toByteArray().toStdString());
        return names;
    }

    // The window closes and another run of the program opens one, with the same settings.
    void StartAgain()
    {
        Editor.reset();
        Editor = std::make_unique<TEditor>();
    }

    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MenuWindow, TitleNamesTheConstructionAndMarksItWhileItHasUnsavedChanges)
{
    EXPECT_EQ(ShownTitle(), QStringLiteral("Tegvald – Namnlös"));
    EXPECT_FALSE(Window.isWindowModified());

    DropBrickAt(2, 1);
    ASSERT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_TRUE(Window.isWindowModified());
    EXPECT_EQ(ShownTitle(), QStringLiteral("Tegvald – Namnlös*"));

    // Undone, the construction is as it was at the start again.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Tegvald – Namnlös"));
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Tegvald – Namnlös*"));

    // Ctrl+S saves to the construction's file without a dialog: not the S key's save dialog as well.
    const QString path = Files.filePath(QStringLiteral("Hus.LGO"));
    Form.Document().File.Path = path.toStdString();
    EXPECT_EQ(AnswerModals([&] { Press(Qt::Key_S, Qt::ControlModifier); }).size(), 0u);
    EXPECT_TRUE(FileBytes(path).contains("B 2 1 0 2 2 3 16777215 1 0 0 0\r\n"));
    EXPECT_EQ(ShownTitle(), QStringLiteral("Tegvald – Hus.LGO"));
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Tegvald – Hus.LGO[*]"));

    DropBrickAt(-4, -2);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Tegvald – Hus.LGO*"));
}

// An LDraw model opens with a word on what became of it, is listed among the recent files, and a
// save asks where instead of writing a construction file over the model.
TEST_F(MenuWindow, OpenedLDrawModelIsToldOfListedAndNeverSavedOver)
{
    const QString model = Files.filePath(QStringLiteral("bil.ldr"));
    const QByteArray modelBytes = "0 Bil\r\n1 4 40 -24 -20 1 0 0 0 1 0 0 0 1 3001.dat\r\n";
    {
        QFile file(model);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(modelBytes);
    }
    const auto opened = AnswerModals([&] { Form.OpenConstruction(model.toStdString()); }, { Dismiss() });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Text, QStringLiteral("1 del blev en bit."));
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Tegvald – Namnlös"));
    EXPECT_EQ(RecentNames(), std::vector<std::string> { model.toStdString() });

    const auto saved = AnswerModals([&] { Form.SaveClick(); }, { Dismiss() });
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Title, QStringLiteral("Spara konstruktion"));
    EXPECT_EQ(FileBytes(model), modelBytes);
}

TEST_F(MenuWindow, MenuBarStandsAboveTheButtonStrip)
{
    const QWidget* strip = Window.findChild<QWidget*>(QStringLiteral("Panel4"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(Window.Menu()->isVisible());
    EXPECT_EQ(Window.Menu()->geometry().top(), 0);
    EXPECT_GT(Window.Menu()->height(), 0);
    EXPECT_GE(strip->geometry().top(), Window.Menu()->geometry().bottom() + 1);
    QStringList titles;
    for (QAction* action : Window.Menu()->actions())
        titles << action->text().remove(QLatin1Char('&'));
    EXPECT_EQ(titles, QStringList({ "Arkiv", "Redigera", "Visa", "Hjälp" }));
}

TEST_F(MenuWindow, CtrlOOpensTheOpenDialogAndLeavesTheStudsAsTheyAre)
{
    const bool studs = Form.btnStuds.Down();
    const auto seen = AnswerModals([&] { Press(Qt::Key_O, Qt::ControlModifier); }, { Dismiss() });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Kind, QStringLiteral("QFileDialog"));
    EXPECT_EQ(seen[0].Title, QStringLiteral("Hämta konstruktion"));
    EXPECT_EQ(Form.btnStuds.Down(), studs);
    // The plain key still toggles them.
    Press(Qt::Key_O);
    EXPECT_EQ(Form.btnStuds.Down(), !studs);
}

TEST_F(MenuWindow, CtrlShiftSAsksWhereToSaveAlsoWhenTheConstructionHasAFile)
{
    Form.Document().File.Path = Files.filePath(QStringLiteral("Hus.LGO")).toStdString();
    const auto seen = AnswerModals([&] { Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }, { Dismiss() });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Title, QStringLiteral("Spara konstruktion"));
    EXPECT_FALSE(QFile::exists(Files.filePath(QStringLiteral("Hus.LGO"))));
}

TEST_F(MenuWindow, UndoAndRedoNameTheirStepsAndAreGreyedOutWithNothingToDo)
{
    QAction* undo = Window.Menu()->UndoAction();
    QAction* redo = Window.Menu()->RedoAction();
    const auto state = [&] {
        return QStringList { undo->text(), undo->isEnabled() ? "på" : "av", redo->text(),
            redo->isEnabled() ? "på" : "av" };
    };
    EXPECT_EQ(state(), QStringList({ "Ångra", "av", "Gör om", "av" }));

    DropBrickAt(0, 0);
    EXPECT_EQ(state(), QStringList({ "Ångra placera bit", "på", "Gör om", "av" }));

    undo->trigger();
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(state(), QStringList({ "Ångra", "av", "Gör om placera bit", "på" }));

    redo->trigger();
    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_EQ(state(), QStringList({ "Ångra placera bit", "på", "Gör om", "av" }));

    Window.ButtonOf(Form.btnClear)->click();
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(state(), QStringList({ "Ångra sudda allt", "på", "Gör om", "av" }));

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_EQ(state(), QStringList({ "Ångra placera bit", "på", "Gör om sudda allt", "på" }));

    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(state(), QStringList({ "Ångra sudda allt", "på", "Gör om", "av" }));

    // A name that begins with a Swedish capital goes to its small letter too.
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Escape);
    Form.Editor().SetHoldingColour(clRed);
    TPaintBoxWidget* area = Window.PaintBox();
    const QPoint onBrick = QPoint(area->width() / 2, area->height() / 2) + QPoint(10, 10);
    QTest::mouseClick(area, Qt::RightButton, {}, onBrick);
    EXPECT_EQ(state(), QStringList({ "Ångra byt färg", "på", "Gör om", "av" }));
    undo->trigger();
    EXPECT_EQ(state(), QStringList({ "Ångra placera bit", "på", "Gör om byt färg", "på" }));
    QTest::mouseClick(area, Qt::RightButton, Qt::AltModifier, onBrick);
    EXPECT_EQ(state(), QStringList({ "Ångra ändra knoppar", "på", "Gör om", "av" }));
}

TEST_F(MenuWindow, CtrlZInABasePlateSizeBoxUndoesTheLastStep)
{
    DropBrickAt(1, 1);
    ASSERT_EQ(Form.ShownBlocks().Count(), 2);
    Press(Qt::Key_Escape); // put the held piece away
    auto* sizeBox = Window.findChildren<QLineEdit*>().value(0);
    ASSERT_NE(sizeBox, nullptr);
    sizeBox->setFocus();
    QTest::keyClick(sizeBox, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
}

TEST_F(MenuWindow, ViewMenuTurnsTheViewAsTheKeyItShows)
{
    QMenu* view = TopMenu(QStringLiteral("Visa"));
    ASSERT_NE(view, nullptr);
    int presets = 0;
    for (QAction* action : view->actions()) {
        const QString key = action->text().section(QLatin1Char('\t'), 1);
        if (!key.startsWith(QLatin1Char('F')))
            continue;
        ++presets;
        SCOPED_TRACE(action->text().toStdString());
        // The F-key stays the form's own.
        EXPECT_TRUE(action->shortcuts().isEmpty());
        // From a view that neither keeps, so that a kept angle shows.
        Form.Scene().SetViewAngles(40, 100);
        action->trigger();
        const QPoint byMenu(Form.RotX.Position(), Form.RotZ.Position());
        Form.Scene().SetViewAngles(40, 100);
        QTest::keyClick(&Window, static_cast<Qt::Key>(Qt::Key_F1 + key.mid(1).toInt() - 1));
        EXPECT_EQ(QPoint(Form.RotX.Position(), Form.RotZ.Position()), byMenu);
        EXPECT_NE(byMenu, QPoint(40, 100));
    }
    EXPECT_EQ(presets, 10);

    Command(QStringLiteral("Visa"), QStringLiteral("Snett från höger bakifrån"))->trigger();
    EXPECT_EQ(QPoint(Form.RotX.Position(), Form.RotZ.Position()), QPoint(70, 210));
    Command(QStringLiteral("Visa"), QStringLiteral("Förstora"))->trigger();
    EXPECT_EQ(Form.ScaleBar.Position(), 9);
    Command(QStringLiteral("Visa"), QStringLiteral("Förminska"))->trigger();
    Command(QStringLiteral("Visa"), QStringLiteral("Förminska"))->trigger();
    EXPECT_EQ(Form.ScaleBar.Position(), 11);
    Command(QStringLiteral("Visa"), QStringLiteral("Normalvärden"))->trigger();
    EXPECT_EQ(Form.ScaleBar.Position(), 10);
    EXPECT_EQ(QPoint(Form.RotX.Position(), Form.RotZ.Position()), QPoint(70, 30));
}

TEST_F(MenuWindow, DisplayTogglesFollowTheirButtonsAndKeys)
{
    QMenu* view = TopMenu(QStringLiteral("Visa"));
    QAction* studs = Command(QStringLiteral("Visa"), QStringLiteral("Visa knoppar"));
    QAction* wire = Command(QStringLiteral("Visa"), QStringLiteral("Trådmodell"));
    QAction* base = Command(QStringLiteral("Visa"), QStringLiteral("Bottenplattan genomskinlig underifrån"));
    ASSERT_TRUE(view && studs && wire && base);
    const auto checks = [&] { return std::vector<bool> { studs->isChecked(), wire->isChecked(), base->isChecked() }; };
    const auto buttons = [&] {
        return std::vector<bool> { Form.btnStuds.Down(), Form.btnWireFrame.Down(), Form.btnWireBase.Down() };
    };

    // The key and the button change them while the menu is closed; the menu shows it when it opens.
    Press(Qt::Key_O);
    QTest::mouseClick(Window.ButtonOf(Form.btnWireFrame), Qt::LeftButton);
    view->popup(Window.mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(checks(), std::vector<bool>({ true, true, false }));
    view->hide();

    // The base toggle shares a group with the wire frame: one down raises the other.
    base->trigger();
    EXPECT_EQ(buttons(), std::vector<bool>({ true, false, true }));
    EXPECT_EQ(checks(), buttons());
    EXPECT_TRUE(Window.ButtonOf(Form.btnWireBase)->isChecked());
    EXPECT_FALSE(Window.ButtonOf(Form.btnWireFrame)->isChecked());

    studs->trigger();
    EXPECT_EQ(buttons(), std::vector<bool>({ false, false, true }));
    EXPECT_EQ(checks(), buttons());
}

// Each way of closing, with each answer to the question.
TEST_F(MenuWindow, ClosingAsksBeforeUnsavedWorkIsLost)
{
    enum class TClose { WindowButton, CtrlQ, MenuAvsluta };
    enum class TFile { None, Writable, InMissingFolder };
    struct TCase {
        const char* Name;
        bool Edit;
        TFile File;
        TClose Close;
        const char* Answer;
        bool Closes;
        bool SaveFails;
    };
    const TCase cases[] = {
        { "unchanged closes without a question", false, TFile::None, TClose::CtrlQ, nullptr, true, false },
        { "Spara inte closes", true, TFile::None, TClose::WindowButton, "Spara inte", true, false },
        { "Avbryt keeps the window", true, TFile::Writable, TClose::CtrlQ, "Avbryt", false, false },
        { "Spara saves and closes", true, TFile::Writable, TClose::MenuAvsluta, "Spara", true, false },
        { "a failing Spara keeps the window", true, TFile::InMissingFolder, TClose::WindowButton, "Spara", false,
            true },
    };
    Editor.reset();
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TEditor editor;
        QString path;
        if (row.File == TFile::Writable)
            path = Files.filePath(QStringLiteral("%1.LGO").arg(&row - cases));
        else if (row.File == TFile::InMissingFolder)
            path = Files.filePath(QStringLiteral("saknas/Hus.LGO"));
        editor.Form.Document().File.Path = path.toStdString();
        if (row.Edit) {
            editor.Form.ThickBase.SetChecked(true);
            ASSERT_TRUE(editor.Form.Document().Modified());
        }

        std::vector<TAnswer> answers;
        if (row.Answer)
            answers.push_back(Click(QString::fromUtf8(row.Answer)));
        if (row.SaveFails)
            answers.push_back(Dismiss());
        const auto close = [&] {
            switch (row.Close) {
            case TClose::WindowButton:
                editor.Window.close();
                break;
            case TClose::CtrlQ:
                QTest::keyClick(&editor.Window, Qt::Key_Q, Qt::ControlModifier);
                break;
            case TClose::MenuAvsluta:
                for (QAction* menu : editor.Window.Menu()->actions()) {
                    for (QAction* command : menu->menu()->actions()) {
                        if (command->text() == QStringLiteral("Avsluta"))
                            command->trigger();
                    }
                }
                break;
            }
        };
        const auto seen = AnswerModals(close, answers);

        EXPECT_EQ(!editor.Window.isVisible(), row.Closes);
        ASSERT_EQ(seen.size(), answers.size());
        if (row.Answer) {
            const QString name = path.isEmpty() ? QStringLiteral("Namnlös") : path.section(QLatin1Char('/'), -1);
            EXPECT_EQ(seen[0].Text, QStringLiteral("Vill du spara ändringarna i %1?").arg(name));
        }
        if (row.SaveFails) {
            EXPECT_EQ(seen[1].Title, QStringLiteral("Tegvald"));
            EXPECT_TRUE(seen[1].Text.startsWith(QStringLiteral("Kunde inte spara %1").arg(path)))
                << seen[1].Text.toStdString();
            EXPECT_TRUE(editor.Form.Document().Modified());
        }
        if (row.File == TFile::Writable) {
            EXPECT_EQ(QFile::exists(path), row.Answer == std::string("Spara"));
        }
    }
}

TEST_F(MenuWindow, RecentFilesListTheLastEightOpenedOrSavedNewestFirst)
{
    const auto file = [&](int number) { return Files.filePath(QStringLiteral("hus %1.LGO").arg(number)); };
    const auto listed = [&] {
        QStringList paths;
        for (QAction* action : Window.Menu()->RecentMenu()->actions())
            paths << action->data().toString();
        return paths;
    };
    EXPECT_FALSE(Window.Menu()->RecentMenu()->menuAction()->isEnabled());

    DropBrickAt(3, 0);
    Form.SaveConstruction(file(1).toStdString());
    DropBrickAt(-3, 0);
    Form.SaveConstruction(file(2).toStdString());
    EXPECT_EQ(listed(), QStringList({ file(2), file(1) }));
    EXPECT_TRUE(Window.Menu()->RecentMenu()->menuAction()->isEnabled());

    // Choosing one opens it, and puts it first.
    Window.Menu()->RecentMenu()->actions().at(1)->trigger();
    EXPECT_EQ(Form.LastFile(), file(1).toStdString());
    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_FALSE(Form.Document().Modified());
    EXPECT_EQ(listed(), QStringList({ file(1), file(2) }));

    for (int number = 3; number <= 10; ++number)
        Form.SaveConstruction(file(number).toStdString());
    EXPECT_EQ(listed(), QStringList({ file(10), file(9), file(8), file(7), file(6), file(5), file(4), file(3) }));

    // The list outlives the window.
    Editor.reset();
    Editor = std::make_unique<TEditor>();
    QStringList again;
    for (QAction* action : Editor->Window.Menu()->RecentMenu()->actions())
        again << action->data().toString();
    EXPECT_EQ(again, QStringList({ file(10), file(9), file(8), file(7), file(6), file(5), file(4), file(3) }));
}

TEST_F(MenuWindow, RecentFileThatIsGoneShowsTheErrorAndLeavesTheList)
{
    const QString kept = Files.filePath(QStringLiteral("kvar.LGO"));
    const QString gone = Files.filePath(QStringLiteral("borta.LGO"));
    const QString broken = Files.filePath(QStringLiteral("trasig.LGO"));
    Form.SaveConstruction(kept.toStdString());
    Form.SaveConstruction(gone.toStdString());
    Form.SaveConstruction(broken.toStdString());
    ASSERT_TRUE(QFile::remove(gone));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("= 1 x\r\n");
    }
    const auto choose = [&](const QString& path) {
        for (QAction* action : Window.Menu()->RecentMenu()->actions()) {
            if (action->data().toString() == path) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << path.toStdString();
    };

    for (const QString& path : { gone, broken }) {
        SCOPED_TRACE(path.toStdString());
        const auto seen = AnswerModals([&] { choose(path); }, { Dismiss() });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].Text.startsWith(QStringLiteral("Kunde inte öppna %1").arg(path)))
            << seen[0].Text.toStdString();
        EXPECT_EQ(Form.LastFile(), broken.toStdString());
    }
    // A file that is there but cannot be read stays: it may be put right.
    QStringList paths;
    for (QAction* action : Window.Menu()->RecentMenu()->actions())
        paths << action->data().toString();
    EXPECT_EQ(paths, QStringList({ broken, kept }));
}

// Works in the folder given for as long as it lives, and then goes back to the folder it was in.
class TInFolder
{
public:
    explicit TInFolder(const QString& folder) { EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString(); }
    ~TInFolder() { QDir::setCurrent(Before); }
    TInFolder(const TInFolder&) = delete;
    TInFolder& operator=(const TInFolder&) = delete;

private:
    const QString Before = QDir::currentPath();
};

TEST_F(MenuWindow, RecentFilesAreKeptAbsoluteAndCleanAlsoWhenNamedRelative)
{
    ASSERT_TRUE(QDir(Files.path()).mkpath(QStringLiteral("hus")));
    const TInFolder inFiles(Files.path());
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    const struct {
        const char* Name;
        QByteArray Given;
        QByteArray Kept;
    } names[] = {
        { "a name in the current folder", "mitthus.LGO", here + "/mitthus.LGO" },
        { "a name through a folder and back", "./hus/../hus/./garage.LGO", here + "/hus/garage.LGO" },
        { "an absolute name with doubled slashes and dots", here + "//hus///.//tak.LGO", here + "/hus/tak.LGO" },
        { "a name that is not UTF-8", "bad\xff\xfe.LGO", here + "/bad\xff\xfe.LGO" },
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name.Name);
        Form.SaveConstruction(name.Given.toStdString());
        ASSERT_FALSE(RecentNames().empty());
        EXPECT_EQ(RecentNames().front(), name.Kept.toStdString());
    }
}

TEST_F(MenuWindow, RecentFileNamedRelativeIsTheSameFileWhenTheProgramStartsInAnotherFolder)
{
    ASSERT_TRUE(QDir(Files.path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(Files.path()).mkpath(QStringLiteral("b")));
    DropBrickAt(3, 0);
    Form.SaveConstruction(Files.filePath(QStringLiteral("a/mitthus.LGO")).toStdString());
    DropBrickAt(-3, 0);
    Form.SaveConstruction(Files.filePath(QStringLiteral("b/mitthus.LGO")).toStdString());
    {
        // As "tegvald mitthus.LGO" opens it in its own folder.
        const TInFolder inA(Files.filePath(QStringLiteral("a")));
        Form.LoadConstruction("mitthus.LGO");
        ASSERT_EQ(Form.ShownBlocks().Count(), 2);
    }

    const TInFolder inB(Files.filePath(QStringLiteral("b")));
    StartAgain();
    const QList<QAction*> listed = Editor->Window.Menu()->RecentMenu()->actions();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(AnswerModals([&] { listed.first()->trigger(); }).size(), 0u);
    EXPECT_EQ(Editor->Form.Document().Blocks.Count(), 2);
    EXPECT_EQ(Editor->Form.LastFile(), Files.filePath(QStringLiteral("a/mitthus.LGO")).toStdString());
}

// As earlier runs stored the list: a list of text, which is a plain text when it holds one name.
TEST_F(MenuWindow, RecentFilesNamedRelativeByAnEarlierRunAreLeftOut)
{
    const QString kept = Files.filePath(QStringLiteral("hus.LGO"));
    const struct {
        const char* Name;
        QVariant Stored;
        std::vector<std::string> Listed;
    } lists[] = {
        { "relative names around an absolute one",
            QStringList({ QStringLiteral("mitthus.LGO"), kept, QStringLiteral("../garage.LGO") }),
            { kept.toStdString() } },
        { "one absolute name alone", kept, { kept.toStdString() } },
        { "one relative name alone", QStringLiteral("mitthus.LGO"), {} },
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.Name);
        QSettings(QString::fromLatin1(SettingsOrganisation), QString::fromLatin1(SettingsApplication))
            .setValue(QStringLiteral("RecentFiles"), list.Stored);
        StartAgain();
        EXPECT_EQ(RecentNames(), list.Listed);
        EXPECT_EQ(Editor->Window.Menu()->RecentMenu()->menuAction()->isEnabled(), !list.Listed.empty());
    }
}

// Qt turns the bytes of a name that is not UTF-8 into replacement characters, and they do not turn
// back: the list keeps such a name's bytes.
TEST_F(MenuWindow, RecentFileWhoseNameIsNotUtf8OpensFromTheListAlsoInALaterRun)
{
    const QByteArray name = QFile::encodeName(Files.path()) + "/bad\xff\xfe.LGO";
    DropBrickAt(3, 0);
    Form.SaveConstruction(name.toStdString());

    // The later run reads the list from a copy of its file that the settings have not seen before.
    const QString firstFile
        = QSettings(QString::fromLatin1(SettingsOrganisation), QString::fromLatin1(SettingsApplication)).fileName();
    const TIsolatedSettings laterSettings;
    const QString laterFile
        = QSettings(QString::fromLatin1(SettingsOrganisation), QString::fromLatin1(SettingsApplication)).fileName();
    ASSERT_NE(firstFile, laterFile);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(laterFile).path()));
    ASSERT_TRUE(QFile::copy(firstFile, laterFile));
    StartAgain();

    ASSERT_EQ(RecentNames(), std::vector<std::string>({ name.toStdString() }));
    const QString shown = Editor->Window.Menu()->RecentMenu()->actions().first()->text();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/bad\uFFFD\uFFFD.LGO"))) << shown.toStdString();
    EXPECT_EQ(AnswerModals([&] { Editor->Window.Menu()->RecentMenu()->actions().first()->trigger(); }).size(), 0u);
    EXPECT_EQ(Editor->Form.Document().Blocks.Count(), 2);
    EXPECT_EQ(Editor->Form.LastFile(), name.toStdString());
}

TEST_F(MenuWindow, KeyboardHelpListsEveryKeyCommandReadOnly)
{
    Command(QStringLiteral("Hjälp"), QStringLiteral("Mus och tangenter"))->trigger();
    TKeyboardHelp* help = Window.Menu()->KeyboardHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Mus och tangenter"));
    QTableWidget* table = help->Table();
    const std::vector<TKeyCommand> commands = KeyCommands();
    ASSERT_EQ(table->rowCount(), static_cast<int>(commands.size()));
    ASSERT_EQ(table->columnCount(), 2);
    for (int row = 0; row < table->rowCount(); ++row) {
        EXPECT_EQ(table->item(row, 0)->text().toStdString(), commands[static_cast<std::size_t>(row)].Keys);
        EXPECT_EQ(table->item(row, 1)->text().toStdString(), commands[static_cast<std::size_t>(row)].Action);
    }

    // A double click opens no editor.
    const QRect cell = table->visualItemRect(table->item(3, 1));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(table->item(3, 1)->text().toStdString(), commands[3].Action);
    EXPECT_EQ(table->findChild<QLineEdit*>(), nullptr);

    // Asked for again, the same window comes up.
    help->hide();
    Command(QStringLiteral("Hjälp"), QStringLiteral("Mus och tangenter"))->trigger();
    EXPECT_EQ(Window.Menu()->KeyboardHelpWindow(), help);
    EXPECT_TRUE(help->isVisible());
}

TEST_F(MenuWindow, HelpListsTheMouseAndTheKeysOnAPageEach)
{
    Command(QStringLiteral("Hjälp"), QStringLiteral("Mus och tangenter"))->trigger();
    TKeyboardHelp* help = Window.Menu()->KeyboardHelpWindow();
    ASSERT_NE(help, nullptr);
    QTableWidget* mouse = help->MouseTable();
    QTableWidget* keys = help->Table();
    ASSERT_NE(mouse, nullptr);
    ASSERT_NE(keys, nullptr);
    // A page each, the mouse's shown first.
    auto* pages = help->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(0), mouse);
    EXPECT_EQ(pages->widget(1), keys);
    EXPECT_TRUE(mouse->isVisible());
    const std::vector<TKeyCommand> commands = MouseCommands();
    ASSERT_EQ(mouse->rowCount(), static_cast<int>(commands.size()));
    QStringList said;
    for (int row = 0; row < mouse->rowCount(); ++row) {
        EXPECT_EQ(mouse->item(row, 0)->text().toStdString(), commands[static_cast<std::size_t>(row)].Keys);
        said << mouse->item(row, 0)->text();
    }
    for (const char* action : { "Högerklick på en bit", "Ctrl+högerklick på en bit", "Alt+högerklick på en bit",
             "Högerklick på en färgruta", "Skift+dra med höger knapp", "Skift+dra med vänster knapp", "Mushjulet",
             "Dra från en tom plats", "Ctrl+klick på en bit" })
        EXPECT_TRUE(said.contains(QString::fromUtf8(action))) << action;
    // Each page as wide as its longest line, where the screen has room.
    EXPECT_LE(help->width(), help->screen()->availableGeometry().width());
    if (help->width() < help->screen()->availableGeometry().width()) {
        EXPECT_LE(mouse->horizontalHeader()->length(), mouse->viewport()->width());
    }
    // Ctrl+Tab is listed among the keys.
    bool ctrlTab = false;
    for (int row = 0; row < keys->rowCount(); ++row)
        ctrlTab = ctrlTab || keys->item(row, 0)->text().startsWith(QStringLiteral("Ctrl+Tab"));
    EXPECT_TRUE(ctrlTab);
}

// The studs of the piece under the mouse change from the menu, as Alt with a right click would.
TEST_F(MenuWindow, StudsCommandChangesThePieceUnderTheMouseAsOneStep)
{
    DropBrickAt(0, 0);
    Press(Qt::Key_Escape);
    ASSERT_EQ(Form.ShownBlocks().Count(), 2);
    const TBlock& brick = Form.ShownBlocks().Items(1);
    ASSERT_TRUE(brick.HasStuds);
    TPaintBoxWidget* area = Window.PaintBox();
    QTest::mouseMove(area, QPoint(area->width() / 2, area->height() / 2) + QPoint(10, 10));

    QAction* studs = Command(QStringLiteral("Redigera"), QStringLiteral("Knoppar på/av"));
    ASSERT_NE(studs, nullptr);
    // As the menu does each time it opens.
    Window.Menu()->ShowEditCommands();
    EXPECT_TRUE(studs->text().endsWith(QStringLiteral("\tK")));
    EXPECT_TRUE(studs->isEnabled());
    studs->trigger();
    EXPECT_FALSE(brick.HasStuds);
    EXPECT_EQ(Window.Menu()->UndoAction()->text(), QStringLiteral("Ångra ändra knoppar"));
    Press(Qt::Key_K);
    EXPECT_TRUE(brick.HasStuds);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(brick.HasStuds);
}

TEST_F(MenuWindow, StandardBackgroundBringsBackTheWindowsOwnColour)
{
    TPaintBoxWidget* area = Window.PaintBox();
    const auto corner = [&] { return area->grab().toImage().pixelColor(2, 2); };
    const QColor own = corner();
    auto* black = Window.findChild<QFrame*>(QStringLiteral("Edit5"));
    ASSERT_NE(black, nullptr);
    QTest::mouseClick(black, Qt::RightButton, {}, QPoint(4, 4));
    ASSERT_EQ(corner(), QColor(Qt::black));
    Command(QStringLiteral("Visa"), QStringLiteral("Standardbakgrund"))->trigger();
    EXPECT_EQ(corner(), own);
    EXPECT_EQ(Form.Scene().Background(), TForm1::WindowColour);
}

TEST_F(MenuWindow, AboutNamesTheVersionAndTheLicence)
{
    const auto seen = AnswerModals(
        [&] { Command(QStringLiteral("Hjälp"), QStringLiteral("Om Tegvald"))->trigger(); }, { Dismiss() });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Title, QStringLiteral("Om Tegvald"));
    EXPECT_TRUE(seen[0].Text.startsWith(QStringLiteral("Tegvald " TEGVALD_VERSION "\n"))) << seen[0].Text.toStdString();
    EXPECT_TRUE(seen[0].Text.contains(QStringLiteral("GPL-3.0-or-later")));
}

} // namespace
} // namespace tegvald
