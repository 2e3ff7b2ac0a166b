#pragma once

#include "model/piece.h"

#include <memory>

namespace tegvald
{

// The grid fields of a piece to write freely, its drawing box left as it is: for records that no
// setter would make, such as grid values beyond the drawing range or a drawing box that does not
// follow the grid box. The list holding the piece is told before the write, which is as good as
// after it: its index is built again at the next question.
struct TRawGridBox {
    static int16_t& X(TBlock& piece) { return Written(piece, piece.XValue); }
    static int16_t& Y(TBlock& piece) { return Written(piece, piece.YValue); }
    static int16_t& Z(TBlock& piece) { return Written(piece, piece.ZValue); }
    static int16_t& SizeX(TBlock& piece) { return Written(piece, piece.SizeXValue); }
    static int16_t& SizeY(TBlock& piece) { return Written(piece, piece.SizeYValue); }
    static int16_t& SizeZ(TBlock& piece) { return Written(piece, piece.SizeZValue); }

    // A zero-filled piece with this grid box and no drawing box.
    static std::unique_ptr<TBlock> Piece(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ)
    {
        auto piece = std::make_unique<TBlock>(ZeroFilled);
        X(*piece) = x;
        Y(*piece) = y;
        Z(*piece) = z;
        SizeX(*piece) = sizeX;
        SizeY(*piece) = sizeY;
        SizeZ(*piece) = sizeZ;
        return piece;
    }

private:
    static int16_t& Written(TBlock& piece, int16_t& field)
    {
        piece.GridBoxChanged();
        return field;
    }
};

} // namespace tegvald
