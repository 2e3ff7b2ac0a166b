#include "gui/share_menu.h"

#include "app/form.h"
#include "gui/desktop_integration.h"
#include "gui/error_boundary.h"
#include "gui/instructions_booklet.h"
#include "gui/instructions_window.h"
#include "gui/parts_list_window.h"
#include "gui/render.h"
#include "gui/share_files.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace tegvald
{

TPictureSizeDialog::TPictureSizeDialog(QSize proposed, QWidget* parent)
    : QDialog(parent)
{
    auto* layout = new QFormLayout(this);
    const auto sideBox = [this](int value) {
        auto* box = new QSpinBox(this);
        box->setRange(1, MaxPictureSide);
        box->setSuffix(QStringLiteral(" px"));
        box->setValue(value);
        return box;
    };
    Width = sideBox(proposed.width());
    Height = sideBox(proposed.height());
    WidthLabel = new QLabel(this);
    HeightLabel = new QLabel(this);
    layout->addRow(WidthLabel, Width);
    layout->addRow(HeightLabel, Height);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(Buttons);
    ShowTexts();
}

void TPictureSizeDialog::ShowTexts()
{
    setWindowTitle(QCoreApplication::translate("ShareMenu", "Exportera bild"));
    WidthLabel->setText(QCoreApplication::translate("ShareMenu", "Bredd:"));
    HeightLabel->setText(QCoreApplication::translate("ShareMenu", "Höjd:"));
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("ShareMenu", "Avbryt"));
}

void TPictureSizeDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
}

QSize TPictureSizeDialog::ChosenSize() const
{
    return { Width->value(), Height->value() };
}

std::optional<std::string> ChooseExportFile(
    QWidget* parent, const QString& title, const std::vector<TExportKind>& kinds, const std::string& constructionPath)
{
    QFileDialog files(parent, title);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    // The desktop's own dialog where there is one, as for the construction files; Qt's for the tests.
    files.setOption(QFileDialog::DontUseNativeDialog, UseQtDialogs());
    QStringList filters;
    for (const TExportKind& kind : kinds)
        filters << kind.Filter;
    files.setNameFilters(filters);
    files.setDefaultSuffix(kinds.front().Extension);
    QObject::connect(&files, &QFileDialog::filterSelected, &files, [&](const QString& filter) {
        const auto index = filters.indexOf(filter);
        if (index >= 0)
            files.setDefaultSuffix(kinds[static_cast<std::size_t>(index)].Extension);
    });
    const QFileInfo construction(QString::fromStdString(constructionPath));
    if (!constructionPath.empty() && construction.absoluteDir().exists()) {
        files.setDirectory(construction.absoluteDir());
        files.selectFile(construction.completeBaseName() + QLatin1Char('.') + kinds.front().Extension);
    } else {
        files.setDirectory(QDir::current());
    }
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return std::nullopt;
    return files.selectedFiles().first().toStdString();
}

QString LDrawExportReport(int approximated, int leftOut, int zeroSize)
{
    const auto pieces = [](int count) {
        return count == 1 ? QCoreApplication::translate("ShareMenu", "1 bit")
                          : QCoreApplication::translate("ShareMenu", "%1 bitar").arg(count);
    };
    const QString replaced
        = QCoreApplication::translate("ShareMenu", "%1 ersattes med närmaste standardbitar").arg(pieces(approximated));
    const QString omitted = QCoreApplication::translate("ShareMenu", "%1 utelämnades").arg(pieces(leftOut));
    QString text;
    if (approximated > 0 && leftOut > 0)
        text = replaced + QCoreApplication::translate("ShareMenu", " och ") + omitted + QLatin1Char('.');
    else if (approximated > 0)
        text = replaced + QLatin1Char('.');
    else if (leftOut > 0)
        text = omitted + QLatin1Char('.');
    if (leftOut > 0)
        text += QCoreApplication::translate("ShareMenu", " Utelämnade bitar står som kommentarer i filen.");
    if (zeroSize > 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QCoreApplication::translate("ShareMenu", "%1 utan storlek hoppades över.").arg(pieces(zeroSize));
    }
    return text;
}

