// tegvald                 starts the editor
// tegvald FILE.LGO        starts it with that construction loaded
// tegvald --render FILE.LGO -o OUT.png|OUT.svg|OUT.pdf [--size WxH]
//                         draws the construction without a window
// tegvald --parts-list FILE.LGO [-o OUT.csv]
//                         its parts list as CSV, to standard output without -o
// tegvald --export-ldraw FILE.LGO -o OUT.ldr
//                         the construction as an LDraw model
// tegvald --import-ldraw FILE.ldr -o OUT.LGO
//                         an LDraw model as a construction file
// tegvald --instructions FILE.LGO -o OUT.pdf
//                         its building instructions as a PDF booklet
// tegvald --steps FILE.LGO [-o OUT.csv]
//                         its building order as CSV, to standard output without -o
// Each FILE may be a construction file or an LDraw model (.ldr, .mpd, .dat).
// tegvald --help | --version

#include "app/form.h"
#include "gui/desktop_integration.h"
#include "gui/error_boundary.h"
#include "gui/file_access.h"
#include "gui/instructions_booklet.h"
#include "gui/language.h"
#include "gui/main_window.h"
#include "gui/qt_host.h"
#include "gui/recent_files.h"
#include "gui/render.h"
#include "gui/share_files.h"
#include "io/parts_list.h"
#include "platform/run_error.h"
#include "platform/texts.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

// What runs: the editor, or one of the commands that run without a window.
enum class TCommand { Editor, Render, PartsList, ExportLDraw, ImportLDraw, Instructions, Steps };

struct TArguments {
    TCommand Command = TCommand::Editor;
    std::string Input;
    std::string Output;
    int Width = 640;
    int Height = 480;
};

// Why a command line was refused; it is told on standard error and the program ends with code 2.
// The text holds the command line's words as they came, one character to a byte (see
// ParseArguments).
struct TUsageError {
    QString Text;
};

// A word of the command line back as the bytes it came as.
std::string BytesOf(const QString& word)
{
    return word.toLatin1().toStdString();
}

// The parts of WIDTHxHEIGHT, each 1 … 32767 pixels written in plain digits.
std::pair<int, int> ParseSize(const QString& size)
{
    const QStringList sides = size.split(QLatin1Char('x'));
    const auto side = [&](const QString& digits) {
        if (sides.size() != 2 || digits.isEmpty())
            throw TUsageError {
                QStringLiteral("--size %1: wants WIDTHxHEIGHT in plain digits, such as 640x480").arg(size)
            };
        int value = 0;
        for (const QChar digit : digits) {
            if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
                throw TUsageError {
                    QStringLiteral("--size %1: wants WIDTHxHEIGHT in plain digits, such as 640x480").arg(size)
                };
            // Counting stops above the largest side, so no number of digits can overflow.
            if (value <= tegvald::MaxPictureSide)
                value = value * 10 + (digit.unicode() - '0');
        }
        if (value < 1 || value > tegvald::MaxPictureSide)
            throw TUsageError {
                QStringLiteral("--size %1: each side must be 1 to %2 pixels").arg(size).arg(tegvald::MaxPictureSide)
            };
        return value;
    };
    const int width = side(sides.value(0));
    return { width, side(sides.value(1)) };
}

