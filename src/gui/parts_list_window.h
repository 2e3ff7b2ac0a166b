#pragma once

#include "io/parts_list.h"

#include <string>

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tegvald
{

class TForm1;

// The palette's picture of a row's piece in its colour, on the palette's grey.
QPixmap PalettePictureOf(const TForm1& form, const TPartsListRow& row, int width, int height);

// "Bitlista": the pieces of the construction, one row per kind and colour with the palette's picture
// of it, sortable by each column, with the total below. It stays open beside the editor and follows
// the construction as it is edited, undone and loaded.
class TPartsListWindow final : public QDialog
{
    Q_OBJECT

public:
    TPartsListWindow(TForm1& form, QWidget* parent = nullptr);
    // Showing a list already made of the construction as it stands.
    TPartsListWindow(TForm1& form, TPartsList list, QWidget* parent = nullptr);

    // The size of each row's picture.
    static constexpr int PictureWidth = 120;
    static constexpr int PictureHeight = 60;

    enum TColumn { PieceColumn, ColourColumn, CountColumn };

    QTableWidget* Table() const { return Rows; }
    QLabel* TotalLabel() const { return Total; }
    QPushButton* SaveButton() const { return Save; }
    QPushButton* CopyButton() const { return Copy; }

    // Takes up the construction as it stands now; the rows keep the order they are sorted in. A
    // large construction's list is made as long work once the handler that changed it is over; a
    // stop keeps the list shown until the construction changes again.
    void Refresh();
    // The list with its rows in the order the window shows them, as it is copied and saved.
    TPartsList ShownList() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowTexts();
    void RefreshNow();
    void FillRows();
    void ShowTotal();
    void SaveCsv();

    TForm1& Form;
    TPartsList List;
    QTableWidget* Rows = nullptr;
    QLabel* Total = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Copy = nullptr;
    QPushButton* Close = nullptr;
    bool RefreshQueued = false;
    // The construction, as its pieces' lines, whose list the user stopped.
    std::string StoppedAt;
};

} // namespace tegvald
