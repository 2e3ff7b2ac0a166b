#include "gui/parts_list_window.h"

#include "app/form.h"
#include "gui/error_boundary.h"
#include "gui/qt_canvas.h"
#include "gui/share_files.h"
#include "gui/share_menu.h"
#include "gui/work_progress.h"
#include "io/construction_file.h"

#include <algorithm>
#include <utility>

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tegvald
{

TPartsListWindow::TPartsListWindow(TForm1& form, QWidget* parent)
    : TPartsListWindow(form, PartsListOfForm(form), parent)
{
}

TPartsListWindow::TPartsListWindow(TForm1& form, TPartsList list, QWidget* parent)
    : QDialog(parent)
    , Form(form)
    , List(std::move(list))
{
    auto* layout = new QVBoxLayout(this);

    Rows = new QTableWidget(this);
    Rows->setColumnCount(3);
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rows->verticalHeader()->hide();
    Rows->setIconSize(QSize(PictureWidth, PictureHeight));
    Rows->horizontalHeader()->setSectionResizeMode(PieceColumn, QHeaderView::Stretch);
    Rows->horizontalHeader()->setSectionResizeMode(ColourColumn, QHeaderView::ResizeToContents);
    Rows->horizontalHeader()->setSectionResizeMode(CountColumn, QHeaderView::ResizeToContents);
    // The list's own order first: base plates, then the pieces in palette order. A click on a
    // column's header sorts by it.
    Rows->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    FillRows();
    layout->addWidget(Rows);

    Total = new QLabel(this);
    ShowTotal();
    layout->addWidget(Total);

    auto* buttons = new QHBoxLayout;
    Save = new QPushButton(this);
    Copy = new QPushButton(this);
    Close = new QPushButton(this);
    ShowTexts();
    buttons->addWidget(Save);
    buttons->addWidget(Copy);
    buttons->addStretch();
    buttons->addWidget(Close);
    layout->addLayout(buttons);
    connect(Save, &QPushButton::clicked, this, &TPartsListWindow::SaveCsv);
    connect(Copy, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(PartsListClipboardText(ShownList()))); });
    connect(Close, &QPushButton::clicked, this, &QDialog::accept);
    Close->setDefault(true);
    Close->setFocus();
    resize(520, 560);
}

void TPartsListWindow::ShowTexts()
{
    setWindowTitle(QCoreApplication::translate("PartsListWindow", "Bitlista"));
    Rows->setHorizontalHeaderLabels(
        { QCoreApplication::translate("PartsListWindow", "Bit"), QCoreApplication::translate("PartsListWindow", "Färg"),
            QCoreApplication::translate("PartsListWindow", "Antal") });
    Save->setText(QCoreApplication::translate("PartsListWindow", "Spara som CSV…"));
    Copy->setText(QCoreApplication::translate("PartsListWindow", "Kopiera"));
    Close->setText(QCoreApplication::translate("PartsListWindow", "Stäng"));
}

// The pieces' and colours' names are the core's, made again in the language now in use.
void TPartsListWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ShowTexts();
    List = PartsListOf(Form.Document());
    FillRows();
    ShowTotal();
}

void TPartsListWindow::ShowTotal()
{
    const auto pieces = [](int count) {
        return count == 1 ? QCoreApplication::translate("PartsListWindow", "bit")
                          : QCoreApplication::translate("PartsListWindow", "bitar");
    };
    int basePlates = 0;
    for (const TPartsListRow& row : List.Rows)
        basePlates += row.IsBase ? row.Count : 0;
    QString total = QCoreApplication::translate("PartsListWindow", "Totalt: %1 %2, varav %3 %4")
                        .arg(List.Total)
                        .arg(pieces(List.Total))
                        .arg(basePlates)
                        .arg(basePlates == 1 ? QCoreApplication::translate("PartsListWindow", "basplatta")
                                             : QCoreApplication::translate("PartsListWindow", "basplattor"));
    if (List.ZeroSize > 0)
        total += QCoreApplication::translate("PartsListWindow", " (%1 %2 utan storlek hoppades över)")
                     .arg(List.ZeroSize)
                     .arg(pieces(List.ZeroSize));
    Total->setText(total);
}

namespace
{

// Tells a row of the table which row of the list it shows, whatever the order it is sorted in.
constexpr int ListRowRole = Qt::UserRole;

bool SameRows(const TPartsList& a, const TPartsList& b)
{
    const auto same = [](const TPartsListRow& x, const TPartsListRow& y) {
        return x.Name == y.Name && x.PieceText == y.PieceText && x.Color == y.Color && x.Transparent == y.Transparent
            && x.ColorName == y.ColorName && x.Count == y.Count && x.IsBase == y.IsBase;
    };
    return a.Total == b.Total && a.ZeroSize == b.ZeroSize
        && std::equal(a.Rows.begin(), a.Rows.end(), b.Rows.begin(), b.Rows.end(), same);
}

// The construction's pieces as their lines: what a stopped list is known by.
std::string PiecesLines(const TConstruction& construction)
{
    std::string lines;
    for (const TBlock* piece : construction.AllPieces())
        lines += FormatPieceLine(*piece) + '\n';
    return lines;
}

} // namespace

void TPartsListWindow::Refresh()
{
    if (Form.Document().PieceCount() < Form.Desktop().LongWorkPieces()) {
        RefreshNow();
        return;
    }
    // Long work may not run inside the handler that changed the construction: a stop would end
    // that handler half done.
    if (RefreshQueued)
        return;
    RefreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        AfterWork([window = QPointer<TPartsListWindow>(this)] {
            if (!window)
                return;
            window->RefreshQueued = false;
            const std::string lines = PiecesLines(window->Form.Document());
            if (lines == window->StoppedAt)
                return;
            RunGuarded(window, [&] {
                try {
                    window->RefreshNow();
                    window->StoppedAt.clear();
                } catch (const TWorkCancelled&) {
                    window->StoppedAt = lines;
                }
            });
        });
    });
}

void TPartsListWindow::RefreshNow()
{
    TPartsList list = PartsListOfForm(Form);
    if (SameRows(list, List))
        return;
    List = std::move(list);
    FillRows();
    ShowTotal();
}

TPartsList TPartsListWindow::ShownList() const
{
    TPartsList shown = List;
    shown.Rows.clear();
    for (int i = 0; i < Rows->rowCount(); ++i) {
        const int listRow = Rows->item(i, PieceColumn)->data(ListRowRole).toInt();
        shown.Rows.push_back(List.Rows.at(static_cast<std::size_t>(listRow)));
    }
    return shown;
}

// Filled in the list's order, then sorted again as the user last chose.
void TPartsListWindow::FillRows()
{
    Rows->setSortingEnabled(false);
    Rows->clearContents();
    Rows->setRowCount(static_cast<int>(List.Rows.size()));
    for (int i = 0; i < Rows->rowCount(); ++i) {
        const TPartsListRow& row = List.Rows[static_cast<std::size_t>(i)];
        auto* piece = new QTableWidgetItem(QString::fromStdString(row.Name));
        piece->setData(ListRowRole, i);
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
        RunGuarded(this, [&] { SavePartsListCsv(ShownList(), *path); });
}

} // namespace tegvald
