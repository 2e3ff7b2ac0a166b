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

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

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
// The text is UTF-8 with the command line's words in it as the bytes they came as.
struct TUsageError {
    std::string Text;
};

// A word of the command line back as the bytes it came as.
std::string BytesOf(const QString& word)
{
    return word.toLatin1().toStdString();
}

// What the command line says, in the language the editor would speak. It speaks before there is
// an application object, so the language is looked up here and not installed.
class TCommandLineTexts
{
public:
    TCommandLineTexts()
        : Language(tegvald::ChosenLanguage(
            QSettings(QLatin1String(tegvald::SettingsOrganisation), QLatin1String(tegvald::SettingsApplication)),
            QLocale::system().uiLanguages()))
    {
    }

    QString Text(const char* text) const { return tegvald::TextInLanguage(Language, "CommandLine", text); }
    // The text as UTF-8 with "%1", "%2", … replaced by the values, as bytes.
    std::string Filled(const char* text, std::initializer_list<std::string_view> values = {}) const
    {
        return tegvald::FilledIn(Text(text).toStdString(), values);
    }

private:
    tegvald::TLanguage Language;
};

// The parts of WIDTHxHEIGHT, each 1 … 32767 pixels written in plain digits.
std::pair<int, int> ParseSize(const QString& size, const TCommandLineTexts& texts)
{
    const QStringList sides = size.split(QLatin1Char('x'));
    const auto notDigits = [&] {
        return TUsageError { texts.Filled(
            QT_TRANSLATE_NOOP("CommandLine", "--size %1: vill ha BREDDxHÖJD med enbart siffror, till exempel 640x480"),
            { BytesOf(size) }) };
    };
    const auto side = [&](const QString& digits) {
        if (sides.size() != 2 || digits.isEmpty())
            throw notDigits();
        int value = 0;
        for (const QChar digit : digits) {
            if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
                throw notDigits();
            // Counting stops above the largest side, so no number of digits can overflow.
            if (value <= tegvald::MaxPictureSide)
                value = value * 10 + (digit.unicode() - '0');
        }
        if (value < 1 || value > tegvald::MaxPictureSide)
            throw TUsageError { texts.Filled(
                QT_TRANSLATE_NOOP("CommandLine", "--size %1: varje sida ska vara 1 till %2 bildpunkter"),
                { BytesOf(size), std::to_string(tegvald::MaxPictureSide) }) };
        return value;
    };
    const int width = side(sides.value(0));
    return { width, side(sides.value(1)) };
}

// An option as the help shows it: "-o <UT>" or "--render <FIL>".
QString Spelled(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString spelled = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        spelled += QStringLiteral(" <%1>").arg(option.valueName());
    return spelled;
}

// One row of the help: what is written, then its description from a column on, wrapped to the
// width of a terminal.
QString HelpRow(const QString& left, const QString& description, int column)
{
    constexpr int Width = 79;
    QStringList lines;
    QString line;
    for (const QString& word : description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && column + line.size() + 1 + word.size() > Width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << line;
    QString text;
    for (int i = 0; i < lines.size(); ++i)
        text += (i == 0 ? QStringLiteral("  ") + left : QString()).leftJustified(column) + lines.at(i) + u'\n';
    return text;
}

// The option the user wrote as WORD ("-o", "--size=9x9") with its name alone, as the parser names
// it ("o", "size").
QString OptionNameIn(const QString& word)
{
    if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-") || word == QLatin1String("--"))
        return {};
    return word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1).section(QLatin1Char('='), 0, 0);
}

