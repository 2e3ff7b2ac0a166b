#include "document/construction.h"

namespace tegvald
{

TConstruction::TConstruction()
{
    Blocks.SortedOctant = 0;
    Blocks.InsertInOrder(NewBasePlate(true), 0);
}

std::unique_ptr<TBlock> TConstruction::NewBasePlate(bool hasStuds)
{
    const auto& plate = DefaultBasePlate;
    return std::make_unique<TBlock>(
        plate.X, plate.Y, plate.Z, plate.SizeX, plate.SizeY, plate.SizeZ, plate.Color, hasStuds, true, false);
}

std::vector<const TBlock*> TConstruction::AllPieces() const
{
    std::vector<const TBlock*> pieces;
    pieces.reserve(static_cast<std::size_t>(Blocks.Count() + LiftedBlocks.Count()));
    for (const TBlockList* list : { &Blocks, &LiftedBlocks }) {
        for (int i = 0; i < list->Count(); ++i)
            pieces.push_back(&list->Items(i));
    }
    return pieces;
}

std::string TConstruction::Name() const
{
    if (File.Path.empty())
        return "Namnlös";
    const auto slash = File.Path.rfind('/');
    return slash == std::string::npos ? File.Path : File.Path.substr(slash + 1);
}

} // namespace tegvald
