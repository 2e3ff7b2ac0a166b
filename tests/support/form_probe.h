#pragma once

#include "app/form.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace tegvald
{

// The form's own state, which only its handlers change, as tests and benchmarks set up a case and
// check what the handlers did. A probe of a const form hands everything out read-only, and what no
// case needs to set is read-only on every form.
template <typename Form>
requires std::same_as<std::remove_const_t<Form>, TForm1>
class TFormProbe final
{
public:
    explicit TFormProbe(Form& form)
        : Probed(form)
    {
    }

    auto& Construction() const { return Probed.Construction; }
    auto& Blocks() const { return Probed.Construction.Blocks; }
    auto& LiftedBlocks() const { return Probed.Construction.LiftedBlocks; }
    auto& CurrentPiece() const { return Probed.CurrentPiece; }
    auto& PickedUp() const { return Probed.PickedUp; }
    auto& CurrentColor() const { return Probed.CurrentColor; }
    auto& View() const { return Probed.View; }
    auto& SavedView() const { return Probed.SavedView; }
    auto& LastFilePath() const { return Probed.Construction.File.Path; }
    auto& UndoSteps() const { return Probed.Construction.History; }
    auto& PaintBusy() const { return Probed.PaintBusy; }
    auto& PaintLock() const { return Probed.PaintLock; }
    auto& RedrawLock() const { return Probed.RedrawLock; }

    const std::unique_ptr<TBitmap>& SceneBitmap() const { return Probed.SceneBitmap; }
    const TStudValues& Studs() const { return Probed.Studs; }
    int16_t LastMouseX() const { return Probed.LastMouseX; }
    int16_t LastMouseY() const { return Probed.LastMouseY; }

private:
    Form& Probed;
};

template <typename Form> TFormProbe<Form> Probe(Form& form)
{
    return TFormProbe<Form>(form);
}

} // namespace tegvald
