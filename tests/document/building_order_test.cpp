#include "document/building_order.h"
#include "io/construction_file.h"
#include "support/building_order_check.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A piece's grid box and the fields that tell its kind.
struct TBox {
    int16_t X, Y, Z, SizeX, SizeY, SizeZ;
    TColor Color = clRed;
    bool IsBase = false;
};

constexpr TBox Plate(int16_t x, int16_t y, int16_t sizeX, int16_t sizeY)
{
    return { x, y, -1, sizeX, sizeY, 1, clSilver, true };
}

// The pieces of a model, owned, and as the order takes them.
struct TModel {
    std::vector<std::unique_ptr<TBlock>> Owned;

    void Add(const TBox& box)
    {
        Owned.push_back(std::make_unique<TBlock>(
            box.X, box.Y, box.Z, box.SizeX, box.SizeY, box.SizeZ, box.Color, true, box.IsBase, false));
    }

    std::vector<const TBlock*> Pieces() const
    {
        std::vector<const TBlock*> pieces;
        for (const auto& piece : Owned)
            pieces.push_back(piece.get());
        return pieces;
    }
};

TModel ModelOf(const std::vector<TBox>& boxes)
{
    TModel model;
    for (const TBox& box : boxes)
        model.Add(box);
    return model;
}

std::vector<TBuildStep> Order(const std::vector<const TBlock*>& pieces)
{
    return BuildingOrderOf(pieces);
}

std::string Listed(const std::vector<std::string>& faults)
{
    std::string text;
    for (std::size_t i = 0; i < faults.size() && i < 10; ++i)
        text += faults[i] + "\n";
    return text;
}

std::size_t FloatingPieces(const std::vector<TBuildStep>& steps)
{
    std::size_t count = 0;
    for (const TBuildStep& step : steps)
        count += step.Floating ? step.Pieces.size() : 0;
    return count;
}

// Where a piece comes in the order, counting every piece before it.
std::size_t PlaceOf(const std::vector<TBuildStep>& steps, const TBlock* piece)
{
    std::size_t place = 0;
    for (const TBuildStep& step : steps) {
        for (const TBlock* p : step.Pieces) {
            if (p == piece)
                return place;
            ++place;
        }
    }
    return place;
}

struct TCase {
    const char* Name;
    std::vector<TBox> Boxes;
    std::size_t Floating;
    // The number of steps where the model leaves no choice worth making; 0 for no expectation,
    // except for the empty model, which has no step.
    std::size_t Steps = 0;
};

