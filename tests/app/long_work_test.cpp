// Long work: loading, re-sorting and saving a large construction run as long work, which the user
// may stop at any report. A stop leaves the form as it was; work that runs to its end gives what the
// same work done at once gives.

#include "io/construction_file.h"
#include "io/ldraw_export.h"
#include "support/fake_desk.h"

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// Counts the reports and asks for a stop at one of them; once asked, every later report stops too,
// as the user's stop does.
class TStoppingProgress final : public TProgress
{
public:
    explicit TStoppingProgress(std::optional<int> stopAt = std::nullopt)
        : StopAt(stopAt)
    {
    }

    void Report(uint64_t, uint64_t) override
    {
        ++Reports;
        if (StopAt && Reports >= *StopAt)
            throw TWorkCancelled {};
    }

    std::optional<int> StopAt;
    int Reports = 0;
};

// A construction of some thousand pieces, with its own view and base plate, written in an order
// that no painting order keeps: loading it inserts every piece, and turning it re-sorts.
std::string LargeConstructionText()
{
    std::ostringstream text;
    text << "= 40 200 20 5 -5 1\r\n";
    text << "B -20 -20 -1 40 40 1 12632256 1 1 0 0\r\n";
    for (int z = 5; z >= 0; --z) {
        for (int x = -12; x < 12; ++x) {
            for (int y = 11; y >= -12; --y) {
                const int color = (x + y + z) % 2 == 0 ? 255 : 65280;
                text << "B " << x << " " << y << " " << z * 3 << " 1 1 3 " << color << " 1 0 0 0\r\n";
            }
        }
    }
    text << "T 0 0 15 4 2 3 16711680 1 0 1 0\r\n";
    return text.str();
}

// Every call made on a canvas, as text: what it drew, where, with which brush and pen.
std::string CallsText(const std::vector<TCanvasCall>& calls)
{
    std::ostringstream text;
    for (const auto& call : calls) {
        text << static_cast<int>(call.Op) << " " << call.Rect.Left << "," << call.Rect.Top << "," << call.Rect.Right
             << "," << call.Rect.Bottom << " '" << call.Text << "' " << call.Brush.Color << "/"
             << static_cast<int>(call.Brush.Style) << " " << call.Pen.Color << ":";
        for (const auto& point : call.Points)
            text << " " << point.X << "," << point.Y;
        text << "\n";
    }
    return text.str();
}

// What a stop must leave as it was: the construction and its file, the view bars and the view made
// from them, the base-plate boxes, and the picture.
struct TFormState {
    std::string Text;
    std::string Name;
    std::string File;
    bool Modified;
    std::vector<int> Bars;
    TSavedView Saved;
    int16_t Octant;
    int16_t SortedOctant;
    std::string BaseFields;
    std::string Picture;
    std::size_t ScreenCalls;

    friend bool operator==(const TFormState&, const TFormState&) = default;
};

struct LongWork : TFakeDesk {
    const std::string SmallPath = "/home/builder/small.LGO";
    const std::string LargePath = "/home/builder/large.LGO";
    const std::string ModelPath = "/home/builder/large.ldr";

    // The large construction as an LDraw model.
    static std::string LargeModelText()
    {
        TFakeDesk desk;
        desk.Host.Files->Contents["/large.LGO"] = LargeConstructionText();
        desk.Form.LoadConstruction("/large.LGO");
        return LDrawExportOf(desk.Form.Document(), "large").Text;
    }

    LongWork()
    {
        Host.Files->Contents[SmallPath] = "= 70 30 10 0 0 1\r\n"
                                          "B -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n"
                                          "B 0 0 0 2 2 3 255 1 0 0 0\r\n";
        Host.Files->Contents[LargePath] = LargeConstructionText();
        Host.Files->Contents[ModelPath] = LargeModelText();
        Form.LoadConstruction(SmallPath);
    }

