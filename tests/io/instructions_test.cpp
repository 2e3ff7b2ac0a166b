#include "io/construction_file.h"
#include "io/instructions.h"
#include "model/block_list.h"
#include "model/catalogue.h"
#include "pieces/box_outline.h"
#include "platform/recording_canvas.h"
#include "support/fake_desk.h"
#include "support/piece_fixture.h"

#include <algorithm>
#include <climits>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A small house of lines in no building order: a red brick on a white one comes before the plate
// and the brick it stands on, two white bricks are alike in every field, and a red brick floats
// high above the rest.
const std::string HouseFile = "= 70 150 5 0 -60 1\r\n"
                              "B 0 0 3 2 2 3 255 1 0 0 0\r\n"
                              "B -10 -5 -1 20 10 1 32768 1 1 0 0\r\n"
                              "B 0 0 0 2 2 3 16777215 1 0 0 0\r\n"
                              "B 4 0 0 2 2 3 16777215 1 0 0 0\r\n"
                              "B 4 0 0 2 2 3 16777215 1 0 0 0\r\n"
                              "B 8 3 30 1 1 3 255 1 0 0 0\r\n";

std::vector<const TBlock*> PiecesOf(const std::vector<TFileLine>& lines)
{
    std::vector<const TBlock*> pieces;
    for (const auto& line : lines) {
        if (const auto* piece = std::get_if<std::unique_ptr<TBlock>>(&line))
            pieces.push_back(piece->get());
    }
    return pieces;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(StepsCsv, GivesEveryPieceOnceWithTheLineItWasReadFrom)
{
    const auto lines = ReadConstruction(HouseFile);
    const TInstructions instructions(PiecesOf(lines));
    const std::vector<TStepRow> rows = StepRowsOf(instructions, HouseFile);

    const std::vector<std::string> fileLines = LinesOf(HouseFile);
    ASSERT_EQ(rows.size(), fileLines.size() - 1);
    std::set<int> linesGiven;
    int lastStep = 1;
    for (const TStepRow& row : rows) {
        SCOPED_TRACE(row.Line);
        ASSERT_GE(row.Line, 2);
        ASSERT_LE(row.Line, static_cast<int>(fileLines.size()));
        EXPECT_TRUE(linesGiven.insert(row.Line).second);
        // The line named is the piece's own: its position stands at the start of it.
        std::istringstream line(fileLines[static_cast<std::size_t>(row.Line - 1)]);
        char kind = 0;
        int x = 0, y = 0, z = 0;
        line >> kind >> x >> y >> z;
        EXPECT_EQ(x, row.X);
        EXPECT_EQ(y, row.Y);
        EXPECT_EQ(z, row.Z);
        EXPECT_GE(row.Step, lastStep);
        lastStep = row.Step;
    }
    EXPECT_EQ(rows.front().Step, 1);
    EXPECT_EQ(rows.back().Step, instructions.StepCount());

    // Each row where its step has it.
    std::size_t next = 0;
    for (int number = 1; number <= instructions.StepCount(); ++number) {
        for (const TBlock* piece : instructions.Step(number).Pieces) {
            ASSERT_LT(next, rows.size());
            EXPECT_EQ(rows[next].Step, number);
            EXPECT_EQ(
                std::tuple(rows[next].X, rows[next].Y, rows[next].Z), std::tuple(piece->X(), piece->Y(), piece->Z()));
            ++next;
        }
    }
}

TEST(StepsCsv, WritesTheHeaderAndOneRecordPerPiece)
{
    const auto lines = ReadConstruction(HouseFile);
    const TInstructions instructions(PiecesOf(lines));
    const std::vector<std::string> csv = LinesOf(StepsCsv(StepRowsOf(instructions, HouseFile)));

    ASSERT_EQ(csv.size(), 7u);
    EXPECT_EQ(csv[0], "Steg,Rad,Bit,Färg,X,Y,Z");
    // The base plate goes on first.
    EXPECT_EQ(csv[1], "1,3,Bottenplatta 20x10,Grön,-10,-5,-1");
    const auto floating = std::find_if(csv.begin(), csv.end(),
        [](const std::string& record) { return record.ends_with(",7,Kloss 1x1x3,Röd,8,3,30"); });
    EXPECT_EQ(floating, csv.end() - 1);
    EXPECT_TRUE(instructions.Step(instructions.StepCount()).Floating);
}

TEST(StepsCsv, LeavesTheLineEmptyWhereNoLineOfTheFileGivesThePiece)
{
    const auto lines = ReadConstruction(HouseFile);
    const TInstructions instructions(PiecesOf(lines));
    // A model read from another format has no lines of its own.
    const std::vector<std::string> csv = LinesOf(StepsCsv(StepRowsOf(instructions, "")));

    ASSERT_EQ(csv.size(), 7u);
    EXPECT_EQ(csv[1], "1,,Bottenplatta 20x10,Grön,-10,-5,-1");
}

// The command line's order is the window's: the rows of the construction as the editor opened it
// are those of the pieces as the file reads them.
TEST(StepsCsv, FollowsTheOrderOfTheConstructionAsOpened)
{
    TFakeDesk desk;
    desk.Host.Files->Contents["hus.LGO"] = HouseFile;
    desk.Form.LoadConstruction("hus.LGO");
    const TInstructions opened(desk.Form.Document());

    const auto lines = ReadConstruction(HouseFile);
    const TInstructions read(PiecesOf(lines));

    EXPECT_EQ(StepRowsOf(opened, HouseFile), StepRowsOf(read, HouseFile));
}

std::unique_ptr<TBlock> Piece(const std::string& text, int16_t x, int16_t y, TColor color, int turns = 0)
{
    auto piece = PieceFromText(text);
    piece->MoveTo(x, y, 0);
    piece->Color = color;
    for (int i = 0; i < turns; ++i)
        piece->Rotate();
    return piece;
}

TEST(StepParts, GroupsTheStepsPiecesByKindSizeAndColour)
{
    const auto red = Piece("  4x2x3", 0, 0, clRed);
    const auto turnedRed = Piece("  4x2x3", 0, 4, clRed, 1);
    const auto white = Piece("  4x2x3", 4, 0, clWhite);
    const auto roof = Piece("T 4x2x3", 8, 0, clRed);
    const auto otherRed = Piece("  4x2x3", 0, 8, clRed);
    TBuildStep step;
    step.Pieces = { red.get(), white.get(), turnedRed.get(), roof.get(), otherRed.get() };

    std::vector<std::string> rows;
    for (const TPartsListRow& row : StepParts(step).Rows)
        rows.push_back(CountText(row.Count) + " " + row.Name + " " + row.ColorName);

    EXPECT_EQ(rows, (std::vector<std::string> { "3× Kloss 4x2x3 Röd", "1× Kloss 4x2x3 Vit", "1× Tak 4x2x3 Röd" }));
}

TEST(StepCaption, CountsTheStepsFromOne)
{
    EXPECT_EQ(StepCaption(3, 41), "Steg 3 av 41");
    EXPECT_EQ(StepCaption(1, 1), "Steg 1 av 1");
}

// A view from the oblique left, on a 400 × 300 picture.
TViewState ObliqueView()
{
    TViewState view;
    view.AngleX = DegreesToAngle(70);
    view.AngleZ = DegreesToAngle(30);
    view.ViewScale = 1.0;
    ComputeViewMatrices(view);
    UpdateViewOrigin(view, 400, 300, 0, 0);
    return view;
}

struct StepPicture : ::testing::Test {
    std::unique_ptr<TBlock> Plate = std::make_unique<TBlock>(-10, -5, -1, 20, 10, 1, clGreen, true, true, false);
    std::unique_ptr<TBlock> Lower = Brick(0, 0, 0, 2, 2, 3, clWhite);
    std::unique_ptr<TBlock> Upper = Brick(0, 0, 3, 2, 2, 3, clRed);
    TInstructions Instructions { std::vector<const TBlock*> { Plate.get(), Lower.get(), Upper.get() } };
    TViewState View = ObliqueView();
    TDisplayOptions Options { true, false, false, 30 };

    // The step the red brick goes on in: the last, as it stands on the white one.
    int LastStep() const { return Instructions.StepCount(); }
};

bool IsOutline(const TCanvasCall& call)
{
    return call.Op == TCanvasOp::Polygon && call.Brush.Style == TBrushStyle::Clear
        && call.Pen.Color == StepOutlineColor;
}

// Apart from the outlines, the picture is the scene's drawing of the same pieces: the same calls
// with the same points in the same order.
TEST_F(StepPicture, DrawsThePiecesAsTheSceneDoes)
{
    ASSERT_GE(LastStep(), 2);
    TRecordingCanvas picture;
    DrawStepPicture(picture, Instructions, LastStep(), View, Options);

    TBlockList list;
    for (const TBlock* piece : { Plate.get(), Lower.get(), Upper.get() })
        list.Add(TBlock::ClonePiece(*piece));
    list.SortedOctant = TBlockList::NoOctant;
    list.SortForOctant(View.ViewOctant);
    TRecordingCanvas scene;
    const TStudValues studs = ComputeStudValues(View);
    TDrawContext context { scene, View, studs, Options };
    list.DrawPieces(context);

    std::vector<TCanvasCall> drawn;
    std::copy_if(picture.Calls.begin(), picture.Calls.end(), std::back_inserter(drawn),
        [](const auto& call) { return !IsOutline(call); });
    ASSERT_EQ(drawn.size(), scene.Calls.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].Op, scene.Calls[i].Op);
        EXPECT_EQ(drawn[i].Points, scene.Calls[i].Points);
    }
}

