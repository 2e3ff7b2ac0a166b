// The host's open and save dialogs, the real QFileDialog on the offscreen platform.

#include "gui/qt_host.h"
#include "modal_watch.h"

#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// Where a dialog opened and what it proposed.
struct TDialogSeen {
    std::string Folder;
    std::string ProposedName;
};

enum class TDialogKind {
    Open,
    Save,
};

// Shows the host's dialog, reads where it opened and cancels it.
TDialogSeen ShowAndCancel(TDialogKind kind, const std::string& lastFile)
{
    TQtHost host;
    const TFileDialog dialog { "Spara konstruktion", "Konstruktioner (*.LGO)|*.LGO", "LGO", lastFile };
    TDialogSeen seen;
    std::optional<std::string> chosen = std::string("(not run)");
    const int shown = WithModal<QFileDialog>(
        [&] { chosen = kind == TDialogKind::Save ? host.ChooseFileToSave(dialog) : host.ChooseFileToOpen(dialog); },
        [&](QFileDialog& files) {
            seen.Folder = QDir(files.directory()).canonicalPath().toStdString();
            if (const auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                seen.ProposedName = name->text().toStdString();
            files.reject();
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(chosen, std::nullopt) << "a cancelled dialog chooses nothing";
    return seen;
}

class FileDialog : public ::testing::Test
{
protected:
    QTemporaryDir Scratch;
    QString Folder(const QString& name)
    {
        QDir(Scratch.path()).mkpath(name);
        return QDir(Scratch.filePath(name)).canonicalPath();
    }
};

TEST_F(FileDialog, OpensInTheFolderOfTheLastFileWithItsNameProposed)
{
    struct TCase {
        const char* Name;
        TDialogKind Kind;
        const char* Folder;
        const char* File;
        bool Exists;
    };
    const TCase cases[] = {
        { "SaveANewName", TDialogKind::Save, "hus", "villa.LGO", false },
        { "SaveOverTheLastFile", TDialogKind::Save, "hus/ritningar", "villa.LGO", true },
        { "Open", TDialogKind::Open, "bilar", "buss.LGO", true },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const QString folder = Folder(QString::fromLatin1(row.Folder));
        const QString file = folder + QLatin1Char('/') + QString::fromLatin1(row.File);
        if (row.Exists) {
            QFile made(file);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        const TDialogSeen seen = ShowAndCancel(row.Kind, file.toStdString());
        EXPECT_EQ(seen.Folder, folder.toStdString());
        EXPECT_EQ(seen.ProposedName, row.File);
    }
}

TEST_F(FileDialog, BeforeTheFirstFileOpensInTheFolderTheProgramStartedIn)
{
    const QString start = Folder(QStringLiteral("start"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(start));
    // A dialog that went elsewhere before does not move where the next one without a file opens.
    ShowAndCancel(TDialogKind::Save, (Folder(QStringLiteral("elsewhere")) + QStringLiteral("/a.LGO")).toStdString());
    const TDialogSeen save = ShowAndCancel(TDialogKind::Save, "");
    const TDialogSeen open = ShowAndCancel(TDialogKind::Open, "");
    QDir::setCurrent(before);
    EXPECT_EQ(save.Folder, start.toStdString());
    EXPECT_EQ(save.ProposedName, "");
    EXPECT_EQ(open.Folder, start.toStdString());
}

} // namespace
} // namespace tegvald
