#pragma once

#include "model/piece.h"

namespace tegvald
{

// Every field of a piece's record, the drawing box and the covers with it, as one comparable value.
struct TFields {
    int16_t X, Y, Z, SizeX, SizeY, SizeZ;
    TColor Color;
    int16_t Rotation;
    bool Transparent;
    TPoint3 Origin, Extent;
    bool HasStuds, IsBase;
    char Kind;
    int16_t CoverAbove, CoverBelow;

    friend bool operator==(const TFields&, const TFields&) = default;
};

inline TFields FieldsOf(const TBlock& p)
{
    return { p.X(), p.Y(), p.Z(), p.SizeX(), p.SizeY(), p.SizeZ(), p.Color, p.Rotation, p.Transparent, p.Origin(),
        p.Extent(), p.HasStuds, p.IsBase, p.Kind, p.CoverAbove, p.CoverBelow };
}

} // namespace tegvald
