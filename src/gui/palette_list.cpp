#include "gui/palette_list.h"

#include "app/form.h"
#include "gui/error_boundary.h"
#include "gui/qt_canvas.h"
#include "io/parts_list.h"
#include "platform/texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace tegvald
{

namespace
{

class TPaletteItemDelegate final : public QStyledItemDelegate
{
public:
    TPaletteItemDelegate(TForm1& form, TListBox& control, QObject* parent)
        : QStyledItemDelegate(parent)
        , Form(form)
        , Control(control)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setFont(option.font);
        painter->setClipRect(option.rect);
        TQtCanvas canvas(*painter);
        const QRect r = option.rect;
        const TRect rect { r.left(), r.top(), r.right() + 1, r.bottom() + 1 };
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        RunGuardedDuringWork(
            nullptr, [&] { Form.Editor().ListBox1DrawItem(Control, index.row(), rect, selected, canvas); });
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        int height = Control.Tag;
        RunGuardedDuringWork(nullptr, [&] { height = Form.Editor().ListBox1MeasureItem(Control); });
        return { 1, height };
    }

private:
    TForm1& Form;
    TListBox& Control;
};

} // namespace

TPaletteList::TPaletteList(TForm1& form, TListBox& control, QWidget* parent)
    : QListWidget(parent)
    , Form(form)
    , ListBoxControl(control)
{
    setItemDelegate(new TPaletteItemDelegate(form, control, this));
    ShowNames();
    // One item per scroll step, so the first visible item is the bar's value.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    setPalette(colours);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    for (const auto& text : control.Items) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), this);
        item->setToolTip(QString::fromStdString(PaletteItemHint(text)));
    }
    setVisible(control.Visible());
    control.OnStateChanged = [this] { setVisible(ListBoxControl.Visible()); };

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        ListBoxControl.TopIndex = top;
        viewport()->update();
    });
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        ListBoxControl.ItemIndex = row;
        // A mouse click chooses on its release; the keyboard chooses at once.
        if (!MousePressing)
            Chosen(row);
    });
    connect(this, &QListWidget::clicked, this, [this](const QModelIndex& index) { Chosen(index.row()); });
}

void TPaletteList::Chosen(int row)
{
    ListBoxControl.ItemIndex = row;
    if (ListBoxControl.OnClick)
        RunGuarded(this, [this] { ListBoxControl.OnClick(); });
}

void TPaletteList::mousePressEvent(QMouseEvent* event)
{
    MousePressing = true;
    QListWidget::mousePressEvent(event);
    MousePressing = false;
}

void TPaletteList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    ListBoxControl.ClientWidth = viewport()->width();
}

// The page's name, such as "Standardbitar", is what assistive tools call the list.
void TPaletteList::ShowNames()
{
    const QString page = QString::fromStdString(Translated("Form", ListBoxControl.Hint));
    setAccessibleName(page);
    verticalScrollBar()->setAccessibleName(tr("Bläddra i %1").arg(page));
}

// The page's names and each piece's tooltip say what they are in the language now in use.
void TPaletteList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ShowNames();
    for (int row = 0; row < count() && row < static_cast<int>(ListBoxControl.Items.size()); ++row)
        item(row)->setToolTip(
            QString::fromStdString(PaletteItemHint(ListBoxControl.Items[static_cast<std::size_t>(row)])));
}

} // namespace tegvald
