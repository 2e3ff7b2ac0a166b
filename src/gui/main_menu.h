#pragma once

#include "gui/recent_files.h"

#include <string>
#include <vector>

#include <QMenuBar>
#include <QPointer>

class QKeyEvent;

namespace tegvald
{

class TForm1;
class TSpeedButton;
class TKeyboardHelp;

// The window's menu bar: the file commands, undo and redo, the views and the help. Each command
// runs the form's own handler, as its button or key does.
class TMainMenu final : public QMenuBar
{
    Q_OBJECT

public:
    TMainMenu(TForm1& form, QWidget* window);

    // Shows the steps there are to undo and redo, and puts a file just opened or saved first
    // among the recent files.
    void ShowHistory();
    // Whether the key, with the modifiers held, is the shortcut of one of the menu's commands.
    bool IsShortcut(const QKeyEvent& event) const;
    // Greys the edit commands that have nothing to do: before a shortcut is taken too, since what
    // is held or marked changes without a step of the history.
    void ShowEditCommands();

    QAction* UndoAction() const { return Undo; }
    QAction* RedoAction() const { return Redo; }
    QAction* CopyAction() const { return Copy; }
    QAction* PasteAction() const { return Paste; }
    QAction* StudsAction() const { return Studs; }
    QMenu* RecentMenu() const { return Recent; }
    // The window "Mus och tangenter", once it has been asked for.
    TKeyboardHelp* KeyboardHelpWindow() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildViewMenu();
    void BuildHelpMenu();
    QAction* AddCommand(QMenu* menu, const QString& text, const std::vector<QKeySequence>& shortcuts = {});
    QAction* AddToggle(QMenu* menu, const QString& text, TSpeedButton& button);
    void ShowToggles();
    // Greys the selection's and the clipboard's commands that have nothing to do.
    void ShowRecentFiles();
    void OpenRecentFile(const QByteArray& path);
    void ShowKeyboardHelp();
    void ShowAbout();

    TForm1& Form;
    QWidget* Window;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* Cut = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* Duplicate = nullptr;
    QAction* SelectAll = nullptr;
    QAction* Delete = nullptr;
    QAction* Studs = nullptr;
    QMenu* Recent = nullptr;
    // The display toggles and the buttons they stand for.
    std::vector<std::pair<QAction*, TSpeedButton*>> Toggles;
    TRecentFiles RecentList;
    // The file last put first among the recent files.
    std::string RecentPath;
    QPointer<TKeyboardHelp> Help;
};

} // namespace tegvald