namespace
{

void ExportPicture(TForm1& form, QWidget* window)
{
    TPictureSizeDialog sizeDialog(QSize(form.PaintBox1.ClientWidth, form.PaintBox1.ClientHeight), window);
    if (sizeDialog.exec() != QDialog::Accepted)
        return;
    const QSize size = sizeDialog.ChosenSize();
    const auto path = ChooseExportFile(window, QCoreApplication::translate("ShareMenu", "Exportera bild"),
        { { QCoreApplication::translate("ShareMenu", "PNG-bild (*.png)"), QStringLiteral("png") },
            { QCoreApplication::translate("ShareMenu", "SVG-bild (*.svg)"), QStringLiteral("svg") },
            { QCoreApplication::translate("ShareMenu", "PDF-dokument (*.pdf)"), QStringLiteral("pdf") } },
        form.LastFile());
    if (!path)
        return;
    RunGuarded(window, [&] { SaveScenePicture(form, *path, size.width(), size.height()); });
}

void ExportLDraw(TForm1& form, QWidget* window)
{
    const auto path = ChooseExportFile(window, QCoreApplication::translate("ShareMenu", "Exportera till LDraw"),
        { { QCoreApplication::translate("ShareMenu", "LDraw-filer (*.ldr)"), QStringLiteral("ldr") } },
        form.LastFile());
    if (!path)
        return;
    TLDrawExport model;
    bool saved = false;
    RunGuarded(window, [&] {
        model = SaveLDrawFile(form, *path);
        saved = true;
    });
    const QString report = LDrawExportReport(model.Approximated, model.LeftOut, model.ZeroSize);
    if (saved && !report.isEmpty())
        QMessageBox::information(window, QStringLiteral("Tegvald"), report);
}

// One parts list at a time; it stays open beside the editor and follows the construction.
void ShowPartsList(TForm1& form, QWidget* window)
{
    auto* list = window->findChild<TPartsListWindow*>();
    if (!list) {
        list = new TPartsListWindow(form, window);
        list->setAttribute(Qt::WA_DeleteOnClose);
    }
    list->show();
    list->raise();
    list->activateWindow();
}

// One window of instructions at a time; it stays open beside the editor.
void ShowInstructions(TForm1& form, QWidget* window)
{
    auto* instructions = window->findChild<TInstructionsWindow*>();
    if (!instructions) {
        instructions = new TInstructionsWindow(form, window);
        instructions->setAttribute(Qt::WA_DeleteOnClose);
    }
    instructions->show();
    instructions->raise();
    instructions->activateWindow();
}

void SaveInstructions(TForm1& form, QWidget* window)
{
    const auto path = ChooseExportFile(window, QCoreApplication::translate("ShareMenu", "Spara bygganvisning"),
        { { QCoreApplication::translate("ShareMenu", "PDF-dokument (*.pdf)"), QStringLiteral("pdf") } },
        form.LastFile());
    if (path)
        RunGuarded(window, [&] { SaveInstructionsBooklet(form, *path); });
}

} // namespace

void AddShareCommands(QMenu* menu, TForm1& form, QWidget* window)
{
    QObject::connect(menu->addAction(QCoreApplication::translate("ShareMenu", "Exportera bild…")), &QAction::triggered,
        menu, [&form, window] { ExportPicture(form, window); });
    QObject::connect(menu->addAction(QCoreApplication::translate("ShareMenu", "Exportera till LDraw…")),
        &QAction::triggered, menu, [&form, window] { ExportLDraw(form, window); });
    QObject::connect(menu->addAction(QCoreApplication::translate("ShareMenu", "Bitlista…")), &QAction::triggered, menu,
        [&form, window] { RunGuarded(window, [&] { ShowPartsList(form, window); }); });
    QObject::connect(menu->addAction(QCoreApplication::translate("ShareMenu", "Bygganvisning…")), &QAction::triggered,
        menu, [&form, window] { RunGuarded(window, [&] { ShowInstructions(form, window); }); });
    QObject::connect(menu->addAction(QCoreApplication::translate("ShareMenu", "Bygganvisning som PDF…")),
        &QAction::triggered, menu, [&form, window] { SaveInstructions(form, window); });
}

} // namespace tegvald
