// The construction's edits: each one all or nothing, and one step of the history.

#include "document/construction.h"
#include "document/rollback.h"
#include "platform/checked.h"
#include "platform/scope_exit.h"
#include "platform/texts.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tegvald
{

namespace
{

// Puts the construction back should the edit end with an error.
class TEditGuard
{
public:
    // Keeps a snapshot of the construction, and of a hand or group where one is passed, from this
    // moment on. An edit therefore makes its guard before its first change. Hand is copied freely
    // on the way to the rollback, because a copy still reaches the caller's own piece and flag.
    template <typename... Hand>
    explicit TEditGuard(TConstruction& construction, Hand... hand)
        : Rollback(construction, hand...)
        , ErrorsOnTheWay(std::uncaught_exceptions())
    {
    }
    TEditGuard(const TEditGuard&) = delete;
    TEditGuard& operator=(const TEditGuard&) = delete;
    ~TEditGuard()
    {
        // A plain return leaves the count as it was at construction. It is higher only when the
        // scope is being left by an error, and comparing with the stored count keeps this right
        // even for an edit begun while another error is already unwinding.
        if (std::uncaught_exceptions() > ErrorsOnTheWay)
            Rollback.PutBack();
    }

    // The snapshot covers places, not fields, so an edit calls this for each piece before it
    // changes the piece's colour, position or shape.
    void KeepFieldsOf(TBlock& piece) { Rollback.KeepFieldsOf(piece); }

private:
    TConstructionRollback Rollback;
    int ErrorsOnTheWay;
};

void Show(const TShowEdit& show)
{
    if (show)
        show();
}

// Where the piece is in Blocks after a re-sort: only a list sorted for another octant moves its
// pieces, so the index it went in at is checked first.
int IndexAfterSort(const TBlockList& blocks, const TBlock* piece, int insertedAt)
{
    // Without a re-sort the index still holds and one comparison settles it; the list is looked
    // through only when another piece now stands there.
    return &blocks.Items(insertedAt) == piece ? insertedAt : blocks.IndexOf(piece);
}

// The change of a recolour: the colour, and whether the piece is seen through.
std::function<void(TBlock&)> Recolouring(TColor color, bool transparent)
{
    return [color, transparent](TBlock& piece) {
        piece.Color = color;
        piece.Transparent = transparent;
    };
}

} // namespace

// Puts the held piece into Blocks at its painting place and returns its index. A picked-up piece
// leaves the hand empty; any other is replaced in the hand by a copy, ready to be placed again.
int TConstruction::PlaceHeldPiece(THand hand, int16_t octant, const TShowEdit& show)
{
    const TEditScope edit(*this);
    const TEditGuard guard(*this, hand);
    // Taken before the move empties hand.Piece. The piece itself stays at the same address while
    // its ownership changes, so the pointer serves for the copy, the index and the step.
    TBlock* placed = hand.Piece.get();
    // The flag is cleared below, yet the step must still know which kind of drop this was.
    const bool wasPickedUp = hand.PickedUp;
    const int insertedAt = Blocks.InsertInOrder(std::move(hand.Piece), octant);
    if (wasPickedUp)
        hand.PickedUp = false;
    else
        hand.Piece = TBlock::ClonePiece(*placed);
    Blocks.SortForOctant(octant);
    const int index = IndexAfterSort(Blocks, placed, insertedAt);
    // Shown before it is recorded: if showing fails, the guard puts everything back and the
    // history has no step for an edit that did not happen.
    Show(show);
    RecordDropOfHeldPiece(*placed, index, wasPickedUp);
    return index;
}

void TConstruction::PickUp(int index, THand hand, const TShowEdit& show)
{
    assert(!hand.Piece);
    const TEditScope edit(*this);
    const TEditGuard guard(*this, hand);
    // Read while the piece is still at index; once it is extracted, that index means the next
    // piece or none.
    const TPieceFields before = TPieceFields::Of(Blocks.Items(index));
    hand.Piece = Blocks.Extract(index);
    hand.PickedUp = true;
    Show(show);
    RecordPickUp(*hand.Piece, index, before);
}

// The construction is the same whatever is shown after: a picked-up piece was out of it already,
// and its deletion stands.
void TConstruction::LetGo(THand hand, const TShowEdit& show)
{
    const TEditScope edit(*this);
    // Only a picked-up piece came out of the construction, so only its loss is a step. Any other
    // held piece is simply freed by the reset, and the history stays as it was.
    if (hand.Piece && hand.PickedUp)
        RecordDeleteOfHeldPiece(std::move(hand.Piece));
    hand.Piece.reset();
    hand.PickedUp = false;
    Show(show);
}

// A piece may not reach above the height cut: such a move is none.
int TConstruction::MovePiece(
    int index, int16_t gridX, int16_t gridY, int16_t gridZ, int16_t octant, const TShowEdit& show)
{
    const TEditScope edit(*this);
    TBlock& piece = Blocks.Items(index);
    // The top may touch the cut but not pass it: with the cut at 10, a piece 3 high may go to 7,
    // while 8 gives 11 and the old index comes back with no step recorded.
    if (Add16(gridZ, piece.SizeZ()) > PrevCut)
        return index;
    TEditGuard guard(*this);
    const TPieceFields before = TPieceFields::Of(piece);
    // Must come before MoveTo, or the rollback would put the piece back at its old index with its
    // new position.
    guard.KeepFieldsOf(piece);
    auto taken = Blocks.Extract(index);
    // Moved while out of the list, so that InsertInOrder finds its place from the new position.
    taken->MoveTo(gridX, gridY, gridZ);
    TBlock* moved = taken.get();
    const int insertedAt = Blocks.InsertInOrder(std::move(taken), octant);
    Blocks.SortForOctant(octant);
    const int to = IndexAfterSort(Blocks, moved, insertedAt);
    Show(show);
    // The two indices belong to different states of the list: index to the one before the move, to
    // to the one after it.
    Record(PieceStep(
        TStepKind::Move, *moved, TPiecePlace::InConstruction(index), TPiecePlace::InConstruction(to), before));
    return to;
}

// The shared way of the single-piece edits that leave a piece at its index: keep the old fields,
// run the change, show it, record it.
void TConstruction::ChangeFieldsOf(
    int index, TStepKind kind, const std::function<void(TBlock&)>& change, const TShowEdit& show)
{
    const TEditScope edit(*this);
    TEditGuard guard(*this);
    TBlock& piece = Blocks.Items(index);
    const TPieceFields before = TPieceFields::Of(piece);
    const auto here = TPiecePlace::InConstruction(index);
    guard.KeepFieldsOf(piece);
    change(piece);
    Show(show);
    TUndoStep step = PieceStep(kind, piece, here, here, before);
    // Tells Replay to write the fields into the piece where it stands, without taking it out of
    // Blocks or sorting again.
    step.Transfers[0].FieldsOnly = true;
    Record(std::move(step));
}

void TConstruction::Recolour(int index, TColor color, bool transparent, const TShowEdit& show)
{
    ChangeFieldsOf(index, TStepKind::Recolour, Recolouring(color, transparent), show);
}

// Unlike TurnPieces, this leaves the piece at its index in Blocks and records a change of fields
// alone.
void TConstruction::Turn(int index, const TShowEdit& show)
{
    ChangeFieldsOf(
        index, TStepKind::Turn, [](TBlock& piece) { piece.Rotate(); }, show);
}

void TConstruction::ToggleStuds(int index, const TShowEdit& show)
{
    ChangeFieldsOf(
        index, TStepKind::Studs, [](TBlock& piece) { piece.HasStuds = !piece.HasStuds; }, show);
}

// Gives every base plate in Blocks the same box, as one step. With three plates, shape is asked
// once, showPlate is called three times and the step has three transfers.
void TConstruction::ReshapeBasePlates(const std::function<TPlateShape()>& shape, const TShowEdit& showPlate)
{
    const TEditScope edit(*this);
    TEditGuard guard(*this);
    TUndoStep step;
    step.Kind = TStepKind::BasePlate;
    std::optional<TPlateShape> plateShape;
    for (int i = 0; i < Blocks.Count(); ++i) {
        TBlock& plate = Blocks.Items(i);
        if (!plate.IsBase)
            continue;
        // Asked for only when the first base plate turns up, so a construction without one never
        // calls shape.
        if (!plateShape)
            plateShape = shape();
        guard.KeepFieldsOf(plate);
        const TPieceFields before = TPieceFields::Of(plate);
        plate.SetGridBox(
            plateShape->X, plateShape->Y, plateShape->Z, plateShape->SizeX, plateShape->SizeY, plateShape->SizeZ);
        // Both places are the same index and the last value sets FieldsOnly: undo writes the old
        // box back without moving the plate in the list.
        step.Transfers.push_back({ &plate, TPiecePlace::InConstruction(i), TPiecePlace::InConstruction(i), before,
            TPieceFields::Of(plate), true });
        Show(showPlate);
    }
    // Without a base plate nothing changed, and an empty step would make an undo that does
    // nothing.
    if (!step.Transfers.empty())
        Record(std::move(step));
}

// The pieces and the height cut go into a trade that a clear or a load records as its step.
std::unique_ptr<TConstructionSwap> TConstruction::TakeEveryPiece()
{
    auto taken = std::make_unique<TConstructionSwap>();
    // Swapping with the new, empty lists leaves the construction without pieces. PrevCut is only
    // copied, so it keeps its value until the caller or its callback sets another.
    taken->Blocks.Swap(Blocks);
    taken->LiftedBlocks.Swap(LiftedBlocks);
    taken->Cut = PrevCut;
    return taken;
}

// After a failed clear or load: the pieces and the cut taken, unless the step holds them already.
void TConstruction::PutBackEveryPiece(TConstructionSwap* taken)
{
    if (!taken)
        return;
    // A second swap undoes the first. Whatever the failed edit had put in ends up in the trade and
    // is freed with it.
    Blocks.Swap(taken->Blocks);
    LiftedBlocks.Swap(taken->LiftedBlocks);
    PrevCut = taken->Cut;
}

void TConstruction::Clear(
    TStepKind kind, std::unique_ptr<TBlock> plate, int16_t cut, bool untitled, int16_t octant, const TShowEdit& show)
{
    const TEditScope edit(*this);
    auto cleared = TakeEveryPiece();
    // Declared after cleared, so on an error it runs first, while the trade still holds the
    // pieces. The pointer is read only then, and is null if the trade has been handed on.
    const TScopeFail putBack([&] { PutBackEveryPiece(cleared.get()); });
    Blocks.InsertInOrder(std::move(plate), octant);
    PrevCut = cut;
    Show(show);
    // Done after showing, so an error there leaves File untouched. The old file goes into the
    // step, which can give it back on undo.
    if (untitled)
        cleared->File = std::exchange(File, TDocumentFile {});
    RecordSwap(kind, std::move(cleared));
}

// Empties the construction, sets the new path, and lets fill bring in the content before show
// displays it. Old pieces, cut, file and base fields all go into one Open step.
void TConstruction::Replace(
    const std::string& path, const TBaseFields& fieldsBefore, const TShowEdit& fill, const TShowEdit& show)
{
    const TEditScope edit(*this);
    auto replaced = TakeEveryPiece();
    // The whole record is copied, not just the path, so a failed load gets back its stamp and
    // flags too.
    replaced->File = File;
    const TScopeFail putBack([&] {
        PutBackEveryPiece(replaced.get());
        // The trade is gone once the step has it, so it is checked before its file is read.
        if (replaced)
            File = *replaced->File;
    });
    File.Path = path;
    Show(fill);
    Show(show);
    replaced->BaseFields = fieldsBefore;
    RecordSwap(TStepKind::Open, std::move(replaced));
}

// The group edits.

std::vector<std::pair<int, TBlock*>> TConstruction::PlacesInBlocks(const std::vector<TBlock*>& pieces) const
{
    // A set makes each test quick and drops duplicates: a piece named twice still gives one place.
    // Pieces that are not in Blocks give none, so the result can be shorter than the request or
    // empty.
    const std::unordered_set<const TBlock*> wanted(pieces.begin(), pieces.end());
    std::vector<std::pair<int, TBlock*>> places;
    places.reserve(pieces.size());
    // Highest index first, so that taking one piece out does not shift those still to come. Pieces
    // at 2, 5 and 9 leave as 9, 5, 2, and undo, running backwards, puts them in at 2, 5, 9, each
    // at its true index.
    for (int i = Blocks.Count() - 1; i >= 0; --i) {
        const TBlock* piece = &Blocks.Items(i);
        // The cast gives no new access: the piece was matched against a pointer through which the
        // caller could already change it.
        if (wanted.contains(piece))
            places.emplace_back(i, const_cast<TBlock*>(piece));
    }
    return places;
}

namespace
{

// Pieces an edit has taken out of the construction for a while. Should the edit fail, they go back
// into Blocks anywhere, where the construction's rollback finds them and puts them in their places.
class TPiecesOut
{
public:
    // Must be declared after the edit's guard. Locals are destroyed in reverse order, so the
    // pieces are back in Blocks before the guard's rollback looks for them.
    explicit TPiecesOut(TBlockList& blocks)
        : Blocks(blocks)
        , ErrorsOnTheWay(std::uncaught_exceptions())
    {
    }
    TPiecesOut(const TPiecesOut&) = delete;
    TPiecesOut& operator=(const TPiecesOut&) = delete;
    ~TPiecesOut()
    {
        if (std::uncaught_exceptions() <= ErrorsOnTheWay)
            return;
        // Empty slots are pieces that TurnPieces had already put back into Blocks before the
        // error.
        for (auto& piece : Pieces) {
            if (piece)
                Blocks.Add(std::move(piece));
        }
    }

    std::vector<std::unique_ptr<TBlock>> Pieces;

private:
    TBlockList& Blocks;
    int ErrorsOnTheWay;
};

// Low corner of a group's box after a quarter turn about its middle. A side of 5 by 2 from 0 moves
// to 0 + 3 / 2 = 1; the next turn gives 1 + (-3) / 2 = 0, the start. Rounding down would give -1,
// and the group would creep with every two turns.
int16_t GroupTurnCorner(int32_t low, int32_t along, int32_t across)
{
    // Integer division rounds toward zero, so that the shift of one turn and that of the next
    // cancel where the box's sides differ by an odd number of studs.
    return Range16(low + (along - across) / 2);
}

} // namespace

// Turns the pieces as one body: finds the box around them, places the turned box about the same
// middle, then turns each piece and moves it to its place in that box. On an error all the pieces
// get their old fields back.
void TurnGroup(const std::vector<TBlock*>& pieces)
{
    if (pieces.empty())
        return;
    // Starting from the opposite extremes lets the first piece set all four sides. The sums are
    // made in 32 bits, so a piece near the 16-bit limit does not overflow them.
    int32_t lowX = INT32_MAX, lowY = INT32_MAX, highX = INT32_MIN, highY = INT32_MIN;
    for (const TBlock* piece : pieces) {
        lowX = std::min<int32_t>(lowX, piece->X());
        lowY = std::min<int32_t>(lowY, piece->Y());
        highX = std::max<int32_t>(highX, piece->X() + piece->SizeX());
        highY = std::max<int32_t>(highY, piece->Y() + piece->SizeY());
    }
    const int32_t width = highX - lowX;
    const int32_t depth = highY - lowY;
    const int16_t turnedX = GroupTurnCorner(lowX, width, depth);
    const int16_t turnedY = GroupTurnCorner(lowY, depth, width);
    std::vector<TPieceFields> before;
    before.reserve(pieces.size());
    for (const TBlock* piece : pieces)
        before.push_back(TPieceFields::Of(*piece));
    // Set up only when before holds the fields of every piece, since it reads one entry for each.
    const TScopeFail putBack([&] {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            before[i].ApplyTo(*pieces[i]);
    });
    // A quarter turn takes a grid vector (x, y) to (y, -x), as a piece's own turn turns its shape.
    for (TBlock* piece : pieces) {
        // Both coordinates are worked out before Rotate, from the unturned position and size. In a
        // 5 by 2 box at (0, 0) the turned corner is (1, -1); a piece at (3, 0) with SizeX 2 goes
        // to x = 1 + 0 = 1 and y = -1 + 5 - 3 - 2 = -1. Its far side in x becomes its near side in
        // y, hence the subtracted size.
        const int16_t x = Range16(turnedX + (piece->Y() - lowY));
        const int16_t y = Range16(turnedY + width - (piece->X() - lowX) - piece->SizeX());
        piece->Rotate();
        piece->MoveTo(x, y, piece->Z());
    }
}

// Pieces that are not in Blocks are passed over; if none is left, there is no step.
void TConstruction::DeletePieces(const std::vector<TBlock*>& pieces, int16_t octant, const TShowEdit& show)
{
    const TEditScope edit(*this);
    const auto places = PlacesInBlocks(pieces);
    if (places.empty())
        return;
    const TEditGuard guard(*this);
    TUndoStep step;
    step.Kind = TStepKind::Delete;
    TPiecesOut out(Blocks);
    for (const auto& [index, piece] : places) {
        const TPieceFields fields = TPieceFields::Of(*piece);
        out.Pieces.push_back(Blocks.Extract(index));
        step.Transfers.push_back({ piece, TPiecePlace::InConstruction(index), TPiecePlace::InStep(), fields, fields });
    }
    Blocks.SortForOctant(octant);
    Show(show);
    // The pieces stay with out until showing has succeeded, so that a failure there can still
    // return them. From here the step owns them, ready for undo.
    step.Kept = std::move(out.Pieces);
    Record(std::move(step));
}

// The group form of ChangeFieldsOf: one step with a transfer for each piece. No piece leaves the
// list, so the indices hold throughout.
void TConstruction::ChangeFieldsOfPieces(const std::vector<TBlock*>& pieces, TStepKind kind,
    const std::function<void(TBlock&)>& change, const TShowEdit& show)
{
    const TEditScope edit(*this);
    const auto places = PlacesInBlocks(pieces);
    if (places.empty())
        return;
    TEditGuard guard(*this);
    TUndoStep step;
    step.Kind = kind;
    for (const auto& [index, piece] : places) {
        const TPieceFields before = TPieceFields::Of(*piece);
        guard.KeepFieldsOf(*piece);
        change(*piece);
        const auto here = TPiecePlace::InConstruction(index);
        step.Transfers.push_back({ piece, here, here, before, TPieceFields::Of(*piece), true });
    }
    Show(show);
    Record(std::move(step));
}

void TConstruction::RecolourPieces(
    const std::vector<TBlock*>& pieces, TColor color, bool transparent, const TShowEdit& show)
{
    ChangeFieldsOfPieces(pieces, TStepKind::Recolour, Recolouring(color, transparent), show);
}

void TConstruction::ToggleStudsOfPieces(const std::vector<TBlock*>& pieces, const TShowEdit& show)
{
    // Each piece flips its own studs, so a mixed group stays mixed.
    ChangeFieldsOfPieces(
        pieces, TStepKind::Studs, [](TBlock& piece) { piece.HasStuds = !piece.HasStuds; }, show);
}

// The pieces come out of Blocks and go back in painting order at their turned places. The step names
// each piece twice, out into the step and back in, so that its indices hold in either direction.
void TConstruction::TurnPieces(const std::vector<TBlock*>& pieces, int16_t octant, const TShowEdit& show)
{
    const TEditScope edit(*this);
    const auto places = PlacesInBlocks(pieces);
    if (places.empty())
        return;
    TEditGuard guard(*this);
    TUndoStep step;
    step.Kind = TStepKind::Turn;
    TPiecesOut out(Blocks);
    std::vector<TPieceFields> before;
    for (const auto& [index, piece] : places) {
        const TPieceFields fields = TPieceFields::Of(*piece);
        guard.KeepFieldsOf(*piece);
        before.push_back(fields);
        out.Pieces.push_back(Blocks.Extract(index));
        // The first half of the step lifts the pieces with their old fields; the turn itself
        // belongs to the second half.
        step.Transfers.push_back({ piece, TPiecePlace::InConstruction(index), TPiecePlace::InStep(), fields, fields });
    }
    std::vector<TBlock*> turning;
    for (auto& piece : out.Pieces)
        turning.push_back(piece.get());
    // Turned while all are out of Blocks, so that each is then inserted by its final position.
    TurnGroup(turning);
    for (std::size_t i = 0; i < out.Pieces.size(); ++i) {
        TBlock* piece = out.Pieces[i].get();
        const TPieceFields turned = TPieceFields::Of(*piece);
        const int index = Blocks.InsertInOrder(std::move(out.Pieces[i]), octant);
        // The index is the one at the moment of insertion. Later pieces may shift it, but undo
        // takes those out first, so it is right again when its turn comes.
        step.Transfers.push_back(
            { piece, TPiecePlace::InStep(), TPiecePlace::InConstruction(index), before[i], turned });
    }
    Blocks.SortForOctant(octant);
    Show(show);
    Record(std::move(step));
}

void TConstruction::PickUpPieces(
    const std::vector<TBlock*>& pieces, TGroupHand group, int16_t octant, const TShowEdit& show)
{
    assert(group.Pieces.empty());
    const TEditScope edit(*this);
    const auto places = PlacesInBlocks(pieces);
    if (places.empty())
        return;
    const TEditGuard guard(*this, group);
    TUndoStep step;
    step.Kind = TStepKind::PickUp;
    for (const auto& [index, piece] : places) {
        const TPieceFields fields = TPieceFields::Of(*piece);
        // The slot number equals the transfer's number, which PlaceHeldGroup relies on when it
        // joins a pick-up and a drop.
        const int at = static_cast<int>(group.Pieces.size());
        group.Pieces.push_back(Blocks.Extract(index));
        step.Transfers.push_back(
            { piece, TPiecePlace::InConstruction(index), TPiecePlace::InGroup(at), fields, fields });
    }
    group.PickedUp = true;
    Blocks.SortForOctant(octant);
    Show(show);
    Record(std::move(step));
}

namespace
{

// Bare pointers in slot order, by which the history can tell whether its last step lifted this
// very group.
std::vector<TBlock*> PiecesOf(const TGroupHand& group)
{
    std::vector<TBlock*> pieces;
    pieces.reserve(group.Pieces.size());
    for (const auto& piece : group.Pieces)
        pieces.push_back(piece.get());
    return pieces;
}

} // namespace

void TConstruction::PlaceHeldGroup(TGroupHand group, int16_t octant, const TShowEdit& show)
{
    if (group.Pieces.empty())
        return;
    // All pieces are tested before any is touched, so a refusal leaves group and construction as
    // they were. Unlike MovePiece, it is reported as an error.
    for (const auto& piece : group.Pieces) {
        if (Add16(piece->Z(), piece->SizeZ()) > PrevCut)
            throw RunError(Translated("Errors", "Bitarna kan inte läggas ner: någon av dem når över höjdsnittet."));
    }
    const TEditScope edit(*this);
    const TEditGuard guard(*this, group);
    const bool pickedUp = group.PickedUp;
    // Listed before the loop, which empties the slots of a picked-up group.
    const std::vector<TBlock*> held = PiecesOf(group);
    TUndoStep drop;
    drop.Kind = TStepKind::Place;
    for (std::size_t j = 0; j < group.Pieces.size(); ++j) {
        // A picked-up group hands over its own pieces; any other is copied and stays in the hand.
        // Copies come from the step, so undoing the drop has somewhere to put them.
        auto piece = pickedUp ? std::move(group.Pieces[j]) : TBlock::ClonePiece(*group.Pieces[j]);
        TBlock* placed = piece.get();
        const TPieceFields fields = TPieceFields::Of(*placed);
        const int index = Blocks.InsertInOrder(std::move(piece), octant);
        const auto from = pickedUp ? TPiecePlace::InGroup(static_cast<int>(j)) : TPiecePlace::InStep();
        drop.Transfers.push_back({ placed, from, TPiecePlace::InConstruction(index), fields, fields });
    }
    if (pickedUp) {
        group.Pieces.clear();
        group.PickedUp = false;
    }
    Blocks.SortForOctant(octant);
    Show(show);
    // The drop stays a step of its own if the pieces are copies, if a larger edit surrounds this
    // one, or if the last step is not the pick-up of these pieces.
    if (!pickedUp || EditDepth > 1 || !History.LastStepOf(held, TStepKind::PickUp)) {
        Record(std::move(drop));
        return;
    }
    // Right after its pick-up, the drop makes one move of the group: every piece out of its old place
    // into the step, then each into its new place, in the order the edits did it.
    TUndoStep pickUp = History.TakeLast();
    TUndoStep move;
    move.Kind = TStepKind::Move;
    for (const TPieceTransfer& lift : pickUp.Transfers)
        move.Transfers.push_back({ lift.Piece, lift.From, TPiecePlace::InStep(), lift.FieldsFrom, lift.FieldsFrom });
    // Entry j is the same piece in both steps. Its old fields come from the pick-up and its new
    // ones from the drop, so changes made while it was held are part of the move.
    for (std::size_t j = 0; j < drop.Transfers.size(); ++j) {
        const TPieceTransfer& put = drop.Transfers[j];
        move.Transfers.push_back(
            { put.Piece, TPiecePlace::InStep(), put.To, pickUp.Transfers[j].FieldsFrom, put.FieldsTo });
    }
    Record(std::move(move));
}

void TConstruction::PutBackHeldGroup(TGroupHand group, int16_t octant, const TShowEdit& show)
{
    if (group.Pieces.empty())
        return;
    // Looked up before this edit opens its own scope, since Editing must answer for a surrounding
    // edit only.
    TUndoStep* pickUp = group.PickedUp && !Editing() ? History.LastStepOf(PiecesOf(group), TStepKind::PickUp) : nullptr;
    if (group.PickedUp && !pickUp) {
        // Other steps came after the pick-up: putting the group down where it is held is a step too.
        PlaceHeldGroup(group, octant, show);
        return;
    }
    const TEditScope edit(*this);
    // Pieces that never came from the construction are just freed, without a step.
    if (!group.PickedUp) {
        group.Pieces.clear();
        Show(show);
        return;
    }
    {
        const TEditGuard guard(*this, group);
        // The recorded indices can be used as they are only if the layout is still that of the
        // step.
        const bool exact = pickUp->Layout == Layout();
        // Backwards, so the lowest index goes in first and each later one counts the pieces
        // already below it.
        for (auto lift = pickUp->Transfers.rbegin(); lift != pickUp->Transfers.rend(); ++lift) {
            auto piece = std::move(group.Pieces[static_cast<std::size_t>(lift->To.Index)]);
            // Undoes whatever was changed while the piece was held, before it is put in.
            lift->FieldsFrom.ApplyTo(*piece);
            PutIn(std::move(piece), lift->From.Index, exact, octant);
        }
        group.Pieces.clear();
        group.PickedUp = false;
        Blocks.SortForOctant(octant);
        Show(show);
    }
    // As though the pick-up had never been.
    History.TakeLast();
    HistoryChanged();
}

void TConstruction::DeleteHeldGroup(TGroupHand group, const TShowEdit& show)
{
    const TEditScope edit(*this);
    if (group.Pieces.empty() || !group.PickedUp) {
        group.Pieces.clear();
        group.PickedUp = false;
        Show(show);
        return;
    }
    const std::vector<TBlock*> held = PiecesOf(group);
    TUndoStep step;
    step.Kind = TStepKind::Delete;
    // A deletion right after the pick-up replaces it: the joined step leads from the old places
    // straight to deletion, so one undo returns the pieces to the construction and not to the
    // hand.
    if (History.LastStepOf(held, TStepKind::PickUp)) {
        TUndoStep pickUp = History.TakeLast();
        for (const TPieceTransfer& lift : pickUp.Transfers)
            step.Transfers.push_back(
                { lift.Piece, lift.From, TPiecePlace::InStep(), lift.FieldsFrom, lift.FieldsFrom });
    } else {
        for (std::size_t j = 0; j < held.size(); ++j) {
            const TPieceFields fields = TPieceFields::Of(*held[j]);
            step.Transfers.push_back(
                { held[j], TPiecePlace::InGroup(static_cast<int>(j)), TPiecePlace::InStep(), fields, fields });
        }
    }
    step.Kept = std::move(group.Pieces);
    group.Pieces.clear();
    group.PickedUp = false;
    // Recorded before it is shown, as in LetGo: the deletion stands even if showing fails.
    Record(std::move(step));
    Show(show);
}

// Takes the piece out of the place it is in and gives it to the caller.
std::unique_ptr<TBlock> TConstruction::TakePieceFrom(
    TUndoStep& step, THand hand, TGroupHand* group, TBlock* piece, TPiecePlace place, bool exact)
{
    switch (place.Where) {
    case TPiecePlace::TWhere::Construction:
        return TakeOut(piece, place.Index, exact);
    case TPiecePlace::TWhere::Hand:
        assert(hand.Piece.get() == piece);
        hand.PickedUp = false;
        return std::move(hand.Piece);
    case TPiecePlace::TWhere::Step: {
        // Found by address, because the order in Kept need not be that of the transfers.
        const auto kept = std::find_if(
            step.Kept.begin(), step.Kept.end(), [piece](const auto& candidate) { return candidate.get() == piece; });
        assert(kept != step.Kept.end());
        auto taken = std::move(*kept);
        step.Kept.erase(kept);
        return taken;
    }
    case TPiecePlace::TWhere::Group: {
        assert(group);
        const auto held = std::find_if(group->Pieces.begin(), group->Pieces.end(),
            [piece](const auto& candidate) { return candidate.get() == piece; });
        assert(held != group->Pieces.end());
        // The place stays, so that the indices of the other pieces still hold; Replay closes the gaps.
        return std::move(*held);
    }
    }
    return nullptr;
}

// Puts the piece into a place. In the construction, a piece above the height cut goes to the lifted
// pieces, as the cut would have put it. A palette piece in the hand makes way.
void TConstruction::PutPieceInto(TUndoStep& step, THand hand, TGroupHand* group, std::unique_ptr<TBlock> piece,
    TPiecePlace place, bool exact, int16_t octant)
{
    switch (place.Where) {
    case TPiecePlace::TWhere::Construction:
        PutIn(std::move(piece), place.Index, exact, octant);
        break;
    case TPiecePlace::TWhere::Hand:
        hand.Piece = std::move(piece);
        hand.PickedUp = true;
        break;
    case TPiecePlace::TWhere::Step:
        step.Kept.push_back(std::move(piece));
        break;
    case TPiecePlace::TWhere::Group: {
        assert(group);
        const auto index = static_cast<std::size_t>(place.Index);
        // Undo fills the slots from the last to the first: slot 2 comes first and makes room for
        // three, and 0 and 1 stay empty until their pieces arrive.
        if (group->Pieces.size() <= index)
            group->Pieces.resize(index + 1);
        group->Pieces[index] = std::move(piece);
        group->PickedUp = true;
        break;
    }
    }
}

// Pieces that came or went change what covers what; the order stays unless the view turned to
// another octant since.
TConstruction::TReplayed TConstruction::Replay(
    TUndoStep& step, bool forward, THand hand, int16_t octant, TGroupHand* group)
{
    const TEditScope replaying(*this);
    // Compared once, before any transfer changes the lists.
    const bool exact = step.Layout == Layout();
    bool moved = false;
    TReplayed replayed;
    const auto replay = [&](const TPieceTransfer& transfer) {
        const TPiecePlace from = forward ? transfer.From : transfer.To;
        const TPiecePlace to = forward ? transfer.To : transfer.From;
        const TPieceFields& fields = forward ? transfer.FieldsTo : transfer.FieldsFrom;
        // Leaves moved false, so a step of such transfers does not sort the list again.
        if (transfer.FieldsOnly) {
            fields.ApplyTo(*transfer.Piece);
            return;
        }
        auto piece = TakePieceFrom(step, hand, group, transfer.Piece, from, exact);
        replayed.TookFromHand |= from.Where == TPiecePlace::TWhere::Hand;
        replayed.TookFromGroup |= from.Where == TPiecePlace::TWhere::Group;
        // Applied between taking and putting, so that the piece enters its new place with the
        // fields it has there.
        fields.ApplyTo(*piece);
        PutPieceInto(step, hand, group, std::move(piece), to, exact, octant);
        replayed.GaveToHand |= to.Where == TPiecePlace::TWhere::Hand;
        replayed.GaveToGroup |= to.Where == TPiecePlace::TWhere::Group;
        moved = true;
    };
    if (forward) {
        for (const TPieceTransfer& transfer : step.Transfers)
            replay(transfer);
    } else {
        for (auto transfer = step.Transfers.rbegin(); transfer != step.Transfers.rend(); ++transfer)
            replay(*transfer);
    }
    // Closed only after the last transfer, when no slot number is needed any more.
    if (group && replayed.TookFromGroup) {
        auto& held = group->Pieces;
        held.erase(std::remove(held.begin(), held.end(), nullptr), held.end());
        if (held.empty())
            group->PickedUp = false;
    }
    // A trade is its own opposite: after it the step holds the other state, so the same call
    // serves undo and redo.
    if (step.Swap)
        Swap(*step.Swap);
    if (moved)
        Blocks.SortForOctant(octant);
    return replayed;
}

} // namespace tegvald
