// The editor's save over a file that another program wrote since, on the real file system and with
// the desktop's own question.

#include "app/form.h"
#include "gui/qt_host.h"
#include "modal_watch.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Saves with "Spara", answering the question, if one comes, with the button of that text; returns
// the questions seen.
int SaveAnswering(TForm1& form, const QString& answer)
{
    return WithModal<QMessageBox>([&] { form.SaveClick(); },
        [&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == answer)
                    button->click();
            }
        });
}

TEST(ChangedOnDisk, SaveOverAFileWrittenByAnotherProgramAsksFirst)
{
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("hus.LGO")).toStdString();
    const std::string original = "= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n";
    Write(path, original);
    TQtHost host;
    TForm1 form(host);
    form.PaintBox1 = { 400, 300 };
    form.FormResize();
    form.LoadConstruction(path);
    form.ThickBase.SetChecked(true);

    struct TCase {
        const char* Name;
        void (*Change)(const std::string& path);
    };
    const TCase changes[] = {
        // As long as before, so only the time tells; then a new file put in its place.
        { "WrittenInPlace", [](const std::string& file) { Write(file, Contents(file)); } },
        { "ReplacedByAnother",
            [](const std::string& file) {
                Write(file + ".new", Contents(file));
                std::filesystem::rename(file + ".new", file);
            } },
    };
    for (const TCase& change : changes) {
        SCOPED_TRACE(change.Name);
        const std::string theirs = Contents(path);
        change.Change(path);
        // A time that differs even on a file system that counts whole seconds.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));

        EXPECT_EQ(SaveAnswering(form, QStringLiteral("Nej")), 1);
        EXPECT_EQ(Contents(path), theirs);
        EXPECT_TRUE(form.Document().Modified());

        EXPECT_EQ(SaveAnswering(form, QStringLiteral("Ja")), 1);
        EXPECT_EQ(Contents(path), form.ConstructionText());
        EXPECT_FALSE(form.Document().Modified());

        // The editor's own save is what it compares with next.
        form.ThickBase.SetChecked(!form.ThickBase.Checked());
        EXPECT_EQ(SaveAnswering(form, QStringLiteral("Nej")), 0);
        EXPECT_EQ(Contents(path), form.ConstructionText());
        form.ThickBase.SetChecked(!form.ThickBase.Checked());
    }
}

} // namespace
} // namespace tegvald
