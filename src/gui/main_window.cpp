#include "gui/main_window.h"

#include "app/form.h"
#include "gui/control_binding.h"
#include "gui/desktop_integration.h"
#include "gui/error_boundary.h"
#include "gui/icons.h"
#include "gui/key_mapping.h"
#include "gui/main_menu.h"
#include "gui/paint_box_widget.h"
#include "gui/palette_list.h"
#include "gui/parts_list_window.h"
#include "gui/qt_host.h"
#include "gui/work_progress.h"
#include "platform/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tegvald
{

namespace
{

constexpr int ButtonSize = 24;
constexpr int RightColumnWidth = 156;
// The least the drawing area keeps when the window is made small: room for a small construction.
constexpr QSize SmallestDrawingArea(160, 120);

QFrame* Panel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// Wide enough to show the widest size a plate can be given whole, in the box's own font and frame.
int SizeBoxWidth(const QLineEdit& edit)
{
    // A line edit keeps 2 pixels clear of the text on either side.
    constexpr int textMargins = 2 * 2;
    const QString widest = QString::fromStdString(WidestBasePlateSizeText());
    const QMargins margins = edit.textMargins();
    const QSize text(edit.fontMetrics().horizontalAdvance(widest) + textMargins + margins.left() + margins.right(),
        edit.fontMetrics().height());
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(QPoint(0, 0), text);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &edit).width();
}

QHBoxLayout* Strip(QWidget* panel)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    return layout;
}

} // namespace

TMainWindow::TMainWindow(TForm1& form, TQtHost& host, QWidget* parent)
    : QWidget(parent)
    , Form(form)
    , HostServices(host)
{
    setWindowIcon(AppIcon());
    host.MainWindow = this;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MenuBar = new TMainMenu(Form, this);
    layout->setMenuBar(MenuBar);
    layout->addWidget(BuildTopStrip());
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(BuildDrawingPanel(host), 1);
    middle->addWidget(BuildRightColumn());
    layout->addLayout(middle, 1);
    layout->addWidget(BuildBottomStrip());

    Timer1 = new QTimer(this);
    BindTimer(Form.Timer1, *Timer1);

    Form.Document().OnHistoryChanged = [this] { ShowHistory(); };
    Form.Editor().OnSelectionChanged = [this] { ShowHistory(); };
    ShowHistory();

    setFocusPolicy(Qt::StrongFocus);
    QApplication::instance()->installEventFilter(this);
    AcceptConstructionDrops(*this, Form);
    // The form's keys ask which of its edit boxes has the focus; anywhere else is none of them.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        Form.ActiveControl = nullptr;
        for (const auto& [control, widget] : Edits) {
            if (widget == now)
                Form.ActiveControl = control;
        }
    });
}

TMainWindow::~TMainWindow()
{
    // The widgets go after this window's own members; the focus leaving them must not reach the
    // form.
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    Form.ActiveControl = nullptr;
    // A form that outlives its window tells its history to nobody.
    Form.Document().OnHistoryChanged = nullptr;
    Form.Editor().OnSelectionChanged = nullptr;
}

void TMainWindow::ShowHistory()
{
    // The marks are counted where the window's name is, as long as there are any.
    QString title = QStringLiteral("Tegvald – %1[*]").arg(QString::fromStdString(Form.Document().Name()));
    const std::string marked = Form.Editor().SelectionText();
    if (!marked.empty())
        title += QStringLiteral(" – ") + QString::fromStdString(marked);
    setWindowTitle(title);
    setWindowModified(Form.Document().Modified());
    MenuBar->ShowHistory();
    // An open parts list follows the construction.
    if (auto* partsList = findChild<TPartsListWindow*>())
        partsList->Refresh();
}

