// The construction's edits without a window: each is one step that undoes and redoes exactly, each
// is all or nothing when what it shows fails, and one made within another is no step of its own.

#include "document/construction.h"
#include "platform/run_error.h"
#include "support/piece_fixture.h"
#include "support/stored_pieces.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// Everything of a construction and the hand an edit may change, pieces compared by their fields.
struct TSnapshot {
    std::vector<TStoredPiece> Blocks;
    std::vector<TStoredPiece> Lifted;
    int16_t Cut = 0;
    std::string Path;
    std::optional<TStoredPiece> Held;
    bool PickedUp = false;

    friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TSnapshot& snapshot)
    {
        out << "cut " << snapshot.Cut << ", file " << snapshot.Path << ", held "
            << (snapshot.Held ? snapshot.Held->Text() : "nothing") << (snapshot.PickedUp ? " (picked up)" : "");
        for (const auto* list : { &snapshot.Blocks, &snapshot.Lifted }) {
            out << (list == &snapshot.Blocks ? "\n shown:" : "\n lifted:");
            for (const TStoredPiece& piece : *list)
                out << "\n  " << piece;
        }
        return out;
    }
};

// Where each piece lives as well, for an edit that must leave everything exactly where it was.
std::vector<const TBlock*> AddressesOf(const TConstruction& construction, const TBlock* held)
{
    std::vector<const TBlock*> addresses = construction.AllPieces();
    addresses.push_back(held);
    return addresses;
}

// A construction of three bricks on the base plate, one piece lifted off by the height cut, a file,
// and the hand.
struct TWorkbench {
    TConstruction Construction;
    std::unique_ptr<TBlock> Held;
    bool PickedUp = false;

    TWorkbench()
    {
        Construction.PrevCut = 196;
        Construction.Blocks.InsertInOrder(Brick(-4, 0, 0, 2, 2, 3), 0);
        Construction.Blocks.InsertInOrder(Brick(2, 1, 0, 2, 4, 3, clBlue), 0);
        Construction.Blocks.InsertInOrder(Brick(2, 1, 3, 2, 2, 3), 0);
        Construction.LiftedBlocks.InsertInOrder(Brick(0, 0, 200, 1, 1, 3), 0);
        Construction.File.Path = "/hem/hus.LGO";
    }

    THand Hand() { return { Held, PickedUp }; }

    TSnapshot Snapshot() const
    {
        return { RecordsOf(Construction.Blocks), RecordsOf(Construction.LiftedBlocks), Construction.PrevCut,
            Construction.File.Path, Held ? std::optional(StoredPieceOf(*Held)) : std::nullopt, PickedUp };
    }

    // The index in Blocks of the first piece that is no base plate.
    int FirstBrick() const
    {
        int index = 0;
        while (Construction.Blocks.Items(index).IsBase)
            ++index;
        return index;
    }

    void Undo()
    {
        TUndoStep step = Construction.History.TakeUndo();
        Construction.Replay(step, false, Hand(), 0);
        Construction.History.Undid(std::move(step));
    }

    void Redo()
    {
        TUndoStep step = Construction.History.TakeRedo();
        Construction.Replay(step, true, Hand(), 0);
        Construction.History.Redid(std::move(step));
    }
};

struct TEditCase {
    const char* Name;
    TStepKind Kind;
    // Sets up the hand, if the edit needs one.
    std::function<void(TWorkbench&)> Prepare;
    std::function<void(TWorkbench&, const TShowEdit&)> Edit;
};