    TRecordingCanvas& Scene() { return Host.Bitmaps.at(0)->Picture; }

    void ForgetDrawing()
    {
        Scene().Calls.clear();
        Host.Screen.Calls.clear();
    }

    TFormState State()
    {
        return { Form.ConstructionText(), Form.Document().Name(), Form.LastFile(), Form.Document().Modified(),
            { Form.RotX.Position(), Form.RotZ.Position(), Form.ScaleBar.Position(), Form.OffsetX.Position(),
                Form.OffsetY.Position(), Form.btnStuds.Down() ? 1 : 0, Form.ZLiftOff.Position() },
            Form.Scene().SavedView(), Form.Scene().View().ViewOctant, Form.ShownBlocks().SortedOctant,
            Form.BSizeX.Text() + "x" + Form.BSizeY.Text() + (Form.ThickBase.Checked() ? " tjock" : ""),
            CallsText(Scene().Calls), Host.Screen.Calls.size() };
    }

    // The pieces of Blocks as their lines, in painting order.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < Form.ShownBlocks().Count(); ++i)
            lines.push_back(FormatPieceLine(Form.ShownBlocks().Items(i)));
        return lines;
    }

    // Every piece count makes long work, each reporting to the progress.
    void EverythingIsLongWork(TProgress& progress)
    {
        Host.LongWorkFrom = 0;
        Host.WorkProgress = &progress;
    }
};

// The reports of a whole run of the work, counted without stopping it.
template <typename Work> int ReportsOf(Work work)
{
    LongWork desk;
    TStoppingProgress counting;
    desk.EverythingIsLongWork(counting);
    work(desk);
    return counting.Reports;
}

// Where to stop a run of that many reports: at each of the first few, round the middle, and at each
// of the last few, where the work is started, under way and about to give its result. Every report
// in turn would cost a whole run each, and the model's loops report often.
std::vector<int> StopPoints(int reports)
{
    std::set<int> points;
    for (int k = 1; k <= 3; ++k) {
        points.insert(k);
        points.insert(reports / 2 + k - 2);
        points.insert(reports - k + 1);
    }
    std::vector<int> inRange;
    for (const int point : points) {
        if (point >= 1 && point <= reports)
            inRange.push_back(point);
    }
    return inRange;
}

TEST(LongWorkText, SaysWhatIsDoneInPiecesWithThousandsApart)
{
    EXPECT_EQ(WorkProgressText("Läser in", 340000, 1000000), "Läser in 340 000 av 1 000 000 bitar");
    EXPECT_EQ(WorkProgressText("Sparar", 0, 999), "Sparar 0 av 999 bitar");
}

TEST(LongWorkLoad, StopAtTheStartMiddleOrEndKeepsTheOldConstructionViewAndPicture)
{
    const int reports = ReportsOf([](LongWork& desk) { desk.Form.LoadConstruction(desk.LargePath); });
    // The reading's own reports, one per 1024 lines, and the insertion's.
    ASSERT_GE(reports, 3);
    for (const int stopAt : StopPoints(reports)) {
        SCOPED_TRACE("stop at report " + std::to_string(stopAt));
        LongWork desk;
        const TFormState before = desk.State();
        TStoppingProgress progress(stopAt);
        desk.EverythingIsLongWork(progress);
        EXPECT_THROW(desk.Form.LoadConstruction(desk.LargePath), TWorkCancelled);
        EXPECT_TRUE(desk.State() == before);
        EXPECT_EQ(desk.Form.ConstructionText(), before.Text);
        EXPECT_EQ(desk.Form.Document().Name(), "small.LGO");
    }
}

