#include "gui/render.h"

#include "app/form.h"
#include "gui/file_access.h"
#include "gui/headless_host.h"
#include "gui/qt_canvas.h"
#include "platform/run_error.h"
#include "platform/svg_canvas.h"
#include "platform/texts.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPalette>
#include <QPdfWriter>

namespace tegvald
{

namespace
{

TColor ScreenColorOf(TColor color)
{
    const QColor resolved = ToQColor(color, QGuiApplication::palette());
    return resolved.red() | (resolved.green() << 8) | (resolved.blue() << 16);
}

const char* const PictureFailed = QT_TRANSLATE_NOOP("Errors", "bilden kunde inte göras");
const char* const NoPictureKind = QT_TRANSLATE_NOOP("Errors", "bilden måste vara en .png-, .svg- eller .pdf-fil");

std::string PngPicture(const TForm1& form, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw RunError(Translated("Errors", PictureFailed));
    image.fill(Qt::white);
    {
        TQtCanvas canvas(image);
        form.Scene().PaintScenePicture(canvas, width, height);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw RunError(Translated("Errors", PictureFailed));
    return bytes.toStdString();
}

std::string SvgPicture(const TForm1& form, int width, int height)
{
    TSvgCanvas canvas(width, height, &ScreenColorOf);
    form.Scene().PaintScenePicture(canvas, width, height);
    return canvas.Document();
}

// One page of the picture's size at 96 pixels to the inch.
std::string PdfPicture(const TForm1& form, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(width * 72.0 / 96, height * 72.0 / 96), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        TQtCanvas canvas(pdf);
        form.Scene().PaintScenePicture(canvas, width, height);
    }
    if (bytes.isEmpty())
        throw RunError(Translated("Errors", PictureFailed));
    return bytes.toStdString();
}

// A failure of the picture told about the picture's file: "Kunde inte spara OUT.png: Disk full".
RunError AboutOutput(const std::string& output, const RunError& cause)
{
    return RunError::AboutFile("spara", output, cause);
}

} // namespace

TPictureFormat PictureFormatOf(const std::string& path)
{
    const QString suffix = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return TPictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return TPictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return TPictureFormat::Pdf;
    throw RunError(Translated("Errors", NoPictureKind));
}

std::string ScenePicture(const TForm1& form, TPictureFormat format, int width, int height)
{
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
        throw RunError::RangeCheck();
    switch (format) {
    case TPictureFormat::Png:
        return PngPicture(form, width, height);
    case TPictureFormat::Svg:
        return SvgPicture(form, width, height);
    case TPictureFormat::Pdf:
        return PdfPicture(form, width, height);
    }
    throw RunError(Translated("Errors", PictureFailed));
}

void SaveScenePicture(const TForm1& form, const std::string& output, int width, int height)
{
    try {
        SaveFileText(output, ScenePicture(form, PictureFormatOf(output), width, height));
    } catch (const RunError& error) {
        throw AboutOutput(output, error);
    }
}

void RenderConstructionFile(const std::string& input, const std::string& output, int width, int height)
{
    // What is wrong with the picture's name or size is told before the construction is read.
    try {
        PictureFormatOf(output);
    } catch (const RunError& error) {
        throw AboutOutput(output, error);
    }
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
        throw RunError::RangeCheck();
    THeadlessForm headless(width, height);
    TForm1& form = headless.Form;
    // The background as this desktop shows the window's colour.
    form.Color = ScreenColorOf(form.Color);
    form.LoadConstruction(input);
    SaveScenePicture(form, output, width, height);
}

} // namespace tegvald
