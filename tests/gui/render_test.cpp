// The command line's headless renderer, run as the real program.

#include "gui/program_run.h"
#include "model/point3.h"
#include "support/address_sanitizer.h"
#include "support/directory_names.h"
#include "view/projection.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A run of the program with its arguments as bytes, as a shell passes them: a name need not be
// UTF-8.
struct TByteRun {
    int ExitCode = -1; // -1: ended by a signal or did not finish
    int Signal = 0;
    std::string StandardOutput;
    std::string StandardError;
};

struct TChildLimits {
    rlim_t FileSize = RLIM_INFINITY;
    rlim_t AddressSpace = RLIM_INFINITY;
};

// Memory enough for the program, so that one that reads a file without end meets its limit long
// before the machine's. The address sanitizer reserves far more than any such limit.
TChildLimits BoundedMemory()
{
    TChildLimits limits;
    if (!AddressSanitizer)
        limits.AddressSpace = rlim_t { 4 } * 1024 * 1024 * 1024;
    return limits;
}

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// Starts the program without a display, its standard output and error going to files in capture.
// setting holds NAME=VALUE pairs put into its environment.
pid_t StartTegvald(const std::vector<std::string>& arguments, const std::string& capture,
    const std::vector<std::string>& setting = {}, TChildLimits limits = {})
{
    std::vector<std::string> words { TEGVALD_BINARY };
    words.insert(words.end(), arguments.begin(), arguments.end());
    const auto nameOf = [](const std::string& variable) { return variable.substr(0, variable.find('=')); };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = nameOf(variable);
        const bool set = std::any_of(
            setting.begin(), setting.end(), [&](const std::string& other) { return nameOf(other) == name; });
        if (!set && name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            environment.push_back(variable);
    }
    environment.insert(environment.end(), setting.begin(), setting.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const int output = ::open((capture + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int error = ::open((capture + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(output, 0);
    EXPECT_GE(error, 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        ::dup2(output, STDOUT_FILENO);
        ::dup2(error, STDERR_FILENO);
        const rlimit fileSize { limits.FileSize, limits.FileSize };
        const rlimit addressSpace { limits.AddressSpace, limits.AddressSpace };
        const rlimit noCore { 0, 0 };
        if (limits.FileSize != RLIM_INFINITY)
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        if (limits.AddressSpace != RLIM_INFINITY)
            ::setrlimit(RLIMIT_AS, &addressSpace);
        ::setrlimit(RLIMIT_CORE, &noCore);
        // An ignored signal would stay ignored across exec.
        ::signal(SIGXFSZ, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(output);
    ::close(error);
    return child;
}

// Waits for the program to end, for at most a minute so that a program that hangs fails the test
// instead of holding it up, and stops it then.
TByteRun FinishTegvald(pid_t child, const std::string& capture)
{
    TByteRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        run.StandardError = "(did not finish) ";
    } else if (WIFEXITED(status)) {
        run.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.Signal = WTERMSIG(status);
    }
    run.StandardOutput = FileText(capture + "/stdout");
    run.StandardError += FileText(capture + "/stderr");
    return run;
}

TByteRun RunTegvaldBytes(const std::vector<std::string>& arguments, TChildLimits limits = {})
{
    const QTemporaryDir capture;
    const std::string folder = QFile::encodeName(capture.path()).toStdString();
    return FinishTegvald(StartTegvald(arguments, folder, {}, limits), folder);
}

class Render : public ::testing::Test
{
protected:
    QTemporaryDir Directory;

    std::string Folder() const { return QFile::encodeName(Directory.path()).toStdString(); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Directory.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(Render, SvgHoldsTheBasePlateSilhouetteAtTheProjectedPoints)
{
    // Tilt 70, turn 30, zoom step 20 (half a pixel per unit), panned 12 right and 7 down, no studs.
    const QString input
        = Write(QStringLiteral("plate.LGO"), "= 70 30 20 12 -7 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");
    const QString output = Directory.filePath(QStringLiteral("plate.svg"));
    const TRun run = RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), output });
    ASSERT_EQ(run.ExitCode, 0) << run.StandardError.toStdString();

    TViewState view;
    view.AngleX = DegreesToAngle(70);
    view.AngleZ = DegreesToAngle(30);
    ComputeViewMatrices(view);
    ASSERT_EQ(view.ViewOctant, 0);
    view.ViewScale = 10.0 / 20;
    // The picture's centre (320, 240) less the pans.
    view.ViewOriginX = 320 - 12;
    view.ViewOriginY = 240 - -7;
    // The plate spans 400 × 200 × 6 units from (-200, -100, -6); seen from octant 0 its silhouette
    // runs through the corners 000 001 101 111 110 010.
    const std::array<TPoint3, 6> corners { {
        { -200, -100, -6 },
        { -200, -100, 0 },
        { 200, -100, 0 },
        { 200, 100, 0 },
        { 200, 100, -6 },
        { -200, 100, -6 },
    } };
    std::string points;
    for (const auto& corner : corners) {
        const TCanvasPoint point = ProjectPoint(view, corner, 0);
        if (!points.empty())
            points += ' ';
        points += std::to_string(point.X) + ',' + std::to_string(point.Y);
    }

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string document = file.readAll().toStdString();
    EXPECT_NE(document.find("width=\"640\" height=\"480\""), std::string::npos);
    const std::string silhouette = "<polygon points=\"" + points + "\" fill=\"#c0c0c0\" stroke=\"#000000\"";
    const auto found = document.find(silhouette);
    EXPECT_NE(found, std::string::npos) << silhouette << "\nin\n" << document;
    // The plate is the only piece and is drawn once.
    EXPECT_EQ(document.find("<polygon", document.find("<polygon") + 1), std::string::npos) << document;
}

TEST_F(Render, PngHasTheSizeAskedForWithThePlateAtItsCentre)
{
    // Straight from above at half a pixel per unit, the 400 × 200 unit plate covers 200 × 100
    // pixels round the centre.
    const QString input
        = Write(QStringLiteral("plate.LGO"), "= 0 0 20 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");
    const QString output = Directory.filePath(QStringLiteral("plate.png"));
    const TRun run = RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), output,
        QStringLiteral("--size"), QStringLiteral("320x200") });
    ASSERT_EQ(run.ExitCode, 0) << run.StandardError.toStdString();

    const QImage image(output);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 200));
    const QColor silver(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(image.pixelColor(160, 100), silver);
    EXPECT_EQ(image.pixelColor(70, 60), silver);
    EXPECT_EQ(image.pixelColor(250, 140), silver);
    EXPECT_NE(image.pixelColor(10, 10), silver);
    EXPECT_NE(image.pixelColor(160, 20), silver);
    EXPECT_NE(image.pixelColor(300, 100), silver);
}

TEST_F(Render, PdfIsWritten)
{
    // One page of the picture's size at 96 dots to the inch, 320 × 200 pixels being 240 × 150
    // points, with the plate drawn on it where the PNG has it.
    const QString input
        = Write(QStringLiteral("plate.LGO"), "= 0 0 20 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");
    const QString output = Directory.filePath(QStringLiteral("plate.pdf"));
    const TRun run = RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), output,
        QStringLiteral("--size"), QStringLiteral("320x200") });
    ASSERT_EQ(run.ExitCode, 0) << run.StandardError.toStdString();
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { output });
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString facts = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Page size:\\s+240 x 150 pts"))))
        << facts.toStdString();

    QProcess raster;
    const QString prefix = Directory.filePath(QStringLiteral("page"));
    raster.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), output,
            prefix });
    ASSERT_TRUE(raster.waitForFinished(20000));
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(320, 200));
    const auto nearSilver = [&page](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return std::abs(c.red() - 0xC0) + std::abs(c.green() - 0xC0) + std::abs(c.blue() - 0xC0) <= 6;
    };
    EXPECT_TRUE(nearSilver(160, 100));
    EXPECT_TRUE(nearSilver(70, 60));
    EXPECT_TRUE(nearSilver(250, 140));
    EXPECT_FALSE(nearSilver(10, 10));
    EXPECT_FALSE(nearSilver(160, 20));
    EXPECT_FALSE(nearSilver(300, 100));
}

