#include "app/form.h"

#include "model/catalogue.h"
#include "model/piece.h"

#include <algorithm>
#include <cassert>

namespace tegvald
{

namespace
{

// The colour cells by number; the window lays them out in two rows of seven.
constexpr std::array<TColor, 14> CellColors { clRed, clWhite, clSilver, clGray, clBlack, clYellow, clOlive, 0x00A00000,
    0x000080FF, 0x00404080, clGreen, clLime, 0x00808040, clAqua };

} // namespace

TForm1::TForm1(Host& host)
    : HostServices(host)
    , SceneBitmap(host.CreateBitmap())
{
    btnStuds.IsToggle = true;
    btnPieceStuds.IsToggle = true;
    btnPieceStuds.SetDown(true);
    WireGroup.Add(btnWireFrame);
    WireGroup.Add(btnWireBase);
    SafeMode.Hint = "Lägg nya bitar överst";
    ThickBase.Hint = "Tjock bottenplatta";
    ZLiftOff.Hint = "Skär i höjdled";
    ScaleBar.Hint = "Förstoringsgrad";
    ScrollBar1.Hint = "Byt sida med bitar";
    OffsetX.Hint = "Flytta bilden i sidled";
    OffsetY.Hint = "Flytta bilden i höjdled";
    for (auto* bar : { &RotX, &RotZ, &RotY, &ScaleBar, &ScrollBar1 })
        bar->SetVisible(false);
    for (std::size_t i = 0; i < ColorCells.size(); ++i) {
        ColorCells[i].Hint = "Färg";
        ColorCells[i].SetColor(CellColors[i]);
    }
    SpeedButton10.SetEnabled(false);
    const auto& pages = CataloguePages();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        std::vector<std::string> items(pages[page].Items.begin(), pages[page].Items.end());
        ListBoxes[page]
            = std::make_unique<TListBox>(std::move(items), pages[page].ItemHeight, std::string(pages[page].Hint));
        ListBoxes[page]->SetVisible(page == 0);
    }
    // Each preset button is the one whose hint is its preset's name. SpeedButton9 stands before
    // SpeedButton7 but keeps the tag of its preset.
    for (TSpeedButton* button : ViewButtons()) {
        const auto preset = std::find_if(ViewPresets.begin(), ViewPresets.end(),
            [button](const TViewPreset& candidate) { return button->Hint == candidate.Name; });
        assert(preset != ViewPresets.end());
        button->Tag = preset->Tag;
    }

    Construction.OnStepRecorded = [this] { HistoryChanged(); };
    ConnectHandlers();
    FormCreate();
}

std::array<TSpeedButton*, 10> TForm1::ViewButtons()
{
    return { &btnAbove, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5, &SpeedButton6, &SpeedButton9,
        &SpeedButton7, &SpeedButton8, &btnFlat };
}