TEST_F(StepPicture, FadesTheEarlierPiecesAndOutlinesTheNewOnes)
{
    TRecordingCanvas picture;
    DrawStepPicture(picture, Instructions, LastStep(), View, Options);

    std::vector<TCanvasCall> outlines;
    std::set<TColor> brushes;
    for (const TCanvasCall& call : picture.Calls) {
        if (IsOutline(call))
            outlines.push_back(call);
        else if (call.Brush.Style == TBrushStyle::Solid)
            brushes.insert(call.Brush.Color);
    }
    ASSERT_EQ(outlines.size(), 1u);
    const auto expected = ProjectOutline(View, View.ViewOctant, Upper->Origin(), Upper->Extent());
    EXPECT_EQ(outlines[0].Points, std::vector<TCanvasPoint>(expected.begin(), expected.end()));
    // The plate and the white brick only in their faded colours, the red brick in its own.
    EXPECT_FALSE(brushes.contains(clGreen));
    EXPECT_TRUE(brushes.contains(FadedColor(clGreen)));
    EXPECT_TRUE(brushes.contains(clRed));
    EXPECT_NE(FadedColor(clGreen), clGreen);
    EXPECT_EQ(FadedColor(clWhite), clWhite);

    // The first step alone shows no piece of a later one.
    TRecordingCanvas first;
    DrawStepPicture(first, Instructions, 1, View, Options);
    for (const TCanvasCall& call : first.Calls)
        EXPECT_NE(call.Brush.Color, clRed);
}