const TEditCase EditCases[] = {
    { "PlacePalettePiece", TStepKind::Place, [](TWorkbench& t) { t.Held = Brick(6, 0, 0, 2, 2, 3, clYellow); },
        [](TWorkbench& t, const TShowEdit& show) { t.Construction.PlaceHeldPiece(t.Hand(), 0, show); } },
    { "PickUp", TStepKind::PickUp, nullptr,
        [](TWorkbench& t, const TShowEdit& show) { t.Construction.PickUp(t.FirstBrick(), t.Hand(), show); } },
    { "Move", TStepKind::Move, nullptr,
        [](TWorkbench& t, const TShowEdit& show) { t.Construction.MovePiece(t.FirstBrick(), 8, 4, 0, 0, show); } },
    { "Recolour", TStepKind::Recolour, nullptr,
        [](TWorkbench& t, const TShowEdit& show) { t.Construction.Recolour(t.FirstBrick(), clAqua, true, show); } },
    { "Turn", TStepKind::Turn, nullptr,
        [](TWorkbench& t, const TShowEdit& show) { t.Construction.Turn(t.FirstBrick(), show); } },
    { "Studs", TStepKind::Studs, nullptr,
        [](TWorkbench& t, const TShowEdit& show) { t.Construction.ToggleStuds(t.FirstBrick(), show); } },
    { "ReshapeBasePlates", TStepKind::BasePlate, nullptr,
        [](TWorkbench& t, const TShowEdit& show) {
            t.Construction.ReshapeBasePlates([] { return TPlateShape { -4, -2, -3, 8, 4, 3 }; }, show);
        } },
    { "Clear", TStepKind::Clear, nullptr,
        [](TWorkbench& t, const TShowEdit& show) {
            t.Construction.Clear(TStepKind::Clear, TConstruction::NewBasePlate(true), 150, false, 0, show);
        } },
    { "ClearToUntitled", TStepKind::New, nullptr,
        [](TWorkbench& t, const TShowEdit& show) {
            t.Construction.Clear(TStepKind::New, TConstruction::NewBasePlate(false), 196, true, 0, show);
        } },
    { "Replace", TStepKind::Open, nullptr,
        [](TWorkbench& t, const TShowEdit& show) {
            t.Construction.Replace(
                "/hem/bil.LGO", { "20", "10", false },
                [&t] {
                    t.Construction.Blocks.InsertInOrder(Brick(0, 0, 0, 4, 2, 3), 0);
                    t.Construction.Blocks.InsertInOrder(Brick(0, 0, 3, 4, 2, 3, clBlack), 0);
                },
                show);
        } },
};

class ConstructionEdit : public ::testing::TestWithParam<TEditCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().Prepare)
            GetParam().Prepare(t);
    }

    TWorkbench t;
};

TEST_P(ConstructionEdit, IsOneStepThatUndoesAndRedoesExactly)
{
    const TSnapshot before = t.Snapshot();
    int shown = 0;
    GetParam().Edit(t, [&] { ++shown; });
    const TSnapshot after = t.Snapshot();

    EXPECT_GE(shown, 1);
    EXPECT_NE(after, before);
    ASSERT_EQ(t.Construction.History.Steps(), 1u);
    EXPECT_EQ(t.Construction.History.UndoName(), StepKindName(GetParam().Kind));
    t.Undo();
    EXPECT_EQ(t.Snapshot(), before);
    t.Redo();
    EXPECT_EQ(t.Snapshot(), after);
}

TEST_P(ConstructionEdit, WhoseShowingFailsLeavesEverythingWhereAndAsItWas)
{
    const TSnapshot before = t.Snapshot();
    const auto addresses = AddressesOf(t.Construction, t.Held.get());

    EXPECT_THROW(GetParam().Edit(t, [] { throw RunError::RangeCheck(); }), RunError);

    EXPECT_EQ(t.Snapshot(), before);
    EXPECT_EQ(AddressesOf(t.Construction, t.Held.get()), addresses);
    EXPECT_EQ(t.Construction.History.Steps(), 0u);
    EXPECT_FALSE(t.Construction.Modified());
}

