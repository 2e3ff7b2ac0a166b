#pragma once

#include "app/form.h"
#include "support/fake_desk.h"
#include "support/fake_host.h"
#include "support/piece_fixture.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{

// The main window on a fake desktop, with a 400 × 300 drawing area: the model origin sits at
// canvas (200, 150), and straight from above at scale 1 a point (x, y, z) lands on (200 + x, 150 + y).
struct FormFixture : ::testing::Test, TFakeDesk {
    TRecordingCanvas& Scene() { return Host.Bitmaps.at(0)->Picture; }

    void ForgetDrawing()
    {
        Scene().Calls.clear();
        Host.Screen.Calls.clear();
        Host.ScreenCursors.clear();
    }

    // Number of paints recorded on the scene bitmap: each starts by clearing it.
    int Paints()
    {
        int paints = 0;
        for (const auto& call : Scene().Calls)
            paints += call.Op == TCanvasOp::FillRect;
        return paints;
    }

    const TBlock* AddPiece(std::unique_ptr<TBlock> piece)
    {
        const TBlock* address = piece.get();
        Form.Document().Blocks.Add(std::move(piece));
        return address;
    }

    std::vector<const TBlock*> BlocksOrder() const { return OrderOf(Form.ShownBlocks()); }
    std::vector<const TBlock*> LiftedOrder() const { return OrderOf(Form.LiftedOffBlocks()); }

    static std::vector<const TBlock*> OrderOf(const TBlockList& list)
    {
        std::vector<const TBlock*> order;
        for (int i = 0; i < list.Count(); ++i)
            order.push_back(&list.Items(i));
        return order;
    }
};

} // namespace tegvald
