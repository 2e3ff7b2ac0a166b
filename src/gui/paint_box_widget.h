#pragma once

#include <QWidget>

namespace tegvald
{

class TForm1;
class TQtHost;

// The drawing area. It shows the host's screen image; a resize tells the form its new size and
// asks it for a fresh picture, as the window system's paint request would.
class TPaintBoxWidget final : public QWidget
{
    Q_OBJECT

public:
    TPaintBoxWidget(TForm1& form, TQtHost& host, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // One notch of the wheel zooms one step, as the + and - buttons do.
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ScreenDrawn();
    void ShowNames();
    // Gives the scene the drawing area's size and paints it.
    void FitScene();

    bool FitWaiting = false;

    TForm1& Form;
    TQtHost& HostServices;
    // The wheel's turn not yet made into a step: fine-grained wheels send parts of a notch.
    int WheelTurn = 0;
};

} // namespace tegvald
