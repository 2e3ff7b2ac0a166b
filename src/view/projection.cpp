#include "view/projection.h"

#include "platform/checked.h"

#include <cfloat>
#include <cmath>
#include <cstddef>

namespace tegvald
{

double DegreesToAngle(int degrees)
{
    return static_cast<double>(degrees * DegToRadL);
}

bool IsSideView(const TViewState& view)
{
    return std::fabs(view.AngleX - PiL / 2) < 0.1L;
}

void ComputeViewMatrices(TViewState& view)
{
    const long double cosX = std::cos(static_cast<long double>(view.AngleX));
    const long double sinX = std::sin(static_cast<long double>(view.AngleX));
    const long double cosY = std::cos(static_cast<long double>(view.AngleY));
    const long double sinY = std::sin(static_cast<long double>(view.AngleY));
    for (int i = 0; i < 4; ++i) {
        const long double phi = view.AngleZ + i * (PiL / 2);
        auto& m = view.ViewMatrices[i];
        m.M11 = static_cast<double>(std::cos(phi) * cosY);
        m.M12 = static_cast<double>(std::sin(phi) * cosY);
        // Heights are drawn 1.2 times as long as widths, so a brick looks taller than a stud
        // pitch is wide.
        m.M13 = static_cast<double>(1.2L * sinY);
        m.M21 = static_cast<double>(std::sin(phi) * cosX);
        m.M22 = static_cast<double>(-std::cos(phi) * cosX);
        m.M23 = static_cast<double>(1.2L * sinX);
    }
    // The stored angle of a whole quarter is a hair below the exact multiple of pi/2, so each
    // boundary degree falls into the lower quarter.
    view.ViewOctant = Range16(static_cast<long>(Trunc(view.AngleZ / PiL * 2)));
    if (view.AngleX > PiL / 2)
        view.ViewOctant = static_cast<int16_t>(view.ViewOctant + 4);
}

TCanvasPoint ProjectPointExtended(const TViewState& view, TPoint3 point, int index)
{
    RangeChecked(index, 0, 3);
    const auto& m = view.ViewMatrices[index];
    const long double x = point.X, y = point.Y, z = point.Z;
    const long double across = x * m.M11 + y * m.M12 + z * m.M13;
    const long double up = x * m.M21 + y * m.M22 + z * m.M23;
    return { Round16(across * view.ViewScale + view.ViewOriginX), Round16(view.ViewOriginY - up * view.ViewScale) };
}

namespace
{

// Projects in double and tells where that gives the extended-precision result. Three products
// summed, scaled and moved by the origin: done in double and in extended precision, each result lies
// within a few units in the last place of the largest magnitude met on the way from the exact value.
// A 16-bit coordinate bounds every product, so one slack per view and matrix covers every point: where
// the double value is farther than that from every half, both round to the same integer.
class TDoubleProjection
{
public:
    TDoubleProjection(const TViewState& view, int index)
        : Matrix(view.ViewMatrices[static_cast<std::size_t>(index)])
        , Scale(view.ViewScale)
        , OriginX(view.ViewOriginX)
        , OriginY(view.ViewOriginY)
    {
        constexpr double unit = 0x1p-53;
        constexpr double largestCoordinate = 32768;
        const auto slack = [&](double a, double b, double c, double origin) {
            const double products = largestCoordinate * (std::fabs(a) + std::fabs(b) + std::fabs(c));
            return 8 * unit * (products * std::fabs(Scale) + std::fabs(origin) + largestCoordinate + 1);
        };
        SlackX = slack(Matrix.M11, Matrix.M12, Matrix.M13, OriginX);
        SlackY = slack(Matrix.M21, Matrix.M22, Matrix.M23, OriginY);
    }

    // False where the double value lies too near a half, or outside 16 bits, to tell.
    bool Project(TPoint3 point, TCanvasPoint& projected) const
    {
        const double x = point.X, y = point.Y, z = point.Z;
        const double across = x * Matrix.M11 + y * Matrix.M12 + z * Matrix.M13;
        const double up = x * Matrix.M21 + y * Matrix.M22 + z * Matrix.M23;
        return RoundsSurelyTo(across * Scale + OriginX, SlackX, projected.X)
            && RoundsSurelyTo(OriginY - up * Scale, SlackY, projected.Y);
    }

private:
    static bool RoundsSurelyTo(double value, double slack, int16_t& rounded)
    {
        if (!(std::fabs(value) < 32767.0))
            return false;
        // Adding and taking away 1.5 · 2^52 rounds to the nearest integer in double's own rounding.
        constexpr double shift = 0x1.8p52;
        const double nearest = (value + shift) - shift;
        if (!(std::fabs(value - nearest) < 0.5 - slack))
            return false;
        rounded = static_cast<int16_t>(static_cast<int>(nearest));
        return true;
    }

    const TViewMatrix& Matrix;
    double Scale, OriginX, OriginY;
    double SlackX = 0, SlackY = 0;
};

// The shift above rounds only where double arithmetic is done in double.
constexpr bool DoubleIsDouble = FLT_EVAL_METHOD == 0;

} // namespace

TCanvasPoint ProjectPoint(const TViewState& view, TPoint3 point, int index)
{
    if (DoubleIsDouble && index >= 0 && index <= 3) {
        TCanvasPoint projected;
        if (TDoubleProjection(view, index).Project(point, projected))
            return projected;
    }
    return ProjectPointExtended(view, point, index);
}

void ProjectPoints(const TViewState& view, std::span<const TPoint3> points, std::span<TCanvasPoint> out, int index)
{
    if (DoubleIsDouble && index >= 0 && index <= 3) {
        const TDoubleProjection projection(view, index);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i >= out.size())
                throw RunError::RangeCheck();
            if (!projection.Project(points[i], out[i]))
                out[i] = ProjectPointExtended(view, points[i], index);
        }
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i >= out.size())
            throw RunError::RangeCheck();
        out[i] = ProjectPoint(view, points[i], index);
    }
}

void UpdateViewOrigin(TViewState& view, int clientWidth, int clientHeight, int offsetX, int offsetY)
{
    view.ViewOriginX = static_cast<double>(Round(clientWidth / 2.0L) - offsetX);
    view.ViewOriginY = static_cast<double>(Round(clientHeight / 2.0L) - offsetY);
}

} // namespace tegvald
