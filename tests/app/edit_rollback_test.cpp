#include "app/edit_rollback.h"
#include "app/form.h"
#include "io/construction_file.h"
#include "platform/run_error.h"
#include "support/fake_desk.h"
#include "support/form_probe.h"
#include "support/piece_fixture.h"

#include <string>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// An edit that changes a piece in two stages, keeping its fields before each, and then fails: the
// piece ends with the fields it had before the edit, not those of the first stage.
TEST(EditRollback, PieceKeptTwiceGetsBackItsFieldsFromBeforeTheEdit)
{
    TFakeDesk desk;
    Probe(desk.Form).Blocks().InsertInOrder(Brick(2, 1, 0, 2, 2, 3), Probe(desk.Form).View().ViewOctant);
    const std::string before = desk.Form.ConstructionText();
    TBlock& brick = Probe(desk.Form).Blocks().Items(Probe(desk.Form).Blocks().Count() - 1);
    ASSERT_FALSE(brick.IsBase);

    EXPECT_THROW(
        {
            TEditRollback rollback(desk.Form);
            rollback.KeepFieldsOf(brick);
            brick.Color = clBlue;
            brick.SetGridBox(4, 1, 0, 2, 2, 3);
            rollback.KeepFieldsOf(brick);
            brick.Color = clYellow;
            brick.SetGridBox(6, 1, 3, 2, 2, 3);
            throw RunError::IntegerOverflow();
        },
        RunError);
    EXPECT_EQ(desk.Form.ConstructionText(), before);
}

} // namespace
} // namespace tegvald
