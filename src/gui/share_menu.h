#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QSize>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QMenu;
class QSpinBox;

namespace tegvald
{

class TForm1;

// The file menu's commands that pass a model on: "Exportera bild…", "Exportera till LDraw…",
// "Bitlista…", "Bygganvisning…" and "Bygganvisning som PDF…". Each works on the form's construction and view as they
// are when it is chosen.
void AddShareCommands(QMenu* menu, TForm1& form, QWidget* window);

// Asks for the size of the picture "Exportera bild…" makes, proposing the drawing area's.
class TPictureSizeDialog final : public QDialog
{
    Q_OBJECT

public:
    TPictureSizeDialog(QSize proposed, QWidget* parent = nullptr);

    QSize ChosenSize() const;
    QSpinBox* WidthBox() const { return Width; }
    QSpinBox* HeightBox() const { return Height; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowTexts();

    QSpinBox* Width = nullptr;
    QSpinBox* Height = nullptr;
    QLabel* WidthLabel = nullptr;
    QLabel* HeightLabel = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};

// One kind of file a save dialog offers: its filter ("PNG-bild (*.png)") and its extension.
struct TExportKind {
    QString Filter;
    QString Extension;
};

// Asks where to save, proposing the construction's own file name with the first kind's extension
// in its folder. A name typed without an extension gets that of the filter chosen.
std::optional<std::string> ChooseExportFile(
    QWidget* parent, const QString& title, const std::vector<TExportKind>& kinds, const std::string& constructionPath);

// What the LDraw export tells when pieces had to be approximated or left out, or had no size; empty
// when none.
QString LDrawExportReport(int approximated, int leftOut, int zeroSize = 0);

} // namespace tegvald
