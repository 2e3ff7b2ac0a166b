#pragma once

#include <QDialog>

class QTableWidget;

namespace tegvald
{

// "Mus och tangenter": every mouse action of the editor beside every key command, each with what it
// does, to read while the editor stays in use.
class TKeyboardHelp final : public QDialog
{
    Q_OBJECT

public:
    explicit TKeyboardHelp(QWidget* parent = nullptr);

    // The keys' table and the mouse's.
    QTableWidget* Table() const { return Commands; }
    QTableWidget* MouseTable() const { return MouseActions; }

private:
    QTableWidget* Commands = nullptr;
    QTableWidget* MouseActions = nullptr;
};

} // namespace tegvald
