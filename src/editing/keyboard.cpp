// Keyboard commands: moving, turning and dropping the held piece, the preset views, zoom, the
// display toggles, the file commands and paging the palette.

#include "editing/key_commands.h"
#include "editing/piece_editor.h"
#include "platform/checked.h"
#include "platform/keys.h"
#include "platform/texts.h"

namespace tegvald
{

namespace
{

bool IsPieceKey(uint16_t key)
{
    switch (key) {
    case Key::Back:
    case Key::Return:
    case Key::PageUp:
    case Key::PageDown:
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
    case Key::Insert:
    case Key::Escape:
        return true;
    default:
        return false;
    }
}

// The keys a text box edits its text with.
bool IsTextEditingKey(uint16_t key)
{
    switch (key) {
    case Key::Back:
    case Key::Delete:
    case Key::Left:
    case Key::Right:
    case Key::Home:
    case Key::End:
        return true;
    default:
        return false;
    }
}

// A key for a button does the button's work.
void RunClickOf(TSpeedButton& button)
{
    if (button.OnClick)
        button.OnClick();
}

// Down if it was up and up if it was down, then its work, as the key for a display button does.
void ToggleAndClick(TSpeedButton& button)
{
    button.SetDown(!button.Down());
    RunClickOf(button);
}

// A key that moves the held piece one step along a grid axis: a step is the piece's own size
// along the axis, or one with Shift.
struct TPieceMoveKey {
    uint16_t Key;
    int16_t (TBlock::*Grid)() const;
    int16_t (TBlock::*Size)() const;
    void (TBlock::*SetGrid)(int16_t);
    bool Forward;
    bool OnlyFromAbove; // Page Down lowers only a piece standing above the base plate
};

const TPieceMoveKey PieceMoveKeys[] = {
    { Key::PageUp, &TBlock::Z, &TBlock::SizeZ, &TBlock::SetGridZ, true, false },
    { Key::PageDown, &TBlock::Z, &TBlock::SizeZ, &TBlock::SetGridZ, false, true },
    { Key::Left, &TBlock::X, &TBlock::SizeX, &TBlock::SetGridX, false, false },
    { Key::Right, &TBlock::X, &TBlock::SizeX, &TBlock::SetGridX, true, false },
    { Key::Up, &TBlock::Y, &TBlock::SizeY, &TBlock::SetGridY, false, false },
    { Key::Down, &TBlock::Y, &TBlock::SizeY, &TBlock::SetGridY, true, false },
};

const TPieceMoveKey* FindPieceMoveKey(uint16_t key)
{
    for (const TPieceMoveKey& move : PieceMoveKeys) {
        if (move.Key == key)
            return &move;
    }
    return nullptr;
}

void MovePiece(TBlock& piece, const TPieceMoveKey& move, bool byOne)
{
    const int16_t grid = (piece.*move.Grid)();
    if (move.OnlyFromAbove && grid <= 0)
        return;
    const int16_t step = byOne ? int16_t { 1 } : (piece.*move.Size)();
    (piece.*move.SetGrid)(move.Forward ? Add16(grid, step) : Sub16(grid, step));
}

} // namespace

// The point lies on the plane at height 0, where the mouse placement reads the pointer, so the next
// mouse move finds the same grid place.
void TPieceEditor::PointAtHeldPiece()
{
    if (!CurrentPiece->Placed())
        return;
    const TPoint3 origin = CurrentPiece->GetOrigin();
    HostServices.MovePointerTo(Scene.ProjectPoint({ Add16(origin.X, 3), Add16(origin.Y, 3), 0 }, 0));
}

void TPieceEditor::FormKeyDown(uint16_t& key, TShiftState shift)
{
    // Without a held piece, a base-plate size box edits its text with these keys as any text box;
    // and a key with Ctrl is the box's own (copy, paste, select all …) wherever a piece is.
    const bool inSizeBox = ActiveControl == &BSizeX || ActiveControl == &BSizeY;
    if (inSizeBox && ((!CurrentPiece && IsTextEditingKey(key)) || shift.Ctrl))
        return;
    if (IsPieceKey(key) && HoldsGroup()) {
        ErasePreview();
        GroupKeyDown(key, shift);
        DrawPreview();
        key = 0;
        return;
    }
    if (IsPieceKey(key)) {
        if (!CurrentPiece) {
            // Without a piece, Esc takes the marks away and Backspace deletes the marked pieces.
            if (key == Key::Escape)
                ClearSelection();
            else if (key == Key::Back)
                DeleteClick();
            else if (key == Key::PageUp)
                SpeedButton10Click();
            else if (key == Key::PageDown)
                SpeedButton11Click();
            // Without a piece the height cut is in reach of the keyboard.
            else if (key == Key::Left)
                ZLiftOff.SetPosition(ZLiftOff.Position() - 1);
            else if (key == Key::Right)
                ZLiftOff.SetPosition(ZLiftOff.Position() + 1);
            key = 0;
            return;
        }
        ErasePreview();
        if (const TPieceMoveKey* move = FindPieceMoveKey(key))
            MovePiece(*CurrentPiece, *move, shift.Shift);
        switch (key) {
        case Key::Back:
        case Key::Escape:
            btnPointerClick();
            break;
        case Key::Return: {
            TShiftState leftHeld;
            leftHeld.Left = true;
            PaintBox1MouseDown(TMouseButton::Left, leftHeld, 0, 0);
            break;
        }
        case Key::Insert: {
            TShiftState rightHeld;
            rightHeld.Right = true;
            PaintBox1MouseDown(TMouseButton::Right, rightHeld, 0, 0);
            break;
        }
        default:
            break;
        }
        DrawPreview();
        if (CurrentPiece)
            PointAtHeldPiece();
        key = 0;
        return;
    }

    if (key == Key::Delete && !CurrentPiece && !HoldsGroup() && !Selection.empty()) {
        DeleteClick();
        key = 0;
        return;
    }
    // A letter with Ctrl or Alt is never the plain letter's command: Ctrl+C is no clear. Such a key is
    // a menu's, or nothing.
    if (key >= Key::Letter('A') && key <= Key::Letter('Z') && (shift.Ctrl || shift.Alt))
        return;
    switch (key) {
    case Key::Tab:
        HostServices.SetFocus(shift.Shift ? TFocusTarget::DrawingPanel : TFocusTarget::MainWindow);
        break;
    case Key::End:
        Scene.ApplyViewPreset(ViewPresets[0]);
        break;
    case Key::Home:
        Scene.btnHomeClick();
        break;
    case Key::F(1):
    case Key::F(2):
    case Key::F(3):
    case Key::F(4):
    case Key::F(5):
    case Key::F(6):
    case Key::F(7):
    case Key::F(8):
    case Key::F(9):
    case Key::F(10):
        // Alt+F4 is the desktop's: it closes the window.
        if (key == Key::F(4) && shift.Alt)
            return;
        for (const TViewPreset& preset : ViewPresets) {
            if (preset.Key == key)
                Scene.ApplyViewPreset(preset);
        }
        break;
    case Key::F(11):
        break;
    case Key::F(12):
        SafeMode.SetChecked(!SafeMode.Checked());
        break;
    case Key::NumpadAdd:
        ScaleBar.SetPosition(ScaleBar.Position() - 1);
        break;
    case Key::NumpadSubtract:
        ScaleBar.SetPosition(ScaleBar.Position() + 1);
        break;
    case Key::Letter('F'):
    case Key::Letter('G'):
    case Key::Letter('H'):
        RunClickOf(btnOpen);
        break;
    case Key::Letter('S'):
        RunClickOf(btnSave);
        break;
    case Key::Letter('C'):
    case Key::Letter('E'):
        btnClearClick();
        break;
    case Key::Letter('T'):
        ToggleAndClick(btnWireFrame);
        break;
    case Key::Letter('B'):
        ToggleAndClick(btnWireBase);
        break;
    case Key::Letter('O'):
        ToggleAndClick(btnStuds);
        break;
    case Key::Letter('K'):
        StudsClick();
        break;
    default:
        if (key >= Key::Letter('A') && key <= Key::Letter('Z'))
            break; // every other letter is swallowed
        return; // not handled: the focused control gets it
    }
    if (CurrentPiece) {
        PointAtHeldPiece();
        DrawPreview();
    } else if (HoldsGroup()) {
        DrawPreview();
    }
    key = 0;
}

std::vector<TKeyCommand> KeyCommands()
{
    std::vector<TKeyCommand> commands {
        { Translated("Keys", "Vänsterpil, högerpil"),
            Translated("Keys", "Flytta biten i sidled, med Skift ett steg; utan bit: sänk och höj höjdsnittet") },
        { Translated("Keys", "Uppåtpil, nedåtpil"),
            Translated("Keys", "Flytta biten framåt och bakåt, med Skift ett steg") },
        { "Page Up, Page Down",
            Translated("Keys", "Höj och sänk biten, med Skift en platta; utan bit: föregående och nästa sida") },
        { "Enter", Translated("Keys", "Lägg ner biten") },
        { "Insert", Translated("Keys", "Vrid biten") },
        { Translated("Keys", "Esc, Backsteg"), Translated("Keys", "Släpp biten; en lyft bit tas bort") },
        { "Esc", Translated("Keys", "Utan bit: ta bort markeringen; med en lyft grupp: lägg tillbaka den") },
        { Translated("Keys", "Delete, Backsteg"), Translated("Keys", "Utan bit: ta bort de markerade bitarna") },
        { Translated("Keys", "Tab, Skift+Tab"), Translated("Keys", "Tangentbordet till fönstret eller till ritytan") },
        { Translated("Keys", "Ctrl+Tab, Ctrl+Skift+Tab"),
            Translated("Keys", "Tangentbordet till nästa eller föregående knapp, ruta eller lista") },
        { "End", Translated("Views", ViewPresets[0].Name) },
    };
    for (int number = 1; number <= 10; ++number) {
        for (const TViewPreset& preset : ViewPresets) {
            if (preset.Key != Key::F(number))
                continue;
            // Appended rather than prefixed: g++ 12 at -O3 warns falsely about "F" + a temporary.
            std::string key = "F";
            key += std::to_string(number);
            commands.push_back({ key, Translated("Views", preset.Name) });
        }
    }
    const std::vector<TKeyCommand> rest {
        { "Home", Translated("Keys", "Normalvärden på allt") },
        { "F12", Translated("Keys", "Säker: lägg nya bitar överst, på och av") },
        { Translated("Keys", "Numeriskt +, −"), Translated("Keys", "Förstora, förminska") },
        { "F, G, H", Translated("Keys", "Hämta konstruktion") },
        { "S", Translated("Keys", "Spara konstruktion") },
        { "C, E", Translated("Keys", "Sudda allt") },
        { "T", Translated("Keys", "Trådmodell") },
        { "B", Translated("Keys", "Bottenplattan genomskinlig underifrån") },
        { "O", Translated("Keys", "Visa knoppar") },
        { "K", Translated("Keys", "Knoppar på/av: på de markerade bitarna, annars på biten under musen") },
        { "Ctrl+N", Translated("Keys", "Ny") },
        { "Ctrl+O", Translated("Keys", "Öppna…") },
        { "Ctrl+S", Translated("Keys", "Spara") },
        { Translated("Keys", "Ctrl+Skift+S"), Translated("Keys", "Spara som…") },
        { "Ctrl+P", Translated("Keys", "Skriv ut…") },
        { "Ctrl+Q", Translated("Keys", "Avsluta") },
        { "Ctrl+Z", Translated("Keys", "Ångra") },
        { Translated("Keys", "Ctrl+Skift+Z, Ctrl+Y"), Translated("Keys", "Gör om") },
        { "Ctrl+X", Translated("Keys", "Klipp ut") },
        { "Ctrl+C", Translated("Keys", "Kopiera") },
        { "Ctrl+V", Translated("Keys", "Klistra in") },
        { "Ctrl+D", Translated("Keys", "Duplicera") },
        { "Ctrl+A", Translated("Keys", "Markera allt") },
        { Translated("Keys", "Ctrl+klick"), Translated("Keys", "Markera biten eller ta bort markeringen") },
    };
    commands.insert(commands.end(), rest.begin(), rest.end());
    return commands;
}

std::vector<TKeyCommand> MouseCommands()
{
    return {
        { Translated("Mouse", "Klick på en bit i paletten"), Translated("Mouse", "Ta en sådan bit i handen") },
        { Translated("Mouse", "Klick på ritytan med en bit i handen"),
            Translated("Mouse", "Placera biten; en likadan bit blir kvar i handen") },
        { Translated("Mouse", "Klick på en placerad bit"),
            Translated("Mouse", "Lyft upp biten för att flytta den; klicka igen där den ska stå") },
        { Translated("Mouse", "Högerklick med en bit i handen"), Translated("Mouse", "Vrid biten i handen") },
        { Translated("Mouse", "Högerklick på en bit"), Translated("Mouse", "Ge biten den valda färgen") },
        { Translated("Mouse", "Ctrl+högerklick på en bit"), Translated("Mouse", "Vrid biten") },
        { Translated("Mouse", "Alt+högerklick på en bit"),
            Translated("Mouse", "Knoppar på/av (även Redigera → Knoppar på/av, K)") },
        { Translated("Mouse", "Klick på en färgruta"), Translated("Mouse", "Välj färg; de markerade bitarna får den") },
        { Translated("Mouse", "Högerklick på en färgruta"),
            Translated("Mouse", "Bakgrundens färg (Visa → Standardbakgrund ger den vanliga igen)") },
        { Translated("Mouse", "Skift+dra med höger knapp"), Translated("Mouse", "Vrid och luta vyn") },
        { Translated("Mouse", "Skift+dra med vänster knapp"), Translated("Mouse", "Flytta vyn") },
        { Translated("Mouse", "Mushjulet"), Translated("Mouse", "Förstora, förminska") },
        { Translated("Mouse", "Dra från en tom plats"),
            Translated("Mouse", "Markera bitarna inom rutan; med Ctrl läggs de till") },
        { Translated("Mouse", "Ctrl+klick på en bit"), Translated("Mouse", "Markera biten eller ta bort markeringen") },
        { Translated("Mouse", "Klick på en markerad bit"),
            Translated("Mouse", "Lyft alla markerade bitar; klicka igen där de ska stå") },
        { Translated("Mouse", "Högerklick på en markerad bit"),
            Translated("Mouse", "Färg, med Ctrl vridning och med Alt knoppar för alla markerade") },
        { Translated("Mouse", "Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D"),
            Translated("Mouse", "Markera allt, kopiera, klipp ut, klistra in, duplicera") },
    };
}

} // namespace tegvald
