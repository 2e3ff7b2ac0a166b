#include "app/form.h"
#include "platform/run_error.h"
#include "support/fake_host.h"
#include "support/run_error_text.h"
#include "view/projection.h"

#include <array>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

TViewState ViewFor(int rotX, int rotZ, double scale = 1.0, double originX = 237, double originY = 187)
{
    TViewState view;
    view.AngleX = DegreesToAngle(rotX);
    view.AngleZ = DegreesToAngle(rotZ);
    view.ViewScale = scale;
    view.ViewOriginX = originX;
    view.ViewOriginY = originY;
    ComputeViewMatrices(view);
    return view;
}

TEST(Projection, StraightFromAboveModelYGrowsDownTheCanvas)
{
    const TViewState view = ViewFor(0, 0);
    struct Case {
        TPoint3 Point;
        TCanvasPoint Expected;
    };
    const Case cases[] = {
        { Point3(0, 0, 0), { 237, 187 } },
        { Point3(20, 0, 0), { 257, 187 } },
        { Point3(0, 20, 0), { 237, 207 } },
        { Point3(0, 0, 20), { 237, 187 } }, // height is invisible from straight above
        { Point3(-200, -100, -6), { 37, 87 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectPoint(view, c.Point, 0), c.Expected) << c.Point.X << "," << c.Point.Y << "," << c.Point.Z;
}

TEST(Projection, FromTheSideHeightsAreOnePointTwoTimesLonger)
{
    const TViewState view = ViewFor(90, 0);
    EXPECT_EQ(ProjectPoint(view, Point3(0, 0, 20), 0), (TCanvasPoint { 237, 163 }));
    EXPECT_EQ(ProjectPoint(view, Point3(0, 20, 0), 0), (TCanvasPoint { 237, 187 }));
    EXPECT_EQ(ProjectPoint(view, Point3(20, 0, 0), 0), (TCanvasPoint { 257, 187 }));
}

TEST(Projection, ScaleMultipliesBeforeTheOriginIsAddedAndHalvesGoToEven)
{
    // Scale 0.5 puts odd unit counts on exact halves.
    const TViewState view = ViewFor(0, 0, 0.5);
    EXPECT_EQ(ProjectPoint(view, Point3(1, 0, 0), 0), (TCanvasPoint { 238, 187 })); // 237.5
    EXPECT_EQ(ProjectPoint(view, Point3(3, 0, 0), 0), (TCanvasPoint { 238, 187 })); // 238.5
    EXPECT_EQ(ProjectPoint(view, Point3(-1, 0, 0), 0), (TCanvasPoint { 236, 187 })); // 236.5
    EXPECT_EQ(ProjectPoint(view, Point3(0, 1, 0), 0), (TCanvasPoint { 237, 188 })); // 187.5
    EXPECT_EQ(ProjectPoint(view, Point3(0, 3, 0), 0), (TCanvasPoint { 237, 188 })); // 188.5
    EXPECT_EQ(ProjectPoint(view, Point3(40, 60, 0), 0), (TCanvasPoint { 257, 217 }));
}

TEST(Projection, QuarterTurnMatricesTurnThePointFirst)
{
    // At all angles 0, matrix 1 on (20, 0, 0) lands where matrix 0 puts (0, -20, 0).
    const TViewState straight = ViewFor(0, 0);
    EXPECT_EQ(ProjectPoint(straight, Point3(0, -20, 0), 0), (TCanvasPoint { 237, 167 }));
    EXPECT_EQ(ProjectPoint(straight, Point3(20, 0, 0), 1), (TCanvasPoint { 237, 167 }));

    const TViewState views[] = { ViewFor(30, 40, 1.5), ViewFor(120, 200, 0.8), ViewFor(70, 300, 2.0) };
    const TPoint3 points[] = { Point3(20, 0, 0), Point3(13, -7, 20), Point3(40, 80, 6), Point3(-60, 25, -13) };
    for (const auto& view : views) {
        for (const auto& p : points) {
            const int16_t x = p.X, y = p.Y, z = p.Z;
            EXPECT_EQ(ProjectPoint(view, p, 1), ProjectPoint(view, Point3(y, static_cast<int16_t>(-x), z), 0));
            EXPECT_EQ(ProjectPoint(view, p, 2),
                ProjectPoint(view, Point3(static_cast<int16_t>(-x), static_cast<int16_t>(-y), z), 0));
            EXPECT_EQ(ProjectPoint(view, p, 3), ProjectPoint(view, Point3(static_cast<int16_t>(-y), x, z), 0));
        }
    }
}

TEST(Projection, CanvasCoordinateBeyondSixteenBitsRaisesRangeCheckError)
{
    const TViewState view = ViewFor(0, 0, 10.0);
    EXPECT_EQ(ProjectPoint(view, Point3(3253, 0, 0), 0), (TCanvasPoint { 32767, 187 }));
    EXPECT_EQ(ErrorTextOf([&] { ProjectPoint(view, Point3(3254, 0, 0), 0); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([&] { ProjectPoint(view, Point3(3300, 0, 0), 0); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([&] { ProjectPoint(view, Point3(0, 3300, 0), 0); }), "Range check error");
}

TEST(Projection, MatrixIndexOutsideZeroToThreeRaisesRangeCheckError)
{
    const TViewState view = ViewFor(0, 0);
    EXPECT_EQ(ErrorTextOf([&] { ProjectPoint(view, Point3(0, 0, 0), 4); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([&] { ProjectPoint(view, Point3(0, 0, 0), -1); }), "Range check error");
}

// The double path must give the extended-precision result everywhere: the same point, or the same
// error. Views whose numbers put many points on exact halves (no turn, half and quarter scales, an
// origin on a half) are where a double that only comes near would round the wrong way.
TEST(Projection, DoublePathGivesTheExtendedPrecisionPointOrError)
{
    struct TCase {
        const char* Name;
        int Tilt, Turn;
        double Scale, OriginX, OriginY;
    };
    const TCase cases[] = {
        { "Oblique", 70, 30, 1.0, 320, 240 },
        { "ObliqueZoomedIn", 70, 30, 10.0, 320, 240 },
        { "FromAboveAtHalfScale", 0, 0, 0.5, 237, 187 },
        { "FromAboveOnHalfOrigin", 0, 0, 1.0, 237.5, 187.5 },
        { "FromTheSideAtQuarterScale", 90, 90, 0.25, 320, 240 },
        { "FromBelowTurned", 250, 200, 10.0 / 3, 0, 0 },
        { "SmallestScale", 45, 315, 10.0 / 80, -5, 7 },
    };
    std::mt19937 random(8);
    const auto coordinate = [&random](int range) {
        return static_cast<int16_t>(static_cast<int>(random() % static_cast<unsigned>(2 * range + 1)) - range);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TViewState view = ViewFor(c.Tilt, c.Turn, c.Scale, c.OriginX, c.OriginY);
        int errors = 0;
        for (int i = 0; i < 20000; ++i) {
            // Mostly on the grid's usual units, now and then anywhere in 16 bits.
            const int range = i % 10 == 0 ? 32767 : 2000;
            const TPoint3 point = Point3(coordinate(range), coordinate(range), coordinate(range / 10));
            const int index = static_cast<int>(random() % 4);
            const std::string expectedError = ErrorOf([&] { ProjectPointExtended(view, point, index); });
            ASSERT_EQ(ErrorOf([&] { ProjectPoint(view, point, index); }), expectedError)
                << point.X << "," << point.Y << "," << point.Z << " index " << index;
            if (expectedError != "(no error)") {
                ++errors;
                continue;
            }
            ASSERT_EQ(ProjectPoint(view, point, index), ProjectPointExtended(view, point, index))
                << point.X << "," << point.Y << "," << point.Z << " index " << index;
        }
        // Both outcomes were compared.
        EXPECT_LT(errors, 20000);
    }
}

TEST(ProjectPoints, ShortOutputFailsAtTheFirstPointThatDoesNotFit)
{
    const TViewState view = ViewFor(0, 0);
    const std::array<TPoint3, 3> points { Point3(0, 0, 0), Point3(20, 0, 0), Point3(0, 20, 0) };
    std::array<TCanvasPoint, 3> out { TCanvasPoint { -1, -1 }, TCanvasPoint { -1, -1 }, TCanvasPoint { -1, -1 } };
    EXPECT_EQ(ErrorTextOf([&] { ProjectPoints(view, points, std::span(out).first(2), 0); }), "Range check error");
    EXPECT_EQ(out[0], (TCanvasPoint { 237, 187 }));
    EXPECT_EQ(out[1], (TCanvasPoint { 257, 187 }));
    EXPECT_EQ(out[2], (TCanvasPoint { -1, -1 }));

    ProjectPoints(view, points, out, 0);
    EXPECT_EQ(out[2], (TCanvasPoint { 237, 207 }));
}

TEST(ProjectPoints, PointsBeforeAnOutOfRangeOneAreStored)
{
    const TViewState view = ViewFor(0, 0, 10.0);
    const std::array<TPoint3, 2> points { Point3(2, 0, 0), Point3(3300, 0, 0) };
    std::array<TCanvasPoint, 2> out {};
    EXPECT_EQ(ErrorTextOf([&] { ProjectPoints(view, points, out, 0); }), "Range check error");
    EXPECT_EQ(out[0], (TCanvasPoint { 257, 187 }));
}

TEST(ViewOctant, WholeDegreeBoundariesFallIntoTheLowerQuarter)
{
    FakeHost host;
    TForm1 form(host);
    struct Case {
        int RotX, RotZ;
        int16_t Octant;
    };
    const Case cases[] = {
        { 0, 0, 0 },
        { 0, 90, 0 },
        { 0, 91, 1 },
        { 0, 180, 1 },
        { 0, 181, 2 },
        { 0, 270, 2 },
        { 0, 271, 3 },
        { 0, 360, 3 },
        { 70, 360, 3 },
        { 90, 45, 0 }, // straight from the side counts as from above
        { 91, 45, 4 },
        { 91, 0, 4 },
        { 180, 90, 4 },
        { 180, 91, 5 },
        { 135, 200, 6 },
        { 100, 360, 7 },
    };
    for (const auto& c : cases) {
        form.RotX.SetPosition(c.RotX);
        form.RotZ.SetPosition(c.RotZ);
        EXPECT_EQ(form.Scene().View().ViewOctant, c.Octant) << "RotX " << c.RotX << ", RotZ " << c.RotZ;
    }
}

TEST(ViewOctant, ChangingABarRecomputesTheMatrices)
{
    FakeHost host;
    TForm1 form(host);
    form.RotX.SetPosition(90);
    EXPECT_EQ(form.Scene().View().AngleX, DegreesToAngle(90));
    EXPECT_EQ(form.Scene().View().ViewMatrices, ViewFor(90, 0).ViewMatrices);
    form.RotZ.SetPosition(30);
    EXPECT_EQ(form.Scene().View().ViewMatrices, ViewFor(90, 30).ViewMatrices);
}

TEST(ViewOrigin, CentreOfThePaintBoxRoundsHalvesToEven)
{
    struct Case {
        int Width, Height, OffsetX, OffsetY;
        double OriginX, OriginY;
    };
    const Case cases[] = {
        { 475, 375, 0, 0, 238, 188 }, // 237.5 and 187.5 go up to the even neighbour
        { 473, 373, 0, 0, 236, 186 }, // 236.5 and 186.5 go down
        { 474, 374, 0, 0, 237, 187 }, { 475, 375, 10, -20, 228, 208 }, // the pan bars move the picture left and down
    };
    for (const auto& c : cases) {
        FakeHost host;
        TForm1 form(host);
        form.OffsetX.SetPosition(c.OffsetX);
        form.OffsetY.SetPosition(c.OffsetY);
        form.PaintBox1.ClientWidth = c.Width;
        form.PaintBox1.ClientHeight = c.Height;
        form.FormResize();
        EXPECT_EQ(form.Scene().View().ViewOriginX, c.OriginX) << c.Width;
        EXPECT_EQ(form.Scene().View().ViewOriginY, c.OriginY) << c.Height;
        EXPECT_EQ(host.Bitmaps[0]->Width(), c.Width);
        EXPECT_EQ(host.Bitmaps[0]->Height(), c.Height);
    }
}

TEST(ViewOrigin, FormProjectsThroughItsView)
{
    FakeHost host;
    TForm1 form(host);
    form.PaintBox1.ClientWidth = 474;
    form.PaintBox1.ClientHeight = 374;
    form.FormResize();
    EXPECT_EQ(form.Scene().ProjectPoint(Point3(20, 0, 0), 0), (TCanvasPoint { 257, 187 }));
    EXPECT_EQ(form.Scene().ProjectPoint(Point3(20, 0, 0), 1), (TCanvasPoint { 237, 167 }));
}

} // namespace
} // namespace tegvald
