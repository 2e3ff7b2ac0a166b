#include "gui/main_menu.h"

#include "app/form.h"
#include "gui/error_boundary.h"
#include "gui/keyboard_help.h"
#include "gui/language.h"
#include "gui/share_menu.h"
#include "platform/keys.h"
#include "view/view_presets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include <QActionGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>

namespace tegvald
{

TMainMenu::TMainMenu(TForm1& form, QWidget* window)
    : QMenuBar(window)
    , Form(form)
    , Window(window)
{
    BuildMenus();
}

void TMainMenu::BuildMenus()
{
    BuildFileMenu();
    BuildEditMenu();
    BuildViewMenu();
    BuildHelpMenu();
    ShowRecentFiles();
    ShowHistory();
}

// The menus are built again in the language now in use. The event comes posted, never from within
// one of the menus' own commands.
void TMainMenu::changeEvent(QEvent* event)
{
    QMenuBar::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    const QList<QMenu*> menus = findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    clear();
    Toggles.clear();
    qDeleteAll(menus);
    BuildMenus();
    // The keyboard's help is made again when it is shown, in the new language.
    if (Help) {
        const bool shown = Help->isVisible();
        Help->hide();
        Help->deleteLater();
        Help = nullptr;
        if (shown)
            ShowKeyboardHelp();
    }
}

QAction* TMainMenu::AddCommand(QMenu* menu, const QString& text, const std::vector<QKeySequence>& shortcuts)
{
    QAction* action = menu->addAction(text);
    action->setShortcuts(QList<QKeySequence>(shortcuts.begin(), shortcuts.end()));
    return action;
}

void TMainMenu::BuildFileMenu()
{
    QMenu* menu = addMenu(tr("&Arkiv"));
    // Each command's lambda names what it uses: this function's own lambda is gone by then.
    const auto run = [this](void (TForm1::*handler)()) {
        return
            [&form = Form, window = Window, handler] { RunGuarded(window, [&form, handler] { (form.*handler)(); }); };
    };
    connect(AddCommand(menu, tr("Ny"), { QKeySequence(QStringLiteral("Ctrl+N")) }), &QAction::triggered, this,
        run(&TForm1::NewClick));
    connect(AddCommand(menu, tr("Öppna…"), { QKeySequence(QStringLiteral("Ctrl+O")) }), &QAction::triggered, this,
        run(&TForm1::btnOpenClick));
    Recent = menu->addMenu(tr("Öppna senaste"));
    menu->addSeparator();
    connect(AddCommand(menu, tr("Spara"), { QKeySequence(QStringLiteral("Ctrl+S")) }), &QAction::triggered, this,
        run(&TForm1::SaveClick));
    connect(AddCommand(menu, tr("Spara som…"), { QKeySequence(QStringLiteral("Ctrl+Shift+S")) }), &QAction::triggered,
        this, run(&TForm1::btnSaveClick));
    menu->addSeparator();
    AddShareCommands(menu, Form, Window);
    menu->addSeparator();
    connect(AddCommand(menu, tr("Skriv ut…"), { QKeySequence(QStringLiteral("Ctrl+P")) }), &QAction::triggered, this,
        run(&TForm1::SpeedButton1Click));
    menu->addSeparator();
    // Closing asks before unsaved work is lost, as the window's own close does.
    connect(AddCommand(menu, tr("Avsluta"), { QKeySequence(QStringLiteral("Ctrl+Q")) }), &QAction::triggered, this,
        run(&TForm1::ExitButtonClick));
    // The list may have grown in another of the program's windows.
    connect(menu, &QMenu::aboutToShow, this, &TMainMenu::ShowRecentFiles);
}

void TMainMenu::BuildEditMenu()
{
    QMenu* menu = addMenu(tr("&Redigera"));
    Undo = AddCommand(menu, tr("Ångra"), { QKeySequence(QStringLiteral("Ctrl+Z")) });
    Redo = AddCommand(
        menu, tr("Gör om"), { QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y")) });
    connect(Undo, &QAction::triggered, this, [this] { RunGuarded(Window, [this] { Form.Editor().UndoClick(); }); });
    connect(Redo, &QAction::triggered, this, [this] { RunGuarded(Window, [this] { Form.Editor().RedoClick(); }); });
    menu->addSeparator();
    const auto command = [this, menu](const char* text, const char* key, void (TPieceEditor::*handler)()) {
        QAction* action = AddCommand(menu, tr(text), { QKeySequence(QString::fromLatin1(key)) });
        connect(action, &QAction::triggered, this, [this, handler] {
            RunGuarded(Window, [this, handler] { (Form.Editor().*handler)(); });
            ShowEditCommands();
        });
        return action;
    };
    Cut = command(QT_TR_NOOP("Klipp ut"), "Ctrl+X", &TPieceEditor::CutClick);
    Copy = command(QT_TR_NOOP("Kopiera"), "Ctrl+C", &TPieceEditor::CopyClick);
    Paste = command(QT_TR_NOOP("Klistra in"), "Ctrl+V", &TPieceEditor::PasteClick);
    Duplicate = command(QT_TR_NOOP("Duplicera"), "Ctrl+D", &TPieceEditor::DuplicateClick);
    menu->addSeparator();
    SelectAll = command(QT_TR_NOOP("Markera allt"), "Ctrl+A", &TPieceEditor::SelectAllClick);
    Delete = command(QT_TR_NOOP("Ta bort"), "Del", &TPieceEditor::DeleteClick);
    menu->addSeparator();
    // The key stays the form's, as the view's keys do: the menu only names it.
    Studs = AddCommand(menu, tr("Knoppar på/av\tK"));
    connect(Studs, &QAction::triggered, this, [this] {
        RunGuarded(Window, [this] { Form.Editor().StudsClick(); });
        ShowEditCommands();
    });
    connect(menu, &QMenu::aboutToShow, this, &TMainMenu::ShowEditCommands);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TMainMenu::ShowEditCommands,
        Qt::UniqueConnection);
    ShowEditCommands();
}

void TMainMenu::ShowEditCommands()
{
    const bool canCopy = Form.Editor().CanCopy();
    for (QAction* action : { Cut, Copy, Duplicate, Delete })
        action->setEnabled(canCopy);
    Paste->setEnabled(Form.Editor().CanPaste());
    SelectAll->setEnabled(!Form.Editor().HeldPiece() && Form.Editor().HeldGroup().empty());
    // Studs change on placed pieces only.
    Studs->setEnabled(!Form.Editor().HeldPiece() && Form.Editor().HeldGroup().empty());
}

void TMainMenu::BuildViewMenu()
{
    QMenu* menu = addMenu(tr("&Visa"));
    // In the order of their keys. The keys stay the form's: the menu only names them.
    std::vector<const TViewPreset*> presets;
    for (const TViewPreset& preset : ViewPresets)
        presets.push_back(&preset);
    std::sort(presets.begin(), presets.end(), [](const auto* a, const auto* b) { return a->Key < b->Key; });
    for (const TViewPreset* preset : presets) {
        const QString text = QStringLiteral("%1\tF%2")
                                 .arg(QCoreApplication::translate("Views", preset->Name))
                                 .arg(preset->Key - Key::F(1) + 1);
        connect(AddCommand(menu, text), &QAction::triggered, this,
            [this, preset] { RunGuarded(Window, [&] { Form.Scene().ApplyViewPreset(*preset); }); });
    }
    connect(AddCommand(menu, tr("Normalvärden\tHome")), &QAction::triggered, this,
        [this] { RunGuarded(Window, [this] { Form.Scene().btnHomeClick(); }); });
    menu->addSeparator();
    AddToggle(menu, tr("Visa knoppar\tO"), Form.btnStuds);
    AddToggle(menu, tr("Trådmodell\tT"), Form.btnWireFrame);
    AddToggle(menu, tr("Bottenplattan genomskinlig underifrån\tB"), Form.btnWireBase);
    connect(AddCommand(menu, tr("Standardbakgrund")), &QAction::triggered, this,
        [this] { RunGuarded(Window, [this] { Form.StandardBackgroundClick(); }); });
    menu->addSeparator();
    connect(AddCommand(menu, tr("Förstora\tNumeriskt +")), &QAction::triggered, this,
        [this] { RunGuarded(Window, [this] { Form.Scene().btnZoomInClick(); }); });
    connect(AddCommand(menu, tr("Förminska\tNumeriskt −")), &QAction::triggered, this,
        [this] { RunGuarded(Window, [this] { Form.Scene().btnZoomOutClick(); }); });
    // The buttons and keys change the toggles too.
    connect(menu, &QMenu::aboutToShow, this, &TMainMenu::ShowToggles);
    menu->addSeparator();
    // Each language is named in itself, so that it can be found in either.
    QMenu* languages = menu->addMenu(tr("Språk"));
    auto* choice = new QActionGroup(languages);
    for (const auto& [name, language] :
        { std::pair { "Svenska", TLanguage::Swedish }, std::pair { "English", TLanguage::English } }) {
        QAction* action = languages->addAction(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(language == CurrentLanguage());
        action->setData(static_cast<int>(language));
        choice->addAction(action);
        connect(action, &QAction::triggered, this, [language] {
            QSettings settings(QString::fromLatin1(SettingsOrganisation), QString::fromLatin1(SettingsApplication));
            SaveLanguage(settings, language);
            UseLanguage(language);
        });
    }
}

// A toggle of the menu changes its button as the button's key does.
QAction* TMainMenu::AddToggle(QMenu* menu, const QString& text, TSpeedButton& button)
{
    QAction* action = AddCommand(menu, text);
    action->setCheckable(true);
    Toggles.emplace_back(action, &button);
    connect(action, &QAction::triggered, this, [this, &button] {
        RunGuarded(Window, [&] {
            button.SetDown(!button.Down());
            if (button.OnClick)
                button.OnClick();
        });
        ShowToggles();
    });
    return action;
}

void TMainMenu::ShowToggles()
{
    for (const auto& [action, button] : Toggles)
        action->setChecked(button->Down());
}

void TMainMenu::BuildHelpMenu()
{
    QMenu* menu = addMenu(tr("&Hjälp"));
    connect(AddCommand(menu, tr("Mus och tangenter")), &QAction::triggered, this, &TMainMenu::ShowKeyboardHelp);
    connect(AddCommand(menu, tr("Om Tegvald")), &QAction::triggered, this, &TMainMenu::ShowAbout);
}

void TMainMenu::ShowHistory()
{
    // The step's name runs on after the command in lower case: "Ångra placera bit".
    const auto stepText = [](const char* command, bool can, const std::string& name) {
        QString text = tr(command);
        if (can) {
            // Swedish runs the step's name on in lower case ("Ångra placera bit"); English keeps
            // the name as it is ("Undo Place piece").
            QString step = QString::fromStdString(name);
            if (!step.isEmpty() && CurrentLanguage() == TLanguage::Swedish)
                step[0] = step[0].toLower();
            text += QLatin1Char(' ') + step;
        }
        return text;
    };
    const bool canUndo = Form.History().CanUndo();
    const bool canRedo = Form.History().CanRedo();
    Undo->setEnabled(canUndo);
    Undo->setText(stepText(QT_TR_NOOP("Ångra"), canUndo, canUndo ? Form.History().UndoName() : std::string()));
    Redo->setEnabled(canRedo);
    Redo->setText(stepText(QT_TR_NOOP("Gör om"), canRedo, canRedo ? Form.History().RedoName() : std::string()));
    ShowEditCommands();

    // The file changes only with an open or a save that succeeded; an imported model is opened
    // again by importing it.
    const TDocumentFile& file = Form.Document().File;
    const std::string& opened = file.Path.empty() ? file.ImportedFrom : file.Path;
    if (opened != RecentPath) {
        RecentPath = opened;
        if (!RecentPath.empty()) {
            RecentList.Add(QByteArray::fromStdString(RecentPath));
            ShowRecentFiles();
        }
    }
}

void TMainMenu::ShowRecentFiles()
{
    Recent->clear();
    const QList<QByteArray> paths = RecentList.Paths();
    for (int i = 0; i < paths.size(); ++i) {
        // Bytes that are not UTF-8 show as replacement characters; the file is opened by its bytes.
        QString shown = QDir::toNativeSeparators(QFile::decodeName(paths[i]));
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = Recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setData(paths[i]);
        const QByteArray path = paths[i];
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    Recent->menuAction()->setEnabled(!paths.isEmpty());
}

// A file that fails to open stays in the list while it is there, since what failed may be put
// right; a file that is gone leaves the list.
void TMainMenu::OpenRecentFile(const QByteArray& path)
{
    bool opened = false;
    RunGuarded(Window, [&] {
        Form.OpenConstruction(path.toStdString());
        opened = true;
    });
    std::error_code error;
    if (!opened && !std::filesystem::exists(path.toStdString(), error)) {
        RecentList.Remove(path);
        ShowRecentFiles();
    }
}

bool TMainMenu::IsShortcut(const QKeyEvent& event) const
{
    const QKeySequence pressed(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    const QList<QAction*> actions = findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&](const QAction* action) {
        const QList<QKeySequence> shortcuts = action->shortcuts();
        return std::find(shortcuts.begin(), shortcuts.end(), pressed) != shortcuts.end();
    });
}

void TMainMenu::ShowKeyboardHelp()
{
    if (!Help)
        Help = new TKeyboardHelp(Window);
    Help->show();
    Help->raise();
    Help->activateWindow();
}

TKeyboardHelp* TMainMenu::KeyboardHelpWindow() const
{
    return Help;
}

void TMainMenu::ShowAbout()
{
    QMessageBox::about(Window, tr("Om Tegvald"),
        tr("Tegvald %1\n\nBygg tredimensionella modeller av klossar med knoppar.\n\nLicens: GPL-3.0-or-later")
            .arg(QStringLiteral(TEGVALD_VERSION)));
}

} // namespace tegvald