struct TBadFileCase {
    const char* Name;
    const char* Bytes; // nothing: there is no such file
    const char* Error;
};

TEST_F(Render, BadFileGivesAnErrorAndNoPicture)
{
    const TBadFileCase cases[] = {
        { "Missing", nullptr, "File not found" },
        { "ColourOutOfRange", "= 0 0 10 0 0 0\r\nB 0 0 0 2 2 3 50331648 1 0 0 0\r\n", "Range check error" },
        { "TooFarOut", "= 0 0 10 0 0 0\r\nB 1639 0 0 2 2 3 255 1 0 0 0\r\n", "Integer overflow" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const QString name = QString::fromLatin1(row.Name);
        const QString input = row.Bytes ? Write(name + QStringLiteral(".LGO"), row.Bytes)
                                        : Directory.filePath(name + QStringLiteral(".LGO"));
        for (const char* extension : { ".svg", ".png", ".pdf" }) {
            SCOPED_TRACE(extension);
            const QString output = Directory.filePath(name + QString::fromLatin1(extension));
            const TRun run = RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), output });
            EXPECT_NE(run.ExitCode, 0);
            EXPECT_NE(run.ExitCode, -1) << "did not finish";
            EXPECT_TRUE(run.StandardError.contains(QString::fromLatin1(row.Error))) << run.StandardError.toStdString();
            // Told once, about the construction file.
            EXPECT_EQ(run.StandardError.count(input), 1) << run.StandardError.toStdString();
            EXPECT_FALSE(run.StandardError.contains(output)) << run.StandardError.toStdString();
            EXPECT_FALSE(QFileInfo::exists(output));
        }
    }
}