const TCase Cases[] = {
    { "Empty", {}, 0, 0 },
    { "BasePlateOnly", { Plate(-10, -5, 20, 10) }, 0, 1 },
    // Three staggered courses of 2 × 1 bricks: the plate, then one step a course.
    { "Wall",
        { Plate(-10, -5, 20, 10), { 0, 0, 0, 2, 1, 3 }, { 2, 0, 0, 2, 1, 3 }, { 4, 0, 0, 2, 1, 3 },
            { 6, 0, 0, 2, 1, 3 }, { 1, 0, 3, 2, 1, 3 }, { 3, 0, 3, 2, 1, 3 }, { 5, 0, 3, 2, 1, 3 },
            { 0, 0, 6, 2, 1, 3 }, { 2, 0, 6, 2, 1, 3 }, { 4, 0, 6, 2, 1, 3 }, { 6, 0, 6, 2, 1, 3 } },
        0, 4 },
    // A course too long for one step: cut into even steps.
    { "LongWall",
        { { 0, 0, 0, 2, 1, 3 }, { 2, 0, 0, 2, 1, 3 }, { 4, 0, 0, 2, 1, 3 }, { 6, 0, 0, 2, 1, 3 }, { 8, 0, 0, 2, 1, 3 },
            { 10, 0, 0, 2, 1, 3 }, { 12, 0, 0, 2, 1, 3 }, { 14, 0, 0, 2, 1, 3 }, { 16, 0, 0, 2, 1, 3 },
            { 18, 0, 0, 2, 1, 3 } },
        0, 2 },
    // Five bricks on one another on the table, each its own layer.
    { "Stack",
        { { 0, 0, 0, 2, 2, 3 }, { 0, 0, 3, 2, 2, 3 }, { 0, 0, 6, 2, 2, 3 }, { 0, 0, 9, 2, 2, 3 },
            { 0, 0, 12, 2, 2, 3 } },
        0, 5 },
    { "BridgeOverTwoPillars",
        { Plate(-10, -5, 20, 10), { 0, 0, 0, 1, 1, 3 }, { 0, 0, 3, 1, 1, 3 }, { 5, 0, 0, 1, 1, 3 },
            { 5, 0, 3, 1, 1, 3 }, { 0, 0, 6, 6, 1, 1 } },
        0 },
    // A plate held by one pillar only, with a brick hanging under its free end: the brick can go
    // on only after the plate.
    { "OverhangWithPieceHangingUnderItsFreeEnd",
        { Plate(-10, -5, 20, 10), { 0, 0, 0, 1, 1, 3 }, { 0, 0, 3, 1, 1, 3 }, { 0, 0, 6, 5, 1, 1 },
            { 4, 0, 3, 1, 1, 3 } },
        0 },
    // A brick on the plate under an overhang: it must go on before the overhang shuts it in.
    { "PieceUnderAnOverhang",
        { Plate(-10, -5, 20, 10), { 0, 0, 0, 1, 1, 3 }, { 0, 0, 3, 4, 1, 1 }, { 3, 0, 0, 1, 1, 3 } }, 0 },
    // Plates of one brick layer, the middle one a row further back (see LayerThenRowOrderPressesIn).
    { "PlatesOfOneBrickLayerOffsetInRows",
        { { 0, 0, 0, 2, 3, 3 }, { 0, 0, 3, 2, 2, 1 }, { 0, 1, 4, 2, 2, 1 }, { 0, 0, 5, 2, 2, 1 } }, 0, 4 },
    // A brick in the air, and two more on one another higher up: two groups that reach no ground.
    { "FloatingPieces",
        { Plate(-10, -5, 20, 10), { 0, 0, 0, 2, 2, 3 }, { 5, 0, 10, 2, 2, 3 }, { 0, 3, 20, 2, 2, 3 },
            { 0, 3, 23, 1, 1, 3 } },
        3 },
    // A chain hanging under an overhang, a brick standing on the chain's top beside the overhang,
    // and a plate hanging under that brick's neighbour: pieces attached from beneath and pieces on
    // them in turn.
    { "PiecesHangingBelowOthers",
        { { 0, 0, 0, 1, 1, 9 }, { 0, 0, 9, 4, 1, 1 }, { 2, 0, 6, 3, 1, 3 }, { 2, 0, 3, 1, 1, 3 }, { 4, 0, 9, 1, 1, 3 },
            { 4, 0, 5, 1, 2, 1 }, { 4, 1, 6, 1, 1, 3 } },
        0 },
    // A brick hanging under the base plate, the lowest piece of the model.
    { "PieceHangingUnderTheBasePlate", { Plate(-10, -5, 20, 10), { 0, 0, -4, 2, 2, 3 }, { 0, 0, 0, 2, 2, 3 } }, 0 },
    // A base plate lying on a stack of two bricks: it goes first all the same, so the upper brick
    // must hang under it before the lower one goes on.
    { "BasePlateLyingOnBricks", { { 0, 0, 0, 2, 2, 3 }, { 0, 0, 3, 2, 2, 3 }, { -2, -2, 6, 6, 6, 1, clSilver, true } },
        0 },
    // Two plates side by side, a brick bridging them and bricks on each.
    { "SeveralBasePlates",
        { Plate(-10, -5, 10, 10), Plate(0, -5, 10, 10), { -1, 0, 0, 2, 1, 3 }, { -8, 0, 0, 2, 2, 3 },
            { 7, 0, 0, 2, 2, 3 }, { -1, 0, 3, 2, 1, 3 } },
        0 },
};

void PrintTo(const TCase& row, std::ostream* out)
{
    *out << row.Name;
}

const TCase& CaseNamed(const std::string& name)
{
    return *std::find_if(std::begin(Cases), std::end(Cases), [&](const TCase& c) { return c.Name == name; });
}

class BuildingOrderCase : public testing::TestWithParam<TCase>
{
};

TEST_P(BuildingOrderCase, CanBeFollowed)
{
    const TModel model = ModelOf(GetParam().Boxes);
    const std::vector<TBuildStep> steps = BuildingOrderOf(model.Pieces());
    const std::vector<std::string> faults = BuildingOrderFaults(model.Pieces(), steps);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
    EXPECT_EQ(FloatingPieces(steps), GetParam().Floating);
    if (GetParam().Steps > 0 || GetParam().Boxes.empty()) {
        EXPECT_EQ(steps.size(), GetParam().Steps);
    }
    const std::vector<std::string> shuffled = ShuffleFaults(model.Pieces(), Order);
    EXPECT_TRUE(shuffled.empty()) << Listed(shuffled);
}

INSTANTIATE_TEST_SUITE_P(HandMade, BuildingOrderCase, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<TCase>& row) { return row.param.Name; });

