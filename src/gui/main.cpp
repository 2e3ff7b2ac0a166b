#include "app/form.h"
#include "gui/main_window.h"
#include "gui/qt_host.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    tegvald::QtHost host;
    tegvald::TForm1 form(host);
    tegvald::MainWindow window(form, host);
    window.PlaceCentred();
    window.show();
    return QApplication::exec();
}
