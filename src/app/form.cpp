#include "app/form.h"

#include "model/catalogue.h"
#include "model/piece.h"
#include "platform/texts.h"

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
    , SceneView(host, Construction,
          { RotX, RotZ, RotY, ScaleBar, OffsetX, OffsetY, btnStuds, btnWireFrame, btnWireBase, Slow, ZLiftOff,
              lblZLiftOff, Timer1, PaintBox1, Color })
    , PieceEditor(host, Construction, SceneView,
          { SafeMode, Transparent, btnPieceStuds, ListBoxes, ScrollBar1, SpeedButton10, SpeedButton11, BSizeX, BSizeY,
              ThickBase, ZLiftOff, lblZLiftOff, ScaleBar, btnStuds, btnWireFrame, btnWireBase, btnOpen, btnSave,
              ActiveControl })
{
    btnStuds.IsToggle = true;
    btnPieceStuds.IsToggle = true;
    btnPieceStuds.SetDown(true);
    WireGroup.Add(btnWireFrame);
    WireGroup.Add(btnWireBase);
    SafeMode.Hint = QT_TRANSLATE_NOOP("Form", "Lägg nya bitar överst");
    Slow.Hint = QT_TRANSLATE_NOOP("Form", "Rita långsamt, bit för bit");
    ThickBase.Hint = QT_TRANSLATE_NOOP("Form", "Tjock bottenplatta");
    ZLiftOff.Hint = QT_TRANSLATE_NOOP("Form", "Skär i höjdled");
    ScaleBar.Hint = QT_TRANSLATE_NOOP("Form", "Förstoringsgrad");
    ScrollBar1.Hint = QT_TRANSLATE_NOOP("Form", "Byt sida med bitar");
    OffsetX.Hint = QT_TRANSLATE_NOOP("Form", "Flytta bilden i sidled");
    OffsetY.Hint = QT_TRANSLATE_NOOP("Form", "Flytta bilden i höjdled");
    for (auto* bar : { &RotX, &RotZ, &RotY, &ScaleBar, &ScrollBar1 })
        bar->SetVisible(false);
    for (std::size_t i = 0; i < ColorCells.size(); ++i) {
        ColorCells[i].Hint = QT_TRANSLATE_NOOP("Form", "Färg");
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

    PieceEditor.CurrentViewLine = [this] { return CurrentViewLine(); };
    ConnectHandlers();
    FormCreate();
}

void TForm1::StandardBackgroundClick()
{
    SceneView.SetBackground(WindowColour);
}

std::array<TSpeedButton*, 10> TForm1::ViewButtons()
{
    return { &btnAbove, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5, &SpeedButton6, &SpeedButton9,
        &SpeedButton7, &SpeedButton8, &btnFlat };
}

void TForm1::ConnectHandlers()
{
    RotX.OnChange = [this] { SceneView.RotXChange(); };
    RotZ.OnChange = [this] { SceneView.RotXChange(); };
    RotY.OnChange = [this] { SceneView.RotXChange(); };
    ScaleBar.OnChange = [this] { SceneView.ScaleBarChange(); };
    OffsetX.OnChange = [this] { SceneView.OffsetXChange(); };
    OffsetY.OnChange = [this] { SceneView.OffsetXChange(); };
    ZLiftOff.OnChange = [this] { SceneView.ZLiftOffChange(); };
    ScrollBar1.OnChange = [this] { PieceEditor.ScrollBar1Change(); };

    btnStuds.OnClick = [this] { SceneView.RedrawPicture(); };
    // The palette's pictures are drawn as wire frames too, and either button may raise the other.
    btnWireFrame.OnClick = [this] {
        SceneView.RedrawPicture();
        PieceEditor.RepaintPalette();
    };
    btnWireBase.OnClick = [this] {
        SceneView.RedrawPicture();
        PieceEditor.RepaintPalette();
    };
    btnRefresh.OnClick = [this] { SceneView.btnRefreshClick(); };
    ExitButton.OnClick = [this] { ExitButtonClick(); };

    for (auto* button : ViewButtons())
        button->OnClick = [this, button] { SceneView.RadioGroup1Click(*button); };
    btnRotLeft.OnClick = [this] { SceneView.btnRotLeftClick(); };
    btnRotRight.OnClick = [this] { SceneView.btnRotRightClick(); };
    btnRotUp.OnClick = [this] { SceneView.btnRotUpClick(); };
    btnRotDown.OnClick = [this] { SceneView.btnRotDownClick(); };
    btnRotLeft.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { SceneView.btnRotLeftMouseDown(); };
    btnRotRight.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { SceneView.btnRotRightMouseDown(); };
    btnRotUp.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { SceneView.btnRotUpMouseDown(); };
    btnRotDown.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { SceneView.btnRotDownMouseDown(); };
    for (auto* button : { &btnRotLeft, &btnRotRight, &btnRotUp, &btnRotDown })
        button->OnMouseUp = [this](TMouseButton, TShiftState, int, int) { SceneView.Timer1Off(); };
    Timer1.OnTimer = [this] { SceneView.Timer1Timer(); };
    btnZoomIn.OnClick = [this] { SceneView.btnZoomInClick(); };
    btnZoomOut.OnClick = [this] { SceneView.btnZoomOutClick(); };
    btnHome.OnClick = [this] { SceneView.btnHomeClick(); };
    SpeedButton12.OnClick = [this] { SceneView.SpeedButton12Click(); };

    SpeedButton10.OnClick = [this] { PieceEditor.SpeedButton10Click(); };
    SpeedButton11.OnClick = [this] { PieceEditor.SpeedButton11Click(); };
    btnPointer.OnClick = [this] { PieceEditor.btnPointerClick(); };
    btnOpen.OnClick = [this] { btnOpenClick(); };
    btnSave.OnClick = [this] { btnSaveClick(); };
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    btnPieceStuds.OnClick = [this] { PieceEditor.btnPieceStudsClick(); };
    btnClear.OnClick = [this] { PieceEditor.btnClearClick(); };
    for (auto& cell : ColorCells) {
        TEdit* box = &cell;
        box->OnMouseDown
            = [this, box](TMouseButton button, TShiftState, int, int) { PieceEditor.Edit7MouseDown(*box, button); };
    }
    Transparent.OnMouseDown
        = [this](TMouseButton button, TShiftState, int, int) { PieceEditor.TransparentMouseDown(button); };
    BSizeX.OnKeyPress = [this](char key) { PieceEditor.BSizeXKeyPress(key); };
    BSizeY.OnKeyPress = [this](char key) { PieceEditor.BSizeXKeyPress(key); };
    ThickBase.OnClick = [this] { PieceEditor.ThickBaseClick(); };
    for (auto& listBox : ListBoxes) {
        TListBox* box = listBox.get();
        box->OnClick = [this, box] { PieceEditor.ListBox1Click(*box); };
    }
}

void TForm1::FormCreate()
{
    SceneView.Start();
    // From the page bar's design position 2 to page 1.
    PieceEditor.SpeedButton10Click();
}

// The window's layout keeps the palette pages in one rectangle and the pan bars around the
// drawing area; what is left here is the scene bitmap and the origin.
void TForm1::FormResize()
{
    SceneView.Resize();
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
    if (!Construction.Modified())
        return true;
    switch (HostServices.AskToSaveChanges(Construction.Name())) {
    case TSaveAnswer::Save:
        SaveClick();
        return !Construction.Modified();
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Cancel:
        return false;
    }
    return false;
}

// The window as it is shown, on one page at its size on the screen.
void TForm1::SpeedButton1Click()
{
    HostServices.PrintWindow();
}

} // namespace tegvald
