// The parts list, the LDraw export, the building instructions and their booklet of a large
// construction run as long work: a stop at any report opens no window, writes no file, leaves a
// file that was there as it was and leaves the construction untouched; work that runs to its end
// beside the window gives what the same work done at once gives.

#include "app/form.h"
#include "gui/active_window.h"
#include "gui/instructions_booklet.h"
#include "gui/instructions_window.h"
#include "gui/isolated_settings.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/parts_list_window.h"
#include "gui/qt_host.h"
#include "gui/share_files.h"
#include "support/stopping_progress.h"
#include "support/work_on_a_thread.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// The Qt desktop with the threshold of long work chosen by the test. With a progress to report to,
// long work runs on a thread of its own while the test's thread waits, as the user's stop would
// meet it; without one it runs beside the window as in the editor.
class TWatchedQtHost final : public TQtHost
{
public:
    std::size_t LongWorkFrom = DefaultLongWorkPieces;
    TProgress* WorkProgress = nullptr;
    std::vector<std::string> LongWork;

    std::size_t LongWorkPieces() const override { return LongWorkFrom; }
    void RunLongWork(const std::string& doing, const TLongWork& work) override
    {
        LongWork.push_back(doing);
        if (!WorkProgress) {
            TQtHost::RunLongWork(doing, work);
            return;
        }
        RunOnAThreadOfItsOwn(work, *WorkProgress);
    }
};

// A base plate and two layers of 1 × 1 bricks, 1 153 pieces less the last ones left out: more than
// one report's worth for each of the works, and few enough steps for a booklet made several times.
std::string LargeConstructionText(int leftOut = 0)
{
    int pieces = 2 * 24 * 24 - leftOut;
    std::ostringstream text;
    text << "= 40 200 20 5 -5 1\r\n";
    text << "B -20 -20 -1 40 40 1 12632256 1 1 0 0\r\n";
    for (int z = 0; z < 2; ++z) {
        for (int x = -12; x < 12; ++x) {
            for (int y = -12; y < 12 && pieces-- > 0; ++y) {
                const int color = (x + y + z) % 2 == 0 ? 255 : 65280;
                text << "B " << x << " " << y << " " << z * 3 << " 1 1 3 " << color << " 1 0 0 0\r\n";
            }
        }
    }
    return text.str();
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(no file)";
    return file.readAll();
}

// A PDF's bytes without its dates, which tell when it was made.
QByteArray WithoutDates(QByteArray pdf)
{
    for (const QByteArray& key : { QByteArray("/CreationDate"), QByteArray("/ModDate") }) {
        for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1)) {
            const qsizetype end = pdf.indexOf(')', at);
            if (end > at)
                pdf.remove(at, end - at + 1);
        }
    }
    return pdf;
}

class LongShare : public ::testing::Test
{
protected:
    TIsolatedSettings Settings;
    QTemporaryDir Files;
    TWatchedQtHost Host;
    TForm1 Form { Host };
    TMainWindow Window { Form, Host };

    void SetUp() override
    {
        ASSERT_TRUE(ShowActive(Window));
        Form.LoadConstruction(Write(QStringLiteral("stor.LGO"), 0));
        ASSERT_EQ(Form.Document().PieceCount(), 1153u);
    }

    // The large construction with its last pieces left out, as a file.
    std::string Write(const QString& name, int leftOut)
    {
        const QString path = Files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(LargeConstructionText(leftOut).c_str());
        return path.toStdString();
    }

