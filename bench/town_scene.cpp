#include "town_scene.h"

#include "model/catalogue.h"
#include "model/piece.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

namespace tegvald::bench
{

namespace
{

// Lots of 12 × 11 studs: a house of up to 10 × 8 studs and the street around it.
constexpr int LotX = 12;
constexpr int LotY = 11;
constexpr int CoursePlates = 3;

constexpr std::array<TColor, 5> WallColors { clRed, clWhite, clYellow, clBlue, clGray };
constexpr std::array<TColor, 3> RoofColors { clRed, clBlack, clGray };

// The heights of the stud cells, as the safe mode finds them under a piece: the highest top among
// the pieces whose footprints overlap, never below 0.
class THeightMap
{
public:
    THeightMap(int low, int side)
        : Low(low)
        , Side(side)
        , Tops(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0)
    {
    }

    int16_t StackHeight(const TBlock& piece) const
    {
        int16_t height = 0;
        ForCells(piece, [&](int16_t& top) { height = std::max(height, top); });
        return height;
    }

    void Stack(const TBlock& piece)
    {
        const auto top = static_cast<int16_t>(piece.Z() + piece.SizeZ());
        ForCells(piece, [&](int16_t& cell) { cell = std::max(cell, top); });
    }

private:
    template <typename Visit> void ForCells(const TBlock& piece, Visit visit) const
    {
        for (int x = piece.X(); x < piece.X() + piece.SizeX(); ++x) {
            for (int y = piece.Y(); y < piece.Y() + piece.SizeY(); ++y) {
                const int i = x - Low;
                const int j = y - Low;
                if (i < 0 || j < 0 || i >= Side || j >= Side)
                    throw std::logic_error("a town piece lies off the height map");
                visit(Tops[static_cast<std::size_t>(j) * static_cast<std::size_t>(Side) + static_cast<std::size_t>(i)]);
            }
        }
    }

