#pragma once

#include <QWidget>

namespace tegvald
{

class TForm1;
class QtHost;
class PaintBoxWidget;

// Form1: the program's one window.
class MainWindow final : public QWidget
{
    Q_OBJECT

public:
    MainWindow(TForm1& form, QtHost& host, QWidget* parent = nullptr);

    PaintBoxWidget* PaintBox() const { return PaintBox1; }

    // Where the window first appears: 640 × 480, centred on its screen.
    void PlaceCentred();

private:
    TForm1& Form;
    PaintBoxWidget* PaintBox1 = nullptr;
};

} // namespace tegvald