// The arguments, or nothing when the program has already said all it had to (help, version).
std::optional<TArguments> ParseArguments(int argc, char* argv[])
{
    // Parsed before any application object exists: the renderer must choose its platform first.
    // Each byte of a word becomes one character, so that a file name is taken as the bytes it is
    // made of even where they are no UTF-8; the options' own names are plain ASCII either way.
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLatin1(argv[i]);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Builds models of studded toy bricks."));
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Shows this help."));
    const QCommandLineOption version(
        { QStringLiteral("v"), QStringLiteral("version") }, QStringLiteral("Shows the program's version."));
    const QCommandLineOption render(QStringLiteral("render"),
        QStringLiteral("Draws the construction FILE with the view stored in it, without a window."),
        QStringLiteral("FILE"));
    const QCommandLineOption partsList(QStringLiteral("parts-list"),
        QStringLiteral("Writes the parts list of the construction FILE as CSV, to standard output without -o."),
        QStringLiteral("FILE"));
    const QCommandLineOption exportLDraw(QStringLiteral("export-ldraw"),
        QStringLiteral("Writes the construction FILE as an LDraw model (.ldr)."), QStringLiteral("FILE"));
    const QCommandLineOption importLDraw(QStringLiteral("import-ldraw"),
        QStringLiteral("Writes the LDraw model FILE (.ldr, .mpd or .dat) as a construction file (.LGO)."),
        QStringLiteral("FILE"));
    const QCommandLineOption instructions(QStringLiteral("instructions"),
        QStringLiteral("Writes the building instructions of the construction FILE as an A4 booklet (.pdf)."),
        QStringLiteral("FILE"));
    const QCommandLineOption steps(QStringLiteral("steps"),
        QStringLiteral("Writes the building order of the construction FILE as CSV, one row per piece with its line "
                       "in FILE (Steg,Rad,Bit,Färg,X,Y,Z), to standard output without -o."),
        QStringLiteral("FILE"));
    const QCommandLineOption output(QStringLiteral("o"),
        QStringLiteral("The file made: the picture of --render (.png, .svg or .pdf), the CSV file of --parts-list, "
                       "the LDraw file of --export-ldraw, the construction file of --import-ldraw, the booklet of "
                       "--instructions, the CSV file of --steps."),
        QStringLiteral("OUT"));
    const QCommandLineOption size(QStringLiteral("size"),
        QStringLiteral("The picture's size in pixels, each side 1 to %1 (640x480 unless given).")
            .arg(tegvald::MaxPictureSide),
        QStringLiteral("WxH"));
    for (const auto* option :
        { &help, &version, &render, &partsList, &exportLDraw, &importLDraw, &instructions, &steps, &output, &size })
        parser.addOption(*option);
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("A construction to start the editor with."), QStringLiteral("[FILE]"));
    const auto helpText
        = [&] { return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("tegvald")); };

    if (!parser.parse(words))
        throw TUsageError { parser.errorText() + QLatin1Char('\n') + helpText() };
    if (parser.isSet(help)) {
        std::fputs(qPrintable(helpText()), stdout);
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        std::printf("tegvald %s\n", TEGVALD_VERSION);
        return std::nullopt;
    }
    // An option given twice is a slip the user should hear about, not a silent choice of one.
    for (const auto* option :
        { &render, &partsList, &exportLDraw, &importLDraw, &instructions, &steps, &output, &size }) {
        if (parser.values(*option).size() > 1)
            throw TUsageError { QStringLiteral("--%1 is given more than once").arg(option->names().first()) };
    }
    TArguments arguments;
    const std::pair<const QCommandLineOption*, TCommand> commands[]
        = { { &render, TCommand::Render }, { &partsList, TCommand::PartsList }, { &exportLDraw, TCommand::ExportLDraw },
              { &importLDraw, TCommand::ImportLDraw }, { &instructions, TCommand::Instructions },
              { &steps, TCommand::Steps } };
    for (const auto& [option, command] : commands) {
        if (!parser.isSet(*option))
            continue;
        if (arguments.Command != TCommand::Editor)
            throw TUsageError { QStringLiteral("--render, --parts-list, --export-ldraw, --import-ldraw, --instructions "
                                               "and --steps go one at a time") };
        arguments.Command = command;
        arguments.Input = BytesOf(parser.value(*option));
    }
    arguments.Output = BytesOf(parser.value(output));
    const QStringList positional = parser.positionalArguments();
    if (arguments.Command == TCommand::Editor) {
        if (positional.size() > 1)
            throw TUsageError { QStringLiteral("unexpected argument '%1'").arg(positional.at(1)) };
        if (parser.isSet(output) || parser.isSet(size))
            throw TUsageError { QStringLiteral("-o and --size go with --render") };
        if (!positional.isEmpty())
            arguments.Input = BytesOf(positional.first());
        return arguments;
    }
    if (!positional.isEmpty())
        throw TUsageError { QStringLiteral("unexpected argument '%1'").arg(positional.first()) };
    if (arguments.Command == TCommand::Render && !parser.isSet(output))
        throw TUsageError { QStringLiteral("--render needs -o OUT.png, OUT.svg or OUT.pdf") };
    if (arguments.Command == TCommand::ExportLDraw && !parser.isSet(output))
        throw TUsageError { QStringLiteral("--export-ldraw needs -o OUT.ldr") };
    if (arguments.Command == TCommand::ImportLDraw && !parser.isSet(output))
        throw TUsageError { QStringLiteral("--import-ldraw needs -o OUT.LGO") };
    if (arguments.Command == TCommand::Instructions && !parser.isSet(output))
        throw TUsageError { QStringLiteral("--instructions needs -o OUT.pdf") };
    if (parser.isSet(size)) {
        if (arguments.Command != TCommand::Render)
            throw TUsageError { QStringLiteral("--size goes with --render") };
        std::tie(arguments.Width, arguments.Height) = ParseSize(parser.value(size));
    }
    return arguments;
}

