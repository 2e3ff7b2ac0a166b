#include "gui/recent_files.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariantList>

namespace tegvald
{

namespace
{

const QString RecentFilesKey = QStringLiteral("RecentFiles");

QSettings Settings()
{
    return QSettings(QString::fromLatin1(SettingsOrganisation), QString::fromLatin1(SettingsApplication));
}

// The bytes of a name, one Latin-1 character each: QDir's rules for '/' and '.' then work on a name
// that is not valid UTF-8 without changing any other byte of it.
QString AsLatin1(const QByteArray& path)
{
    return QString::fromLatin1(path);
}

// The name without "." and ".." steps and doubled slashes; empty when it is relative.
QByteArray CleanAbsolute(const QByteArray& path)
{
    const QString name = AsLatin1(path);
    if (!QDir::isAbsolutePath(name))
        return {};
    return QDir::cleanPath(name).toLatin1();
}

// Qt reads a name as UTF-8, and bytes that are not UTF-8 come back as replacement characters that
// do not turn back into them. Such a name is kept as its bytes; any other as its text, as it
// always was.
QVariant Stored(const QByteArray& path)
{
    const QString text = QFile::decodeName(path);
    if (QFile::encodeName(text) == path)
        return text;
    return path;
}

QByteArray Read(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QByteArray)
        return stored.toByteArray();
    return QFile::encodeName(stored.toString());
}

// A list of names that are all text is stored as a list of text, as it always was; one name alone
// then reads back as a plain text.
QVariantList ReadList(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    QVariantList stored;
    for (const QString& path : value.toStringList())
        stored.append(path);
    return stored;
}

void Write(const QList<QByteArray>& paths)
{
    QVariantList stored;
    QStringList texts;
    for (const QByteArray& path : paths) {
        stored.append(Stored(path));
        if (stored.last().typeId() == QMetaType::QString)
            texts.append(stored.last().toString());
    }
    if (texts.size() == stored.size())
        Settings().setValue(RecentFilesKey, texts);
    else
        Settings().setValue(RecentFilesKey, stored);
}

} // namespace

// An entry an earlier run stored relative names a file in a folder nobody remembers: it is left
// out.
QList<QByteArray> TRecentFiles::Paths() const
{
    QList<QByteArray> paths;
    for (const QVariant& stored : ReadList(Settings().value(RecentFilesKey))) {
        const QByteArray path = CleanAbsolute(Read(stored));
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    while (paths.size() > MaxCount)
        paths.removeLast();
    return paths;
}

void TRecentFiles::Add(const QByteArray& path)
{
    if (path.isEmpty())
        return;
    QByteArray absolute = path;
    if (!QDir::isAbsolutePath(AsLatin1(path))) {
        // The folder's own bytes: Qt's name of it would lose those that are not UTF-8.
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        if (error)
            return;
        absolute = QByteArray::fromStdString(folder.native()) + '/' + path;
    }
    absolute = CleanAbsolute(absolute);
    if (absolute.isEmpty())
        return;
    QList<QByteArray> paths = Paths();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    while (paths.size() > MaxCount)
        paths.removeLast();
    Write(paths);
}

void TRecentFiles::Remove(const QByteArray& path)
{
    QList<QByteArray> paths = Paths();
    paths.removeAll(CleanAbsolute(path));
    Write(paths);
}

} // namespace tegvald
