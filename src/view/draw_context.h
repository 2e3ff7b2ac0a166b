#pragma once

#include "platform/canvas.h"
#include "view/projection.h"

#include <cstdint>

namespace tegvald
{

// Canvas sizes of a stud and of the rises of a stud and a brick for the current view; computed once
// per paint and shared by every stud of it.
struct TStudValues {
    int16_t StudRadiusX = 0;
    int16_t StudRadiusY = 0;
    int16_t StudHalfX = 0;
    int16_t StudHalfY = 0;
    int16_t StudRiseX = 0;
    int16_t StudRiseY = 0;
    int16_t BrickRiseX = 0;
    int16_t BrickRiseY = 0;

    friend bool operator==(const TStudValues&, const TStudValues&) = default;
};

TStudValues ComputeStudValues(const TViewState& view);

// The display toggles that drawing reads.
struct TDisplayOptions {
    bool ShowStuds = false; // studs on top, tubes below
    bool WireFrame = false; // every face hollow
    bool WireBase = false; // base plates hollow when seen from below
    int TurnPosition = 0; // the turn bar's position, in degrees

    friend bool operator==(const TDisplayOptions&, const TDisplayOptions&) = default;
};

// What a piece draws with: the canvas, the view it projects through and the display toggles.
struct TDrawContext {
    TCanvas& Canvas;
    const TViewState& View;
    const TStudValues& Studs;
    TDisplayOptions Options;

    TCanvasPoint Project(TPoint3 point, int index = 0) const { return ProjectPoint(View, point, index); }
};

} // namespace tegvald
