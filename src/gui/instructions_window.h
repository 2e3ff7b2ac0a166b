#pragma once

#include "io/instructions.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QPointer>

class QBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;

namespace tegvald
{

class TForm1;

// "Bygganvisning": the construction's building order one step at a time, the model as built so far
// in the editor's view with the step's new pieces marked, and the step's parts beside it. The
// window stays open while the construction is edited: it follows the construction and the view
// each time the editor's drawing area is painted. Its turn and zoom buttons are the editor's own.
class TInstructionsWindow final : public QDialog
{
    Q_OBJECT

public:
    TInstructionsWindow(TForm1& form, QWidget* parent = nullptr);
    // Showing instructions already made of the construction as it stands.
    TInstructionsWindow(TForm1& form, std::unique_ptr<TInstructions> instructions, QWidget* parent = nullptr);

    int StepNumber() const { return Number; }
    int StepCount() const { return Instructions->StepCount(); }
    void ShowStep(int number);
    void FirstStep() { ShowStep(1); }
    void PreviousStep() { ShowStep(Number - 1); }
    void NextStep() { ShowStep(Number + 1); }
    void LastStep() { ShowStep(StepCount()); }

    // Takes up the construction and the view as they stand now. A construction changed since keeps
    // the step number where it still has such a step. A large construction's steps are made as long
    // work; a stop keeps the steps shown until the construction changes again.
    void Refresh();

    // The size of a part's picture in the list.
    static constexpr int PictureWidth = 120;
    static constexpr int PictureHeight = 60;

    QLabel* CaptionLabel() const { return Caption; }
    QLabel* NoteLabel() const { return Note; }
    QListWidget* PartsList() const { return Parts; }
    QPushButton* PdfButton() const { return Pdf; }
    // The step's picture as last drawn.
    const QImage& Picture() const { return PictureImage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TStepPicture;
    void ShowParts();
    void DrawPicture(QSize size);
    void SaveBooklet();
    // A button whose tooltip is TIP, a text marked for translation under InstructionsWindow.
    QPushButton* AddButton(QBoxLayout* row, const QString& text, const char* tip);
    void ShowTexts();

    TForm1& Form;
    std::unique_ptr<TInstructions> Instructions;
    // The construction the instructions were made from, as its file would write its pieces.
    std::string PiecesText;
    // The construction, as PiecesText gives it, whose steps the user stopped.
    std::string StoppedAt;
    int Number = 1;
    QImage PictureImage;
    QLabel* Caption = nullptr;
    QLabel* Note = nullptr;
    QListWidget* Parts = nullptr;
    QWidget* PictureArea = nullptr;
    QPushButton* Pdf = nullptr;
    QPushButton* Close = nullptr;
    std::vector<std::pair<QPushButton*, const char*>> Tips;
    // What the picture was last drawn in.
    struct TShownView {
        TViewState View;
        bool Studs = false, WireFrame = false, WireBase = false;
        int Turn = 0;
        TColor Background = 0;
        friend bool operator==(const TShownView&, const TShownView&) = default;
    };
    TShownView ShownView() const;
    TShownView PictureView;
    QPointer<QWidget> EditorArea;
    bool RefreshQueued = false;
};

} // namespace tegvald