TEST(LongWorkImport, StopAtAnyReportKeepsTheOldConstructionViewAndPicture)
{
    const int reports = ReportsOf([](LongWork& desk) { desk.Form.LoadConstruction(desk.ModelPath); });
    // The model's lines, one report per 1024, and the insertion's.
    ASSERT_GE(reports, 4);
    for (int stopAt = 1; stopAt <= reports; ++stopAt) {
        SCOPED_TRACE("stop at report " + std::to_string(stopAt));
        LongWork desk;
        const TFormState before = desk.State();
        TStoppingProgress progress(stopAt);
        desk.EverythingIsLongWork(progress);
        EXPECT_THROW(desk.Form.LoadConstruction(desk.ModelPath), TWorkCancelled);
        EXPECT_TRUE(desk.State() == before);
        EXPECT_TRUE(desk.Host.Notices.empty());
    }

    // Let be, on a thread of its own, it gives what an import at once gives.
    LongWork atOnce;
    atOnce.ForgetDrawing();
    atOnce.Form.LoadConstruction(atOnce.ModelPath);
    LongWork beside;
    TStoppingProgress nobodyStops;
    beside.EverythingIsLongWork(nobodyStops);
    beside.ForgetDrawing();
    beside.Form.LoadConstruction(beside.ModelPath);
    // The model read, then its pieces put in order.
    EXPECT_EQ(beside.Host.LongWork, (std::vector<std::string> { "Läser in", "Läser in", "Ritar" }));
    EXPECT_EQ(beside.Form.ConstructionText(), atOnce.Form.ConstructionText());
    EXPECT_EQ(beside.Order(), atOnce.Order());
    EXPECT_EQ(CallsText(beside.Scene().Calls), CallsText(atOnce.Scene().Calls));
    EXPECT_EQ(beside.Host.Notices, atOnce.Host.Notices);
    EXPECT_GT(atOnce.Form.Document().PieceCount(), 3000u);
}

TEST(LongWorkTurn, StoppedReSortReturnsTheBarsTheOctantTheOrderAndThePicture)
{
    // Past a quarter turn: another octant, so the painting order is sorted anew.
    const auto turn = [](LongWork& desk) { desk.Form.RotZ.SetPosition(desk.Form.RotZ.Position() + 90); };
    const int reports = ReportsOf([&](LongWork& desk) {
        desk.Host.LongWorkFrom = DefaultLongWorkPieces;
        desk.Form.LoadConstruction(desk.LargePath);
        desk.Host.LongWorkFrom = 0;
        turn(desk);
    });
    ASSERT_GE(reports, 2);
    for (const int stopAt : StopPoints(reports)) {
        SCOPED_TRACE("stop at report " + std::to_string(stopAt));
        LongWork desk;
        desk.Form.LoadConstruction(desk.LargePath);
        const TFormState before = desk.State();
        const std::vector<std::string> orderBefore = desk.Order();
        const int16_t octantBefore = desk.Form.Scene().View().ViewOctant;
        TStoppingProgress progress(stopAt);
        desk.EverythingIsLongWork(progress);
        EXPECT_THROW(turn(desk), TWorkCancelled);
        EXPECT_TRUE(desk.State() == before);
        EXPECT_EQ(desk.Form.Scene().View().ViewOctant, octantBefore);
        EXPECT_EQ(desk.Order(), orderBefore);
        // Stopped in the re-sort, or in the drawing after it.
        ASSERT_FALSE(desk.Host.LongWork.empty());
        EXPECT_EQ(desk.Host.LongWork.front(), "Sorterar");
        EXPECT_LE(desk.Host.LongWork.size(), 2u);
        if (desk.Host.LongWork.size() == 2) {
            EXPECT_EQ(desk.Host.LongWork.back(), "Ritar");
        }
    }

    LongWork desk;
    desk.Form.LoadConstruction(desk.LargePath);
    TStoppingProgress progress(1);
    desk.EverythingIsLongWork(progress);
    EXPECT_THROW(turn(desk), TWorkCancelled);
    // The next turn, not stopped, paints what a form that was never stopped paints.
    desk.Host.WorkProgress = nullptr;
    desk.ForgetDrawing();
    desk.Form.RotZ.SetPosition(desk.Form.RotZ.Position() + 90);
    LongWork plain;
    plain.Form.LoadConstruction(plain.LargePath);
    plain.ForgetDrawing();
    plain.Form.RotZ.SetPosition(plain.Form.RotZ.Position() + 90);
    EXPECT_EQ(desk.Order(), plain.Order());
    EXPECT_EQ(CallsText(desk.Scene().Calls), CallsText(plain.Scene().Calls));
}