TEST_F(Render, FailedRenderLeavesAnOldPictureAsItWas)
{
    const QString input = Write(QStringLiteral("bad.LGO"), "= 0 0 10 0 0 0\r\nB 1639 0 0 2 2 3 255 1 0 0 0\r\n");
    const QString output = Write(QStringLiteral("old.svg"), "<svg>old</svg>");
    const TRun run = RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), output });
    EXPECT_EQ(run.ExitCode, 1) << run.StandardError.toStdString();
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<svg>old</svg>"));
}

struct TBadSizeCase {
    const char* Name;
    const char* Size;
};

TEST_F(Render, SizeOutsideOneTo32767OrNotInPlainDigitsIsRefused)
{
    const QString input
        = Write(QStringLiteral("plate.LGO"), "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");
    const TBadSizeCase cases[] = {
        { "WidthPastThirtyTwoBits", "4294967936x480" },
        { "ZeroWidth", "0x480" },
        { "NoHeight", "640x" },
        { "ThreeSides", "640x480x2" },
        { "NegativeWidth", "-5x480" },
        { "WidthPastTheLargestSide", "32768x10" },
        { "NoNumbers", "abc" },
        { "SignedHeight", "640x+480" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const QString output = Directory.filePath(QString::fromLatin1(row.Name) + QStringLiteral(".png"));
        const TRun run = RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), output,
            QStringLiteral("--size"), QString::fromLatin1(row.Size) });
        EXPECT_EQ(run.ExitCode, 2);
        // The message shows the size it refuses.
        EXPECT_TRUE(run.StandardError.startsWith(QStringLiteral("tegvald: --size ") + QString::fromLatin1(row.Size)))
            << run.StandardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
    }
    // The sides at the edges of the range are taken.
    const QString thin = Directory.filePath(QStringLiteral("thin.png"));
    const TRun run = RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), thin,
        QStringLiteral("--size"), QStringLiteral("32767x1") });
    ASSERT_EQ(run.ExitCode, 0) << run.StandardError.toStdString();
    EXPECT_EQ(QImage(thin).size(), QSize(32767, 1));
}

TEST_F(Render, FileNamesThatAreNotUtf8AreUsedByteForByte)
{
    const std::string input = Folder() + "/bad\xff\xfe.LGO";
    std::ofstream(input, std::ios::binary) << "= 0 0 20 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n";
    struct TCase {
        const char* Name;
        std::vector<std::string> Arguments;
        std::string Output;
    };
    const TCase cases[] = {
        { "Render", { "--render", input, "-o", Folder() + "/o\xff.png" }, Folder() + "/o\xff.png" },
        { "RenderWithEquals", { "--render=" + input, "-o=" + Folder() + "/e\xff.svg" }, Folder() + "/e\xff.svg" },
        { "PartsList", { "--parts-list", input, "-o", Folder() + "/list\xfe.csv" }, Folder() + "/list\xfe.csv" },
        { "LDraw", { "--export-ldraw", input, "-o", Folder() + "/m\xff.ldr" }, Folder() + "/m\xff.ldr" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TByteRun run = RunTegvaldBytes(row.Arguments);
        EXPECT_EQ(run.ExitCode, 0) << run.StandardError;
        struct stat made {
        };
        EXPECT_EQ(::stat(row.Output.c_str(), &made), 0) << "no such output";
        EXPECT_GT(made.st_size, 0);
    }
    // Nothing was written under a name with the bytes replaced.
    for (const std::string& name : NamesIn(Folder()))
        EXPECT_EQ(name.find("\xef\xbf\xbd"), std::string::npos) << name;

    // A name in a message is the name given.
    const std::string missing = Folder() + "/missing\xff.LGO";
    const TByteRun run = RunTegvaldBytes({ "--parts-list", missing });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.StandardError.find("Kunde inte öppna " + missing + ": File not found"), std::string::npos)
        << run.StandardError;
}

