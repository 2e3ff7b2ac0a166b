#pragma once

#include "document/construction.h"
#include "document/undo.h"
#include "io/construction_file.h"
#include "model/block_list.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/scope_exit.h"
#include "view/draw_context.h"
#include "view/projection.h"
#include "view/view_presets.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace tegvald
{

// The filter of the construction file dialogs.
inline constexpr const char* ConstructionFileFilter = "Tegvald-filer (*.LGO)|*.LGO|Alla filer (*.*)|*.*";

// The view the "R" button returns to.
struct TSavedView {
    int16_t RotX = 0;
    int16_t RotZ = 0;
    int16_t Scale = 10;
    int16_t OffsetX = 0;
    int16_t OffsetY = 0;
    bool Studs = false;

    friend bool operator==(const TSavedView&, const TSavedView&) = default;
};

// The drawing surface: its size comes from the front end, its canvas from the host.
struct TPaintBox {
    int ClientWidth = 0;
    int ClientHeight = 0;
};

// The main window: it owns every control, the construction, the held piece and the view. Its
// handlers keep the form's names; each is defined with the subsystem it belongs to.
class TForm1
{
public:
    // Start-up: the scene bitmap, both piece lists with the default base plate in Blocks, the start
    // colour, then the form's own creation (FormCreate).
    explicit TForm1(Host& host);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

private:
    // Tests and benchmarks set up and check the form's own state through this one seam.
    template <typename Form>
    requires std::same_as<std::remove_const_t<Form>, TForm1>
    friend class TFormProbe;

    Host& HostServices;

public:
    // The window's background colour, which is also the scene's background.
    TColor Color = clBtnFace;

    // Top strip.
    TSpeedButton ExitButton { "", "Avsluta" };
    TSpeedButton SpeedButton1 { "", "Skriv ut" };
    TSpeedButton btnClear { "", "Sudda allt" };
    TSpeedButton btnRotLeft { "", "Vrid vänster" };
    TSpeedButton btnRotUp { "", "Vrid bakåt" };
    TSpeedButton btnRotDown { "", "Vrid framåt" };
    TSpeedButton btnRotRight { "", "Vrid höger" };
    TSpeedButton btnStuds { "o", "Visa knoppar" };
    TSpeedButton btnWireFrame { "T", "Trådmodell" };
    TSpeedButton btnWireBase { "B", "Bottenplattan genomskinlig underifrån" };
    TSpeedButtonGroup WireGroup;
    TSpeedButton btnOpen { "", "Hämta konstruktion" };
    TSpeedButton btnSave { "", "Spara konstruktion" };
    TSpeedButton btnZoomIn { "+", "Förstora" };
    TSpeedButton btnZoomOut { "-", "Förminska" };
    TSpeedButton btnRefresh { "", "Rita om" };
    TSpeedButton btnPointer { "", "Pekare" };
    TSpeedButton btnPieceStuds { "o", "Knoppar" };
    TCheckBox SafeMode { "Säker", true };
    TCheckBox Slow { "Slö", false };

    // Bottom strip: the view presets (their Tag selects the preset), the saved view, the height
    // cut and the base-plate fields.
    TSpeedButton btnAbove { ".", "Uppifrån" };
    TSpeedButton SpeedButton2 { "", "Framifrån" };
    TSpeedButton SpeedButton3 { "", "Från höger" };
    TSpeedButton SpeedButton4 { "", "Från vänster" };
    TSpeedButton SpeedButton5 { "", "Bakifrån" };
    TSpeedButton SpeedButton6 { "", "Snett från vänster" };
    TSpeedButton SpeedButton9 { "", "Snett från vänster bakifrån" };
    TSpeedButton SpeedButton7 { "", "Snett från höger bakifrån" };
    TSpeedButton SpeedButton8 { "", "Snett från höger" };
    TSpeedButton btnFlat { "-", "Från sidan" };
    TSpeedButton SpeedButton12 { "R", "Sparade inställningar" };
    // The height cut, in plate heights: one brick per small step, two per large step.
    TScrollBar ZLiftOff { 0, 196, 0, 3, 6 };
    TLabel lblZLiftOff { "Z" };
    TLabel lblBasePlate { "Bottenplatta:" };
    TEdit BSizeX { std::to_string(DefaultBasePlate.SizeX), "Längd" };
    TLabel lblTimes { "x" };
    TEdit BSizeY { std::to_string(DefaultBasePlate.SizeY), "Bredd" };
    TCheckBox ThickBase { "Tjock", false };

    // Right column: the colour cells, transparency, the page buttons and the palette pages.
    std::array<TEdit, 14> ColorCells;
    TEdit& Edit(int number) { return ColorCells[number - 1]; }
    TCheckBox Transparent { "Genomskinlig", false };
    TSpeedButton SpeedButton10 { "", "Växla sida" };
    TSpeedButton SpeedButton11 { "", "Växla sida" };
    std::array<std::unique_ptr<TListBox>, 6> ListBoxes;
    TListBox& ListBox(int page) { return *ListBoxes[page - 1]; }
    // The palette page shown, hidden.
    TScrollBar ScrollBar1 { 1, 6, 2 };

    // Drawing area and the view bars. The angle and zoom bars are hidden.
    TPaintBox PaintBox1;
    TScrollBar RotX { 0, 180, 0, 10 };
    TScrollBar RotZ { 0, 360, 0, 10 };
    TScrollBar RotY { 0, 360, 0 };
    TScrollBar ScaleBar { 1, 80, 10 };
    TScrollBar OffsetX { -500, 500, 0, 5, 100 };
    TScrollBar OffsetY { -500, 500, 0, 5, 100 };
    TSpeedButton btnHome { "0", "Normalvärden på allt" };

    // The control that has the keyboard focus, when it is one the form's handlers ask about; the
    // front end keeps it up to date.
    const TControl* ActiveControl = nullptr;

    // Repeats a rotate step while its button is held.
    TTimer Timer1 { 200 };

    // The form's own state, read-only, as the rest of the program reads it.
    // The construction the form shows and edits.
    const TConstruction& Document() const { return Construction; }
    // The construction as shown, and the pieces the height cut has lifted off it.
    const TBlockList& ShownBlocks() const { return Construction.Blocks; }
    const TBlockList& LiftedOffBlocks() const { return Construction.LiftedBlocks; }
    // The file last opened or saved, with its folder.
    const std::string& LastFile() const { return Construction.File.Path; }
    // The steps undo and redo would take.
    const TUndoStack& History() const { return Construction.History; }
    // The piece the user holds, if any, and whether it was picked up out of the construction.
    const TBlock* HeldPiece() const { return CurrentPiece.get(); }
    bool HeldPieceIsPickedUp() const { return PickedUp; }
    // The colour a palette piece is held in.
    TColor HoldingColour() const { return CurrentColor; }
    // The view the scene is drawn in, and the one the "R" button returns to.
    const TViewState& SceneView() const { return View; }
    const TSavedView& ViewToReturnTo() const { return SavedView; }

private:
    // The form's own state: only its handlers change it.
    std::unique_ptr<TBitmap> SceneBitmap;

    // The construction: its pieces, height cut, history and file.
    TConstruction Construction;
    // The piece the user holds: a palette template or a piece picked up out of Blocks.
    std::unique_ptr<TBlock> CurrentPiece;
    bool PickedUp = false;
    TColor CurrentColor = clWhite;

    TViewState View;
    TStudValues Studs;
    TSavedView SavedView;

    // Where the last pointer-mode press or view drag step was, on the drawing area.
    int16_t LastMouseX = 0;
    int16_t LastMouseY = 0;

    bool PaintBusy = false;
    bool PaintLock = false;
    bool RedrawLock = false;

public:
    // Form.
    void FormCreate();
    void FormResize();
    void ExitButtonClick();
    // Whether the window may close: while the construction is modified, the user is asked whether
    // to save it first. A save that fails or is cancelled keeps the window open.
    bool QueryClose();
    // The same question, before a new or opened construction takes the place of this one.
    bool MayGiveUpConstruction();

    // Projection and painting.
    void RotXChange();
    void UpdateViewOrigin();
    TCanvasPoint ProjectPoint(TPoint3 point, int index) const;
    void RedrawPicture();
    void PaintBox1Paint();
    // The scene as the drawing area shows it, painted for a picture of the given size: the same
    // pieces, view, pan, display toggles and background, the model origin at that picture's centre
    // less the pan. The pieces lifted off by the height cut are not shown, as on the screen.
    void PaintScenePicture(TCanvas& canvas, int width, int height) const;
    void btnRefreshClick();
    void ZLiftOffChange();

    // View controls.
    void ScaleBarChange();
    void OffsetXChange();
    void SetViewAngles(int rx, int rz);
    void RadioGroup1Click(const TSpeedButton& sender);
    void ApplyViewPreset(const TViewPreset& preset);
    void btnRotLeftClick();
    void btnRotRightClick();
    void btnRotUpClick();
    void btnRotDownClick();
    void btnRotLeftMouseDown();
    void btnRotRightMouseDown();
    void btnRotUpMouseDown();
    void btnRotDownMouseDown();
    void Timer1Off();
    void Timer1Timer();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnHomeClick();
    void SpeedButton12Click();

    // Palette and the held piece.
    void ScrollBar1Change();
    void SpeedButton10Click();
    void SpeedButton11Click();
    int ListBox1MeasureItem(const TListBox& control) const;
    void ListBox1DrawItem(TListBox& control, int index, const TRect& rect, bool selected, TCanvas& canvas);
    // The palette's picture of the piece the text makes, in that colour, as a newly placed one would
    // look: centred in the box, but no nearer than 1 pixel to its left side and 2 to its top.
    void DrawPiecePicture(
        const std::string& pieceText, TColor color, bool transparent, const TRect& box, TCanvas& canvas) const;
    void ListBox1Click(TListBox& sender);
    void SetCurrentPiece(std::unique_ptr<TBlock> piece);

    // Mouse editing.
    void PaintBox1MouseDown(TMouseButton button, TShiftState shift, int16_t x, int16_t y);
    void PaintBox1MouseMove(TShiftState shift, int16_t x, int16_t y);
    void Edit7MouseDown(const TEdit& cell, TMouseButton button);
    void TransparentMouseDown(TMouseButton button);
    void btnPieceStudsClick();
    void btnPointerClick();
    void DrawPreview();
    void ErasePreview();
    void PlaceCurrentPiece(int16_t x, int16_t y);
    struct TGridPlace {
        int16_t GridX;
        int16_t GridY;
        int16_t Height;
    };
    TGridPlace ScreenToGrid(int16_t x, int16_t y, int16_t sizeX, int16_t sizeY) const;
    int16_t StackHeightAt(int16_t gridX, int16_t gridY, int16_t sizeX, int16_t sizeY) const;
    void RepaintPalette();

    // Base plate and clearing.
    void BSizeXKeyPress(char key);
    void ThickBaseClick();
    void btnClearClick();

    // Construction files.
    void btnSaveClick();
    void SaveClick();
    void SaveConstruction(const std::string& path);
    void btnOpenClick();
    // Opens a file without a dialog ("Öppna senaste", a dropped file), once unsaved changes are
    // saved or given up.
    void OpenConstruction(const std::string& path);
    // Replaces the construction with the file's, without asking.
    void LoadConstruction(const std::string& path);
    // "Ny": an untitled construction of a fresh base plate, once unsaved changes are saved or given
    // up. The view and the held piece stay.
    void NewClick();
    // The view line and the pieces' lines, as a save writes them.
    std::string ConstructionText() const;

    // Undo and redo. Every change of the construction is a step; the view and the held palette
    // piece are not.
    // Runs when a step is done, undone or redone, and when the construction is saved or loaded.
    TNotifyEvent OnHistoryChanged;
    void UndoClick();
    void RedoClick();
    // The construction differs from the one last saved or loaded.
    bool Modified() const;
    // The name of the file last opened or saved, or "Namnlös".
    std::string DocumentName() const;
    // The steps the handlers record, each once it has succeeded. A pick-up followed at once by the
    // drop or the deletion of the same piece becomes one move or one deletion.

    // Keyboard and printing.
    // Handles a key before the focused control sees it; a handled key is set to 0.
    void FormKeyDown(uint16_t& key, TShiftState shift);
    void SpeedButton1Click();

    // What every piece of this form's scene draws with on the given canvas.
    TDrawContext DrawContextFor(TCanvas& canvas);
    // The display toggles the scene's pieces draw with.
    TDisplayOptions SceneDisplayOptions() const;

    // The ten preset buttons, left to right.
    std::array<TSpeedButton*, 10> ViewButtons();

private:
    // The rollback of a failed edit puts back what the edit changed and repaints.
    friend class TEditRollback;

    // The step a held rotate button repeats.
    std::function<void()> RepeatAction;
    // Paints of the scene begun so far: tells a failed edit whether it had begun to paint.
    int ScenePaints = 0;
    // After a failed edit has put the construction back: paints it again when the edit had begun
    // to paint, since the scene bitmap then holds part of the failed picture. The construction as
    // it was painted before, in the same view; should it fail now, the error that ended the edit
    // is the one the user is told.
    void RepaintAfterFailedEdit(int scenePaintsBefore) noexcept;
    void StartRepeating(void (TForm1::*step)());
    void ConnectHandlers();
    // The base plate's grid box from the size and thickness boxes, raising the error re-shaping
    // a plate from them would raise.
    struct TPlateShape {
        int16_t X, Y, Z, SizeX, SizeY, SizeZ;
    };
    TPlateShape BasePlateShape() const;
    // Puts the view bars and the studs button where the saved view has them.
    void ApplySavedView();
    // Whether the construction, the pieces the height cut lifted off included, can be painted in
    // the view on this drawing area. Blocks is sorted for the view's octant, as a paint would.
    bool CanPaintIn(const TViewState& view);
    // Where the construction cannot be painted at the zoom bar's step: the first step further out
    // at which it can, or nothing where none can.
    std::optional<int> ZoomStepThatPaints();
    // An edit of the form's construction, counted by the construction: one made as part of another
    // (the re-shape a clear makes, the handlers a load or an undo runs) is no step of its own.
    class TEditScope : public TConstruction::TEditScope
    {
    public:
        explicit TEditScope(TForm1& form)
            : TConstruction::TEditScope(form.Construction)
        {
        }
    };
    void HistoryChanged();
    std::unique_ptr<TBlock> TakePieceFrom(TUndoStep& step, TBlock* piece, TPiecePlace place, bool exact);
    void PutPieceInto(TUndoStep& step, std::unique_ptr<TBlock> piece, TPiecePlace place, bool exact);
    void SwapConstruction(TConstructionSwap& swap);
    void ShowBasePlateFields(const std::string& sizeX, const std::string& sizeY, bool thick);
    void ReplayStep(TUndoStep& step, bool forward);
    void ReplayFromHistory(bool forward);

    TViewLine CurrentViewLine() const;
    // Clears the construction: one step of that kind. For a new construction the file goes too.
    void ClearConstruction(TStepKind kind, bool untitled);
    // Holds nothing but a fresh base plate shaped from the fields, below a raised height cut: a clear
    // would change nothing.
    bool IsCleared() const;
    // The view bars and display buttons, as the last successful paint found them.
    struct TViewControls {
        int RotX, RotZ, RotY, Scale, OffsetX, OffsetY;
        bool Studs, WireFrame, WireBase;
        friend bool operator==(const TViewControls&, const TViewControls&) = default;
    };
    TViewControls PaintedView {};
    TViewControls CurrentViewControls() const;
    void ReturnToPaintedView() noexcept;
    void SetViewControls(const TViewControls& controls);
    void ReplaceConstruction(std::vector<TFileLine>& lines, const std::string& path);
    // Moves the mouse pointer onto the held piece, on the plane the mouse placement reads.
    void PointAtHeldPiece();

    // Runs a batch of control changes with the repaints they would each make held back. The lock
    // is lifted also when a change fails.
    template <typename Changes> void WithRedrawHeld(Changes&& changes)
    {
        const bool held = RedrawLock;
        RedrawLock = true;
        const TScopeExit release([this, held] { RedrawLock = held; });
        PaintLock = true;
        changes();
    }
};

} // namespace tegvald
