#include "gui/main_window.h"

#include "app/form.h"
#include "gui/paint_box_widget.h"
#include "gui/qt_host.h"

#include <QScreen>
#include <QVBoxLayout>

namespace tegvald
{

MainWindow::MainWindow(TForm1& form, QtHost& host, QWidget* parent)
    : QWidget(parent)
    , Form(form)
{
    setWindowTitle(QStringLiteral("Tegvald"));
    host.MainWindow = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = new PaintBoxWidget(form, host, this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    layout->addWidget(PaintBox1);
}

void MainWindow::PlaceCentred()
{
    resize(640, 480);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace tegvald
