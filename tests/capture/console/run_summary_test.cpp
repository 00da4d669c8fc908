/*
 * Holds the texts of formatBytes, formatDuration and summaryLine to tables of exact results. The
 * first two tables sit on the points where rounding moves a value to another unit or precision,
 * and the third shows the same formats joined into one sentence. The tests share no state.
 */
#include "capture/console/run_summary.h"

#include <gtest/gtest.h>

namespace demo {
namespace {

TEST(RunSummary, SizesInDecimalUnitsWithThreeFigures) {
    // The unit is chosen after rounding: 999499 is 999.499 kB and stays 999 kB, while 999500 would
    // round to 1000 kB and so becomes 1.00 MB.
    const std::pair<std::uintmax_t, const char*> cases[] = {
        {0, "0 B"},           {999, "999 B"},          {1000, "1.00 kB"},
        {12345, "12.3 kB"},   {999499, "999 kB"},      {999500, "1.00 MB"},
        {1920000, "1.92 MB"}, {3400000000, "3.40 GB"}, {2500000000000, "2.50 TB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(formatBytes(bytes), text) << bytes;
}

TEST(RunSummary, DurationsAsAPersonReadsThem) {
    // Rounding comes before the choice of form here too: 9.96 would read 10.0, so it loses its
    // decimal, and 59.6 becomes a full minute. A negative time reads as zero.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0 s"},        {0.44, "0.4 s"},     {9.94, "9.9 s"},      {9.96, "10 s"},
        {59.4, "59 s"},        {59.6, "1 min 0 s"}, {125.0, "2 min 5 s"}, {3599.0, "59 min 59 s"},
        {3780.0, "1 h 3 min"}, {-1.0, "0.0 s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatDuration(seconds), text) << seconds;
}

TEST(RunSummary, OneLineNamesEveryOutputItsSizeAndTheTime) {
    struct Case {
        std::vector<WrittenOutput> outputs;
        std::int64_t frames;
        double seconds;
        const char* line;
    };
    // The rate is frames over seconds, 120 / 2.1 = 57.1, and is absent for zero or one frame.
    const Case cases[] = {
        {{{"one.png", 412000}}, 1, 0.5, "wrote one.png (412 kB) in 0.5 s"},
        {{{"music.wav", 44100000}}, 0, 1.25, "wrote music.wav (44.1 MB) in 1.2 s"},
        {{{"frames", 1920000, 120}, {"music.wav", 441000}},
         120,
         2.1,
         "wrote frames (120 frames, 1.92 MB) and music.wav (441 kB) in 2.1 s, "
         "57.1 frames per second"},
        {{{"f", 1000, 2}, {"v.mp4", 2000}, {"a.wav", 3000}},
         2,
         125.0,
         "wrote f (2 frames, 1.00 kB), v.mp4 (2.00 kB) and a.wav (3.00 kB) in 2 min 5 s, "
         "0.0 frames per second"},
    };
    for (const Case& c : cases) EXPECT_EQ(summaryLine(c.outputs, c.frames, c.seconds), c.line);
}

}  // namespace
}  // namespace demo
