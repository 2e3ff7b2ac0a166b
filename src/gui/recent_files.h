#pragma once

#include <QByteArray>
#include <QList>

namespace tegvald
{

// Where the program keeps its settings, its recent files and its window's place among them:
// $XDG_CONFIG_HOME/tegvald/tegvald.conf.
inline constexpr const char* SettingsOrganisation = "tegvald";
inline constexpr const char* SettingsApplication = "tegvald";

// The files last opened or saved, newest first, kept in the settings so that they outlive the
// program. Every change is read from and written to the settings at once, so that two windows
// open at a time do not undo each other's entries.
//
// A file is named by its bytes, as the file system has them: a name need not be valid UTF-8. Each
// is kept absolute and clean, so that it names the same file from whatever folder the program
// starts in.
class TRecentFiles final
{
public:
    static constexpr int MaxCount = 8;

    QList<QByteArray> Paths() const;
    // Puts the file first, once. A relative name is taken from the current folder.
    void Add(const QByteArray& path);
    void Remove(const QByteArray& path);
};

} // namespace tegvald
