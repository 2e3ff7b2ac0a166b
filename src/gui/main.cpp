// tegvald                 starts the editor
// tegvald FILE.LGO        starts it with that construction loaded
// tegvald --render FILE.LGO -o OUT.png|OUT.svg|OUT.pdf [--size WxH]
//                         draws the construction without a window

#include "app/form.h"
#include "gui/error_boundary.h"
#include "gui/main_window.h"
#include "gui/qt_host.h"
#include "gui/render.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

namespace
{

struct TArguments {
    bool Render = false;
    std::string Input;
    std::string Output;
    int Width = 640;
    int Height = 480;
};

void PrintUsage(FILE* stream)
{
    std::fputs("usage: tegvald [FILE.LGO]\n"
               "       tegvald --render FILE.LGO -o OUT.png|OUT.svg|OUT.pdf [--size WxH]\n",
        stream);
}

// Nothing when the arguments make no sense; the reason is on standard error then.
std::optional<TArguments> ParseArguments(int argc, char* argv[])
{
    TArguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--render" && hasValue) {
            arguments.Render = true;
            arguments.Input = argv[++i];
        } else if (argument == "-o" && hasValue) {
            arguments.Output = argv[++i];
        } else if (argument == "--size" && hasValue) {
            int width = 0, height = 0;
            char rest = 0;
            if (std::sscanf(argv[++i], "%dx%d%c", &width, &height, &rest) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "tegvald: --size wants WIDTHxHEIGHT, such as 640x480\n");
                return std::nullopt;
            }
            arguments.Width = width;
            arguments.Height = height;
        } else if (argument == "--help" || argument == "-h") {
            PrintUsage(stdout);
            std::exit(0);
        } else if (!argument.empty() && argument[0] != '-' && arguments.Input.empty()) {
            arguments.Input = argument;
        } else {
            std::fprintf(stderr, "tegvald: unexpected argument '%s'\n", argument.c_str());
            PrintUsage(stderr);
            return std::nullopt;
        }
    }
    if (arguments.Render && arguments.Output.empty()) {
        std::fprintf(stderr, "tegvald: --render needs -o OUT.png, OUT.svg or OUT.pdf\n");
        return std::nullopt;
    }
    if (!arguments.Render && !arguments.Output.empty()) {
        std::fprintf(stderr, "tegvald: -o goes with --render\n");
        return std::nullopt;
    }
    return arguments;
}

int Render(int argc, char* argv[], const TArguments& arguments)
{
    // No display is needed, nor used if there is one; nor a desktop session's runtime directory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDirectory;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtimeDirectory.isValid()) {
        QFile::setPermissions(runtimeDirectory.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDirectory.path().toLocal8Bit());
    }
    QGuiApplication application(argc, argv);
    try {
        tegvald::RenderConstructionFile(arguments.Input, arguments.Output, arguments.Width, arguments.Height);
    } catch (const tegvald::RunError& error) {
        std::fprintf(stderr, "tegvald: %s: %s\n", arguments.Input.c_str(), error.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const auto arguments = ParseArguments(argc, argv);
    if (!arguments)
        return 2;
    if (arguments->Render)
        return Render(argc, argv, *arguments);

    QApplication application(argc, argv);
    // The program speaks Swedish, and so do Qt's own dialogs.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Swedish), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    tegvald::QtHost host;
    tegvald::TForm1 form(host);
    tegvald::MainWindow window(form, host);
    window.PlaceCentred();
    window.show();
    if (!arguments->Input.empty()) {
        // Once the window is up, so that a failure is shown over it.
        QTimer::singleShot(
            0, &window, [&] { tegvald::RunGuarded(&window, [&] { form.LoadConstruction(arguments->Input); }); });
    }
    return QApplication::exec();
}
