#pragma once

#include "document/construction.h"
#include "document/undo.h"
#include "editing/group_picture.h"
#include "io/construction_file.h"
#include "model/piece.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/scope_exit.h"
#include "view/scene_view.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tegvald
{

// The widest text a base-plate size box can hold that gives a plate its shape: the longest side
// whose drawing units still fit, made negative ("-1638").
std::string WidestBasePlateSizeText();

// The controls the editing reads and sets. The form owns them and wires their events here.
struct TEditingControls {
    TCheckBox& SafeMode;
    TCheckBox& Transparent;
    TSpeedButton& btnPieceStuds;
    std::array<std::unique_ptr<TListBox>, 6>& ListBoxes;
    TScrollBar& ScrollBar1;
    TSpeedButton& SpeedButton10;
    TSpeedButton& SpeedButton11;
    TEdit& BSizeX;
    TEdit& BSizeY;
    TCheckBox& ThickBase;
    TScrollBar& ZLiftOff;
    TLabel& lblZLiftOff;
    // What the keys reach beside the held piece.
    TScrollBar& ScaleBar;
    TSpeedButton& btnStuds;
    TSpeedButton& btnWireFrame;
    TSpeedButton& btnWireBase;
    TSpeedButton& btnOpen;
    TSpeedButton& btnSave;
    // The control that has the keyboard focus, when it is one the keys ask about.
    const TControl* const& ActiveControl;
};

// The user's hand on the construction: the piece held (a palette piece, or one picked up out of the
// construction), the colour pieces are taken in, the palette, and the mouse and keys that place,
// pick up, turn, recolour and delete pieces, re-shape the base plate, clear, undo and redo. Every
// change of the construction is one edit of the document: all or nothing, and one step.
class TPieceEditor
{
public:
    TPieceEditor(Host& host, TConstruction& construction, TSceneView& scene, const TEditingControls& controls);
    TPieceEditor(const TPieceEditor&) = delete;
    TPieceEditor& operator=(const TPieceEditor&) = delete;

    // The piece the user holds, if any, and whether it was picked up out of the construction.
    const TBlock* HeldPiece() const { return CurrentPiece.get(); }
    bool HeldPieceIsPickedUp() const { return PickedUp; }
    // The colour a palette piece is held in.
    TColor HoldingColour() const { return CurrentColor; }
    // Where the last pointer-mode press or view drag step was, on the drawing area.
    int16_t LastMouseX() const { return LastX; }
    int16_t LastMouseY() const { return LastY; }

    // Mouse editing and the held piece.
    void PaintBox1MouseDown(TMouseButton button, TShiftState shift, int16_t x, int16_t y);
    void PaintBox1MouseMove(TShiftState shift, int16_t x, int16_t y);
    void Edit7MouseDown(const TEdit& cell, TMouseButton button);
    void TransparentMouseDown(TMouseButton button);
    void btnPieceStudsClick();
    void btnPointerClick();
    // "Knoppar på/av": the studs of the selection, or else of the piece where the mouse last was
    // on the drawing area, on or off as Alt with a right click does, for desktops that keep
    // Alt+click for themselves. One step; nothing while a piece or a group is held.
    void StudsClick();
    // Picks the placed piece up out of the construction: it is held where it stood, the pointer on it.
    void PickUp(int index);
    // Holds the piece instead of the one held; one that was picked up out of the construction is gone.
    void SetCurrentPiece(std::unique_ptr<TBlock> piece);
    // The colour the next palette piece is held in, and the held piece is given.
    void SetHoldingColour(TColor color);
    void DrawPreview();
    void ErasePreview();
    struct TGridPlace {
        int16_t GridX;
        int16_t GridY;
        int16_t Height;
    };
    TGridPlace ScreenToGrid(int16_t x, int16_t y, int16_t sizeX, int16_t sizeY) const;
    // Where the mouse places the piece: its grid place from the mouse, and its height from the mouse
    // in a side view, else as it is; on what stands below it when `stack` is set.
    TGridPlace MousePlaceOf(const TBlock& piece, int16_t x, int16_t y, bool stack) const;
    int16_t StackHeightAt(int16_t gridX, int16_t gridY, int16_t sizeX, int16_t sizeY) const;

    // The palette.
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
    void RepaintPalette();

    // The base plate and clearing.
    void BSizeXKeyPress(char key);
    void ThickBaseClick();
    void btnClearClick();
    // Clears the construction: one step of that kind. For a new construction the file goes too.
    void ClearConstruction(TStepKind kind, bool untitled);
    // The base plate's grid box from the size and thickness boxes, raising the error re-shaping
    // a plate from them would raise.
    TPlateShape BasePlateShape() const;
    // The size and thickness boxes show the values without re-shaping any plate.
    void ShowBasePlateFields(const TBaseFields& fields);
    TBaseFields BasePlateFields() const;

    // Undo and redo. Every change of the construction is a step; the view and the held palette
    // piece are not.
    void UndoClick();
    void RedoClick();

    // Handles a key before the focused control sees it; a handled key is set to 0.
    void FormKeyDown(uint16_t& key, TShiftState shift);

    // The selection: pieces of Blocks (lifted ones never), in the order of Blocks.
    std::vector<TBlock*> SelectedPieces() const;
    // "7 bitar markerade", or nothing without a selection.
    std::string SelectionText() const;
    void SelectAllClick();
    void ClearSelection();
    // Adds the piece to the selection or takes it out of it.
    void ToggleSelected(TBlock& piece);
    // A press moved to here and let go: the rubber band, if one was being dragged, selects.
    void PaintBox1MouseUp(TMouseButton button, TShiftState shift, int16_t x, int16_t y);
    // The rubber band being dragged, in drawing-area points, if any.
    std::optional<TRect> RubberBand() const;
    // The pieces whose outlines lie wholly inside the rectangle.
    std::vector<TBlock*> PiecesInside(const TRect& rect) const;

    // The group held: picked up out of the construction, or pasted (then each drop leaves a copy).
    const std::vector<std::unique_ptr<TBlock>>& HeldGroup() const { return GroupPieces; }
    bool HeldGroupIsPickedUp() const { return GroupPickedUp; }
    // The piece of the group the mouse places; the others keep their offsets from it.
    const TBlock* HeldGroupAnchor() const { return GroupAnchor; }
    // Picks the selection up, the piece given under the mouse.
    void PickUpSelection(TBlock& anchor);
    // Puts a picked-up group back where it was and lets go of a pasted one.
    void PutBackHeldGroup();

    // The commands on the selection and the clipboard, and whether each has anything to do.
    void CopyClick();
    void CutClick();
    void PasteClick();
    void DuplicateClick();
    void DeleteClick();
    bool CanCopy() const;
    bool CanPaste() const;
    // Runs when the selection or what is held changes, for the window's status.
    std::function<void()> OnSelectionChanged;
    // The view line a copy's text is written with, as a save would write it.
    std::function<TViewLine()> CurrentViewLine;

private:
    Host& HostServices;
    TConstruction& Construction;
    TSceneView& Scene;

    TCheckBox& SafeMode;
    TCheckBox& Transparent;
    TSpeedButton& btnPieceStuds;
    std::array<std::unique_ptr<TListBox>, 6>& ListBoxes;
    TScrollBar& ScrollBar1;
    TSpeedButton& SpeedButton10;
    TSpeedButton& SpeedButton11;
    TEdit& BSizeX;
    TEdit& BSizeY;
    TCheckBox& ThickBase;
    TScrollBar& ZLiftOff;
    TLabel& lblZLiftOff;
    TScrollBar& ScaleBar;
    TSpeedButton& btnStuds;
    TSpeedButton& btnWireFrame;
    TSpeedButton& btnWireBase;
    TSpeedButton& btnOpen;
    TSpeedButton& btnSave;
    const TControl* const& ActiveControl;

    std::unique_ptr<TBlock> CurrentPiece;
    bool PickedUp = false;
    std::vector<TBlock*> Selection;
    std::vector<std::unique_ptr<TBlock>> GroupPieces;
    bool GroupPickedUp = false;
    TBlock* GroupAnchor = nullptr;
    TGroupPicture GroupPicture { HostServices };
    struct TBandDrag {
        int16_t StartX, StartY, X, Y;
        bool Adds;
    };
    std::optional<TBandDrag> Band;
    TColor CurrentColor = clWhite;
    int16_t LastX = 0;
    int16_t LastY = 0;
    // Where the mouse last moved on the drawing area, once it has.
    std::optional<std::pair<int16_t, int16_t>> Pointer;

    TListBox& ListBox(int page) { return *ListBoxes[page - 1]; }
    THand Hand() { return { CurrentPiece, PickedUp }; }
    TGroupHand GroupHand() { return { GroupPieces, GroupPickedUp }; }
    bool HoldsGroup() const { return !GroupPieces.empty(); }
    void SelectionChanged();
    // The selection's outlines, and the rubber band, over the scene on the drawing area.
    void DrawSelection(TCanvas& canvas) const;
    // The mouse and keys while a group is held.
    void GroupMouseDown(TMouseButton button, int16_t x, int16_t y);
    void PlaceHeldGroup(int16_t x, int16_t y);
    void DrawGroupPreview();
    bool GroupKeyDown(uint16_t key, TShiftState shift);
    // Holds the pieces as a pasted group, the first under the mouse.
    void HoldPastedGroup(std::vector<std::unique_ptr<TBlock>> pieces);
    // Moves every piece of the held group by the same offset, or none of them.
    void MoveHeldGroupBy(int dx, int dy, int dz);
    // Runs an edit of the construction, which puts itself back should it fail; the scene is then
    // painted again if the edit had begun to paint it.
    template <typename Edit> void RunEdit(Edit&& edit)
    {
        const int scenePaints = Scene.ScenePaints();
        const TScopeFail repaint([&] { Scene.RepaintAfterFailedEdit(scenePaints); });
        edit();
    }
    void PlaceCurrentPiece(int16_t x, int16_t y);
    // Moves the mouse pointer onto the held piece, on the plane the mouse placement reads.
    void PointAtHeldPiece();
    // Holds nothing but a fresh base plate shaped from the fields, below a raised height cut: a clear
    // would change nothing.
    bool IsCleared() const;
    // The height cut's bar and the base-plate boxes, as a replayed trade of the construction left them.
    void ShowSwappedConstruction(TConstructionSwap& swap);
    void ReplayStep(TUndoStep& step, bool forward);
    void ReplayFromHistory(bool forward);
};

} // namespace tegvald