TEST(Editor, OpensTheConstructionGivenUnderANameThatIsNotUtf8)
{
    const QTemporaryDir directory;
    const std::string folder = QFile::encodeName(directory.path()).toStdString();
    const std::string input = folder + "/bad\xff\xfe.LGO";
    std::ofstream(input, std::ios::binary) << "= 0 0 20 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n";
    const pid_t editor
        = StartTegvald({ input }, folder, { "QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + folder + "/config" });
    // A construction that was opened becomes the first of the recent files, which are written at
    // once. A minute at most, so that an editor that never opens it fails the test.
    const std::string settings = folder + "/config/tegvald/tegvald.conf";
    bool opened = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!opened && std::chrono::steady_clock::now() < deadline && ::waitpid(editor, nullptr, WNOHANG) == 0) {
        opened = FileText(settings).find("bad") != std::string::npos;
        if (!opened)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(editor, SIGTERM);
    const TByteRun run = FinishTegvald(editor, folder);
    EXPECT_TRUE(opened) << run.StandardError;
}

TEST_F(Render, VersionIsTheProjectsVersion)
{
    for (const char* option : { "--version", "-v" }) {
        SCOPED_TRACE(option);
        const TRun run = RunTegvald({ QString::fromLatin1(option) });
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.StandardOutput.toStdString(), "tegvald " TEGVALD_VERSION "\n");
    }
}

TEST_F(Render, HelpNamesEveryOption)
{
    const TRun run = RunTegvald({ QStringLiteral("--help") });
    EXPECT_EQ(run.ExitCode, 0);
    for (const char* option :
        { "--render", "--parts-list", "--export-ldraw", "--import-ldraw", "-o", "--size", "--version", "--help" })
        EXPECT_TRUE(run.StandardOutput.contains(QString::fromLatin1(option))) << option;
}

// A picture that cannot be written: the message names the picture's file, not the construction.
void ExpectOutputNamed(const TRun& run, const QString& input, const QString& output, const char* error)
{
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.StandardError.contains(output + QStringLiteral(": ") + QString::fromUtf8(error)))
        << run.StandardError.toStdString();
    EXPECT_FALSE(run.StandardError.contains(input)) << run.StandardError.toStdString();
}

TEST_F(Render, UnwritablePictureIsNamedInTheMessage)
{
    const QString input
        = Write(QStringLiteral("plate.LGO"), "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");
    const QString locked = Write(QStringLiteral("locked.png"), "old");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    struct TCase {
        const char* Name;
        QString Output;
        const char* Error;
    };
    const TCase cases[] = {
        { "InAFolderThatDoesNotExist", Directory.filePath(QStringLiteral("nowhere/plate.png")), "File not found" },
        { "ReadOnlyFile", locked, "File access denied" },
        { "BelowAPlainFile", Write(QStringLiteral("note.txt"), "plain") + QStringLiteral("/plate.svg"),
            "File not found" },
        { "OfAnUnknownKind", Directory.filePath(QStringLiteral("plate.bmp")),
            "bilden måste vara en .png-, .svg- eller .pdf-fil" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        ExpectOutputNamed(RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), row.Output }), input,
            row.Output, row.Error);
    }
    QFile old(locked);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(Directory.filePath(QStringLiteral("plate.bmp"))));
}

TEST_F(Render, PictureOntoAFullDeviceGivesDiskFull)
{
    // A node of the full device of the test's own, named as a picture by a link; the system's
    // /dev/full is not touched.
    struct stat system {
    };
    if (::stat("/dev/full", &system) != 0 || !S_ISCHR(system.st_mode))
        GTEST_SKIP() << "this machine has no /dev/full";
    const QString device = Directory.filePath(QStringLiteral("full"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, system.st_rdev) != 0)
        GTEST_SKIP() << "this test may not make a device node";
    const QString output = Directory.filePath(QStringLiteral("full.png"));
    ASSERT_TRUE(QFile::link(device, output));
    const QString input
        = Write(QStringLiteral("plate.LGO"), "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");
    ExpectOutputNamed(
        RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), output }), input, output, "Disk full");
    EXPECT_TRUE(QFileInfo(output).isSymLink());
    struct stat after {
    };
    ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
}