// The plain bottom-up order by brick layers (three plate heights), then rows (Y), then X, puts the
// middle plate of one brick layer on after the plates above and below it.
TEST(BuildingOrder, LayerThenRowOrderPressesIn)
{
    const TModel model = ModelOf(CaseNamed("PlatesOfOneBrickLayerOffsetInRows").Boxes);
    std::vector<const TBlock*> byLayerThenRow = model.Pieces();
    std::stable_sort(byLayerThenRow.begin(), byLayerThenRow.end(), [](const TBlock* a, const TBlock* b) {
        return std::tuple(a->Z() / 3, a->Y(), a->X()) < std::tuple(b->Z() / 3, b->Y(), b->X());
    });
    std::vector<TBuildStep> plain;
    for (const TBlock* piece : byLayerThenRow)
        plain.push_back({ { piece }, false });
    const std::vector<std::string> faults = BuildingOrderFaults(model.Pieces(), plain);
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& fault) {
        return fault.find("pressed in") != std::string::npos;
    })) << Listed(faults);

    const std::vector<TBuildStep> steps = BuildingOrderOf(model.Pieces());
    const std::vector<const TBlock*> pieces = model.Pieces();
    EXPECT_LT(PlaceOf(steps, pieces[2]), PlaceOf(steps, pieces[3]));
}

TEST(BuildingOrder, PieceUnderAnOverhangComesBeforeTheOverhang)
{
    const TModel model = ModelOf(CaseNamed("PieceUnderAnOverhang").Boxes);
    const std::vector<const TBlock*> pieces = model.Pieces();
    const std::vector<TBuildStep> steps = BuildingOrderOf(pieces);
    EXPECT_LT(PlaceOf(steps, pieces[3]), PlaceOf(steps, pieces[2]));
}

// The checker itself, on orders that break one rule each: a check that cannot fail would pass them.
TEST(BuildingOrderCheck, FindsEachBrokenRule)
{
    const TModel model = ModelOf({ Plate(-10, -5, 20, 10), { 0, 0, 0, 1, 1, 3 }, { 0, 0, 3, 4, 1, 1 },
        { 3, 0, 0, 1, 1, 3 }, { 8, 0, 10, 1, 1, 3 } });
    const std::vector<const TBlock*> p = model.Pieces();
    const TBlock* plate = p[0];
    const TBlock* pillar = p[1];
    const TBlock* overhang = p[2];
    const TBlock* under = p[3];
    const TBlock* floating = p[4];
    struct TBroken {
        const char* Name;
        std::vector<TBuildStep> Steps;
        const char* Fault;
    };
    const TBroken broken[] = {
        { "a piece left out", { { { plate }, false }, { { pillar, under }, false }, { { overhang }, false } },
            "in 0 steps" },
        { "an empty step",
            { { { plate }, false }, {}, { { pillar, under }, false }, { { overhang }, false }, { { floating }, true } },
            "is empty" },
        { "the plate later",
            { { { pillar, under }, false }, { { plate }, false }, { { overhang }, false }, { { floating }, true } },
            "holds the base plate" },
        { "pressed in",
            { { { plate }, false }, { { pillar }, false }, { { overhang }, false }, { { under }, false },
                { { floating }, true } },
            "pressed in" },
        { "floating unmarked",
            { { { plate }, false }, { { pillar, under }, false }, { { overhang }, false }, { { floating }, false } },
            "reaches no ground" },
        { "two layers", { { { plate }, false }, { { pillar, under, overhang }, false }, { { floating }, true } },
            "more than one" },
    };
    for (const TBroken& order : broken) {
        const std::vector<std::string> faults = BuildingOrderFaults(p, order.Steps);
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
            [&](const std::string& fault) { return fault.find(order.Fault) != std::string::npos; }))
            << order.Name << ":\n"
            << Listed(faults);
    }
    EXPECT_TRUE(BuildingOrderFaults(
        p, { { { plate }, false }, { { pillar, under }, false }, { { overhang }, false }, { { floating }, true } })
                    .empty());
}

// Pieces of one patch and layer go by kind where they lie near one another: a course of two colours
// taken in turn.
TEST(BuildingOrder, StepsTakeOneKindWhereItLiesNear)
{
    TModel model;
    for (int16_t x = 0; x < 16; ++x)
        model.Add({ x, 0, 0, 1, 1, 3, x % 2 == 0 ? clRed : clBlue });
    const std::vector<TBuildStep> steps = BuildingOrderOf(model.Pieces());
    ASSERT_EQ(steps.size(), 2u);
    for (const TBuildStep& step : steps) {
        for (const TBlock* piece : step.Pieces)
            EXPECT_EQ(piece->Color, step.Pieces.front()->Color);
    }
}

