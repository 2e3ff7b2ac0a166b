#include "bench_scene.h"

#include "app/form.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

namespace tegvald::bench
{

namespace
{

struct TFootprint {
    int16_t SizeX, SizeY;
    int Weight;
};

// Long bricks are the common ones in a wall, so they come up most often.
constexpr std::array<TFootprint, 7> Footprints { {
    { 1, 1, 2 },
    { 1, 2, 3 },
    { 1, 3, 1 },
    { 1, 4, 2 },
    { 2, 2, 3 },
    { 2, 3, 1 },
    { 2, 4, 5 },
} };

constexpr std::array<TColor, 7> OpaqueColors { clRed, clBlue, clYellow, clWhite, clBlack, clGreen, clGray };

constexpr int16_t BrickPlates = 3;

// A cell left empty now and then, and a glass brick now and then, so that covers are partial and
// some studs show below the top layer.
constexpr int GapPercent = 8;
constexpr int GlassPercent = 3;

std::vector<TPieceRecord> LayeredBricks(int brickCount)
{
    std::mt19937 random(20240611);
    const auto below = [&random](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };

    int totalWeight = 0;
    double meanArea = 0;
    for (const auto& footprint : Footprints) {
        totalWeight += footprint.Weight;
        meanArea += footprint.Weight * footprint.SizeX * footprint.SizeY;
    }
    meanArea /= totalWeight;

    // About as many layers as the cube root of the count, on a square that holds one layer's share.
    const int layers = std::max(2, static_cast<int>(std::lround(std::cbrt(brickCount))));
    const int perLayer = (brickCount + layers - 1) / layers;
    const int side = static_cast<int>(std::ceil(std::sqrt(perLayer * meanArea * 100 / (100 - GapPercent))));
    const int low = -side / 2;

    std::vector<TPieceRecord> bricks;
    std::vector<char> occupiedBelow;
    for (int layer = 0; static_cast<int>(bricks.size()) < brickCount; ++layer) {
        if (layer > 200)
            throw std::logic_error("construction does not grow");
        std::vector<char> occupied(static_cast<std::size_t>(side * side), 0);
        const auto cell = [side](std::vector<char>& grid, int x, int y) -> char& { return grid[y * side + x]; };
        for (int y = 0; y < side && static_cast<int>(bricks.size()) < brickCount; ++y) {
            for (int x = 0; x < side && static_cast<int>(bricks.size()) < brickCount; ++x) {
                if (cell(occupied, x, y) || below(100) < GapPercent)
                    continue;
                int pick = below(totalWeight);
                std::size_t kind = 0;
                while (pick >= Footprints[kind].Weight)
                    pick -= Footprints[kind++].Weight;
                int16_t sizeX = Footprints[kind].SizeX;
                int16_t sizeY = Footprints[kind].SizeY;
                if (below(2))
                    std::swap(sizeX, sizeY);
                // Shrink until it fits the free cells of this layer.
                const auto fits = [&](int sx, int sy) {
                    if (x + sx > side || y + sy > side)
                        return false;
                    bool supported = layer == 0;
                    for (int i = 0; i < sx; ++i) {
                        for (int j = 0; j < sy; ++j) {
                            if (cell(occupied, x + i, y + j))
                                return false;
                            if (layer > 0 && cell(occupiedBelow, x + i, y + j))
                                supported = true;
                        }
                    }
                    return supported;
                };
                while (!fits(sizeX, sizeY) && (sizeX > 1 || sizeY > 1)) {
                    if (sizeX >= sizeY)
                        --sizeX;
                    else
                        --sizeY;
                }
                if (!fits(sizeX, sizeY))
                    continue;
                for (int i = 0; i < sizeX; ++i)
                    for (int j = 0; j < sizeY; ++j)
                        cell(occupied, x + i, y + j) = 1;
                const TColor color = below(100) < GlassPercent ? clAqua : OpaqueColors[below(OpaqueColors.size())];
                bricks.push_back({ static_cast<int16_t>(low + x), static_cast<int16_t>(low + y),
                    static_cast<int16_t>(layer * BrickPlates), sizeX, sizeY, BrickPlates, color, false });
            }
        }
        occupiedBelow = std::move(occupied);
    }
    return bricks;
}

} // namespace

std::vector<TPieceRecord> LayeredBricksAsLaid(int brickCount)
{
    return LayeredBricks(brickCount);
}

std::unique_ptr<TBlock> MakePiece(const TPieceRecord& wanted)
{
    auto piece = NewEmptyPieceOfKind(wanted.Kind);
    piece->Color = wanted.Color;
    piece->Transparent = wanted.Transparent;
    piece->HasStuds = wanted.HasStuds;
    piece->IsBase = wanted.IsBase;
    piece->Rotation = wanted.Rotation;
    piece->SetGridBox(wanted.X, wanted.Y, wanted.Z, wanted.SizeX, wanted.SizeY, wanted.SizeZ);
    return piece;
}

TPieceRecord RecordOf(const TBlock& piece)
{
    return { piece.X(), piece.Y(), piece.Z(), piece.SizeX(), piece.SizeY(), piece.SizeZ(), piece.Color, piece.IsBase,
        piece.Kind, piece.Rotation, piece.Transparent, piece.HasStuds };
}

namespace
{

std::vector<TPieceRecord> Staircase(int brickCount)
{
    std::vector<TPieceRecord> bricks;
    int16_t x = static_cast<int16_t>(-brickCount / 4);
    int16_t y = static_cast<int16_t>(brickCount / 4);
    for (int i = 0; i < brickCount; ++i) {
        bricks.push_back({ x, y, 0, 1, 1, BrickPlates, OpaqueColors[i % OpaqueColors.size()], false });
        if (i % 2 == 0)
            ++x;
        else
            --y;
    }
    return bricks;
}

} // namespace

std::vector<TPieceRecord> SortedForOctant0(const std::vector<TPieceRecord>& pieces)
{
    TBlockList list;
    for (const auto& piece : pieces)
        list.InsertInOrder(MakePiece(piece), 0);
    list.SortedOctant = TBlockList::NoOctant;
    list.SortForOctant(0);

    std::vector<TPieceRecord> records;
    for (int i = 0; i < list.Count(); ++i)
        records.push_back(RecordOf(list.Items(i)));
    return records;
}

const std::vector<TPieceRecord>& ConstructionInOrderForOctant0(int brickCount)
{
    static std::map<int, std::vector<TPieceRecord>> made;
    auto found = made.find(brickCount);
    if (found != made.end())
        return found->second;
    std::vector<TPieceRecord> pieces { { -10, -5, -1, 20, 10, 1, clSilver, true } };
    for (const auto& brick : LayeredBricks(brickCount))
        pieces.push_back(brick);
    return made.emplace(brickCount, SortedForOctant0(pieces)).first->second;
}

const std::vector<TPieceRecord>& StaircaseInOrderForOctant0(int brickCount)
{
    static std::map<int, std::vector<TPieceRecord>> made;
    auto found = made.find(brickCount);
    if (found != made.end())
        return found->second;
    return made.emplace(brickCount, SortedForOctant0(Staircase(brickCount))).first->second;
}

void FillList(TBlockList& list, const std::vector<TPieceRecord>& records)
{
    list.Clear();
    for (const auto& wanted : records)
        list.Add(MakePiece(wanted));
}

void SetUpForm(TForm1& form, int brickCount)
{
    SetUpFormWith(form, ConstructionInOrderForOctant0(brickCount));
}

void SetUpFormWith(TForm1& form, const std::vector<TPieceRecord>& records)
{
    form.PaintBox1 = { PictureWidth, PictureHeight };
    form.FormResize();
    form.RotX.SetPosition(70);
    form.RotZ.SetPosition(30);
    if (!form.btnStuds.Down())
        form.btnStuds.Click();
    if (form.Scene().View().ViewOctant != 0)
        throw std::logic_error("the benchmark view is not in octant 0");
    FillList(form.Document().Blocks, records);
    // Sorted for this octant already: this computes the covers only.
    form.Document().Blocks.SortForOctant(form.Scene().View().ViewOctant);
}

// Holds a new palette piece, as a click on its palette item does.
void HoldPalettePiece(TForm1& form, const std::string& text)
{
    for (int page = 1; page <= static_cast<int>(form.ListBoxes.size()); ++page) {
        TListBox& listBox = form.ListBox(page);
        for (std::size_t item = 0; item < listBox.Items.size(); ++item) {
            if (listBox.Items[item] != text)
                continue;
            listBox.ItemIndex = static_cast<int>(item);
            form.Editor().ListBox1Click(listBox);
            if (!form.Editor().HeldPiece())
                throw std::logic_error("the palette click gave no held piece");
            return;
        }
    }
    throw std::logic_error("no such palette item");
}

bool QuickRun()
{
    const char* quick = std::getenv("TEGVALD_BENCH_QUICK");
    return quick && *quick && std::string(quick) != "0";
}

} // namespace tegvald::bench