TEST_F(Render, PictureOfAnUnknownKindIsRefusedWithoutOutput)
{
    const QString input
        = Write(QStringLiteral("plate.LGO"), "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n");
    const QString output = Directory.filePath(QStringLiteral("plate.bmp"));
    const TRun run = RunTegvald({ QStringLiteral("--render"), input, QStringLiteral("-o"), output });
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.ExitCode, -1) << "did not finish";
    EXPECT_FALSE(run.StandardError.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(Render, UnknownOptionOrMissingOutputIsAUsageError)
{
    const QString input = Write(QStringLiteral("plate.LGO"), "= 0 0 10 0 0 0\r\n");
    const QStringList commandLines[] = {
        { QStringLiteral("--frobnicate") },
        { QStringLiteral("--render"), input, QStringLiteral("-o"), Directory.filePath(QStringLiteral("a.svg")),
            QStringLiteral("--frobnicate") },
        { QStringLiteral("--render"), input },
    };
    for (const auto& arguments : commandLines) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const TRun run = RunTegvald(arguments);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_FALSE(run.StandardError.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(Directory.filePath(QStringLiteral("a.svg"))));
}

// The parts list and the LDraw export, without a window.
using ShareCommands = Render;

// A base plate, two red bricks, a white one and a 1 x 4 x 6 brick, which the export writes as two
// 1 x 4 bricks.
constexpr const char* SmallModel = "= 0 0 10 0 0 0\r\n"
                                   "B -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n"
                                   "B 0 0 0 4 2 3 255 1 0 0 0\r\n"
                                   "B 2 2 0 4 2 3 255 1 0 0 0\r\n"
                                   "B -6 0 0 2 2 3 16777215 1 0 0 0\r\n"
                                   "B 0 0 3 4 1 6 255 1 0 0 0\r\n";

constexpr const char* SmallModelCsv = "Bit,Färg,Antal\r\n"
                                      "Bottenplatta 20x10,Ljusgrå,1\r\n"
                                      "Kloss 4x2x3,Röd,2\r\n"
                                      "Kloss 2x2x3,Vit,1\r\n"
                                      "Kloss 4x1x6,Röd,1\r\n"
                                      "Totalt,,5\r\n";

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

TEST_F(ShareCommands, PartsListGoesToStandardOutputOrToTheFileGiven)
{
    const QString input = Write(QStringLiteral("small.LGO"), SmallModel);
    const TRun toOutput = RunTegvald({ QStringLiteral("--parts-list"), input });
    ASSERT_EQ(toOutput.ExitCode, 0) << toOutput.StandardError.toStdString();
    EXPECT_EQ(toOutput.StandardOutput.toStdString(), SmallModelCsv);
    EXPECT_TRUE(toOutput.StandardError.isEmpty()) << toOutput.StandardError.toStdString();

    const QString output = Directory.filePath(QStringLiteral("small.csv"));
    const TRun toFile = RunTegvald({ QStringLiteral("--parts-list"), input, QStringLiteral("-o"), output });
    ASSERT_EQ(toFile.ExitCode, 0) << toFile.StandardError.toStdString();
    EXPECT_TRUE(toFile.StandardOutput.isEmpty());
    // A file of it begins with a byte-order mark; standard output has none.
    EXPECT_EQ(FileBytes(output).toStdString(), "\xEF\xBB\xBF" + std::string(SmallModelCsv));
}

TEST_F(ShareCommands, LDrawExportWritesTheModel)
{
    const QString input = Write(QStringLiteral("small.LGO"), SmallModel);
    const QString output = Directory.filePath(QStringLiteral("small.ldr"));
    const TRun run = RunTegvald({ QStringLiteral("--export-ldraw"), input, QStringLiteral("-o"), output });
    ASSERT_EQ(run.ExitCode, 0) << run.StandardError.toStdString();
    EXPECT_TRUE(run.StandardOutput.isEmpty());
    const QByteArray model = FileBytes(output);
    EXPECT_TRUE(model.startsWith("0 small\r\n0 Name: small.ldr\r\n0 Author:\r\n")) << model.toStdString();
    // The red 2 x 4 bricks and the two 1 x 4 bricks of the tall one, in red (4).
    EXPECT_EQ(model.count(" 3001.dat\r\n"), 2);
    EXPECT_EQ(model.count("\r\n1 4 40 -48 -10 1 0 0 0 1 0 0 0 1 3010.dat\r\n"), 1) << model.toStdString();
    EXPECT_EQ(model.count("\r\n1 4 40 -72 -10 1 0 0 0 1 0 0 0 1 3010.dat\r\n"), 1) << model.toStdString();
}

// The exported model comes back as a construction file with the same pieces (the base plate as the
// plates that covered it), and the parts list reads the model as well; what became of it is told
// on standard error.
TEST_F(ShareCommands, LDrawImportWritesTheConstructionAndEveryCommandReadsAModel)
{
    const QString input = Write(QStringLiteral("small.LGO"), SmallModel);
    const QString model = Directory.filePath(QStringLiteral("small.ldr"));
    ASSERT_EQ(RunTegvald({ QStringLiteral("--export-ldraw"), input, QStringLiteral("-o"), model }).ExitCode, 0);
    const QString back = Directory.filePath(QStringLiteral("back.LGO"));
    const TRun run = RunTegvald({ QStringLiteral("--import-ldraw"), model, QStringLiteral("-o"), back });
    ASSERT_EQ(run.ExitCode, 0) << run.StandardError.toStdString();
    EXPECT_TRUE(run.StandardError.contains(QStringLiteral("delar blev bitar."))) << run.StandardError.toStdString();
    const QByteArray construction = FileBytes(back);
    EXPECT_TRUE(construction.startsWith("= ")) << construction.toStdString();
    EXPECT_EQ(construction.count("\r\nB 0 0 0 4 2 3 255 1 0 0 0\r\n"), 1) << construction.toStdString();

    const TRun list = RunTegvald({ QStringLiteral("--parts-list"), model });
    ASSERT_EQ(list.ExitCode, 0) << list.StandardError.toStdString();
    EXPECT_TRUE(list.StandardOutput.contains(QStringLiteral("Kloss 4x2x3"))) << list.StandardOutput.toStdString();

    const QString junk = Write(QStringLiteral("junk.ldr"), "Hej hopp\r\n");
    const TRun refused = RunTegvald({ QStringLiteral("--import-ldraw"), junk, QStringLiteral("-o"), back });
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.StandardError.contains(QStringLiteral("filen är ingen LDraw-modell")))
        << refused.StandardError.toStdString();
}

