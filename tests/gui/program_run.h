#pragma once

// Running the real program from a front-end test, and counting a picture's pixels.

#include <cstdlib>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tegvald
{

struct TRun {
    // -1: ended by a signal or did not finish.
    int ExitCode = -1;
    QString StandardOutput;
    // The same bytes as they came.
    QByteArray OutputBytes;
    QString StandardError;
};

// Runs the program as on a machine without any display: no X or Wayland display and no platform
// chosen for it. Each of the changes sets a variable ("LANGUAGE=en") or takes one away ("-LANGUAGE").
inline TRun RunTegvald(const QStringList& arguments, const QStringList& environmentChanges = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& change : environmentChanges) {
        if (change.startsWith(QLatin1Char('-')))
            environment.remove(change.mid(1));
        else
            environment.insert(change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1));
    }
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TEGVALD_BINARY), arguments);
    TRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.OutputBytes = process.readAllStandardOutput();
    run.StandardOutput = QString::fromLocal8Bit(run.OutputBytes);
    run.StandardError = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The pixels whose red, green and blue each lie within the tolerance of the colour's.
inline int PixelsNear(const QImage& image, QColor colour, int tolerance = 40)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) <= tolerance
                && std::abs(pixel.green() - colour.green()) <= tolerance
                && std::abs(pixel.blue() - colour.blue()) <= tolerance;
        }
    }
    return count;
}

} // namespace tegvald
