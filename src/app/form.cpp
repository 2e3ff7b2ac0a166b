#include "app/form.h"

#include "model/piece.h"

namespace tegvald
{

namespace
{

// A 20 × 10 plate one plate thick, centred on the grid origin with its top at height 0.
std::unique_ptr<TBlock> DefaultBasePlate()
{
    return std::make_unique<TBlock>(-10, -5, -1, 20, 10, 1, clSilver, true, true, false);
}

} // namespace

TForm1::TForm1(Host& host)
    : HostServices(host)
    , SceneBitmap(host.CreateBitmap())
{
    Blocks.SortedOctant = 0;
    Blocks.InsertInOrder(DefaultBasePlate(), View.ViewOctant);
    btnStuds.IsToggle = true;
    WireGroup.Add(btnWireFrame);
    WireGroup.Add(btnWireBase);
    ConnectHandlers();
    FormCreate();
}

void TForm1::ConnectHandlers()
{
    RotX.OnChange = [this] { RotXChange(); };
    RotZ.OnChange = [this] { RotXChange(); };
    RotY.OnChange = [this] { RotXChange(); };
    ZLiftOff.OnChange = [this] { ZLiftOffChange(); };
    btnStuds.OnClick = [this] { RedrawPicture(); };
    btnWireFrame.OnClick = [this] { RedrawPicture(); };
    btnWireBase.OnClick = [this] { RedrawPicture(); };
    btnRefresh.OnClick = [this] { btnRefreshClick(); };
    ExitButton.OnClick = [this] { ExitButtonClick(); };
}

void TForm1::FormCreate()
{
    View.ViewScale = 1.0;
    ComputeViewMatrices(View);
    // The bar holds 9999 at its maximum, which runs the cut handler once: PrevCut becomes 196.
    ZLiftOff.SetPosition(PrevCut);
    SavedView = { static_cast<int16_t>(RotX.Position()), static_cast<int16_t>(RotZ.Position()),
        static_cast<int16_t>(ScaleBar.Position()), static_cast<int16_t>(OffsetX.Position()),
        static_cast<int16_t>(OffsetY.Position()), btnStuds.Down() };
}

void TForm1::FormResize()
{
    SceneBitmap->SetSize(PaintBox1.ClientWidth, PaintBox1.ClientHeight);
    UpdateViewOrigin();
}

void TForm1::ExitButtonClick()
{
    HostServices.CloseMainWindow();
}

TDrawContext TForm1::DrawContextFor(TCanvas& canvas)
{
    return { canvas, View, Studs, { btnStuds.Down(), btnWireFrame.Down(), btnWireBase.Down(), RotZ.Position() } };
}

} // namespace tegvald
