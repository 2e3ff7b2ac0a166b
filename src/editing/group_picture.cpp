#include "editing/group_picture.h"

#include "platform/recording_canvas.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tegvald
{

namespace
{

// Beyond this many pixels the group is drawn afresh at every move instead of being kept.
constexpr int64_t LargestPicturePixels = 4 * 1024 * 1024;
// The pen's width, and a pixel more, round every drawn point.
constexpr int PictureMargin = 2;

struct TBounds {
    int Left = INT_MAX;
    int Top = INT_MAX;
    int Right = INT_MIN;
    int Bottom = INT_MIN;

    void Take(int x, int y)
    {
        Left = std::min(Left, x);
        Top = std::min(Top, y);
        Right = std::max(Right, x);
        Bottom = std::max(Bottom, y);
    }
    bool Empty() const { return Left > Right; }
};

TBounds BoundsOf(const std::vector<TCanvasCall>& calls)
{
    TBounds bounds;
    for (const auto& call : calls) {
        for (const auto& point : call.Points)
            bounds.Take(point.X, point.Y);
        if (call.Op == TCanvasOp::Rectangle || call.Op == TCanvasOp::FillRect) {
            bounds.Take(call.Rect.Left, call.Rect.Top);
            bounds.Take(call.Rect.Right, call.Rect.Bottom);
        }
    }
    return bounds;
}

} // namespace

std::unique_ptr<TBlockList> PaintingOrderOf(const std::vector<std::unique_ptr<TBlock>>& pieces, int16_t octant)
{
    auto order = std::make_unique<TBlockList>();
    for (const auto& piece : pieces) {
        if (!piece->Placed())
            continue;
        auto copy = TBlock::ClonePiece(*piece);
        copy->CoverAbove = piece->CoverAbove;
        copy->CoverBelow = piece->CoverBelow;
        order->InsertInOrder(std::move(copy), octant);
    }
    return order;
}

TGroupPicture::TShownPiece TGroupPicture::TShownPiece::Of(const TBlock& piece, const TBlock& anchor)
{
    return { &piece, piece.Kind, piece.X() - anchor.X(), piece.Y() - anchor.Y(), piece.Z() - anchor.Z(), piece.SizeX(),
        piece.SizeY(), piece.SizeZ(), piece.Origin().X - anchor.Origin().X, piece.Origin().Y - anchor.Origin().Y,
        piece.Origin().Z - anchor.Origin().Z, piece.Extent(), piece.Color, piece.Rotation, piece.Transparent,
        piece.HasStuds, piece.IsBase, piece.Placed(), piece.CoverAbove, piece.CoverBelow };
}

TGroupPicture::TGroupPicture(Host& host)
    : HostServices(host)
{
}

void TGroupPicture::Forget()
{
    if (!Kept)
        return;
    Kept.reset();
    if (Bitmap)
        Bitmap->SetSize(0, 0);
}

void TGroupPicture::DrawGroup(
    const std::vector<std::unique_ptr<TBlock>>& group, const TBlock& anchor, TDrawContext& context)
{
    if (!StillShows(group, anchor, context))
        KeepPicture(group, anchor, context);
    if (Kept->TooLarge) {
        PaintingOrderOf(group, context.View.ViewOctant)->DrawPieces(context);
        return;
    }
    if (Kept->Empty)
        return;
    const TCanvasPoint anchorAt = context.Project(anchor.Origin());
    context.Canvas.Draw(
        Kept->Left + (anchorAt.X - Kept->AnchorAt.X), Kept->Top + (anchorAt.Y - Kept->AnchorAt.Y), *Bitmap);
}

bool TGroupPicture::StillShows(
    const std::vector<std::unique_ptr<TBlock>>& group, const TBlock& anchor, const TDrawContext& context) const
{
    if (!Kept || !(Kept->View == context.View) || !(Kept->Options == context.Options)
        || Kept->Pieces.size() != group.size())
        return false;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (!(TShownPiece::Of(*group[i], anchor) == Kept->Pieces[i]))
            return false;
    }
    return true;
}

void TGroupPicture::KeepPicture(
    const std::vector<std::unique_ptr<TBlock>>& group, const TBlock& anchor, const TDrawContext& context)
{
    const auto order = PaintingOrderOf(group, context.View.ViewOctant);
    TRecordingCanvas recording;
    TDrawContext measuring { recording, context.View, context.Studs, context.Options };
    order->DrawPieces(measuring);
    const TBounds bounds = BoundsOf(recording.Calls);

    auto kept = std::make_unique<TKept>();
    kept->View = context.View;
    kept->Options = context.Options;
    for (const auto& piece : group)
        kept->Pieces.push_back(TShownPiece::Of(*piece, anchor));
    kept->AnchorAt = context.Project(anchor.Origin());
    kept->Empty = bounds.Empty();
    int width = 0;
    int height = 0;
    if (!kept->Empty) {
        kept->Left = bounds.Left - PictureMargin;
        kept->Top = bounds.Top - PictureMargin;
        width = bounds.Right - bounds.Left + 1 + 2 * PictureMargin;
        height = bounds.Bottom - bounds.Top + 1 + 2 * PictureMargin;
        kept->TooLarge = static_cast<int64_t>(width) * height > LargestPicturePixels;
    }
    if (!kept->Empty && !kept->TooLarge) {
        if (!Bitmap)
            Bitmap = HostServices.CreateSeeThroughBitmap();
        // A new size starts the picture wholly see-through again.
        Bitmap->SetSize(0, 0);
        Bitmap->SetSize(width, height);
        TViewState pictureView = context.View;
        pictureView.ViewOriginX -= kept->Left;
        pictureView.ViewOriginY -= kept->Top;
        TDrawContext drawing { Bitmap->Canvas(), pictureView, context.Studs, context.Options };
        order->DrawPieces(drawing);
    }
    Kept = std::move(kept);
}

} // namespace tegvald