TEST(LongWorkSave, StopAtTheStartMiddleOrEndLeavesTheFileTheSavedViewAndTheTitleAsTheyWere)
{
    const auto save = [](LongWork& desk) {
        desk.Host.LongWorkFrom = DefaultLongWorkPieces;
        desk.Form.LoadConstruction(desk.LargePath);
        desk.Form.RotZ.SetPosition(100);
        desk.Host.LongWorkFrom = 0;
        desk.Form.SaveConstruction(desk.SmallPath);
    };
    const int reports = ReportsOf(save);
    // One per 1024 pieces.
    ASSERT_GE(reports, 2);
    for (const int stopAt : StopPoints(reports)) {
        SCOPED_TRACE("stop at report " + std::to_string(stopAt));
        LongWork desk;
        desk.Form.LoadConstruction(desk.LargePath);
        desk.Form.RotZ.SetPosition(100);
        const std::string bytesBefore = desk.Host.Files->Contents.at(desk.SmallPath);
        const TFormState before = desk.State();
        TStoppingProgress progress(stopAt);
        desk.EverythingIsLongWork(progress);
        EXPECT_THROW(desk.Form.SaveConstruction(desk.SmallPath), TWorkCancelled);
        EXPECT_EQ(desk.Host.Files->Contents.at(desk.SmallPath), bytesBefore);
        // The construction still belongs to the file it was opened from.
        EXPECT_TRUE(desk.State() == before);
        EXPECT_EQ(desk.Form.Document().Name(), "large.LGO");
    }
}

// Loading, turning past an octant and saving, once as long work on a thread of its own and once at
// once: the same painting order, the same canvas calls and the same bytes.
TEST(LongWorkResult, WorkerAndAtOnceGiveTheSameOrderCanvasCallsAndBytes)
{
    const auto run = [](LongWork& desk) {
        desk.ForgetDrawing();
        desk.Form.LoadConstruction(desk.LargePath);
        desk.Form.RotZ.SetPosition(desk.Form.RotZ.Position() + 90);
        desk.Form.RotZ.SetPosition(desk.Form.RotZ.Position() + 90);
        desk.Form.SaveConstruction("/home/builder/saved.LGO");
    };
    LongWork atOnce;
    run(atOnce);
    LongWork beside;
    TStoppingProgress nobodyStops;
    beside.EverythingIsLongWork(nobodyStops);
    run(beside);

    EXPECT_TRUE(atOnce.Host.LongWork.empty());
    // The load read and ordered, its first paint sorted and drawn, each turn's paint likewise where
    // the turn passes into another octant, and the save.
    EXPECT_EQ(beside.Host.LongWork,
        (std::vector<std::string> {
            "Läser in", "Läser in", "Sorterar", "Ritar", "Sorterar", "Ritar", "Ritar", "Sparar" }));
    EXPECT_EQ(beside.Order(), atOnce.Order());
    EXPECT_EQ(CallsText(beside.Scene().Calls), CallsText(atOnce.Scene().Calls));
    EXPECT_EQ(CallsText(beside.Host.Screen.Calls).size(), CallsText(atOnce.Host.Screen.Calls).size());
    EXPECT_EQ(beside.Host.Files->Contents.at("/home/builder/saved.LGO"),
        atOnce.Host.Files->Contents.at("/home/builder/saved.LGO"));
    EXPECT_FALSE(beside.Scene().Calls.empty());
}

} // namespace
} // namespace tegvald
