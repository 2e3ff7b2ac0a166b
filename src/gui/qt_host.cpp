#include "gui/qt_host.h"

#include "gui/desktop_integration.h"
#include "gui/file_access.h"
#include "gui/printing.h"
#include "gui/work_progress.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace tegvald
{

std::unique_ptr<TBitmap> TQtHost::CreateBitmap()
{
    return std::make_unique<TQImageBitmap>();
}

std::unique_ptr<TBitmap> TQtHost::CreateSeeThroughBitmap()
{
    return std::make_unique<TQImageBitmap>(TQImageBitmap::SeeThrough);
}

void TQtHost::SetScreenCursor(TCursor cursor)
{
    if (OverrideCursorSet) {
        QApplication::restoreOverrideCursor();
        OverrideCursorSet = false;
    }
    if (cursor == TCursor::HourGlass) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        OverrideCursorSet = true;
    } else if (cursor == TCursor::Cross) {
        QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        OverrideCursorSet = true;
    }
}

void TQtHost::SetPaintBoxCursor(TCursor cursor)
{
    if (PaintBox)
        PaintBox->setCursor(cursor == TCursor::Cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

// The type the desktop knows construction files by; the same text goes as plain text for editors.
constexpr const char* ConstructionMimeType = "application/x-tegvald-construction";

std::string TQtHost::ReadClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (data->hasFormat(QString::fromLatin1(ConstructionMimeType)))
        return data->data(QString::fromLatin1(ConstructionMimeType)).toStdString();
    return data->hasText() ? data->text().toStdString() : std::string();
}

void TQtHost::WriteClipboard(const std::string& text)
{
    auto* data = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(text);
    data->setData(QString::fromLatin1(ConstructionMimeType), bytes);
    data->setText(QString::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TQtHost::MovePointerTo(TCanvasPoint point)
{
    if (PaintBox)
        QCursor::setPos(PaintBox->mapToGlobal(QPoint(point.X, point.Y)));
}

void TQtHost::RepaintPalettePage(int page)
{
    if (page < 1 || page > static_cast<int>(PalettePages.size()))
        return;
    if (auto* list = qobject_cast<QAbstractScrollArea*>(PalettePages[static_cast<std::size_t>(page - 1)].data()))
        list->viewport()->repaint();
}

void TQtHost::CloseMainWindow()
{
    if (MainWindow)
        MainWindow->close();
}

} // namespace tegvald

namespace tegvald
{

namespace
{

// "Name (*.EXT)|*.EXT|…" as Qt writes it: "Name (*.EXT *.ext);;…". Names match in either case.
QString QtFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const int open = name.indexOf('(');
        if (open > 0)
            name = name.left(open).trimmed();
        QStringList patterns = parts[i + 1].split(';');
        for (const QString& pattern : parts[i + 1].split(';')) {
            if (pattern.toLower() != pattern)
                patterns << pattern.toLower();
        }
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(' '));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> RunFileDialog(QWidget* parent, const TFileDialog& dialog, QFileDialog::AcceptMode mode)
{
    QFileDialog files(parent, QString::fromStdString(dialog.Title));
    files.setAcceptMode(mode);
    files.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    files.setNameFilter(QtFilter(dialog.Filter));
    files.setDefaultSuffix(QString::fromStdString(dialog.DefaultExtension));
    // The desktop's own dialog where its platform theme offers one; Qt's for the tests.
    files.setOption(QFileDialog::DontUseNativeDialog, UseQtDialogs());
    // The last file opened or saved: its folder, with its name proposed. Before the first, or when
    // that folder has gone, the folder the program was started in (nothing changes the working
    // folder).
    const QFileInfo last(QFile::decodeName(QByteArray::fromStdString(dialog.FileName)));
    if (!dialog.FileName.empty() && last.absoluteDir().exists()) {
        files.setDirectory(last.absoluteDir());
        files.selectFile(last.fileName());
    } else {
        files.setDirectory(QDir::current());
    }
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return std::nullopt;
    // File names are bytes: the chosen one goes to the core as the bytes the file system knows.
    return QFile::encodeName(files.selectedFiles().first()).toStdString();
}

} // namespace

std::optional<std::string> TQtHost::ChooseFileToOpen(const TFileDialog& dialog)
{
    return RunFileDialog(MainWindow, dialog, QFileDialog::AcceptOpen);
}

std::optional<std::string> TQtHost::ChooseFileToSave(const TFileDialog& dialog)
{
    return RunFileDialog(MainWindow, dialog, QFileDialog::AcceptSave);
}

void TQtHost::PrintWindow()
{
    if (!MainWindow)
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, MainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintWindowOn(*MainWindow, printer);
}

// Beside the window, with the window answering meanwhile.
void TQtHost::RunLongWork(const std::string& doing, const TLongWork& work)
{
    RunWorkBesideWindow(MainWindow.data(), doing, work);
}

std::string TQtHost::ReadFile(const std::string& path)
{
    return ReadFileBytes(path);
}

void TQtHost::WriteFile(const std::string& path, const std::string& text)
{
    SaveFileText(path, text);
}

std::optional<TFileStamp> TQtHost::StampOfFile(const std::string& path)
{
    return FileStampOf(path);
}

void TQtHost::SetFocus(TFocusTarget target)
{
    QWidget* widget = target == TFocusTarget::MainWindow ? MainWindow.data() : DrawingPanel.data();
    if (widget)
        widget->setFocus(Qt::TabFocusReason);
}

std::unique_ptr<QMessageBox> SaveChangesQuestion(const std::string& documentName, QWidget* parent)
{
    auto question = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Tegvald"),
        QCoreApplication::translate("Dialogs", "Vill du spara ändringarna i %1?")
            .arg(QString::fromStdString(documentName)),
        QMessageBox::NoButton, parent);
    QPushButton* save = question->addButton(QCoreApplication::translate("Dialogs", "Spara"), QMessageBox::AcceptRole);
    question->addButton(QCoreApplication::translate("Dialogs", "Spara inte"), QMessageBox::DestructiveRole);
    QPushButton* cancel
        = question->addButton(QCoreApplication::translate("Dialogs", "Avbryt"), QMessageBox::RejectRole);
    question->setDefaultButton(save);
    question->setEscapeButton(cancel);
    return question;
}

TSaveAnswer TQtHost::AskToSaveChanges(const std::string& documentName)
{
    const auto question = SaveChangesQuestion(documentName, MainWindow);
    question->exec();
    switch (question->buttonRole(question->clickedButton())) {
    case QMessageBox::AcceptRole:
        return TSaveAnswer::Save;
    case QMessageBox::DestructiveRole:
        return TSaveAnswer::Discard;
    default:
        return TSaveAnswer::Cancel;
    }
}

bool TQtHost::Confirm(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tegvald"), QString::fromStdString(question),
        QMessageBox::NoButton, MainWindow);
    QPushButton* yes = box.addButton(QCoreApplication::translate("Dialogs", "Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QCoreApplication::translate("Dialogs", "Nej"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void TQtHost::ShowNotice(const std::string& text)
{
    QMessageBox::information(MainWindow, QStringLiteral("Tegvald"), QString::fromStdString(text));
}

} // namespace tegvald
