#pragma once

#include <QListWidget>

namespace tegvald
{

class TForm1;
class TListBox;

// One palette page: a list whose items the form draws itself, each its list box's Tag pixels high.
class TPaletteList final : public QListWidget
{
    Q_OBJECT

public:
    TPaletteList(TForm1& form, TListBox& control, QWidget* parent = nullptr);

    TListBox& Control() const { return ListBoxControl; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Chosen(int row);
    void ShowNames();

    TForm1& Form;
    TListBox& ListBoxControl;
    bool MousePressing = false;
};

} // namespace tegvald
