// The command line speaks the language the window would: the setting, else the desktop's languages.
#include "gui/program_run.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tegvald
{

namespace
{

// The settings of a user who chose English in the menu.
class TEnglishSetting
{
public:
    TEnglishSetting()
    {
        EXPECT_TRUE(QDir(Home.path()).mkpath(QStringLiteral("tegvald")));
        QFile settings(Home.filePath(QStringLiteral("tegvald/tegvald.conf")));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nLanguage=en\n");
    }
    QString Variable() const { return QStringLiteral("XDG_CONFIG_HOME=") + Home.path(); }

private:
    QTemporaryDir Home;
};

struct TLanguageCase {
    const char* Name;
    QStringList Environment;
    bool English;
};

// The first line the program writes on standard error, or on standard output where it writes
// nothing on standard error.
QString FirstLine(const TRun& run)
{
    const QString& text = run.StandardError.isEmpty() ? run.StandardOutput : run.StandardError;
    return text.section(QLatin1Char('\n'), 0, 0);
}

TEST(CommandLine, EveryMessageIsInTheChosenLanguage)
{
    const QTemporaryDir directory;
    const QString plate = directory.filePath(QStringLiteral("plate.LGO"));
    {
        QFile file(plate);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");
    }
    const QString missing = directory.filePath(QStringLiteral("saknas.LGO"));
    const QString bitmap = directory.filePath(QStringLiteral("plate.bmp"));
    const TEnglishSetting englishSetting;
    const TLanguageCase languages[] = {
        { "DesktopInEnglish", { QStringLiteral("LANGUAGE=en") }, true },
        { "DesktopInSwedish", { QStringLiteral("LANGUAGE=sv") }, false },
        { "CLocale", { QStringLiteral("-LANGUAGE"), QStringLiteral("LC_ALL=C"), QStringLiteral("LANG=C") }, false },
        { "SettingWinsOverTheDesktop", { QStringLiteral("LANGUAGE=sv"), englishSetting.Variable() }, true },
    };
    struct TCase {
        const char* Name;
        QStringList Arguments;
        int ExitCode;
        QString Swedish;
        QString English;
    };
    const TCase cases[] = {
        { "Help", { QStringLiteral("--help") }, 0, QStringLiteral("Användning: tegvald [flaggor] [fil]"),
            QStringLiteral("Usage: tegvald [options] [file]") },
        { "UnknownOption", { QStringLiteral("--x") }, 2, QStringLiteral("tegvald: okänd flagga: --x"),
            QStringLiteral("tegvald: unknown option: --x") },
        { "OptionWithoutItsValue", { QStringLiteral("--render"), plate, QStringLiteral("-o") }, 2,
            QStringLiteral("tegvald: -o saknar värde"), QStringLiteral("tegvald: -o needs a value") },
        { "ValueForAnOptionWithoutOne", { QStringLiteral("--help=all") }, 2,
            QStringLiteral("tegvald: --help tar inget värde"), QStringLiteral("tegvald: --help takes no value") },
        { "PictureWithoutItsFile", { QStringLiteral("--render"), plate }, 2,
            QStringLiteral("tegvald: --render behöver -o UT.png, UT.svg eller UT.pdf"),
            QStringLiteral("tegvald: --render needs -o OUT.png, OUT.svg or OUT.pdf") },
        { "SideTooLarge",
            { QStringLiteral("--render"), plate, QStringLiteral("-o"), directory.filePath(QStringLiteral("a.png")),
                QStringLiteral("--size"), QStringLiteral("40000x10") },
            2, QStringLiteral("tegvald: --size 40000x10: varje sida ska vara 1 till 32767 bildpunkter"),
            QStringLiteral("tegvald: --size 40000x10: each side must be 1 to 32767 pixels") },
        { "OutputTwice",
            { QStringLiteral("--steps"), plate, QStringLiteral("-o"), QStringLiteral("a.csv"), QStringLiteral("-o"),
                QStringLiteral("b.csv") },
            2, QStringLiteral("tegvald: -o anges mer än en gång"),
            QStringLiteral("tegvald: -o is given more than once") },
        { "PictureOfAnUnknownKind", { QStringLiteral("--render"), plate, QStringLiteral("-o"), bitmap }, 1,
            QStringLiteral("tegvald: Kunde inte spara %1: bilden måste vara en .png-, .svg- eller .pdf-fil")
                .arg(bitmap),
            QStringLiteral("tegvald: Could not save %1: the picture must be a .png, .svg or .pdf file").arg(bitmap) },
        { "MissingConstruction", { QStringLiteral("--parts-list"), missing }, 1,
            QStringLiteral("tegvald: Kunde inte öppna %1: File not found").arg(missing),
            QStringLiteral("tegvald: Could not open %1: File not found").arg(missing) },
    };
    for (const TLanguageCase& language : languages) {
        for (const TCase& row : cases) {
            SCOPED_TRACE(std::string(language.Name) + " " + row.Name);
            const TRun run = RunTegvald(row.Arguments, language.Environment);
            EXPECT_EQ(run.ExitCode, row.ExitCode);
            EXPECT_EQ(FirstLine(run).toStdString(), (language.English ? row.English : row.Swedish).toStdString());
        }
    }
}

// The help is wholly in one language: the building order's CSV columns keep their Swedish names,
// as the file has them in either.
TEST(CommandLine, HelpIsWhollyInOneLanguage)
{
    const TRun english = RunTegvald({ QStringLiteral("--help") }, { QStringLiteral("LANGUAGE=en") });
    const TRun swedish = RunTegvald({ QStringLiteral("--help") }, { QStringLiteral("LANGUAGE=sv") });
    ASSERT_EQ(english.ExitCode, 0);
    ASSERT_EQ(swedish.ExitCode, 0);
    QString englishText = english.StandardOutput;
    englishText.remove(QStringLiteral("(Steg,Rad,Bit,Färg,X,Y,Z)"));
    EXPECT_FALSE(std::any_of(englishText.begin(), englishText.end(), [](QChar c) {
        return QStringLiteral("åäöÅÄÖ").contains(c);
    })) << englishText.toStdString();
    for (const char* word : { "Options:", "Arguments:", "Shows this help.", "<FILE>", "<OUT>", "<WxH>" }) {
        EXPECT_TRUE(english.StandardOutput.contains(QString::fromUtf8(word))) << word;
        EXPECT_FALSE(swedish.StandardOutput.contains(QString::fromUtf8(word))) << word;
    }
    for (const char* word : { "Flaggor:", "Argument:", "Visar den här hjälpen.", "<FIL>", "<UT>", "<BxH>" })
        EXPECT_TRUE(swedish.StandardOutput.contains(QString::fromUtf8(word))) << word;
    // No line runs wider than a terminal.
    for (const QString& line : english.StandardOutput.split(QLatin1Char('\n')) + swedish.StandardOutput.split('\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString();
}

} // namespace

} // namespace tegvald
