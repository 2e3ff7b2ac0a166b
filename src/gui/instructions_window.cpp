/*
 * Shows the building instructions step by step and keeps them in line with the editor. Every way
 * of paging ends in ShowStep, which limits the number, fills the caption and the parts list and
 * has DrawPicture render into PictureImage; TStepPicture copies that image to the screen. A paint
 * of the editor's drawing area queues one Refresh, which compares the pieces and the view with
 * those stored and makes again only what differs. So PiecesText has to be set together with
 * Instructions, and PictureView together with PictureImage.
 */
#include "gui/instructions_window.h"

#include "app/form.h"
#include "gui/error_boundary.h"
#include "gui/instructions_booklet.h"
#include "gui/paint_box_widget.h"
#include "gui/parts_list_window.h"
#include "gui/qt_canvas.h"
#include "gui/share_files.h"
#include "gui/share_menu.h"
#include "gui/work_progress.h"
#include "io/construction_file.h"
#include "platform/run_error.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace tegvald
{

// The step's picture, drawn anew at each size the window gives it.
class TStepPicture final : public QWidget
{
public:
    explicit TStepPicture(TInstructionsWindow& window)
        : QWidget(&window)
        , Window(window)
    {
        setMinimumSize(320, 240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // ShowStep and Refresh draw for the size the area has at that moment; a later resize is
        // caught here. The constructor draws step 1 before the window is laid out, so the first
        // paint may have to draw it again.
        if (Window.PictureImage.size() != size())
            Window.DrawPicture(size());
        QPainter(this).drawImage(0, 0, Window.PictureImage);
    }

private:
    TInstructionsWindow& Window;
};

namespace
{

// The construction's pieces as its file would write them: the instructions are made again when
// this changes.
std::string PiecesTextOf(const TConstruction& construction)
{
    // The text follows the order of AllPieces, so pieces that merely change places count as a
    // change too.
    std::string text;
    for (const TBlock* piece : construction.AllPieces())
        text += FormatPieceLine(*piece) + '\n';
    return text;
}

} // namespace

// The steps are made before the dialog itself is constructed, so a stop of that work reaches the
// caller as TWorkCancelled with no window made.
TInstructionsWindow::TInstructionsWindow(TForm1& form, QWidget* parent)
    : TInstructionsWindow(form, InstructionsOfForm(form), parent)
{
}

// PiecesText is taken from the form here, not from the instructions given. If those were made of
// an earlier state, Refresh would see no difference and leave the old steps standing until the
// next edit.
TInstructionsWindow::TInstructionsWindow(TForm1& form, std::unique_ptr<TInstructions> instructions, QWidget* parent)
    : QDialog(parent)
    , Form(form)
    , Instructions(std::move(instructions))
    , PiecesText(PiecesTextOf(form.Document()))
{
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QHBoxLayout;
    Caption = new QLabel(this);
    QFont bold = Caption->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    Caption->setFont(bold);
    Note = new QLabel(this);
    heading->addWidget(Caption);
    heading->addWidget(Note);
    heading->addStretch();
    layout->addLayout(heading);

    auto* middle = new QHBoxLayout;
    PictureArea = new TStepPicture(*this);
    middle->addWidget(PictureArea, 1);
    Parts = new QListWidget(this);
    Parts->setIconSize(QSize(PictureWidth, PictureHeight));
    // 120 pixels for the picture and 190 for the text beside it make 310; the stretch factor gives
    // the remaining width to the step's picture.
    Parts->setFixedWidth(PictureWidth + 190);
    Parts->setSelectionMode(QAbstractItemView::NoSelection);
    // The arrow keys page through the steps, not the list.
    Parts->setFocusPolicy(Qt::NoFocus);
    middle->addWidget(Parts);
    layout->addLayout(middle, 1);

    auto* steps = new QHBoxLayout;
    connect(AddButton(steps, QStringLiteral("|◀"), QT_TRANSLATE_NOOP("InstructionsWindow", "Första steget (Home)")),
        &QPushButton::clicked, this, &TInstructionsWindow::FirstStep);
    connect(AddButton(steps, QStringLiteral("◀"),
                QT_TRANSLATE_NOOP("InstructionsWindow", "Föregående steg (Page Up, vänsterpil)")),
        &QPushButton::clicked, this, &TInstructionsWindow::PreviousStep);
    connect(AddButton(steps, QStringLiteral("▶"),
                QT_TRANSLATE_NOOP("InstructionsWindow", "Nästa steg (Page Down, högerpil)")),
        &QPushButton::clicked, this, &TInstructionsWindow::NextStep);
    connect(AddButton(steps, QStringLiteral("▶|"), QT_TRANSLATE_NOOP("InstructionsWindow", "Sista steget (End)")),
        &QPushButton::clicked, this, &TInstructionsWindow::LastStep);
    steps->addSpacing(16);
    // The editor's own view buttons: the picture is drawn in the editor's view.
    const auto viewButton = [&](const QString& text, const char* tip, void (TSceneView::*handler)()) {
        // The handler is captured by value because the parameter is gone by the time of a click.
        // Calling Refresh here redraws the picture even when there is no editor area to watch.
        connect(AddButton(steps, text, tip), &QPushButton::clicked, this, [this, handler] {
            RunGuarded(this, [&] { (Form.Scene().*handler)(); });
            Refresh();
        });
    };
    viewButton(
        QStringLiteral("↶"), QT_TRANSLATE_NOOP("InstructionsWindow", "Vrid vänster"), &TSceneView::btnRotLeftClick);
    viewButton(
        QStringLiteral("↷"), QT_TRANSLATE_NOOP("InstructionsWindow", "Vrid höger"), &TSceneView::btnRotRightClick);
    viewButton(QStringLiteral("↑"), QT_TRANSLATE_NOOP("InstructionsWindow", "Vrid bakåt"), &TSceneView::btnRotUpClick);
    viewButton(
        QStringLiteral("↓"), QT_TRANSLATE_NOOP("InstructionsWindow", "Vrid framåt"), &TSceneView::btnRotDownClick);
    viewButton(QStringLiteral("+"), QT_TRANSLATE_NOOP("InstructionsWindow", "Förstora"), &TSceneView::btnZoomInClick);
    viewButton(QStringLiteral("−"), QT_TRANSLATE_NOOP("InstructionsWindow", "Förminska"), &TSceneView::btnZoomOutClick);
    steps->addStretch();
    Pdf = new QPushButton(this);
    Pdf->setFocusPolicy(Qt::NoFocus);
    connect(Pdf, &QPushButton::clicked, this, &TInstructionsWindow::SaveBooklet);
    steps->addWidget(Pdf);
    Close = new QPushButton(this);
    Close->setFocusPolicy(Qt::NoFocus);
    connect(Close, &QPushButton::clicked, this, &QDialog::close);
    steps->addWidget(Close);
    layout->addLayout(steps);

    const auto shortcut = [this](Qt::Key key, void (TInstructionsWindow::*step)()) {
        // A QShortcut works in the whole window by default, whichever child has the focus.
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, step);
    };
    shortcut(Qt::Key_Home, &TInstructionsWindow::FirstStep);
    shortcut(Qt::Key_PageUp, &TInstructionsWindow::PreviousStep);
    shortcut(Qt::Key_Left, &TInstructionsWindow::PreviousStep);
    shortcut(Qt::Key_PageDown, &TInstructionsWindow::NextStep);
    shortcut(Qt::Key_Right, &TInstructionsWindow::NextStep);
    shortcut(Qt::Key_End, &TInstructionsWindow::LastStep);

    // Every change of the construction or the view ends in a paint of the editor's drawing area.
    if (parent)
        EditorArea = parent->findChild<TPaintBoxWidget*>();
    // Without a parent, or with one that holds no drawing area, the window still pages and turns
    // but does not follow edits by itself.
    if (EditorArea)
        EditorArea->installEventFilter(this);

    ShowTexts();
    // Needs the caption, note, list and picture area, so it comes after all of them are made.
    ShowStep(1);
    resize(900, 600);
}

// Tips keeps the untranslated pointer, so the tip has to outlive the window, as a string literal
// does. The tooltip itself is set by ShowTexts, which the constructor calls once all buttons
// exist.
QPushButton* TInstructionsWindow::AddButton(QBoxLayout* row, const QString& text, const char* tip)
{
    auto* button = new QPushButton(text, this);
    Tips.emplace_back(button, tip);
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return button;
}

void TInstructionsWindow::ShowTexts()
{
    setWindowTitle(QCoreApplication::translate("InstructionsWindow", "Bygganvisning"));
    Note->setText(QCoreApplication::translate("Instructions", FloatingStepNote));
    for (const auto& [button, tip] : Tips)
        button->setToolTip(QCoreApplication::translate("InstructionsWindow", tip));
    Pdf->setText(QCoreApplication::translate("InstructionsWindow", "Spara som PDF…"));
    Close->setText(QCoreApplication::translate("InstructionsWindow", "Stäng"));
}

// The steps' captions and parts are the core's texts: the instructions are made again in the
// language now in use, at the step shown.
void TInstructionsWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ShowTexts();
    // Refresh goes by the pieces alone and would not notice a new language, so the steps are made
    // here whether or not the construction changed.
    Instructions = std::make_unique<TInstructions>(Form.Document());
    // Stored anew as well, since the construction may have been edited after the last Refresh; the
    // next one would otherwise make the same steps twice.
    PiecesText = PiecesTextOf(Form.Document());
    ShowStep(Number);
}

