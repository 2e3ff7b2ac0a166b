#include "io/printing.h"
#include "support/form_fixture.h"

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

struct TSizeCase {
    const char* Name;
    int Width, Height;
    int DotsX, DotsY;
    int PrintedWidth, PrintedHeight;
};

TEST(Printing, PictureKeepsItsSizeOnTheScreenRoundedToTheNearestDot)
{
    const TSizeCase cases[] = {
        // 632 × 300 ÷ 96 = 1975; 453 × 300 ÷ 96 = 1415.625.
        { "ThreeHundredDotsPerInch", 632, 453, 300, 300, 1975, 1416 },
        { "ScreenResolutionChangesNothing", 632, 453, 96, 96, 632, 453 },
        // 632 × 600 ÷ 96 = 3950; 453 × 600 ÷ 96 = 2831.25.
        { "SixHundredDotsPerInch", 632, 453, 600, 600, 3950, 2831 },
        // 632 × 200 ÷ 96 = 1316.67; 453 × 200 ÷ 96 = 943.75.
        { "TwoHundredDotsPerInch", 632, 453, 200, 200, 1317, 944 },
        // 632 × 72 ÷ 96 = 474; 453 × 72 ÷ 96 = 339.75.
        { "CoarserThanTheScreen", 632, 453, 72, 72, 474, 340 },
        // Each side by its own resolution: 640 × 300 ÷ 96 = 2000; 480 × 600 ÷ 96 = 3000.
        { "DifferentResolutionsAcrossAndDown", 640, 480, 300, 600, 2000, 3000 },
        // 30000 × 2400 ÷ 96 = 750000, far beyond what a 16-bit step would hold.
        { "LargeWindowOnAFinePrinter", 30000, 1, 2400, 2400, 750000, 25 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TPrintSize size = PrintTargetSize(row.Width, row.Height, row.DotsX, row.DotsY);
        EXPECT_EQ(size.Width, row.PrintedWidth);
        EXPECT_EQ(size.Height, row.PrintedHeight);
    }
}

struct PrintButton : FormFixture {
};

TEST_F(PrintButton, AsksTheDesktopToPrintTheWindowOnce)
{
    Form.SpeedButton1.Click();
    EXPECT_EQ(Host.PrintRequests, 1);
    // Printing changes nothing of the construction.
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
}

} // namespace
} // namespace tegvald
