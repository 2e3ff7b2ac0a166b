#include "gui/parts_list_window.h"

#include "app/form.h"
#include "gui/error_boundary.h"
#include "gui/qt_canvas.h"
#include "gui/share_files.h"
#include "gui/share_menu.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tegvald
{

TPartsListWindow::TPartsListWindow(TForm1& form, QWidget* parent)
    : QDialog(parent)
    , Form(form)
    , List(PartsListOf(form.Document()))
{
    setWindowTitle(QCoreApplication::translate("PartsListWindow", "Bitlista"));
    auto* layout = new QVBoxLayout(this);

    Rows = new QTableWidget(this);
    Rows->setColumnCount(3);
    Rows->setHorizontalHeaderLabels(
        { QCoreApplication::translate("PartsListWindow", "Bit"), QCoreApplication::translate("PartsListWindow", "Färg"),
            QCoreApplication::translate("PartsListWindow", "Antal") });
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rows->verticalHeader()->hide();
    Rows->setIconSize(QSize(PictureWidth, PictureHeight));
    Rows->horizontalHeader()->setSectionResizeMode(PieceColumn, QHeaderView::Stretch);
    Rows->horizontalHeader()->setSectionResizeMode(ColourColumn, QHeaderView::ResizeToContents);
    Rows->horizontalHeader()->setSectionResizeMode(CountColumn, QHeaderView::ResizeToContents);
    FillRows();
    layout->addWidget(Rows);

    const auto pieces = [](int count) {
        return count == 1 ? QCoreApplication::translate("PartsListWindow", "bit")
                          : QCoreApplication::translate("PartsListWindow", "bitar");
    };
    QString total
        = QCoreApplication::translate("PartsListWindow", "Totalt: %1 %2").arg(List.Total).arg(pieces(List.Total));
    if (List.ZeroSize > 0)
        total += QCoreApplication::translate("PartsListWindow", " (%1 %2 utan storlek hoppades över)")
                     .arg(List.ZeroSize)
                     .arg(pieces(List.ZeroSize));
    Total = new QLabel(total, this);
    layout->addWidget(Total);

    auto* buttons = new QHBoxLayout;
    Save = new QPushButton(QCoreApplication::translate("PartsListWindow", "Spara som CSV…"), this);
    Copy = new QPushButton(QCoreApplication::translate("PartsListWindow", "Kopiera"), this);
    auto* close = new QPushButton(QCoreApplication::translate("PartsListWindow", "Stäng"), this);
    buttons->addWidget(Save);
    buttons->addWidget(Copy);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(Save, &QPushButton::clicked, this, &TPartsListWindow::SaveCsv);
    connect(Copy, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(PartsListClipboardText(List))); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    close->setDefault(true);
    close->setFocus();
    resize(520, 560);
}

void TPartsListWindow::FillRows()
{
    Rows->setRowCount(static_cast<int>(List.Rows.size()));
    for (int i = 0; i < Rows->rowCount(); ++i) {
        const TPartsListRow& row = List.Rows[static_cast<std::size_t>(i)];
        auto* piece = new QTableWidgetItem(QString::fromStdString(row.Name));
        piece->setData(Qt::DecorationRole, PalettePictureOf(Form, row, PictureWidth, PictureHeight));
        Rows->setItem(i, PieceColumn, piece);
        Rows->setItem(i, ColourColumn, new QTableWidgetItem(QString::fromStdString(row.ColorName)));
        // A number, so that the column sorts by its value.
        auto* count = new QTableWidgetItem;
        count->setData(Qt::DisplayRole, row.Count);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Rows->setItem(i, CountColumn, count);
    }
    Rows->resizeRowsToContents();
    // The list's own order first: base plates, then the pieces in palette order. A click on a
    // column's header sorts by it.
    Rows->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Rows->setSortingEnabled(true);
}

QPixmap PalettePictureOf(const TForm1& form, const TPartsListRow& row, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    {
        TQtCanvas canvas(image);
        RunGuarded(nullptr, [&] {
            form.Editor().DrawPiecePicture(row.PieceText, row.Color, row.Transparent, { 0, 0, width, height }, canvas);
        });
    }
    return QPixmap::fromImage(image);
}

void TPartsListWindow::SaveCsv()
{
    const auto path = ChooseExportFile(this, QCoreApplication::translate("PartsListWindow", "Spara bitlista"),
        { { QCoreApplication::translate("PartsListWindow", "CSV-filer (*.csv)"), QStringLiteral("csv") } },
        Form.LastFile());
    if (path)
        RunGuarded(this, [&] { SavePartsListCsv(List, *path); });
}

} // namespace tegvald