void TInstructionsWindow::ShowStep(int number)
{
    // With 12 steps, NextStep on the last asks for 13 and gets 12, and PreviousStep on the first
    // asks for 0 and gets 1. Without steps the upper bound is still 1, as std::clamp needs bounds
    // in order; Number is then 1 though no such step exists, so StepCount is tested before a step
    // is read.
    Number = std::clamp(number, 1, std::max(1, StepCount()));
    Caption->setText(QString::fromStdString(StepCaption(Number, StepCount())));
    Note->setVisible(StepCount() > 0 && Instructions->Step(Number).Floating);
    ShowParts();
    // A paint draws anew only when the size differs, so a new step at the same size has to be
    // drawn here.
    DrawPicture(PictureArea->size());
    PictureArea->update();
}

void TInstructionsWindow::ShowParts()
{
    Parts->clear();
    if (StepCount() == 0)
        return;
    for (const TPartsListRow& row : StepParts(Instructions->Step(Number)).Rows) {
        const QPixmap picture = PalettePictureOf(Form, row, PictureWidth, PictureHeight);
        const QString text = QString::fromStdString(CountText(row.Count) + " " + row.Name + "\n" + row.ColorName);
        // The list owns its items, and clear() above deletes those of the step shown before.
        Parts->addItem(new QListWidgetItem(QIcon(picture), text));
    }
}

