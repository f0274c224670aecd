// The zoom's steps as the command line writes them, the largest that fits an area, and
// the steps up and down from a zoom.
#include "host/zoom.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using host::ZoomChoice;

TEST(Zoom, TheCommandLineWritesFitOrOneOfTheStepsAndNothingElse)
{
    EXPECT_EQ(host::parseZoom("fit"), ZoomChoice{});
    for (const auto& [text, step] : std::array<std::pair<const char*, double>, 9>{
             {{"1", 1}, {"1.25", 1.25}, {"1.5", 1.5}, {"1.75", 1.75}, {"2", 2}, {"2.5", 2.5}, {"3", 3}, {"3.5", 3.5}, {"4", 4}}})
        EXPECT_EQ(host::parseZoom(text), (ZoomChoice{false, step})) << text;
    for (const char* refused : {"7", "0", "1.0", "1.3", "-1", "4.5", "", "FIT", "fit ", "2x", "1e0", "nan"})
        EXPECT_FALSE(host::parseZoom(refused).has_value()) << refused;
}

// At 96 pixels per inch the largest windows are 640 by 438 pixels.
TEST(Zoom, FitIsTheLargestStepWithinEightyFivePercentOfTheScreenAndNeverBelowOne)
{
    const QSizeF largest(640, 438);
    struct Screen {
        QSizeF size;
        double zoom;
    };
    for (const Screen& s : std::array<Screen, 6>{{{{1920, 1080}, 2},
                                                  {{1280, 1024}, 1.5},
                                                  {{1366, 768}, 1.25},
                                                  {{800, 600}, 1},
                                                  {{640, 480}, 1},
                                                  {{3840, 2160}, 4}}})
        EXPECT_EQ(host::fittingZoom(largest, s.size), s.zoom) << s.size.width() << "x" << s.size.height();
}

TEST(Zoom, KeysStepUpAndDownAndStopAtEitherEnd)
{
    EXPECT_EQ(host::steppedZoom(1, 1), 1.25);
    EXPECT_EQ(host::steppedZoom(2, 1), 2.5);
    EXPECT_EQ(host::steppedZoom(4, 1), 4);
    EXPECT_EQ(host::steppedZoom(1.5, -1), 1.25);
    EXPECT_EQ(host::steppedZoom(1, -1), 1);
    // From between two steps (none is, today) to the nearer one that way.
    EXPECT_EQ(host::steppedZoom(1.3, 1), 1.5);
    EXPECT_EQ(host::steppedZoom(1.3, -1), 1.25);
    EXPECT_EQ(host::zoomWords(1.5), "Zoom 150 %");
    EXPECT_EQ(host::zoomWords(2), "Zoom 200 %");
}

} // namespace