TEST_P(ConstructionEdit, MadeWithinAnotherIsNoStepOfItsOwn)
{
    {
        const TConstruction::TEditScope outer(t.Construction);
        GetParam().Edit(t, {});
    }
    EXPECT_EQ(t.Construction.History.Steps(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, ConstructionEdit, ::testing::ValuesIn(EditCases),
    [](const ::testing::TestParamInfo<TEditCase>& edit) { return std::string(edit.param.Name); });

// A clear re-shapes its fresh plate as part of itself: one step, which undoes to the construction
// before, the re-shape included.
TEST(ConstructionEdits, ClearThatReshapesItsPlateIsOneStep)
{
    TWorkbench t;
    const TSnapshot before = t.Snapshot();
    t.Construction.Clear(TStepKind::Clear, TConstruction::NewBasePlate(true), 196, false, 0, [&t] {
        t.Construction.ReshapeBasePlates([] { return TPlateShape { -2, -2, -1, 4, 4, 1 }; }, {});
    });
    ASSERT_EQ(t.Construction.Blocks.Count(), 1);
    EXPECT_EQ(t.Construction.Blocks.Items(0).SizeX(), 4);
    ASSERT_EQ(t.Construction.History.Steps(), 1u);
    EXPECT_EQ(t.Construction.History.UndoName(), "Sudda allt");
    t.Undo();
    EXPECT_EQ(t.Snapshot(), before);
}

// Placing what was picked up right before is one move; letting go of it is one deletion, which
// undoes to the piece where it stood.
TEST(ConstructionEdits, PickUpWithItsDropOrItsLettingGoIsOneStep)
{
    TWorkbench t;
    const TSnapshot before = t.Snapshot();
    t.Construction.PickUp(t.FirstBrick(), t.Hand(), {});
    t.Held->MoveTo(10, 2, 0);
    t.Construction.PlaceHeldPiece(t.Hand(), 0, {});
    EXPECT_FALSE(t.Held);
    EXPECT_FALSE(t.PickedUp);
    ASSERT_EQ(t.Construction.History.Steps(), 1u);
    EXPECT_EQ(t.Construction.History.UndoName(), StepKindName(TStepKind::Move));
    t.Undo();
    EXPECT_EQ(t.Snapshot(), before);

    t.Construction.History = TUndoStack {};
    t.Construction.PickUp(t.FirstBrick(), t.Hand(), {});
    bool shownEmpty = false;
    t.Construction.LetGo(t.Hand(), [&] { shownEmpty = !t.Held && !t.PickedUp; });
    EXPECT_TRUE(shownEmpty);
    ASSERT_EQ(t.Construction.History.Steps(), 1u);
    EXPECT_EQ(t.Construction.History.UndoName(), StepKindName(TStepKind::Delete));
    t.Undo();
    EXPECT_EQ(t.Snapshot(), before);
}

// Letting go of a palette piece, or of nothing, changes no construction: no step.
TEST(ConstructionEdits, LettingGoOfAPalettePieceIsNoStep)
{
    TWorkbench t;
    t.Held = Brick(0, 0, 0, 1, 1, 3);
    t.Construction.LetGo(t.Hand(), {});
    EXPECT_FALSE(t.Held);
    t.Construction.LetGo(t.Hand(), {});
    EXPECT_EQ(t.Construction.History.Steps(), 0u);
}

// A piece may not be moved to reach above the height cut; the piece stays and no step is made.
TEST(ConstructionEdits, MoveAboveTheHeightCutIsNone)
{
    TWorkbench t;
    t.Construction.PrevCut = 6;
    const TSnapshot before = t.Snapshot();
    const int index = t.FirstBrick();
    EXPECT_EQ(t.Construction.MovePiece(index, 0, 0, 4, 0, {}), index);
    EXPECT_EQ(t.Snapshot(), before);
    EXPECT_EQ(t.Construction.History.Steps(), 0u);
}

// The load's step keeps the file and the base-plate boxes of the construction it replaced.
TEST(ConstructionEdits, ReplaceUndoesToTheFileAndBoxesBefore)
{
    TWorkbench t;
    t.Construction.Replace("/hem/bil.LGO", { "16", "8", true }, {}, {});
    EXPECT_EQ(t.Construction.Name(), "bil.LGO");
    EXPECT_EQ(t.Construction.Blocks.Count(), 0);
    TUndoStep step = t.Construction.History.TakeUndo();
    ASSERT_TRUE(step.Swap);
    ASSERT_TRUE(step.Swap->BaseFields);
    EXPECT_EQ(step.Swap->BaseFields->SizeX, "16");
    EXPECT_EQ(step.Swap->BaseFields->SizeY, "8");
    EXPECT_TRUE(step.Swap->BaseFields->Thick);
    t.Construction.Replay(step, false, t.Hand(), 0);
    t.Construction.History.Undid(std::move(step));
    EXPECT_EQ(t.Construction.Name(), "hus.LGO");
    EXPECT_EQ(t.Construction.Blocks.Count(), 4);
}

} // namespace
} // namespace tegvald