    QAction* Command(const QString& text) const
    {
        for (QAction* top : Window.Menu()->actions()) {
            if (!top->menu() || top->text().remove(QLatin1Char('&')) != QStringLiteral("Arkiv"))
                continue;
            for (QAction* action : top->menu()->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        ADD_FAILURE() << "no command " << text.toStdString() << " in Arkiv";
        return nullptr;
    }

    // Every piece makes long work, reporting to the progress (or, with none, beside the window).
    void EverythingIsLongWork(TProgress* progress)
    {
        Host.LongWorkFrom = 0;
        Host.WorkProgress = progress;
        Host.LongWork.clear();
    }

    void ShortWork()
    {
        Host.LongWorkFrom = DefaultLongWorkPieces;
        Host.WorkProgress = nullptr;
    }

    // The reports of a whole run of the work, counted without stopping it. Works that follow one
    // another each count from nothing.
    uint64_t ReportsOf(const std::function<void()>& work)
    {
        TStoppingProgress counting;
        EverythingIsLongWork(&counting);
        work();
        ShortWork();
        EXPECT_LE(counting.LastDone, counting.LastTotal);
        // The display says "… av N bitar": the work is told in the construction's pieces.
        EXPECT_EQ(counting.LastTotal, Form.Document().PieceCount());
        return counting.Reports;
    }

    // Runs the work stopped at each of the reports given; after each stop the construction, its
    // name and what `unchanged` checks are as before.
    void StopAt(
        const std::vector<uint64_t>& reports, const std::function<void()>& work, const std::function<void()>& unchanged)
    {
        const std::string text = Form.ConstructionText();
        const std::string name = Form.Document().Name();
        for (const uint64_t stopAt : reports) {
            SCOPED_TRACE("stop at report " + std::to_string(stopAt));
            TStoppingProgress progress(stopAt);
            EverythingIsLongWork(&progress);
            work();
            ShortWork();
            EXPECT_GE(progress.Reports, stopAt);
            EXPECT_EQ(Form.ConstructionText(), text);
            EXPECT_EQ(Form.Document().Name(), name);
            EXPECT_FALSE(Form.Document().Modified());
            unchanged();
        }
    }

    // Every report from the first to the last.
    static std::vector<uint64_t> Each(uint64_t reports)
    {
        std::vector<uint64_t> each;
        for (uint64_t i = 1; i <= reports; ++i)
            each.push_back(i);
        return each;
    }
};

TEST_F(LongShare, StoppedPartsListOpensNoWindowAndOneLetBeListsWhatShortWorkLists)
{
    const auto open = [&] { Command(QStringLiteral("Bitlista…"))->trigger(); };
    const uint64_t reports = ReportsOf([&] {
        open();
        delete Window.findChild<TPartsListWindow*>();
    });
    // One per 1024 pieces.
    ASSERT_GE(reports, 2u);
    StopAt(Each(reports), open, [&] { EXPECT_EQ(Window.findChild<TPartsListWindow*>(), nullptr); });

    open();
    auto* atOnce = Window.findChild<TPartsListWindow*>();
    ASSERT_NE(atOnce, nullptr);
    const std::string listedAtOnce = PartsListCsv(atOnce->ShownList());
    const QString totalAtOnce = atOnce->TotalLabel()->text();
    delete atOnce;
    EverythingIsLongWork(nullptr);
    open();
    EXPECT_EQ(Host.LongWork, std::vector<std::string> { "Räknar" });
    auto* beside = Window.findChild<TPartsListWindow*>();
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(PartsListCsv(beside->ShownList()), listedAtOnce);
    EXPECT_EQ(beside->TotalLabel()->text(), totalAtOnce);
    EXPECT_NE(totalAtOnce.indexOf(QStringLiteral("1153")), -1);
}

TEST_F(LongShare, StoppedRefreshOfAnOpenPartsListKeepsItsRowsUntilTheConstructionChanges)
{
    Command(QStringLiteral("Bitlista…"))->trigger();
    auto* list = Window.findChild<TPartsListWindow*>();
    ASSERT_NE(list, nullptr);
    const QString total = list->TotalLabel()->text();
    // Another construction, loaded as long work: the list follows once the load is over, as long
    // work of its own, which the user stops.
    EverythingIsLongWork(nullptr);
    Form.LoadConstruction(Write(QStringLiteral("mindre.LGO"), 1));
    TStoppingProgress stopping(1);
    Host.WorkProgress = &stopping;
    for (int waited = 0; waited < 100 && stopping.Reports == 0; ++waited)
        QTest::qWait(20);
    EXPECT_EQ(stopping.Reports, 1u);
    EXPECT_EQ(list->TotalLabel()->text(), total);

    // Let be, it takes up the next construction.
    Host.WorkProgress = nullptr;
    Form.LoadConstruction(Write(QStringLiteral("minst.LGO"), 2));
    for (int waited = 0; waited < 100 && list->TotalLabel()->text() == total; ++waited)
        QTest::qWait(20);
    EXPECT_NE(list->TotalLabel()->text().indexOf(QStringLiteral("1151")), -1)
        << list->TotalLabel()->text().toStdString();
}

TEST_F(LongShare, StoppedLDrawExportWritesNoFileAndLeavesAnOldOneAsItWas)
{
    const std::string fresh = Files.filePath(QStringLiteral("ny.ldr")).toStdString();
    const QString old = Files.filePath(QStringLiteral("gammal.ldr"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 gammal\r\n");
    }
    const uint64_t reports = ReportsOf([&] { SaveLDrawFile(Form, fresh); });
    ASSERT_GE(reports, 2u);
    const QByteArray atOnce = FileBytes(QString::fromStdString(fresh));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(fresh)));
    const auto unchanged = [&] {
        EXPECT_FALSE(QFile::exists(QString::fromStdString(fresh)));
        EXPECT_EQ(FileBytes(old), QByteArray("0 gammal\r\n"));
    };
    StopAt(
        Each(reports), [&] { EXPECT_THROW(SaveLDrawFile(Form, fresh), TWorkCancelled); }, unchanged);
    StopAt(
        Each(reports), [&] { EXPECT_THROW(SaveLDrawFile(Form, old.toStdString()), TWorkCancelled); }, unchanged);

    EverythingIsLongWork(nullptr);
    SaveLDrawFile(Form, fresh);
    EXPECT_EQ(Host.LongWork, std::vector<std::string> { "Exporterar" });
    EXPECT_EQ(FileBytes(QString::fromStdString(fresh)), atOnce);
    EXPECT_GT(atOnce.count("\r\n1 "), 1000);
}

TEST_F(LongShare, StoppedInstructionsOpenNoWindowAndOnesLetBeShowTheStepsShortWorkShows)
{
    const auto open = [&] { Command(QStringLiteral("Bygganvisning…"))->trigger(); };
    const uint64_t reports = ReportsOf([&] {
        open();
        delete Window.findChild<TInstructionsWindow*>();
    });
    // Finding what touches what, then placing the pieces: a report per 1024 pieces each.
    ASSERT_GE(reports, 4u);
    StopAt(Each(reports), open, [&] { EXPECT_EQ(Window.findChild<TInstructionsWindow*>(), nullptr); });

    open();
    auto* atOnce = Window.findChild<TInstructionsWindow*>();
    ASSERT_NE(atOnce, nullptr);
    atOnce->LastStep();
    const int steps = atOnce->StepCount();
    const QString lastCaption = atOnce->CaptionLabel()->text();
    delete atOnce;
    EverythingIsLongWork(nullptr);
    open();
    EXPECT_EQ(Host.LongWork, std::vector<std::string> { "Ordnar stegen för" });
    auto* beside = Window.findChild<TInstructionsWindow*>();
    ASSERT_NE(beside, nullptr);
    beside->LastStep();
    EXPECT_EQ(beside->StepCount(), steps);
    EXPECT_EQ(beside->CaptionLabel()->text(), lastCaption);
    EXPECT_GT(steps, 100);
}

TEST_F(LongShare, StoppedRefreshOfOpenInstructionsKeepsTheirStepsAndIsNotStartedAgainForTheSamePieces)
{
    Command(QStringLiteral("Bygganvisning…"))->trigger();
    auto* window = Window.findChild<TInstructionsWindow*>();
    ASSERT_NE(window, nullptr);
    window->ShowStep(3);
    const int steps = window->StepCount();
    const QString caption = window->CaptionLabel()->text();
    Form.LoadConstruction(Write(QStringLiteral("mindre.LGO"), 9));

    TStoppingProgress stopping(1);
    EverythingIsLongWork(&stopping);
    window->Refresh();
    EXPECT_EQ(Host.LongWork.size(), 1u);
    EXPECT_EQ(window->StepCount(), steps);
    EXPECT_EQ(window->CaptionLabel()->text(), caption);
    // The same pieces again: what the user stopped is not started anew at every paint.
    window->Refresh();
    EXPECT_EQ(Host.LongWork.size(), 1u);

    // Let be, it takes up the next construction.
    ShortWork();
    Form.LoadConstruction(Write(QStringLiteral("minst.LGO"), 18));
    EverythingIsLongWork(nullptr);
    window->Refresh();
    EXPECT_EQ(Host.LongWork.size(), 1u);
    const TInstructions now(Form.Document());
    EXPECT_EQ(window->StepCount(), now.StepCount());
    EXPECT_NE(now.StepCount(), steps);
}

TEST_F(LongShare, StoppedBookletWritesNoFileAndLeavesAnOldOneAsItWas)
{
    const std::string fresh = Files.filePath(QStringLiteral("ny.pdf")).toStdString();
    const QString old = Files.filePath(QStringLiteral("gammal.pdf"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF gammal\n");
    }
    // A smaller construction: the booklet is made several times over.
    Form.LoadConstruction(Write(QStringLiteral("mindre.LGO"), 850));
    ASSERT_EQ(Form.Document().PieceCount(), 303u);
    const uint64_t reports = ReportsOf([&] { SaveInstructionsBooklet(Form, fresh); });
    // The steps' two reports, then one per step drawn.
    ASSERT_GE(reports, 30u);
    const QByteArray atOnce = FileBytes(QString::fromStdString(fresh));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(fresh)));
    // While the steps are made, as the drawing begins, halfway through it and at its last step.
    const auto unchanged = [&] {
        EXPECT_FALSE(QFile::exists(QString::fromStdString(fresh)));
        EXPECT_EQ(FileBytes(old), QByteArray("%PDF gammal\n"));
    };
    StopAt(
        { 1, 3, reports / 2 }, [&] { EXPECT_THROW(SaveInstructionsBooklet(Form, fresh), TWorkCancelled); }, unchanged);
    StopAt(
        { 2, 4, reports }, [&] { EXPECT_THROW(SaveInstructionsBooklet(Form, old.toStdString()), TWorkCancelled); },
        unchanged);

    EverythingIsLongWork(nullptr);
    SaveInstructionsBooklet(Form, fresh);
    EXPECT_EQ(Host.LongWork, (std::vector<std::string> { "Ordnar stegen för", "Ritar stegen för" }));
    EXPECT_EQ(WithoutDates(FileBytes(QString::fromStdString(fresh))), WithoutDates(atOnce));
    EXPECT_TRUE(atOnce.startsWith("%PDF"));
}

} // namespace
} // namespace tegvald