TEST_F(ShareCommands, TheSampleHouseIsWrittenWithStandardPartsOnly)
{
    const QString output = Directory.filePath(QStringLiteral("hus.ldr"));
    const TRun run = RunTegvald(
        { QStringLiteral("--export-ldraw"), QStringLiteral(TEGVALD_SAMPLE_HOUSE), QStringLiteral("-o"), output });
    ASSERT_EQ(run.ExitCode, 0) << run.StandardError.toStdString();
    const QByteArray model = FileBytes(output);
    EXPECT_TRUE(model.contains(" 3041.dat\r\n")) << model.toStdString();
    EXPECT_FALSE(model.contains("no standard part")) << model.toStdString();
}

TEST_F(ShareCommands, ConstructionThatCannotBeOpenedIsNamedAndNothingIsWritten)
{
    const QString good = Write(QStringLiteral("good.LGO"), SmallModel);
    const QString bad = Write(QStringLiteral("bad.LGO"), "= 0 0 10 0 0 0\r\nB 0 0 0 2 2 3 50331648 1 0 0 0\r\n");
    const QString missing = Directory.filePath(QStringLiteral("missing.LGO"));
    const QString oldCsv = Write(QStringLiteral("old.csv"), "old");
    const QString oldModel = Write(QStringLiteral("old.ldr"), "old");
    struct TCase {
        const char* Name;
        QString Input;
        const char* Error;
    };
    const TCase cases[] = {
        { "Missing", missing, "File not found" },
        { "ColourOutOfRange", bad, "Range check error" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const QStringList commandLines[] = {
            { QStringLiteral("--parts-list"), row.Input },
            { QStringLiteral("--parts-list"), row.Input, QStringLiteral("-o"), oldCsv },
            { QStringLiteral("--export-ldraw"), row.Input, QStringLiteral("-o"), oldModel },
        };
        for (const QStringList& arguments : commandLines) {
            SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
            const TRun run = RunTegvald(arguments);
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_TRUE(run.StandardOutput.isEmpty()) << run.StandardOutput.toStdString();
            EXPECT_TRUE(run.StandardError.contains(
                QStringLiteral("Kunde inte öppna %1: %2").arg(row.Input, QString::fromLatin1(row.Error))))
                << run.StandardError.toStdString();
        }
    }
    EXPECT_EQ(FileBytes(oldCsv), QByteArray("old"));
    EXPECT_EQ(FileBytes(oldModel), QByteArray("old"));

    // A file that cannot be written is named in its turn.
    const QString nowhere = Directory.filePath(QStringLiteral("nowhere/small"));
    for (const char* option : { "--parts-list", "--export-ldraw" }) {
        SCOPED_TRACE(option);
        const TRun run = RunTegvald({ QString::fromLatin1(option), good, QStringLiteral("-o"), nowhere });
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.StandardError.contains(QStringLiteral("Kunde inte spara %1: File not found").arg(nowhere)))
            << run.StandardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(nowhere));
    }
}

