#include "gui/keyboard_help.h"

#include "editing/key_commands.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tegvald
{

TKeyboardHelp::TKeyboardHelp(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("KeyboardHelp", "Tangentbordet"));
    const std::vector<TKeyCommand> commands = KeyCommands();
    Commands = new QTableWidget(static_cast<int>(commands.size()), 2, this);
    Commands->setHorizontalHeaderLabels({ QCoreApplication::translate("KeyboardHelp", "Tangenter"),
        QCoreApplication::translate("KeyboardHelp", "Gör") });
    Commands->verticalHeader()->hide();
    Commands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Commands->setSelectionBehavior(QAbstractItemView::SelectRows);
    Commands->setWordWrap(false);
    for (int row = 0; row < static_cast<int>(commands.size()); ++row) {
        const TKeyCommand& command = commands[static_cast<std::size_t>(row)];
        Commands->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(command.Keys)));
        Commands->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(command.Action)));
    }
    Commands->resizeColumnsToContents();
    Commands->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close
        = buttons->addButton(QCoreApplication::translate("KeyboardHelp", "Stäng"), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Commands);
    layout->addWidget(buttons);
    // Wide enough for the longest description, tall enough for a good part of the list.
    const int width = Commands->horizontalHeader()->length() + Commands->verticalScrollBar()->sizeHint().width()
        + 2 * Commands->frameWidth() + layout->contentsMargins().left() + layout->contentsMargins().right();
    resize(width, 480);
}

} // namespace tegvald
