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

std::string TConstruction::Name() const
{
    if (File.Path.empty())
        return "Namnlös";
    const auto slash = File.Path.rfind('/');
    return slash == std::string::npos ? File.Path : File.Path.substr(slash + 1);
}

} // namespace tegvald