// Runs a command that needs no window: its failure is told on standard error, and the program ends
// with code 1.
int RunHeadless(int argc, char* argv[], const std::function<void()>& command)
{
    // No display is needed, nor used if there is one; nor a desktop session's runtime directory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDirectory;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtimeDirectory.isValid()) {
        QFile::setPermissions(runtimeDirectory.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDirectory.path().toLocal8Bit());
    }
    QGuiApplication application(argc, argv);
    // The parts list's names and the messages follow the language the editor would speak.
    tegvald::UseLanguage(tegvald::ChosenLanguage(
        QSettings(QLatin1String(tegvald::SettingsOrganisation), QLatin1String(tegvald::SettingsApplication)),
        QLocale::system().uiLanguages()));
    try {
        command();
    } catch (const std::exception& error) {
        // A run-time error's text names the file it is about, the construction or the one made.
        std::fprintf(stderr, "tegvald: %s\n", error.what());
        return 1;
    }
    return 0;
}

// A file made over the construction it is made from would take the construction's place.
void RefuseOutputOverInput(const TArguments& arguments)
{
    if (!arguments.Output.empty() && tegvald::IsSameFile(arguments.Input, arguments.Output))
        throw tegvald::RunError::AboutFile(QT_TRANSLATE_NOOP("Errors", "spara"), arguments.Output,
            tegvald::RunError(tegvald::FilledIn(
                tegvald::Translated("Errors", "det är samma fil som konstruktionen %1, som inte skrivs över"),
                { arguments.Input })));
}

// Text made whole before any of it is written.
void WriteStandardOutput(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw std::runtime_error("standard output could not be written");
}

int RunCommand(int argc, char* argv[], const TArguments& arguments)
{
    switch (arguments.Command) {
    case TCommand::Render:
        return RunHeadless(argc, argv, [&] {
            RefuseOutputOverInput(arguments);
            tegvald::RenderConstructionFile(arguments.Input, arguments.Output, arguments.Width, arguments.Height);
        });
    case TCommand::PartsList:
        return RunHeadless(argc, argv, [&] {
            RefuseOutputOverInput(arguments);
            const tegvald::TPartsList list = tegvald::PartsListOfFile(arguments.Input);
            if (!arguments.Output.empty()) {
                tegvald::SavePartsListCsv(list, arguments.Output);
                return;
            }
            WriteStandardOutput(tegvald::PartsListCsv(list));
        });
    case TCommand::Instructions:
        return RunHeadless(argc, argv, [&] {
            RefuseOutputOverInput(arguments);
            tegvald::InstructionsBookletOfFile(arguments.Input, arguments.Output);
        });
    case TCommand::Steps:
        return RunHeadless(argc, argv, [&] {
            RefuseOutputOverInput(arguments);
            const std::string csv = tegvald::StepsCsvOfFile(arguments.Input);
            if (!arguments.Output.empty())
                tegvald::SaveCsvFile(csv, arguments.Output);
            else
                WriteStandardOutput(csv);
        });
    case TCommand::ExportLDraw:
        return RunHeadless(argc, argv, [&] {
            RefuseOutputOverInput(arguments);
            tegvald::ExportLDrawOfFile(arguments.Input, arguments.Output);
        });
    case TCommand::ImportLDraw:
        return RunHeadless(argc, argv, [&] {
            RefuseOutputOverInput(arguments);
            tegvald::ImportLDrawOfFile(arguments.Input, arguments.Output);
        });
    case TCommand::Editor:
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    std::optional<TArguments> arguments;
    try {
        arguments = ParseArguments(argc, argv);
    } catch (const TUsageError& error) {
        std::fprintf(stderr, "tegvald: %s\n", error.Text.toLatin1().constData());
        return 2;
    }
    if (!arguments)
        return 0;
    if (arguments->Command != TCommand::Editor)
        return RunCommand(argc, argv, *arguments);

    QApplication application(argc, argv);
    // The desktop entry's name, by which the desktop finds the window's icon and entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("se.tegvald.Tegvald"));
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(tegvald::SettingsOrganisation),
        QLatin1String(tegvald::SettingsApplication));
    // The language last chosen in the menu, or the desktop's; Qt's own dialogs speak it too.
    tegvald::UseLanguage(tegvald::ChosenLanguage(settings, QLocale::system().uiLanguages()));
    tegvald::TQtHost host;
    tegvald::TForm1 form(host);
    tegvald::TMainWindow window(form, host);
    if (!tegvald::RestoreWindowPlace(window, settings))
        window.PlaceCentred();
    window.show();
    if (!arguments->Input.empty()) {
        // Once the window is up, so that a failure is shown over it.
        QTimer::singleShot(
            0, &window, [&] { tegvald::RunGuarded(&window, [&] { form.LoadConstruction(arguments->Input); }); });
    }
    const int status = QApplication::exec();
    // The event loop ends once the window has really closed; a close the user took back does not
    // get here.
    tegvald::SaveWindowPlace(window, settings);
    return status;
}
