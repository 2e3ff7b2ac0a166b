#include "gui/keyboard_help.h"

#include "editing/key_commands.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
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
    table->setHorizontalHeaderLabels({ doing, QStringLiteral("Gör") });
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
    table->setMinimumWidth(
        table->horizontalHeader()->length() + table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth());
    return table;
}

} // namespace

TKeyboardHelp::TKeyboardHelp(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mus och tangenter"));
    MouseActions = CommandTable(MouseCommands(), QStringLiteral("Med musen"), this);
    Commands = CommandTable(KeyCommands(), QStringLiteral("Tangenter"), this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Stäng"), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The mouse and the keys side by side, each table wide enough for its longest description.
    auto* tables = new QHBoxLayout;
    tables->addWidget(MouseActions);
    tables->addWidget(Commands);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tables);
    layout->addWidget(buttons);
    const int width = MouseActions->minimumWidth() + Commands->minimumWidth() + tables->spacing()
        + layout->contentsMargins().left() + layout->contentsMargins().right();
    resize(width, 560);
}

} // namespace tegvald
