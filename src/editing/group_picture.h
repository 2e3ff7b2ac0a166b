#pragma once

#include "model/block_list.h"
#include "model/piece.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "view/draw_context.h"

#include <memory>
#include <vector>

namespace tegvald
{

// The held group drawn once into a see-through picture, in painting order among its own pieces, and
// shown at each move where the group now stands. A parallel projection moves every point of a moved
// group by the same amount, so the picture stands for a fresh drawing to within the rounding of one
// point. Any other change of the group, of the view or of the display toggles draws it afresh.
class TGroupPicture
{
public:
    explicit TGroupPicture(Host& host);

    // Draws the group, whose anchor is one of its pieces, over the canvas of the context.
    void DrawGroup(const std::vector<std::unique_ptr<TBlock>>& group, const TBlock& anchor, TDrawContext& context);
    // Gives up the picture and its memory. The bitmap itself stays: the host may know of it.
    void Forget();

private:
    // What the picture shows of one piece, its place taken from the anchor's.
    struct TShownPiece {
        const TBlock* Piece;
        char Kind;
        int X, Y, Z;
        int16_t SizeX, SizeY, SizeZ;
        int OriginX, OriginY, OriginZ;
        TPoint3 Extent;
        TColor Color;
        int16_t Rotation;
        bool Transparent, HasStuds, IsBase, Placed;
        int16_t CoverAbove, CoverBelow;

        static TShownPiece Of(const TBlock& piece, const TBlock& anchor);
        friend bool operator==(const TShownPiece&, const TShownPiece&) = default;
    };

    struct TKept {
        TViewState View;
        TDisplayOptions Options;
        std::vector<TShownPiece> Pieces;
        // Where the anchor's origin was projected when the picture was drawn, on the drawing area,
        // and where the picture's top-left corner stood then.
        TCanvasPoint AnchorAt;
        int Left = 0;
        int Top = 0;
        // Nothing of the group is drawn: no placed piece, or nothing of it on any canvas.
        bool Empty = false;
        // Beyond the largest picture kept: the group is drawn afresh at every move.
        bool TooLarge = false;
    };

    bool StillShows(
        const std::vector<std::unique_ptr<TBlock>>& group, const TBlock& anchor, const TDrawContext& context) const;
    // Draws the group's picture and keeps it with what it shows; a picture too large to keep is
    // only measured, and the group is then drawn afresh while it stays as it is.
    void KeepPicture(
        const std::vector<std::unique_ptr<TBlock>>& group, const TBlock& anchor, const TDrawContext& context);

    Host& HostServices;
    std::unique_ptr<TBitmap> Bitmap;
    std::unique_ptr<TKept> Kept;
};

// Copies of the pieces, covers kept, in the order the construction would paint them for the octant.
std::unique_ptr<TBlockList> PaintingOrderOf(const std::vector<std::unique_ptr<TBlock>>& pieces, int16_t octant);

} // namespace tegvald