// What is wrong with a command line the parser refused, in the user's language. The parser's own
// text is English only: the command line's slips are named here from the words themselves.
std::string RefusalOf(const QCommandLineParser& parser, const QStringList& words,
    const std::vector<const QCommandLineOption*>& options, const TCommandLineTexts& texts)
{
    const auto optionWith = [&](const QString& name) -> const QCommandLineOption* {
        for (const auto* option : options) {
            if (option->names().contains(name))
                return option;
        }
        return nullptr;
    };
    const QStringList unknown = parser.unknownOptionNames();
    for (const QString& word : words.mid(1)) {
        if (word == QLatin1String("--"))
            break;
        const QString name = OptionNameIn(word);
        if (name.isEmpty())
            continue;
        if (unknown.contains(name))
            return texts.Filled(QT_TRANSLATE_NOOP("CommandLine", "okänd flagga: %1"),
                { BytesOf(word.section(QLatin1Char('='), 0, 0)) });
        const QCommandLineOption* option = optionWith(name);
        if (option && option->valueName().isEmpty() && word.contains(QLatin1Char('=')))
            return texts.Filled(QT_TRANSLATE_NOOP("CommandLine", "%1 tar inget värde"),
                { BytesOf(word.section(QLatin1Char('='), 0, 0)) });
    }
    // An option that wants a value can only lack one at the end of the line.
    const QString last = words.size() > 1 ? words.last() : QString();
    if (const QCommandLineOption* option = optionWith(OptionNameIn(last));
        option && !option->valueName().isEmpty() && !last.contains(QLatin1Char('=')))
        return texts.Filled(QT_TRANSLATE_NOOP("CommandLine", "%1 saknar värde"), { BytesOf(last) });
    return BytesOf(parser.errorText());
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
    const TCommandLineTexts texts;
    const QString file = texts.Text(QT_TRANSLATE_NOOP("CommandLine", "FIL"));
    const QString out = texts.Text(QT_TRANSLATE_NOOP("CommandLine", "UT"));
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
        texts.Text(QT_TRANSLATE_NOOP("CommandLine", "Visar den här hjälpen.")));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
        texts.Text(QT_TRANSLATE_NOOP("CommandLine", "Visar programmets version.")));
    const QCommandLineOption render(QStringLiteral("render"),
        texts.Text(
            QT_TRANSLATE_NOOP("CommandLine", "Ritar konstruktionen FIL med vyn som sparats i den, utan fönster.")),
        file);
    const QCommandLineOption partsList(QStringLiteral("parts-list"),
        texts.Text(QT_TRANSLATE_NOOP(
            "CommandLine", "Skriver bitlistan för konstruktionen FIL som CSV, till standard ut utan -o.")),
        file);
    const QCommandLineOption exportLDraw(QStringLiteral("export-ldraw"),
        texts.Text(QT_TRANSLATE_NOOP("CommandLine", "Skriver konstruktionen FIL som en LDraw-modell (.ldr).")), file);
    const QCommandLineOption importLDraw(QStringLiteral("import-ldraw"),
        texts.Text(QT_TRANSLATE_NOOP(
            "CommandLine", "Skriver LDraw-modellen FIL (.ldr, .mpd eller .dat) som en konstruktionsfil (.LGO).")),
        file);
    const QCommandLineOption instructions(QStringLiteral("instructions"),
        texts.Text(QT_TRANSLATE_NOOP(
            "CommandLine", "Skriver bygganvisningen för konstruktionen FIL som ett häfte i A4 (.pdf).")),
        file);
    const QCommandLineOption steps(QStringLiteral("steps"),
        texts.Text(QT_TRANSLATE_NOOP("CommandLine",
            "Skriver byggordningen för konstruktionen FIL som CSV, en rad per bit med dess rad i FIL "
            "(Steg,Rad,Bit,Färg,X,Y,Z), till standard ut utan -o.")),
        file);
    const QCommandLineOption output(QStringLiteral("o"),
        texts.Text(QT_TRANSLATE_NOOP("CommandLine",
            "Filen som görs: bilden från --render (.png, .svg eller .pdf), CSV-filen från --parts-list, "
            "LDraw-filen från --export-ldraw, konstruktionsfilen från --import-ldraw, häftet från "
            "--instructions, CSV-filen från --steps.")),
        out);
    const QCommandLineOption size(QStringLiteral("size"),
        texts
            .Text(QT_TRANSLATE_NOOP(
                "CommandLine", "Bildens storlek i bildpunkter, varje sida 1 till %1 (640x480 om inget anges)."))
            .arg(tegvald::MaxPictureSide),
        texts.Text(QT_TRANSLATE_NOOP("CommandLine", "BxH")));
    const std::vector<const QCommandLineOption*> options
        = { &help, &version, &render, &partsList, &exportLDraw, &importLDraw, &instructions, &steps, &output, &size };
    for (const auto* option : options)
        parser.addOption(*option);
    const auto helpText = [&] {
        int column = static_cast<int>(file.size());
        for (const auto* option : options)
            column = std::max(column, static_cast<int>(Spelled(*option).size()));
        column += 4;
        QString text = texts.Text(QT_TRANSLATE_NOOP("CommandLine", "Användning: tegvald [flaggor] [fil]")) + u'\n'
            + texts.Text(QT_TRANSLATE_NOOP("CommandLine", "Bygger modeller av klossar med knoppar."))
            + QStringLiteral("\n\n") + texts.Text(QT_TRANSLATE_NOOP("CommandLine", "Flaggor:")) + u'\n';
        for (const auto* option : options)
            text += HelpRow(Spelled(*option), option->description(), column);
        text += u'\n' + texts.Text(QT_TRANSLATE_NOOP("CommandLine", "Argument:")) + u'\n'
            + HelpRow(file, texts.Text(QT_TRANSLATE_NOOP("CommandLine", "En konstruktion att starta redigeraren med.")),
                column);
        return text.toStdString();
    };

    if (!parser.parse(words))
        throw TUsageError { RefusalOf(parser, words, options, texts) + '\n' + helpText() };
    if (parser.isSet(help)) {
        std::fputs(helpText().c_str(), stdout);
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
            throw TUsageError { texts.Filled(QT_TRANSLATE_NOOP("CommandLine", "%1 anges mer än en gång"),
                { Spelled(*option).section(QLatin1Char(' '), 0, 0).toStdString() }) };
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
            throw TUsageError { texts.Filled(QT_TRANSLATE_NOOP("CommandLine",
                "--render, --parts-list, --export-ldraw, --import-ldraw, --instructions och --steps går bara en i "
                "taget")) };
        arguments.Command = command;
        arguments.Input = BytesOf(parser.value(*option));
    }
    arguments.Output = BytesOf(parser.value(output));
    const QStringList positional = parser.positionalArguments();
    const auto unexpected = [&](const QString& word) {
        return TUsageError { texts.Filled(
            QT_TRANSLATE_NOOP("CommandLine", "oväntat argument '%1'"), { BytesOf(word) }) };
    };
    if (arguments.Command == TCommand::Editor) {
        if (positional.size() > 1)
            throw unexpected(positional.at(1));
        if (parser.isSet(output) || parser.isSet(size))
            throw TUsageError { texts.Filled(QT_TRANSLATE_NOOP("CommandLine", "-o och --size hör till --render")) };
        if (!positional.isEmpty())
            arguments.Input = BytesOf(positional.first());
        return arguments;
    }
    if (!positional.isEmpty())
        throw unexpected(positional.first());
    // What each command that makes a file says when the file is not named.
    const std::pair<TCommand, const char*> needsOutput[] = {
        { TCommand::Render, QT_TRANSLATE_NOOP("CommandLine", "--render behöver -o UT.png, UT.svg eller UT.pdf") },
        { TCommand::ExportLDraw, QT_TRANSLATE_NOOP("CommandLine", "--export-ldraw behöver -o UT.ldr") },
        { TCommand::ImportLDraw, QT_TRANSLATE_NOOP("CommandLine", "--import-ldraw behöver -o UT.LGO") },
        { TCommand::Instructions, QT_TRANSLATE_NOOP("CommandLine", "--instructions behöver -o UT.pdf") },
    };
    for (const auto& [command, text] : needsOutput) {
        if (arguments.Command == command && !parser.isSet(output))
            throw TUsageError { texts.Filled(text) };
    }
    if (parser.isSet(size)) {
        if (arguments.Command != TCommand::Render)
            throw TUsageError { texts.Filled(QT_TRANSLATE_NOOP("CommandLine", "--size hör till --render")) };
        std::tie(arguments.Width, arguments.Height) = ParseSize(parser.value(size), texts);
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

constexpr const char* OutputFailed = QT_TRANSLATE_NOOP("CommandLine", "standard ut kunde inte skrivas");

// Text made whole before any of it is written.
void WriteStandardOutput(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw std::runtime_error(tegvald::Translated("CommandLine", OutputFailed));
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
        std::fprintf(stderr, "tegvald: %s\n", error.Text.c_str());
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
