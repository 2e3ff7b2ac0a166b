#include "gui/instructions_booklet.h"

#include "app/form.h"
#include "gui/file_access.h"
#include "gui/headless_host.h"
#include "gui/qt_canvas.h"
#include "gui/share_files.h"
#include "io/instructions.h"
#include "io/ldraw_import.h"
#include "model/block_list.h"
#include "platform/run_error.h"
#include "platform/texts.h"

#include <algorithm>
#include <memory>

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tegvald
{

namespace
{

constexpr const char* BookletFailed = QT_TRANSLATE_NOOP("Errors", "häftet kunde inte göras");

// A4 at 300 dots to the inch: 2480 × 3508 dots, well inside the canvas's 16-bit points.
constexpr int Resolution = 300;
constexpr int PageWidth = 2480;
constexpr int PageHeight = 3508;
constexpr int Margin = 180;
// The foot of the page, where its number stands.
constexpr int FootTop = PageHeight - Margin;
// The parts list's rows: a palette picture drawn at this many times its size, its name and count.
constexpr double PartScale = 2.5;
// The box the palette draws a piece's picture in.
constexpr int PalettePictureWidth = 120;
constexpr int PalettePictureHeight = 60;
constexpr int PartRowHeight = 170;
constexpr int PartsTop = Margin + 220;
constexpr int PartRowsPerPage = (FootTop - 60 - PartsTop) / PartRowHeight;
// Two steps share a page, one above the other.
constexpr int StepsPerPage = 2;
constexpr int StepHeight = (FootTop - 60 - Margin) / StepsPerPage;
// A step's parts, in a row above its picture.
constexpr double StepPartScale = 1.6;
constexpr int StepPartWidth = 290;
constexpr int StepPartsHeight = 160;

constexpr const char* DrawingBookletText = QT_TRANSLATE_NOOP("LongWork", "Ritar stegen för");

// The drawing area a construction is opened into without a window.
constexpr int HeadlessWidth = 640;
constexpr int HeadlessHeight = 480;

int PartsPages(const TPartsList& list)
{
    const int rows = static_cast<int>(list.Rows.size());
    return std::max(1, (rows + PartRowsPerPage - 1) / PartRowsPerPage);
}

int StepPages(const TInstructions& instructions)
{
    return (instructions.StepCount() + StepsPerPage - 1) / StepsPerPage;
}

QString TitleOf(const TForm1& form)
{
    const std::string name = form.Document().Name();
    const auto dot = name.rfind('.');
    return QString::fromStdString(dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
}

// The file the construction is, or was imported from.
QString FileNameOf(const TForm1& form)
{
    const TDocumentFile& file = form.Document().File;
    const std::string& path = file.Path.empty() ? file.ImportedFrom : file.Path;
    if (path.empty())
        return QString::fromStdString(form.Document().Name());
    const auto slash = path.rfind('/');
    return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

QFont FontOf(double points, bool bold = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

class TBookletWriter
{
public:
    TBookletWriter(const TForm1& form, const TInstructions& instructions, QPdfWriter& pdf, TProgress& progress)
        : Form(form)
        , Instructions(instructions)
        , Pdf(pdf)
        , Progress(progress)
        , Painter(&pdf)
        , Parts(PartsListOfPieces(instructions.AllPieces(), &progress))
        , Pages(1 + PartsPages(Parts) + StepPages(instructions))
    {
    }

    void Write()
    {
        if (!Painter.isActive())
            throw RunError(Translated("Errors", BookletFailed));
        Cover();
        PartsList();
        // The pieces of the steps drawn so far: each step's picture is the work, however few its pieces.
        std::size_t drawn = 0;
        for (int number = 1; number <= Instructions.StepCount(); ++number) {
            Progress.Report(drawn, Instructions.PieceCount());
            drawn += Instructions.Step(number).Pieces.size();
            const int slot = (number - 1) % StepsPerPage;
            if (slot == 0)
                NewPage();
            Step(number, Margin + slot * StepHeight);
        }
        Foot();
        Painter.end();
    }

private:
    void NewPage()
    {
        if (Page > 0) {
            Foot();
            Pdf.newPage();
        }
        ++Page;
    }

    void Foot()
    {
        Painter.setFont(FontOf(10));
        Painter.setPen(Qt::black);
        Painter.drawText(QRect(0, FootTop, PageWidth, Margin / 2), Qt::AlignCenter,
            QCoreApplication::translate("InstructionsBooklet", "Sida %1 av %2").arg(Page).arg(Pages));
    }

    // The model in the editor's view turned and tilted as it is, fitted to the box; the pieces of
    // steps after the one given are not built yet.
    void Picture(const QRect& box, int number, bool marked)
    {
        const TRect area { box.left(), box.top(), box.right(), box.bottom() };
        Painter.save();
        Painter.setClipRect(box);
        TQtCanvas canvas(Painter);
        if (marked) {
            // A large model's step is shown among what stands round it.
            const TShownPieces shown = PiecesShownForStep(Instructions, number);
            const TViewState view = FittedView(Form.Scene().View(), shown.Pieces, area);
            DrawStepPictureOf(canvas, Instructions, number, shown.Pieces, view, Form.Scene().SceneDisplayOptions());
        } else {
            const TViewState view = FittedView(Form.Scene().View(), Instructions.AllPieces(), area);
            // The finished model in its own colours: its last step with nothing marked.
            TBlockList list;
            for (const TBlock* piece : Instructions.AllPieces())
                list.Add(TBlock::ClonePiece(*piece));
            list.SortedOctant = TBlockList::NoOctant;
            list.SortForOctant(view.ViewOctant);
            const TStudValues studs = ComputeStudValues(view);
            TDrawContext context { canvas, view, studs, Form.Scene().SceneDisplayOptions() };
            list.DrawPieces(context);
        }
        canvas.Flush();
        Painter.restore();
    }

    // The palette's picture of the part at the scale given, its top left corner at the point.
    void PartPicture(const TPartsListRow& row, QPoint at, double scale)
    {
        Painter.save();
        // A wide piece's picture reaches past its box; the text beside it stays readable.
        Painter.setClipRect(
            QRect(at, QSize(qRound(PalettePictureWidth * scale), qRound(PalettePictureHeight * scale))));
        Painter.translate(at);
        Painter.scale(scale, scale);
        {
            TQtCanvas canvas(Painter);
            Form.Editor().DrawPiecePicture(
                row.PieceText, row.Color, row.Transparent, { 0, 0, PalettePictureWidth, PalettePictureHeight }, canvas);
        }
        Painter.restore();
    }

    void Cover()
    {
        NewPage();
        Painter.setPen(Qt::black);
        Painter.setFont(FontOf(36, true));
        Painter.drawText(QRect(Margin, Margin, PageWidth - 2 * Margin, 300), Qt::AlignCenter, TitleOf(Form));
        Painter.setFont(FontOf(18));
        Painter.drawText(QRect(Margin, Margin + 300, PageWidth - 2 * Margin, 150), Qt::AlignCenter,
            QCoreApplication::translate("InstructionsBooklet", "Bygganvisning"));
        if (Instructions.StepCount() > 0)
            Picture(QRect(Margin, Margin + 550, PageWidth - 2 * Margin, 2200), Instructions.StepCount(), false);
        Painter.setFont(FontOf(12));
        Painter.drawText(QRect(Margin, Margin + 2850, PageWidth - 2 * Margin, 120), Qt::AlignCenter, FileNameOf(Form));
        Painter.drawText(QRect(Margin, Margin + 2970, PageWidth - 2 * Margin, 120), Qt::AlignCenter,
            QStringLiteral("%1 bitar i %2 steg").arg(Parts.Total).arg(Instructions.StepCount()));
    }

    void PartsList()
    {
        for (std::size_t i = 0; i < Parts.Rows.size() || i == 0; ++i) {
            const int onPage = static_cast<int>(i) % PartRowsPerPage;
            if (onPage == 0) {
                NewPage();
                Painter.setPen(Qt::black);
                Painter.setFont(FontOf(20, true));
                Painter.drawText(QRect(Margin, Margin, PageWidth - 2 * Margin, 160), Qt::AlignLeft | Qt::AlignVCenter,
                    QCoreApplication::translate("InstructionsBooklet", "Bitlista (%1 bitar)").arg(Parts.Total));
            }
            if (i >= Parts.Rows.size())
                break;
            const TPartsListRow& row = Parts.Rows[i];
            const int top = PartsTop + onPage * PartRowHeight;
            PartPicture(row, QPoint(Margin, top), PartScale);
            Painter.setPen(Qt::black);
            Painter.setFont(FontOf(12));
            const QRect text(Margin + 360, top, PageWidth - 2 * Margin - 360, PartRowHeight - 20);
            Painter.drawText(
                text.adjusted(0, 0, -1000, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(row.Name));
            Painter.drawText(text.adjusted(text.width() - 1000, 0, -300, 0), Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromStdString(row.ColorName));
            Painter.drawText(text.adjusted(text.width() - 300, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                QString::fromStdString(CountText(row.Count)));
        }
    }

    void Step(int number, int top)
    {
        const TBuildStep& step = Instructions.Step(number);
        Painter.setPen(Qt::black);
        Painter.setFont(FontOf(16, true));
        const QRect heading(Margin, top, PageWidth - 2 * Margin, 110);
        Painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter,
            QString::fromStdString(StepCaption(number, Instructions.StepCount())));
        if (step.Floating) {
            Painter.setFont(FontOf(12));
            Painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter,
                QCoreApplication::translate("Instructions", FloatingStepNote));
        }
        // The step's parts in a row, as many as the width takes.
        const TPartsList parts = StepParts(step);
        const int across = (PageWidth - 2 * Margin) / StepPartWidth;
        const int partsTop = top + 130;
        int rows = 0;
        for (std::size_t i = 0; i < parts.Rows.size(); ++i) {
            const int column = static_cast<int>(i) % across;
            const int row = static_cast<int>(i) / across;
            rows = row + 1;
            const QPoint at(Margin + column * StepPartWidth, partsTop + row * StepPartsHeight);
            PartPicture(parts.Rows[i], at + QPoint(70, 0), StepPartScale);
            Painter.setPen(Qt::black);
            Painter.setFont(FontOf(11, true));
            Painter.drawText(QRect(at.x(), at.y(), 70, 60), Qt::AlignLeft | Qt::AlignTop,
                QString::fromStdString(CountText(parts.Rows[i].Count)));
        }
        const int pictureTop = partsTop + rows * StepPartsHeight + 20;
        const QRect box(Margin, pictureTop, PageWidth - 2 * Margin, top + StepHeight - 40 - pictureTop);
        Painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(QRect(Margin - 20, top - 10, PageWidth - 2 * Margin + 40, StepHeight - 30));
        if (box.height() > 100)
            Picture(box, number, true);
    }

    const TForm1& Form;
    const TInstructions& Instructions;
    QPdfWriter& Pdf;
    TProgress& Progress;
    QPainter Painter;
    TPartsList Parts;
    int Pages;
    int Page = 0;
};

} // namespace

int BookletPages(const TInstructions& instructions)
{
    return 1 + PartsPages(PartsListOfPieces(instructions.AllPieces())) + StepPages(instructions);
}

std::string InstructionsBooklet(const TForm1& form, const TInstructions& instructions, TProgress* progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(Resolution);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(TitleOf(form));
        pdf.setCreator(QStringLiteral("Tegvald"));
        TBookletWriter(form, instructions, pdf, ProgressOrNone(progress)).Write();
    }
    if (bytes.isEmpty())
        throw RunError(Translated("Errors", BookletFailed));
    return bytes.toStdString();
}

void SaveInstructionsBooklet(const TForm1& form, const std::string& path)
{
    try {
        // Made whole before the file is touched: a stop leaves the file as it was, or no file.
        const std::unique_ptr<TInstructions> instructions = InstructionsOfForm(form);
        std::string booklet;
        RunWork(form.Desktop(), instructions->PieceCount(), DrawingBookletText,
            [&](TProgress& progress) { booklet = InstructionsBooklet(form, *instructions, &progress); });
        SaveFileText(path, booklet);
    } catch (const RunError& error) {
        throw RunError::AboutFile("spara", path, error);
    }
}

void InstructionsBookletOfFile(const std::string& input, const std::string& output)
{
    THeadlessForm headless(HeadlessWidth, HeadlessHeight);
    headless.Form.LoadConstruction(input);
    SaveInstructionsBooklet(headless.Form, output);
}

std::string StepsCsvOfFile(const std::string& input)
{
    THeadlessForm headless(HeadlessWidth, HeadlessHeight);
    headless.Form.LoadConstruction(input);
    const std::unique_ptr<TInstructions> instructions = InstructionsOfForm(headless.Form);
    // A model of another format has no construction lines to name.
    const std::string bytes = IsLDrawFileName(input) ? std::string() : ReadFileBytes(input);
    return StepsCsv(StepRowsOf(*instructions, bytes));
}

} // namespace tegvald