    int Low;
    int Side;
    mutable std::vector<int16_t> Tops;
};

// One house's pieces, in the order they are put down, relative to the lot's corner.
struct THousePlan {
    struct TPlaced {
        std::string Text;
        // Z is the height the house is planned with; the safe mode must find the same.
        int16_t X, Y, Z;
        int Turns;
        TColor Color;
    };
    std::vector<TPlaced> Pieces;
};

using TRandom = std::mt19937;

int Below(TRandom& random, int bound)
{
    return static_cast<int>(random() % static_cast<unsigned>(bound));
}

bool IsPaletteItem(const std::string& text)
{
    for (const auto& page : CataloguePages())
        if (std::find(page.Items.begin(), page.Items.end(), text) != page.Items.end())
            return true;
    return false;
}

std::string BrickText(int length)
{
    return "  " + std::to_string(length) + "x1x3";
}

// A house of `width` × `depth` studs with `storeys` storeys of three courses: the front wall
// (low Y) has the door and windows, the back wall windows, each side wall one window per storey;
// the walls are runs of 1-wide bricks, staggered by the random first length; then the roof.
THousePlan PlanHouse(TRandom& random)
{
    const int width = 8 + 2 * Below(random, 2);
    const int depth = 6 + 2 * Below(random, 2);
    const int storeys = 2 + Below(random, 3);
    const TColor wall = WallColors[static_cast<std::size_t>(Below(random, WallColors.size()))];
    const TColor roof = RoofColors[static_cast<std::size_t>(Below(random, RoofColors.size()))];
    const int offsetX = Below(random, LotX - 1 - width);
    const int offsetY = 1 + Below(random, LotY - 2 - depth);
    THousePlan plan;
    const auto put = [&](const std::string& text, int x, int y, int z, int turns, TColor color) {
        if (!IsPaletteItem(text))
            throw std::logic_error("a town piece is no palette piece: " + text);
        plan.Pieces.push_back({ text, static_cast<int16_t>(offsetX + x), static_cast<int16_t>(offsetY + y),
            static_cast<int16_t>(z), turns, color });
    };

    const int door = width / 2 - 1;
    const std::array<int, 2> frontWindows { 1, width - 3 };
    const int sideWindow = depth / 2 - 1;
    const int courses = 3 * storeys;
    for (int course = 0; course < courses; ++course) {
        const int storey = course / 3;
        const int plates = CoursePlates * course;
        const bool windowCourse = course % 3 == 1 || course % 3 == 2;
        // The cells of each wall that an opening fills in this course; openings are put down at
        // their lowest course.
        std::vector<char> front(static_cast<std::size_t>(width), 0);
        std::vector<char> back(static_cast<std::size_t>(width), 0);
        std::vector<char> side(static_cast<std::size_t>(depth - 2), 0);
        const auto open = [](std::vector<char>& cells, int from) {
            cells[static_cast<std::size_t>(from)] = 1;
            cells[static_cast<std::size_t>(from + 1)] = 1;
        };
        if (storey == 0 && course < 3) {
            open(front, door);
            if (course == 0)
                put("D 2x1x9", door, 0, 0, 0, clWhite);
        }
        if (windowCourse) {
            for (const int at : frontWindows) {
                open(front, at);
                open(back, at);
            }
            if (storey > 0)
                open(front, door);
            open(side, sideWindow - 1);
            if (course % 3 == 1) {
                for (const int at : frontWindows) {
                    put("W 2x1x6", at, 0, plates, 0, clWhite);
                    put("W 2x1x6", at, depth - 1, plates, 0, clWhite);
                }
                if (storey > 0)
                    put("W 2x1x6", door, 0, plates, 0, clWhite);
                put("W 2x1x6", 0, sideWindow, plates, 1, clWhite);
                put("W 2x1x6", width - 1, sideWindow, plates, 1, clWhite);
            }
        }
        // Runs of bricks over the free cells; along Y the palette brick is turned once.
        const auto lay = [&](const std::vector<char>& cells, int x0, int y0, bool alongY) {
            int at = 0;
            const int count = static_cast<int>(cells.size());
            bool first = true;
            while (at < count) {
                if (cells[static_cast<std::size_t>(at)]) {
                    ++at;
                    continue;
                }
                int free = 0;
                while (at + free < count && !cells[static_cast<std::size_t>(at + free)])
                    ++free;
                int length = first && course % 2 == 1 ? 1 + Below(random, 2) : 2 + Below(random, 3);
                first = false;
                if (free == 6 && Below(random, 4) == 0)
                    length = 6;
                length = std::min(length, free);
                put(BrickText(length), alongY ? x0 : x0 + at, alongY ? y0 + at : y0, plates, alongY ? 1 : 0, wall);
                at += length;
            }
        };
        lay(front, 0, 0, false);
        lay(back, 0, depth - 1, false);
        lay(side, 0, 1, true);
        lay(side, width - 1, 1, true);
    }

    // Each course of the roof one stud further in and one course up, the front slope turned to
    // fall towards the street; the ridge where the slopes meet.
    const auto row = [&](char kind, int y, int z, int turns) {
        int at = 0;
        while (at < width) {
            const int length = std::min(4, width - at);
            put(std::string(1, kind) + " " + std::to_string(length) + "x2x3", at, y, z, turns, roof);
            at += length;
        }
    };
    const int slopeCourses = (depth - 2) / 2;
    for (int k = 0; k < slopeCourses; ++k) {
        row('T', k, CoursePlates * (courses + k), 2);
        row('T', depth - 2 - k, CoursePlates * (courses + k), 0);
    }
    row('N', slopeCourses, CoursePlates * (courses + slopeCourses), 0);
    return plan;
}

std::vector<TPieceRecord> LayTown(int pieceCount)
{
    if (pieceCount < 2)
        throw std::logic_error("a town needs a plate and a piece");
    TRandom random(19790623);
    std::vector<THousePlan> houses;
    std::size_t planned = 0;
    while (planned + 1 < static_cast<std::size_t>(pieceCount)) {
        houses.push_back(PlanHouse(random));
        planned += houses.back().Pieces.size();
    }
    // Lots in a grid about as deep as it is wide, centred on the grid origin.
    const int columns
        = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(houses.size()) * LotY / LotX))));
    const int rows = (static_cast<int>(houses.size()) + columns - 1) / columns;
    const int sizeX = columns * LotX + 2;
    const int sizeY = rows * LotY + 2;
    const int lowX = -sizeX / 2;
    const int lowY = -sizeY / 2;
    THeightMap heights(std::min(lowX, lowY), std::max(sizeX, sizeY) + 2);

    std::vector<TPieceRecord> pieces;
    pieces.push_back({ static_cast<int16_t>(lowX), static_cast<int16_t>(lowY), -1, static_cast<int16_t>(sizeX),
        static_cast<int16_t>(sizeY), 1, clSilver, true, 'B', 0, false, false });
    for (std::size_t house = 0; house < houses.size(); ++house) {
        const int lotX = lowX + 1 + static_cast<int>(house) % columns * LotX;
        const int lotY = lowY + 1 + static_cast<int>(house) / columns * LotY;
        for (const auto& placed : houses[house].Pieces) {
            if (static_cast<int>(pieces.size()) == pieceCount)
                break;
            // As a palette click makes the held piece, the right button turns it and the mouse
            // puts it down where the safe mode finds its height.
            auto piece = PieceFromText(placed.Text);
            piece->HasStuds = true;
            piece->Color = placed.Color;
            piece->Transparent = false;
            for (int turn = 0; turn < placed.Turns; ++turn)
                piece->Rotate();
            const auto x = static_cast<int16_t>(lotX + placed.X);
            const auto y = static_cast<int16_t>(lotY + placed.Y);
            piece->MoveTo(x, y, 0);
            piece->MoveTo(x, y, heights.StackHeight(*piece));
            if (piece->Z() != placed.Z)
                throw std::logic_error("a town piece does not stand where its house plan puts it");
            heights.Stack(*piece);
            pieces.push_back(RecordOf(*piece));
        }
    }
    return pieces;
}

} // namespace

const std::vector<TPieceRecord>& TownInOrderForOctant0(int pieceCount)
{
    static std::map<int, std::vector<TPieceRecord>> made;
    auto found = made.find(pieceCount);
    if (found != made.end())
        return found->second;
    return made.emplace(pieceCount, SortedForOctant0(LayTown(pieceCount))).first->second;
}

} // namespace tegvald::bench