// A file that is no construction at all is refused by every command; one read in part is used, and
// what was not read is told on standard error.
TEST_F(ShareCommands, FileThatIsNoConstructionIsRefusedAndOneReadInPartIsTold)
{
    const QString program = Directory.filePath(QStringLiteral("ls.LGO"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/ls"), program));
    const QString text = Write(QStringLiteral("hello.LGO"), "hello\n");
    for (const QString& input : { program, text }) {
        SCOPED_TRACE(input.toStdString());
        const QString picture = Directory.filePath(QStringLiteral("junk.png"));
        const QStringList commandLines[] = {
            { QStringLiteral("--parts-list"), input },
            { QStringLiteral("--export-ldraw"), input, QStringLiteral("-o"),
                Directory.filePath(QStringLiteral("junk.ldr")) },
            { QStringLiteral("--render"), input, QStringLiteral("-o"), picture },
        };
        for (const QStringList& arguments : commandLines) {
            const TRun run = RunTegvald(arguments);
            EXPECT_EQ(run.ExitCode, 1) << arguments.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(run.StandardOutput.isEmpty());
            EXPECT_TRUE(run.StandardError.contains(
                QStringLiteral("Kunde inte öppna %1: filen är ingen konstruktionsfil").arg(input)))
                << run.StandardError.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(picture));
    }

    // Its six lines, then on the seventh an end-of-file mark with another piece after it.
    std::string cut = SmallModel;
    cut += "\x1a"
           "B 9 9 0 1 1 3 255 1 0 0 0\r\n";
    const QString partial = Write(QStringLiteral("cut.LGO"), QByteArray::fromStdString(cut));
    const TRun run = RunTegvald({ QStringLiteral("--parts-list"), partial });
    ASSERT_EQ(run.ExitCode, 0) << run.StandardError.toStdString();
    EXPECT_EQ(run.StandardOutput.toStdString(), SmallModelCsv);
    EXPECT_TRUE(run.StandardError.contains(
        QStringLiteral("cut.LGO kunde inte läsas helt. Efter filslutstecknet på rad 7 står text som inte lästes.")))
        << run.StandardError.toStdString();
}

TEST_F(ShareCommands, OutputThatIsTheConstructionItselfIsRefused)
{
    // Named as a picture as well, so that the render would take it.
    const QString input = Write(QStringLiteral("small.svg"), SmallModel);
    const QString symbolic = Directory.filePath(QStringLiteral("link.svg"));
    const QString second = Directory.filePath(QStringLiteral("second.svg"));
    ASSERT_TRUE(QFile::link(input, symbolic));
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(second).constData()), 0);
    struct TCase {
        const char* Name;
        QString Output;
    };
    const TCase outputs[] = {
        { "SameName", input },
        { "OtherSpelling", Directory.path() + QStringLiteral("/./small.svg") },
        { "SymbolicLink", symbolic },
        { "SecondName", second },
    };
    for (const char* command : { "--parts-list", "--export-ldraw", "--render" }) {
        for (const auto& row : outputs) {
            SCOPED_TRACE(std::string(command) + " " + row.Name);
            const TRun run = RunTegvald({ QString::fromLatin1(command), input, QStringLiteral("-o"), row.Output });
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_TRUE(run.StandardError.contains(
                QStringLiteral("Kunde inte spara %1: det är samma fil som konstruktionen %2, som inte skrivs över")
                    .arg(row.Output, input)))
                << run.StandardError.toStdString();
            EXPECT_EQ(FileBytes(input), QByteArray(SmallModel));
            // Made whole again for the next row, in place, should a run have written over it.
            Write(QStringLiteral("small.svg"), SmallModel);
        }
    }
    EXPECT_EQ(NamesIn(Folder()), (std::vector<std::string> { "link.svg", "second.svg", "small.svg" }));
    EXPECT_TRUE(QFileInfo(symbolic).isSymLink());
}

