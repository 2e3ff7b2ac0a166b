#include "view/draw_context.h"

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

TEST(StudValues, FollowTheTiltAndTheScale)
{
    struct Case {
        const char* Name;
        int RotX, RotZ;
        double Scale;
        TStudValues Expected; // radius X, Y, half X, Y, stud rise X, Y, brick rise X, Y
    };
    const Case cases[] = {
        { "straight down", 0, 0, 1.0, { 5, 5, 2, 2, 0, 0, 0, 0 } },
        { "straight down, turned", 0, 37, 1.0, { 5, 5, 2, 2, 0, 0, 0, 0 } },
        // cos 90 degrees is a hair above 0: the octagon is flat; 3 × 1.2 = 3.6 and 20 × 1.2 = 24.
        { "from the side", 90, 0, 1.0, { 5, 0, 2, 0, 0, -4, 0, -24 } },
        { "from below", 180, 0, 1.0, { 5, 5, 2, 2, 0, 0, 0, 0 } },
        // |cos 135°| × 5 = 3.54; 3 × 1.2 × sin 135° = 2.55; 20 × 1.2 × sin 135° = 16.97.
        { "tilted from below", 135, 0, 1.0, { 5, 4, 2, 2, 0, -3, 0, -17 } },
        // 10 × cos 45° = 7.07; twice 2.55 = 5.09; twice 16.97 = 33.94.
        { "tilted, scale 2", 45, 300, 2.0, { 10, 7, 5, 3, 0, -5, 0, -34 } },
        // 5 × 10 / 3 = 16.67.
        { "scale position 3", 0, 0, 10.0 / 3, { 17, 17, 8, 8, 0, 0, 0, 0 } },
        // 5 × 0.125 = 0.625.
        { "scale position 80", 0, 0, 0.125, { 1, 1, 0, 0, 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        TViewState view;
        view.AngleX = DegreesToAngle(c.RotX);
        view.AngleZ = DegreesToAngle(c.RotZ);
        view.ViewScale = c.Scale;
        view.ViewOriginX = 237;
        view.ViewOriginY = 187;
        ComputeViewMatrices(view);
        const TStudValues studs = ComputeStudValues(view);
        EXPECT_EQ(studs.StudRadiusX, c.Expected.StudRadiusX) << c.Name;
        EXPECT_EQ(studs.StudRadiusY, c.Expected.StudRadiusY) << c.Name;
        EXPECT_EQ(studs.StudHalfX, c.Expected.StudHalfX) << c.Name;
        EXPECT_EQ(studs.StudHalfY, c.Expected.StudHalfY) << c.Name;
        EXPECT_EQ(studs.StudRiseX, c.Expected.StudRiseX) << c.Name;
        EXPECT_EQ(studs.StudRiseY, c.Expected.StudRiseY) << c.Name;
        EXPECT_EQ(studs.BrickRiseX, c.Expected.BrickRiseX) << c.Name;
        EXPECT_EQ(studs.BrickRiseY, c.Expected.BrickRiseY) << c.Name;
    }
}

} // namespace
} // namespace tegvald
