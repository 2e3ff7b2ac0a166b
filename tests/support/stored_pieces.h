#pragma once

#include "app/form.h"

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace tegvald
{

// What a construction file keeps of a piece, and the class the piece was made as.
struct TStoredPiece {
    char Kind = 'B';
    const std::type_info* Class = &typeid(TBlock);
    int16_t X = 0, Y = 0, Z = 0;
    int16_t SizeX = 0, SizeY = 0, SizeZ = 0;
    TColor Color = 0;
    bool HasStuds = false;
    bool IsBase = false;
    int16_t Rotation = 0;
    bool Transparent = false;
    // Where the piece lives in memory, when the record was taken from one.
    const TBlock* Address = nullptr;

    // Equal in every stored field and in class; where the piece lives in memory does not count.
    bool SameAs(const TStoredPiece& other) const
    {
        return *Class == *other.Class && Kind == other.Kind && X == other.X && Y == other.Y && Z == other.Z
            && SizeX == other.SizeX && SizeY == other.SizeY && SizeZ == other.SizeZ && Color == other.Color
            && HasStuds == other.HasStuds && IsBase == other.IsBase && Rotation == other.Rotation
            && Transparent == other.Transparent;
    }

    std::string Text() const
    {
        char text[200];
        std::snprintf(text, sizeof text, "%s '%c'(%d) %d %d %d  %d %d %d  colour %d studs %d base %d turn %d glass %d",
            Class->name(), Kind >= 32 && Kind < 127 ? Kind : '?', static_cast<unsigned char>(Kind), X, Y, Z, SizeX,
            SizeY, SizeZ, Color, HasStuds, IsBase, Rotation, Transparent);
        return text;
    }

    friend bool operator==(const TStoredPiece& a, const TStoredPiece& b) { return a.SameAs(b); }
    friend std::ostream& operator<<(std::ostream& out, const TStoredPiece& piece) { return out << piece.Text(); }
};

inline TStoredPiece StoredPieceOf(const TBlock& piece)
{
    return { piece.Kind, &typeid(piece), piece.X(), piece.Y(), piece.Z(), piece.SizeX(), piece.SizeY(), piece.SizeZ(),
        piece.Color, piece.HasStuds, piece.IsBase, piece.Rotation, piece.Transparent, &piece };
}

// The pieces of a list, in its order.
inline std::vector<TStoredPiece> RecordsOf(const TBlockList& list)
{
    std::vector<TStoredPiece> records;
    for (int i = 0; i < list.Count(); ++i)
        records.push_back(StoredPieceOf(list.Items(i)));
    return records;
}

// The pieces of the construction in the order a save writes them: those shown, then those the
// height cut has lifted off.
inline std::vector<TStoredPiece> StoredPiecesOf(const TForm1& form)
{
    std::vector<TStoredPiece> pieces;
    for (const TBlockList* list : { &form.ShownBlocks(), &form.LiftedOffBlocks() }) {
        for (int i = 0; i < list->Count(); ++i)
            pieces.push_back(StoredPieceOf(list->Items(i)));
    }
    return pieces;
}

} // namespace tegvald