void TForm1::ConnectHandlers()
{
    RotX.OnChange = [this] { RotXChange(); };
    RotZ.OnChange = [this] { RotXChange(); };
    RotY.OnChange = [this] { RotXChange(); };
    ScaleBar.OnChange = [this] { ScaleBarChange(); };
    OffsetX.OnChange = [this] { OffsetXChange(); };
    OffsetY.OnChange = [this] { OffsetXChange(); };
    ZLiftOff.OnChange = [this] { ZLiftOffChange(); };
    ScrollBar1.OnChange = [this] { ScrollBar1Change(); };

    btnStuds.OnClick = [this] { RedrawPicture(); };
    btnWireFrame.OnClick = [this] { RedrawPicture(); };
    btnWireBase.OnClick = [this] { RedrawPicture(); };
    btnRefresh.OnClick = [this] { btnRefreshClick(); };
    ExitButton.OnClick = [this] { ExitButtonClick(); };

    for (auto* button : ViewButtons())
        button->OnClick = [this, button] { RadioGroup1Click(*button); };
    btnRotLeft.OnClick = [this] { btnRotLeftClick(); };
    btnRotRight.OnClick = [this] { btnRotRightClick(); };
    btnRotUp.OnClick = [this] { btnRotUpClick(); };
    btnRotDown.OnClick = [this] { btnRotDownClick(); };
    btnRotLeft.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { btnRotLeftMouseDown(); };
    btnRotRight.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { btnRotRightMouseDown(); };
    btnRotUp.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { btnRotUpMouseDown(); };
    btnRotDown.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { btnRotDownMouseDown(); };
    for (auto* button : { &btnRotLeft, &btnRotRight, &btnRotUp, &btnRotDown })
        button->OnMouseUp = [this](TMouseButton, TShiftState, int, int) { Timer1Off(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    btnZoomIn.OnClick = [this] { btnZoomInClick(); };
    btnZoomOut.OnClick = [this] { btnZoomOutClick(); };
    btnHome.OnClick = [this] { btnHomeClick(); };
    SpeedButton12.OnClick = [this] { SpeedButton12Click(); };

    SpeedButton10.OnClick = [this] { SpeedButton10Click(); };
    SpeedButton11.OnClick = [this] { SpeedButton11Click(); };
    btnPointer.OnClick = [this] { btnPointerClick(); };
    btnOpen.OnClick = [this] { btnOpenClick(); };
    btnSave.OnClick = [this] { btnSaveClick(); };
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    btnPieceStuds.OnClick = [this] { btnPieceStudsClick(); };
    btnClear.OnClick = [this] { btnClearClick(); };
    for (auto& cell : ColorCells) {
        TEdit* box = &cell;
        box->OnMouseDown = [this, box](TMouseButton button, TShiftState, int, int) { Edit7MouseDown(*box, button); };
    }
    Transparent.OnMouseDown = [this](TMouseButton button, TShiftState, int, int) { TransparentMouseDown(button); };
    BSizeX.OnKeyPress = [this](char key) { BSizeXKeyPress(key); };
    BSizeY.OnKeyPress = [this](char key) { BSizeXKeyPress(key); };
    ThickBase.OnClick = [this] { ThickBaseClick(); };
    for (auto& listBox : ListBoxes) {
        TListBox* box = listBox.get();
        box->OnClick = [this, box] { ListBox1Click(*box); };
    }
}

void TForm1::FormCreate()
{
    View.ViewScale = 1.0;
    ComputeViewMatrices(View);
    // The bar holds the cut start at its maximum, which runs the cut handler once: PrevCut becomes 196.
    ZLiftOff.SetPosition(Construction.PrevCut);
    SavedView = { static_cast<int16_t>(RotX.Position()), static_cast<int16_t>(RotZ.Position()),
        static_cast<int16_t>(ScaleBar.Position()), static_cast<int16_t>(OffsetX.Position()),
        static_cast<int16_t>(OffsetY.Position()), btnStuds.Down() };
    // From the page bar's design position 2 to page 1.
    SpeedButton10Click();
    PaintedView = CurrentViewControls();
}

// The window's layout keeps the palette pages in one rectangle and the pan bars around the
// drawing area; what is left here is the scene bitmap and the origin.
void TForm1::FormResize()
{
    SceneBitmap->SetSize(PaintBox1.ClientWidth, PaintBox1.ClientHeight);
    UpdateViewOrigin();
}

void TForm1::ExitButtonClick()
{
    HostServices.CloseMainWindow();
}

bool TForm1::QueryClose()
{
    return MayGiveUpConstruction();
}

bool TForm1::MayGiveUpConstruction()
{
    if (!Modified())
        return true;
    switch (HostServices.AskToSaveChanges(DocumentName())) {
    case TSaveAnswer::Save:
        SaveClick();
        return !Modified();
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Cancel:
        return false;
    }
    return false;
}

TDrawContext TForm1::DrawContextFor(TCanvas& canvas)
{
    return { canvas, View, Studs, SceneDisplayOptions() };
}

TDisplayOptions TForm1::SceneDisplayOptions() const
{
    return { btnStuds.Down(), btnWireFrame.Down(), btnWireBase.Down(), RotZ.Position() };
}

} // namespace tegvald