TEST(BuildingOrder, SampleHouseCanBeFollowed)
{
    std::ifstream file(TEGVALD_SAMPLES_DIR "/hus.LGO", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::vector<std::unique_ptr<TBlock>> owned;
    for (auto& line : ReadConstruction(bytes.str())) {
        if (auto* piece = std::get_if<std::unique_ptr<TBlock>>(&line))
            owned.push_back(std::move(*piece));
    }
    std::vector<const TBlock*> pieces;
    for (const auto& piece : owned)
        pieces.push_back(piece.get());
    ASSERT_GT(pieces.size(), 20u);
    const std::vector<TBuildStep> steps = BuildingOrderOf(pieces);
    const std::vector<std::string> faults = BuildingOrderFaults(pieces, steps);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
    EXPECT_EQ(FloatingPieces(steps), 0u);
    const std::vector<std::string> shuffled = ShuffleFaults(pieces, Order);
    EXPECT_TRUE(shuffled.empty()) << Listed(shuffled);
}

// A random model: pieces stacked on others, long plates that bridge and overhang, pieces hanging
// under others, pieces on the ground and a few in the air, none overlapping another.
TModel Generated(unsigned seed, int count)
{
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    TModel model;
    std::vector<TBox> boxes;
    const bool onPlate = seed % 2 == 0;
    if (onPlate)
        boxes.push_back(Plate(-16, -16, 32, 32));
    const auto fits = [&](const TBox& box) {
        if (box.X < -16 || box.Y < -16 || box.X + box.SizeX > 16 || box.Y + box.SizeY > 16 || box.Z < 0)
            return false;
        return std::none_of(boxes.begin(), boxes.end(), [&](const TBox& other) {
            return box.X < other.X + other.SizeX && other.X < box.X + box.SizeX && box.Y < other.Y + other.SizeY
                && other.Y < box.Y + box.SizeY && box.Z < other.Z + other.SizeZ && other.Z < box.Z + box.SizeZ;
        });
    };
    const TColor colours[] = { clRed, clBlue, clYellow, clWhite };
    for (int attempt = 0; static_cast<int>(boxes.size()) < count && attempt < 200 * count; ++attempt) {
        const int how = between(0, 19);
        const bool longPlate = how >= 14 && how < 18;
        TBox box { 0, 0, 0, static_cast<int16_t>(longPlate ? between(4, 8) : between(1, 4)),
            static_cast<int16_t>(longPlate ? 1 : between(1, 4)),
            static_cast<int16_t>(longPlate || between(0, 2) == 0 ? 1 : 3), colours[between(0, 3)] };
        if (between(0, 1) == 1)
            std::swap(box.SizeX, box.SizeY);
        if (how < 2 || boxes.empty()) {
            // On the ground.
            box.X = static_cast<int16_t>(between(-16, 15));
            box.Y = static_cast<int16_t>(between(-16, 15));
        } else if (how == 19) {
            // In the air, touching whatever it happens to touch.
            box.X = static_cast<int16_t>(between(-16, 15));
            box.Y = static_cast<int16_t>(between(-16, 15));
            box.Z = static_cast<int16_t>(between(1, 40));
        } else {
            const TBox& other = boxes[static_cast<std::size_t>(between(0, static_cast<int>(boxes.size()) - 1))];
            box.X = static_cast<int16_t>(between(other.X - box.SizeX + 1, other.X + other.SizeX - 1));
            box.Y = static_cast<int16_t>(between(other.Y - box.SizeY + 1, other.Y + other.SizeY - 1));
            // Hanging under the other piece, or standing on it.
            box.Z = static_cast<int16_t>(how < 8 ? other.Z - box.SizeZ : other.Z + other.SizeZ);
        }
        if (fits(box))
            boxes.push_back(box);
    }
    for (const TBox& box : boxes)
        model.Add(box);
    return model;
}

TEST(BuildingOrder, GeneratedModelsCanBeFollowed)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const TModel model = Generated(seed, 300);
        const std::vector<const TBlock*> pieces = model.Pieces();
        ASSERT_EQ(pieces.size(), 300u) << "seed " << seed;
        const std::vector<TBuildStep> steps = BuildingOrderOf(pieces);
        const std::vector<std::string> faults = BuildingOrderFaults(pieces, steps);
        EXPECT_TRUE(faults.empty()) << "seed " << seed << ":\n" << Listed(faults);
        const std::vector<std::string> shuffled = ShuffleFaults(pieces, Order);
        EXPECT_TRUE(shuffled.empty()) << "seed " << seed << ":\n" << Listed(shuffled);
    }
}

} // namespace
} // namespace tegvald
