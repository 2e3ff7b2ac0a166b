#pragma once

// Constructions for the benchmarks.

#include "model/block_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tegvald
{
class TForm1;
}

namespace tegvald::bench
{

// The sizes every benchmark runs at, in bricks on top of the base plate.
inline constexpr int BrickCounts[] = { 100, 1000, 5000 };

inline constexpr int PictureWidth = 640;
inline constexpr int PictureHeight = 480;

// A piece's record: a brick with studs unless told otherwise.
struct TPieceRecord {
    int16_t X, Y, Z, SizeX, SizeY, SizeZ;
    TColor Color;
    bool IsBase;
    char Kind = 'B';
    int16_t Rotation = 0;
    bool Transparent = false;
    bool HasStuds = true;

    friend bool operator==(const TPieceRecord&, const TPieceRecord&) = default;
};

// A new piece of the kind the record names, with the record's fields.
std::unique_ptr<TBlock> MakePiece(const TPieceRecord& wanted);
TPieceRecord RecordOf(const TBlock& piece);

// The form's default base plate followed by `brickCount` bricks of 1 × 1 … 2 × 4 studs laid in
// staggered layers around the grid origin, placed one by one as the editor places them and then
// sorted once for octant 0. Made once per count and kept.
//
// The painting-order relation is no order: diagonal neighbours and pieces of different layers often
// each pass a test against the other, so in such a construction every pass of the exchange sort
// exchanges something and a second sort for the same octant changes the order again.
const std::vector<TPieceRecord>& ConstructionInOrderForOctant0(int brickCount);

// The same bricks as laid, before any sorting, without the base plate: for sizes no exchange sort
// could put in order in a benchmark's time.
std::vector<TPieceRecord> LayeredBricksAsLaid(int brickCount);

// `brickCount` 1 × 1 bricks on one level, each one stud nearer than the last along X or Y in turn: a
// construction on which the relation is an order, sorted for octant 0, so that a further sort for
// octant 0 exchanges nothing.
const std::vector<TPieceRecord>& StaircaseInOrderForOctant0(int brickCount);

// The pieces as the editor lays them one by one with InsertInOrder for octant 0, then sorted once
// for octant 0, as records in the list's order.
std::vector<TPieceRecord> SortedForOctant0(const std::vector<TPieceRecord>& pieces);

// Replaces the list's pieces by new ones made from the records, in the records' order.
void FillList(TBlockList& list, const std::vector<TPieceRecord>& records);

// Sets the form up as a user would see the construction: a 640 × 480 drawing area, tilted 70° and
// turned 30° (octant 0), studs shown, the layered construction in Blocks and its covers computed.
void SetUpForm(TForm1& form, int brickCount);
// The same view with the given construction in Blocks, which must be in order for octant 0.
void SetUpFormWith(TForm1& form, const std::vector<TPieceRecord>& records);

// Holds a new palette piece, as a click on its palette item does.
void HoldPalettePiece(TForm1& form, const std::string& text);

// The smoke test's run (TEGVALD_BENCH_QUICK set): the benchmarks of many thousands of pieces run
// at smaller sizes, so that the whole program runs in seconds.
bool QuickRun();

} // namespace tegvald::bench