// The title names an unnamed construction, and assistive tools the drawing area, in the language
// now in use.
void TMainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ShowHistory();
    if (auto* panel3 = findChild<QWidget*>(QStringLiteral("Panel3")))
        panel3->setAccessibleName(tr("Ritytan"));
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    // Long work is stopped first; the usual questions come once it is over.
    if (WorkUnderWay()) {
        CancelWork();
        AfterWork([window = QPointer<TMainWindow>(this)] {
            if (window)
                window->close();
        });
        event->ignore();
        return;
    }
    bool mayClose = false;
    RunGuarded(this, [&] { mayClose = Form.QueryClose(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TMainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().expandedTo(minimumSize()) == event->size())
        return;
    // Asked for once this resize is over, from the size the window has then.
    QMetaObject::invokeMethod(
        this, [this] { resize(size().expandedTo(minimumSize())); }, Qt::QueuedConnection);
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease
        && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    // A release ends a press: the next press is a new one, even where it comes at the same address
    // with the same time (as made-up events may).
    if (event->type() == QEvent::KeyRelease) {
        LastKeyEvent = nullptr;
        return false;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A menu's shortcut is the menu's, also in a size box that has a use of its own for the key,
    // and the form does not see it: Ctrl+S saves, and is not S as well.
    // A size box keeps its own copy, paste, cut, select all and delete.
    const bool boxKey = qobject_cast<QLineEdit*>(widget)
        && (keyEvent->matches(QKeySequence::Copy) || keyEvent->matches(QKeySequence::Paste)
            || keyEvent->matches(QKeySequence::Cut) || keyEvent->matches(QKeySequence::SelectAll)
            || keyEvent->matches(QKeySequence::Delete));
    if (boxKey)
        return false;
    if (MenuBar->IsShortcut(*keyEvent)) {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        MenuBar->ShowEditCommands();
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    if (const auto forward = FocusStepOf(*keyEvent)) {
        focusNextPrevChild(*forward);
        return true;
    }
    if (event == LastKeyEvent && keyEvent->timestamp() == LastKeyTimestamp)
        return false;
    LastKeyEvent = event;
    LastKeyTimestamp = keyEvent->timestamp();
    const auto virtualKey = VirtualKeyOf(*keyEvent);
    if (!virtualKey)
        return false;
    uint16_t key = *virtualKey;
    RunGuarded(this, [&] { Form.Editor().FormKeyDown(key, ShiftStateOf(keyEvent->modifiers())); });
    if (key != 0)
        return false;
    // Enter still reaches a size box: it is what makes the box's value take effect.
    if (*virtualKey == Key::Return && qobject_cast<QLineEdit*>(widget))
        return false;
    return true;
}

QAbstractButton* TMainWindow::AddButton(TSpeedButton& control, QWidget* parent, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(false);
    button->setFixedSize(
        control.Caption.size() > 2 ? QSize(ButtonSize * 2 + 4, ButtonSize) : QSize(ButtonSize, ButtonSize));
    if (!icon.isNull() && control.Caption.empty()) {
        button->setIcon(icon);
        button->setIconSize(QSize(ButtonSize - 6, ButtonSize - 6));
    }
    // Bold captions: several are a single small sign such as "." or "-".
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    BindSpeedButton(control, *button);
    Buttons[&control] = button;
    parent->layout()->addWidget(button);
    return button;
}

QAbstractButton* TMainWindow::ButtonOf(const TSpeedButton& control) const
{
    const auto found = Buttons.find(&control);
    return found == Buttons.end() ? nullptr : found->second;
}

QLineEdit* TMainWindow::EditOf(const TEdit& control) const
{
    const auto found = Edits.find(&control);
    return found == Edits.end() ? nullptr : found->second;
}

TPaletteList* TMainWindow::Page(int page) const
{
    return Pages.at(static_cast<std::size_t>(page - 1));
}

QWidget* TMainWindow::BuildTopStrip()
{
    auto* panel4 = Panel("Panel4", this);
    auto* layout = Strip(panel4);
    const QStyle* style = this->style();
    AddButton(Form.ExitButton, panel4, style->standardIcon(QStyle::SP_DialogCloseButton));
    AddButton(Form.SpeedButton1, panel4, PrinterIcon());
    AddButton(Form.btnClear, panel4, style->standardIcon(QStyle::SP_TrashIcon));
    layout->addSpacing(3);
    AddButton(Form.btnRotLeft, panel4, TurnIcon(true));
    AddButton(Form.btnRotUp, panel4, TiltIcon(true));
    AddButton(Form.btnRotDown, panel4, TiltIcon(false));
    AddButton(Form.btnRotRight, panel4, TurnIcon(false));
    layout->addSpacing(3);
    AddButton(Form.btnStuds, panel4);
    AddButton(Form.btnWireFrame, panel4);
    AddButton(Form.btnWireBase, panel4);
    layout->addSpacing(3);
    AddButton(Form.btnOpen, panel4, style->standardIcon(QStyle::SP_DialogOpenButton));
    AddButton(Form.btnSave, panel4, style->standardIcon(QStyle::SP_DialogSaveButton));
    layout->addSpacing(3);
    AddButton(Form.btnZoomIn, panel4);
    AddButton(Form.btnZoomOut, panel4);
    AddButton(Form.btnRefresh, panel4, style->standardIcon(QStyle::SP_BrowserReload));
    layout->addStretch(1);

    auto* panel5 = Panel("Panel5", panel4);
    panel5->setFrameShape(QFrame::NoFrame);
    Strip(panel5);
    AddButton(Form.btnPointer, panel5, PointerIcon());
    AddButton(Form.btnPieceStuds, panel5);
    auto* safeMode = new QCheckBox(panel5);
    BindCheckBox(Form.SafeMode, *safeMode);
    panel5->layout()->addWidget(safeMode);
    auto* slow = new QCheckBox(panel5);
    BindCheckBox(Form.Slow, *slow);
    panel5->layout()->addWidget(slow);
    layout->addWidget(panel5);
    return panel4;
}

QWidget* TMainWindow::BuildBottomStrip()
{
    auto* panel1 = Panel("Panel1", this);
    auto* layout = Strip(panel1);
    // Each preset's picture shows a brick from where the preset looks; its button's tag is the
    // preset's.
    for (TSpeedButton* button : Form.ViewButtons()) {
        const TViewPreset& preset = ViewPresets.at(static_cast<std::size_t>(button->Tag));
        AddButton(*button, panel1, ViewIcon(preset.PictureTilt, preset.PictureTurn));
    }
    AddButton(Form.SpeedButton12, panel1);
    layout->addSpacing(4);

    auto* cutLabel = new QLabel(panel1);
    cutLabel->setMinimumWidth(24);
    cutLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BindLabel(Form.lblZLiftOff, *cutLabel);
    layout->addWidget(cutLabel);
    auto* cut = new QScrollBar(Qt::Horizontal, panel1);
    cut->setFixedWidth(90);
    BindScrollBar(Form.ZLiftOff, *cut);
    layout->addWidget(cut);
    layout->addSpacing(4);

    auto* basePlate = new QLabel(panel1);
    BindLabel(Form.lblBasePlate, *basePlate);
    layout->addWidget(basePlate);
    for (TEdit* size : { &Form.BSizeX, &Form.BSizeY }) {
        auto* edit = new QLineEdit(panel1);
        edit->setFixedWidth(SizeBoxWidth(*edit));
        BindEdit(*size, *edit);
        Edits[size] = edit;
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [size, edit] {
            if (size->OnKeyPress)
                RunGuarded(edit, [size] { size->OnKeyPress('\r'); });
        });
        layout->addWidget(edit);
        if (size == &Form.BSizeX) {
            auto* times = new QLabel(panel1);
            BindLabel(Form.lblTimes, *times);
            layout->addWidget(times);
        }
    }
    auto* thick = new QCheckBox(panel1);
    BindCheckBox(Form.ThickBase, *thick);
    layout->addWidget(thick);
    layout->addStretch(1);
    return panel1;
}

QWidget* TMainWindow::BuildRightColumn()
{
    auto* panel2 = Panel("Panel2", this);
    panel2->setFixedWidth(RightColumnWidth);
    auto* layout = new QVBoxLayout(panel2);
    layout->setContentsMargins(3, 3, 3, 4);
    layout->setSpacing(3);

    // Two rows of seven, left to right.
    constexpr int cellOrder[2][7] = { { 2, 3, 4, 5, 1, 11, 13 }, { 6, 7, 8, 9, 10, 12, 14 } };
    auto* cells = new QGridLayout;
    cells->setSpacing(2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 7; ++column) {
            auto* cell = new QFrame(panel2);
            cell->setFixedSize(18, 16);
            cell->setObjectName(QStringLiteral("Edit%1").arg(cellOrder[row][column]));
            BindColorCell(Form.Edit(cellOrder[row][column]), *cell);
            cells->addWidget(cell, row, column);
        }
    }
    layout->addLayout(cells);

    auto* transparent = new QCheckBox(panel2);
    BindCheckBox(Form.Transparent, *transparent);
    layout->addWidget(transparent);

    auto* pageButtons = new QWidget(panel2);
    Strip(pageButtons)->setContentsMargins(0, 0, 0, 0);
    AddButton(Form.SpeedButton10, pageButtons, style()->standardIcon(QStyle::SP_ArrowLeft));
    AddButton(Form.SpeedButton11, pageButtons, style()->standardIcon(QStyle::SP_ArrowRight));
    pageButtons->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    layout->addWidget(pageButtons);

    // All six pages share one place; only the page shown is visible.
    auto* pages = new QGridLayout;
    for (int page = 1; page <= 6; ++page) {
        auto* list = new TPaletteList(Form, Form.ListBox(page), panel2);
        list->setObjectName(QStringLiteral("ListBox%1").arg(page));
        pages->addWidget(list, 0, 0);
        Pages[static_cast<std::size_t>(page - 1)] = list;
        HostServices.PalettePages[static_cast<std::size_t>(page - 1)] = list;
    }
    layout->addLayout(pages, 1);
    return panel2;
}

QWidget* TMainWindow::BuildDrawingPanel(TQtHost& host)
{
    auto* panel3 = Panel("Panel3", this);
    panel3->setFrameShape(QFrame::NoFrame);
    panel3->setFocusPolicy(Qt::StrongFocus);
    panel3->setAccessibleName(tr("Ritytan"));
    host.DrawingPanel = panel3;
    auto* layout = new QGridLayout(panel3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PaintBox1 = new TPaintBoxWidget(Form, host, panel3);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    // With the strips and the column, this makes the window's minimum size.
    PaintBox1->setMinimumSize(SmallestDrawingArea);
    host.PaintBox = PaintBox1;
    layout->addWidget(PaintBox1, 0, 0);

    // The pan bars run along the bottom and the right; the home button fills their corner.
    auto* offsetX = new QScrollBar(Qt::Horizontal, panel3);
    BindScrollBar(Form.OffsetX, *offsetX);
    layout->addWidget(offsetX, 1, 0);
    auto* offsetY = new QScrollBar(Qt::Vertical, panel3);
    BindScrollBar(Form.OffsetY, *offsetY);
    layout->addWidget(offsetY, 0, 1);
    auto* home = new QToolButton(panel3);
    const int corner = offsetY->sizeHint().width();
    home->setFixedSize(corner, offsetX->sizeHint().height());
    BindSpeedButton(Form.btnHome, *home);
    Buttons[&Form.btnHome] = home;
    layout->addWidget(home, 1, 1);
    return panel3;
}

void TMainWindow::PlaceCentred()
{
    resize(640, 480);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace tegvald