TEST_F(ShareCommands, EachFileErrorNamesTheFileAndSaysWhatIsWrong)
{
    const std::string good = QFile::encodeName(Write(QStringLiteral("good.LGO"), SmallModel)).toStdString();
    const std::string loop = Folder() + "/a.LGO";
    ASSERT_EQ(::symlink("b.LGO", loop.c_str()), 0);
    ASSERT_EQ(::symlink("a.LGO", (Folder() + "/b.LGO").c_str()), 0);
    const std::string folder = Folder() + "/folder.png";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string pipe = Folder() + "/pipe.LGO";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Sparse: it takes no room on the disk.
    const std::string huge = Folder() + "/huge.LGO";
    std::ofstream(huge, std::ios::binary).close();
    ASSERT_EQ(::truncate(huge.c_str(), 300 * 1024 * 1024), 0);
    const std::string picture = Folder() + "/out.png";
    const std::string model = Folder() + "/out.ldr";
    struct TCase {
        const char* Name;
        std::vector<std::string> Arguments;
        std::string Message;
    };
    const TCase cases[] = {
        { "InputLinksInACircle", { "--parts-list", loop },
            "Kunde inte öppna " + loop + ": för många symboliska länkar i rad (I/O error 40)" },
        { "InputIsAFolder", { "--parts-list", folder },
            "Kunde inte öppna " + folder + ": det är en mapp (File access denied)" },
        { "InputIsADeviceWithoutEnd", { "--render", "/dev/zero", "-o", picture },
            "Kunde inte öppna /dev/zero: det är ingen vanlig fil utan en enhet" },
        { "InputIsANamedPipeWithoutWriter", { "--export-ldraw", pipe, "-o", model },
            "Kunde inte öppna " + pipe + ": det är ingen vanlig fil utan ett namngivet rör" },
        { "InputIsLargerThanAnyConstruction", { "--render", huge, "-o", picture },
            "Kunde inte öppna " + huge + ": filen är 314572800 byte, mer än de 268435456 byte (256 MiB) som läses" },
        { "OutputIsAFolder", { "--parts-list", good, "-o", folder },
            "Kunde inte spara " + folder + ": det är en mapp (File access denied)" },
        { "PictureIsAFolder", { "--render", good, "-o", folder },
            "Kunde inte spara " + folder + ": det är en mapp (File access denied)" },
        { "OutputLinksInACircle", { "--export-ldraw", good, "-o", loop },
            "Kunde inte spara " + loop + ": för många symboliska länkar i rad (I/O error 40)" },
        { "OutputIsANamedPipeWithoutReader", { "--export-ldraw", good, "-o", pipe },
            "Kunde inte spara " + pipe + ": ingen läser från röret" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TByteRun run = RunTegvaldBytes(row.Arguments, BoundedMemory());
        EXPECT_EQ(run.ExitCode, 1) << run.StandardError;
        EXPECT_NE(run.StandardError.find("tegvald: " + row.Message + "\n"), std::string::npos) << run.StandardError;
        EXPECT_TRUE(run.StandardOutput.empty()) << run.StandardOutput;
    }
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(picture.c_str())));
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(model.c_str())));
}

TEST_F(ShareCommands, ExportCutShortByAKillLeavesNothingBeside)
{
    // A hundred bricks on the plate, several kilobytes of LDraw.
    QByteArray construction = "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n";
    for (int z = 0; z < 6; z += 3) {
        for (int x = -10; x < 10; x += 2) {
            for (int y = -5; y < 5; y += 2)
                construction += QStringLiteral("B %1 %2 %3 2 2 3 255 1 0 0 0\r\n").arg(x).arg(y).arg(z).toLatin1();
        }
    }
    const std::string input = QFile::encodeName(Write(QStringLiteral("many.LGO"), construction)).toStdString();
    const std::string work = Folder() + "/work";
    ASSERT_EQ(::mkdir(work.c_str(), 0755), 0);
    // The system stops the program at the first write past a kilobyte, as a kill would.
    TChildLimits limits;
    limits.FileSize = 1024;
    const TByteRun run = RunTegvaldBytes({ "--export-ldraw", input, "-o", work + "/many.ldr" }, limits);
    ASSERT_EQ(run.Signal, SIGXFSZ) << "exit code " << run.ExitCode << ": " << run.StandardError;
    EXPECT_EQ(NamesIn(work), std::vector<std::string> {});
}

TEST_F(ShareCommands, BadCommandLinesAreUsageErrors)
{
    const QString input = Write(QStringLiteral("small.LGO"), SmallModel);
    const QString output = Directory.filePath(QStringLiteral("out.ldr"));
    struct TCase {
        const char* Name;
        QStringList Arguments;
    };
    const TCase cases[] = {
        { "LDrawWithoutOutput", { QStringLiteral("--export-ldraw"), input } },
        { "PartsListWithASize",
            { QStringLiteral("--parts-list"), input, QStringLiteral("--size"), QStringLiteral("9x9") } },
        { "TwoCommands",
            { QStringLiteral("--parts-list"), input, QStringLiteral("--export-ldraw"), input, QStringLiteral("-o"),
                output } },
        { "AnExtraFile", { QStringLiteral("--export-ldraw"), input, QStringLiteral("-o"), output, input } },
        { "OutputTwice",
            { QStringLiteral("--export-ldraw"), input, QStringLiteral("-o"), output, QStringLiteral("-o"), output } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TRun run = RunTegvald(row.Arguments);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_FALSE(run.StandardError.isEmpty());
        EXPECT_TRUE(run.StandardOutput.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(output));
}

} // namespace
} // namespace tegvald
