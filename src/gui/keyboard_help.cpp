#include "gui/keyboard_help.h"

#include "editing/key_commands.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tegvald
{

namespace
{

// A read-only table of what to do and what it does, as wide as its longest line.
QTableWidget* CommandTable(const std::vector<TKeyCommand>& commands, const QString& doing, QWidget* parent)
{
    auto* table = new QTableWidget(static_cast<int>(commands.size()), 2, parent);
    table->setHorizontalHeaderLabels({ doing, QCoreApplication::translate("KeyboardHelp", "Gör") });
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    for (int row = 0; row < static_cast<int>(commands.size()); ++row) {
        const TKeyCommand& command = commands[static_cast<std::size_t>(row)];
        table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(command.Keys)));
        table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(command.Action)));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

TKeyboardHelp::TKeyboardHelp(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("KeyboardHelp", "Mus och tangenter"));
    MouseActions = CommandTable(MouseCommands(), QCoreApplication::translate("KeyboardHelp", "Med musen"), this);
    Commands = CommandTable(KeyCommands(), QCoreApplication::translate("KeyboardHelp", "Tangenter"), this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close
        = buttons->addButton(QCoreApplication::translate("KeyboardHelp", "Stäng"), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The mouse and the keys on a page each, the window as wide as the longer description needs
    // where the screen has room.
    const auto wanted = [](const QTableWidget* table) {
        return table->horizontalHeader()->length() + table->verticalScrollBar()->sizeHint().width()
            + 2 * table->frameWidth();
    };
    auto* pages = new QTabWidget(this);
    pages->addTab(MouseActions, QCoreApplication::translate("KeyboardHelp", "Med musen"));
    pages->addTab(Commands, QCoreApplication::translate("KeyboardHelp", "Tangenter"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    int width = std::max(wanted(MouseActions), wanted(Commands))
        + 4 * pages->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + layout->contentsMargins().left()
        + layout->contentsMargins().right();
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    resize(width, 560);
}

} // namespace tegvald