TEST_F(StepPicture, FitsTheWholeModelIntoTheBoxGiven)
{
    const TRect box { 100, 200, 1100, 900 };
    const TViewState fitted = FittedView(View, Instructions.AllPieces(), box);
    int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
    for (const TBlock* piece : Instructions.AllPieces()) {
        for (const TCanvasPoint point : ProjectOutline(fitted, fitted.ViewOctant, piece->Origin(), piece->Extent())) {
            left = std::min<int>(left, point.X);
            right = std::max<int>(right, point.X);
            top = std::min<int>(top, point.Y);
            bottom = std::max<int>(bottom, point.Y);
        }
    }
    EXPECT_GE(left, box.Left);
    EXPECT_LE(right, box.Right);
    EXPECT_GE(top, box.Top);
    EXPECT_LE(bottom, box.Bottom);
    // It fills the box one way, and stands at its centre.
    EXPECT_TRUE(right - left > 800 || bottom - top > 560);
    EXPECT_NEAR((left + right) / 2.0, 600, 2);
    EXPECT_NEAR((top + bottom) / 2.0, 550, 2);
}

} // namespace
} // namespace tegvald

namespace tegvald
{
namespace
{

// A small model is shown whole at every step; a large one round each step's own pieces, the base
// plate under them included and what stands far off left out.
TEST(StepSurroundings, ShowALargeModelRoundEachStepAndASmallOneWhole)
{
    for (const int bricks : { 50, 1200 }) {
        SCOPED_TRACE(bricks);
        std::vector<std::unique_ptr<TBlock>> owned;
        owned.push_back(std::make_unique<TBlock>(-10, -10, -1, 140, 110, 1, clSilver, true, true, false));
        // Rows of bricks one stud apart on the plate.
        for (int i = 0; i < bricks; ++i)
            owned.push_back(Brick(static_cast<int16_t>(i % 40 * 3), static_cast<int16_t>(i / 40 * 3), 0, 2, 2, 3));
        std::vector<const TBlock*> pieces;
        for (const auto& piece : owned)
            pieces.push_back(piece.get());
        const TInstructions instructions(pieces);
        const int last = instructions.StepCount();
        const TShownPieces surroundings = PiecesShownForStep(instructions, last);
        const std::vector<const TBlock*>& shown = surroundings.Pieces;
        const std::vector<const TBlock*> built = instructions.PiecesUpTo(last);
        if (pieces.size() <= WholeModelPictureMostPieces) {
            EXPECT_EQ(shown, built);
            EXPECT_TRUE(surroundings.CutPlates.empty());
            continue;
        }
        EXPECT_LT(shown.size(), built.size() / 10);
        int left = INT_MAX, right = INT_MIN, front = INT_MAX, back = INT_MIN;
        for (const TBlock* piece : instructions.Step(last).Pieces) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), piece), shown.end());
            left = std::min<int>(left, piece->X() - StepSurroundingsStuds);
            right = std::max<int>(right, piece->X() + piece->SizeX() + StepSurroundingsStuds);
            front = std::min<int>(front, piece->Y() - StepSurroundingsStuds);
            back = std::max<int>(back, piece->Y() + piece->SizeY() + StepSurroundingsStuds);
        }
        const auto near = [&](const TBlock& piece) {
            return piece.X() + piece.SizeX() > left && piece.X() < right && piece.Y() + piece.SizeY() > front
                && piece.Y() < back;
        };
        // The plate under them, cut to the surroundings; every brick that near shown, none else.
        ASSERT_EQ(surroundings.CutPlates.size(), 1u);
        const TBlock& plate = *surroundings.CutPlates[0];
        EXPECT_NE(std::find(shown.begin(), shown.end(), &plate), shown.end());
        EXPECT_EQ(std::vector<int>({ plate.X(), plate.X() + plate.SizeX(), plate.Y(), plate.Y() + plate.SizeY() }),
            std::vector<int>({ std::max(left, -10), std::min(right, 130), std::max(front, -10), std::min(back, 100) }));
        for (const TBlock* piece : built) {
            if (piece->IsBase)
                continue;
            const bool isShown = std::find(shown.begin(), shown.end(), piece) != shown.end();
            EXPECT_EQ(isShown, near(*piece));
        }
    }
}

} // namespace
} // namespace tegvald