// The scene's background and view, at the picture's size; a view the model does not fit in shows
// the background alone, as the editor would not have painted it either.
void TInstructionsWindow::DrawPicture(QSize size)
{
    // Noted before anything is drawn, so that a picture left as bare background, for want of steps
    // or of room, also counts as drawn in this view and is not tried again at every paint.
    PictureView = ShownView();
    // An image with a side of 0 would be null and could not be drawn on; an area of 300 x 0 gets
    // one of 300 x 1.
    PictureImage = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    PictureImage.fill(ToQColor(Form.Scene().Background(), QGuiApplication::palette()));
    if (StepCount() == 0)
        return;
    try {
        // Declared inside the try, so the canvas is gone before the handler fills the image,
        // wiping whatever had been drawn before the failure.
        TQtCanvas canvas(PictureImage);
        DrawStepPicture(canvas, *Instructions, Number, Form.Scene().PictureView(size.width(), size.height()),
            Form.Scene().SceneDisplayOptions());
        canvas.Flush();
    } catch (const RunError&) {
        PictureImage.fill(ToQColor(Form.Scene().Background(), QGuiApplication::palette()));
    }
}

void TInstructionsWindow::Refresh()
{
    // Cleared first, so that every way out leaves it clear and a paint arriving during the work
    // below can queue another Refresh.
    RefreshQueued = false;
    std::string text = PiecesTextOf(Form.Document());
    // Say A is shown and an edit gives B: a stop stores B in StoppedAt, and later paints with B
    // skip this branch. An edit to C tries again, and going back to A needs nothing, as its steps
    // are still shown.
    if (text != PiecesText && text != StoppedAt) {
        // A stop keeps the steps shown until the construction changes again.
        std::unique_ptr<TInstructions> made;
        try {
            made = InstructionsOfForm(Form);
        } catch (const TWorkCancelled&) {
            StoppedAt = std::move(text);
            return;
        }
        // Replaced only once the new steps are complete, so a stop or an error leaves the old
        // steps and their text as a matching pair.
        Instructions = std::move(made);
        PiecesText = std::move(text);
        StoppedAt.clear();
        // Clamps too: at step 9 of a construction that now has 6 steps, step 6 is shown.
        ShowStep(Number);
        return;
    }
    // The placement preview paints the drawing area too: the picture is drawn again only when the
    // view it is drawn in changed.
    if (ShownView() != PictureView) {
        DrawPicture(PictureArea->size());
        PictureArea->update();
    }
}

// What the picture depends on besides the step, including the area's size through PictureView. A
// further display option that affects the drawing has to be added here and to TShownView, or
// Refresh will not see it change.
TInstructionsWindow::TShownView TInstructionsWindow::ShownView() const
{
    const TDisplayOptions options = Form.Scene().SceneDisplayOptions();
    return { Form.Scene().PictureView(PictureArea->width(), PictureArea->height()), options.ShowStuds,
        options.WireFrame, options.WireBase, options.TurnPosition, Form.Scene().Background() };
}

bool TInstructionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Once the paint is over, and once for any number of paints in a row.
    if (watched == EditorArea && event->type() == QEvent::Paint && !RefreshQueued && isVisible()) {
        // Set until Refresh begins, so three paints before then lead to one Refresh. The event is
        // passed on below, and the editor's area paints as usual.
        RefreshQueued = true;
        // Not while long work runs: the steps are made once it is over.
        QTimer::singleShot(0, this, [this] {
            // The timer is dropped if the window is destroyed, but a callback handed to AfterWork
            // has no such tie; the QPointer is null by then and nothing is done.
            AfterWork([window = QPointer<TInstructionsWindow>(this)] {
                if (window)
                    RunGuarded(window, [&] { window->Refresh(); });
            });
        });
    }
    return QDialog::eventFilter(watched, event);
}

// The booklet is made from the form and not from the steps shown, so it has the construction as it
// stands even when a stop has kept older steps in the window. Without a chosen path nothing is
// saved.
void TInstructionsWindow::SaveBooklet()
{
    const auto path = ChooseExportFile(this, QCoreApplication::translate("InstructionsWindow", "Spara bygganvisning"),
        { { QCoreApplication::translate("InstructionsWindow", "PDF-dokument (*.pdf)"), QStringLiteral("pdf") } },
        Form.LastFile());
    if (path)
        RunGuarded(this, [&] { SaveInstructionsBooklet(Form, *path); });
}

} // namespace tegvald
