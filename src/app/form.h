#pragma once

#include "document/construction.h"
#include "document/undo.h"
#include "editing/piece_editor.h"
#include "io/construction_file.h"
#include "model/block_list.h"
#include "model/units.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/texts.h"
#include "view/scene_view.h"
#include "view/view_presets.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tegvald
{

// The filters of the construction file dialogs: a save writes a construction file, an open also
// reads LDraw models.
inline constexpr const char* ConstructionFileFilter
    = QT_TRANSLATE_NOOP("Form", "Tegvald-filer (*.LGO)|*.LGO|Alla filer (*.*)|*.*");
inline constexpr const char* OpenFileFilter = QT_TRANSLATE_NOOP(
    "Form", "Tegvald-filer (*.LGO)|*.LGO|LDraw-modeller (*.ldr *.mpd *.dat)|*.ldr;*.mpd;*.dat|Alla filer (*.*)|*.*");

// The main window: it owns every control, the construction, the scene view and the piece editor,
// and connects the controls' events to them. Its own handlers are the window's and the files'.
class TForm1
{
public:
    // Start-up: the construction with the default base plate, the scene view with its bitmap, the
    // editor, then the form's own creation (FormCreate).
    explicit TForm1(Host& host);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

private:
    Host& HostServices;

public:
    // The window's own colour, which the scene is painted on until a colour cell's right click
    // gives it another.
    static constexpr TColor WindowColour = clBtnFace;
    // The window's background colour, which is also the scene's background.
    TColor Color = WindowColour;

    // Top strip.
    TSpeedButton ExitButton { "", QT_TRANSLATE_NOOP("Form", "Avsluta") };
    TSpeedButton SpeedButton1 { "", QT_TRANSLATE_NOOP("Form", "Skriv ut") };
    TSpeedButton btnClear { "", QT_TRANSLATE_NOOP("Form", "Sudda allt") };
    TSpeedButton btnRotLeft { "", QT_TRANSLATE_NOOP("Form", "Vrid vänster") };
    TSpeedButton btnRotUp { "", QT_TRANSLATE_NOOP("Form", "Vrid bakåt") };
    TSpeedButton btnRotDown { "", QT_TRANSLATE_NOOP("Form", "Vrid framåt") };
    TSpeedButton btnRotRight { "", QT_TRANSLATE_NOOP("Form", "Vrid höger") };
    TSpeedButton btnStuds { "o", QT_TRANSLATE_NOOP("Form", "Visa knoppar") };
    TSpeedButton btnWireFrame { "T", QT_TRANSLATE_NOOP("Form", "Trådmodell") };
    TSpeedButton btnWireBase { "B", QT_TRANSLATE_NOOP("Form", "Bottenplattan genomskinlig underifrån") };
    TSpeedButtonGroup WireGroup;
    TSpeedButton btnOpen { "", QT_TRANSLATE_NOOP("Form", "Hämta konstruktion") };
    TSpeedButton btnSave { "", QT_TRANSLATE_NOOP("Form", "Spara konstruktion") };
    TSpeedButton btnZoomIn { "+", QT_TRANSLATE_NOOP("Form", "Förstora") };
    TSpeedButton btnZoomOut { "-", QT_TRANSLATE_NOOP("Form", "Förminska") };
    TSpeedButton btnRefresh { "", QT_TRANSLATE_NOOP("Form", "Rita om") };
    TSpeedButton btnPointer { "", QT_TRANSLATE_NOOP("Form", "Pekare") };
    TSpeedButton btnPieceStuds { "o", QT_TRANSLATE_NOOP("Form", "Knoppar") };
    TCheckBox SafeMode { QT_TRANSLATE_NOOP("Form", "Säker"), true };
    TCheckBox Slow { QT_TRANSLATE_NOOP("Form", "Slö"), false };

    // Bottom strip: the view presets (their Tag selects the preset), the saved view, the height
    // cut and the base-plate fields.
    TSpeedButton btnAbove { ".", QT_TRANSLATE_NOOP("Form", "Uppifrån") };
    TSpeedButton SpeedButton2 { "", QT_TRANSLATE_NOOP("Form", "Framifrån") };
    TSpeedButton SpeedButton3 { "", QT_TRANSLATE_NOOP("Form", "Från höger") };
    TSpeedButton SpeedButton4 { "", QT_TRANSLATE_NOOP("Form", "Från vänster") };
    TSpeedButton SpeedButton5 { "", QT_TRANSLATE_NOOP("Form", "Bakifrån") };
    TSpeedButton SpeedButton6 { "", QT_TRANSLATE_NOOP("Form", "Snett från vänster") };
    TSpeedButton SpeedButton9 { "", QT_TRANSLATE_NOOP("Form", "Snett från vänster bakifrån") };
    TSpeedButton SpeedButton7 { "", QT_TRANSLATE_NOOP("Form", "Snett från höger bakifrån") };
    TSpeedButton SpeedButton8 { "", QT_TRANSLATE_NOOP("Form", "Snett från höger") };
    TSpeedButton btnFlat { "-", QT_TRANSLATE_NOOP("Form", "Från sidan") };
    TSpeedButton SpeedButton12 { "R", QT_TRANSLATE_NOOP("Form", "Sparade inställningar") };
    // The height cut, in plate heights: one brick per small step, two per large step.
    TScrollBar ZLiftOff { 0, 196, 0, 3, 6 };
    TLabel lblZLiftOff { "Z" };
    TLabel lblBasePlate { QT_TRANSLATE_NOOP("Form", "Bottenplatta:") };
    TEdit BSizeX { std::to_string(DefaultBasePlate.SizeX), QT_TRANSLATE_NOOP("Form", "Längd") };
    TLabel lblTimes { "x" };
    TEdit BSizeY { std::to_string(DefaultBasePlate.SizeY), QT_TRANSLATE_NOOP("Form", "Bredd") };
    TCheckBox ThickBase { QT_TRANSLATE_NOOP("Form", "Tjock"), false };

    // Right column: the colour cells, transparency, the page buttons and the palette pages.
    std::array<TEdit, 14> ColorCells;
    TEdit& Edit(int number) { return ColorCells[number - 1]; }
    TCheckBox Transparent { QT_TRANSLATE_NOOP("Form", "Genomskinlig"), false };
    TSpeedButton SpeedButton10 { "", QT_TRANSLATE_NOOP("Form", "Växla sida") };
    TSpeedButton SpeedButton11 { "", QT_TRANSLATE_NOOP("Form", "Växla sida") };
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
    TSpeedButton btnHome { "0", QT_TRANSLATE_NOOP("Form", "Normalvärden på allt") };

    // The control that has the keyboard focus, when it is one the form's handlers ask about; the
    // front end keeps it up to date.
    const TControl* ActiveControl = nullptr;

    // Repeats a rotate step while its button is held.
    TTimer Timer1 { 200 };

    // The construction the form shows and edits, how it is seen, and the hand that edits it.
    const TConstruction& Document() const { return Construction; }
    // The desktop the form runs on: what decides how long work on its construction runs.
    Host& Desktop() const { return HostServices; }
    TConstruction& Document() { return Construction; }
    const TSceneView& Scene() const { return SceneView; }
    TSceneView& Scene() { return SceneView; }
    const TPieceEditor& Editor() const { return PieceEditor; }
    TPieceEditor& Editor() { return PieceEditor; }
    // The construction as shown, and the pieces the height cut has lifted off it.
    const TBlockList& ShownBlocks() const { return Construction.Blocks; }
    const TBlockList& LiftedOffBlocks() const { return Construction.LiftedBlocks; }
    // The file last opened or saved, with its folder.
    const std::string& LastFile() const { return Construction.File.Path; }
    // The steps undo and redo would take.
    const TUndoStack& History() const { return Construction.History; }

private:
    TConstruction Construction;
    TSceneView SceneView;
    TPieceEditor PieceEditor;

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
    // The window as it is shown, on one page at its size on the screen.
    void SpeedButton1Click();

    // Construction files.
    void btnSaveClick();
    void SaveClick();
    void SaveConstruction(const std::string& path);
    void btnOpenClick();
    // Opens a file without a dialog ("Öppna senaste", a dropped file), once unsaved changes are
    // saved or given up.
    void OpenConstruction(const std::string& path);
    // Replaces the construction with the file's, without asking. An LDraw model (.ldr, .mpd, .dat)
    // is imported: it becomes an untitled construction, and the user is told what became of it.
    void LoadConstruction(const std::string& path);
    // "Ny": an untitled construction of a fresh base plate, once unsaved changes are saved or given
    // up. The view and the held piece stay.
    void NewClick();
    // The view line and the pieces' lines, as a save writes them.
    std::string ConstructionText() const;

    // "Standardbakgrund": the scene's background is the window's own colour again.
    void StandardBackgroundClick();

    // The ten preset buttons, left to right.
    std::array<TSpeedButton*, 10> ViewButtons();

private:
    void ConnectHandlers();
    TViewLine CurrentViewLine() const;
    void ReplaceConstruction(std::vector<TFileLine>& lines, const std::string& path);
    void ImportLDrawModel(const std::string& path);
};

} // namespace tegvald
