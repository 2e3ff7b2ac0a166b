#pragma once

#include <map>

#include <QWidget>

class QAbstractButton;
class QCloseEvent;
class QLineEdit;
class QResizeEvent;
class QTimer;

namespace tegvald
{

class TForm1;
class TEdit;
class TSpeedButton;
class TQtHost;
class TPaintBoxWidget;
class TPaletteList;
class TMainMenu;

// Form1: the program's one window, one widget per visible control of the form, each bound to its
// control object.
class TMainWindow final : public QWidget
{
    Q_OBJECT

public:
    TMainWindow(TForm1& form, TQtHost& host, QWidget* parent = nullptr);
    ~TMainWindow() override;

    TPaintBoxWidget* PaintBox() const { return PaintBox1; }
    TMainMenu* Menu() const { return MenuBar; }
    // The widget that shows a speed button of the form.
    QAbstractButton* ButtonOf(const TSpeedButton& control) const;
    // The text box that shows an edit box of the form (a base-plate size).
    QLineEdit* EditOf(const TEdit& control) const;
    // The list of a palette page, 1 … 6.
    TPaletteList* Page(int page) const;

    // Where the window first appears: 640 × 480, centred on its screen.
    void PlaceCentred();

protected:
    // Key presses reach the form before the focused control sees them.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The window closes only when the form allows it: unsaved work is saved or given up first.
    void closeEvent(QCloseEvent* event) override;
    // A window system that gives the window less than its minimum (one without a window manager
    // to keep to it) is asked for the minimum, so that no control of the strips is cut off.
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildTopStrip();
    QWidget* BuildBottomStrip();
    QWidget* BuildRightColumn();
    QWidget* BuildDrawingPanel(TQtHost& host);
    // The title names the construction and shows whether it has unsaved changes; the menu shows
    // what there is to undo and redo.
    void ShowHistory();
    QAbstractButton* AddButton(TSpeedButton& control, QWidget* parent, const QIcon& icon = {});

    TForm1& Form;
    TQtHost& HostServices;
    TPaintBoxWidget* PaintBox1 = nullptr;
    TMainMenu* MenuBar = nullptr;
    std::map<const TSpeedButton*, QAbstractButton*> Buttons;
    std::map<const TEdit*, QLineEdit*> Edits;
    std::array<TPaletteList*, 6> Pages {};
    QTimer* Timer1 = nullptr;
    // The key press last passed to the form, so that one press is handled once as it travels up.
    const QEvent* LastKeyEvent = nullptr;
    quint64 LastKeyTimestamp = 0;
};

} // namespace tegvald
