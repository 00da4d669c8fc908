// The frame-time report's figures and its verdict on the targets.
#include "capture/benchmark/frame_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace demo {
namespace {

// The expected value is the one at rank ceil(fraction · count), counted from 1 in sorted order,
// not a mean of two neighbours: four values at 0.5 give rank 2, hence 2 and not 2.5. An empty list
// gives 0.
TEST(Percentile, NearestRankOfUnsortedValues) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // 100, 99, … 1
    const struct {
        std::vector<double> values;
        double fraction;
        double expected;
    } cases[] = {
        {{}, 0.5, 0.0},
        {{7.0}, 0.99, 7.0},
        {{3.0, 1.0, 2.0}, 0.5, 2.0},
        {{4.0, 1.0, 3.0, 2.0}, 0.5, 2.0},  // even count: the lower middle
        {hundred, 0.5, 50.0},
        {hundred, 0.99, 99.0},
        {hundred, 1.0, 100.0},
        {hundred, 0.0, 1.0},  // rank clamped to the first
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentile(c.values, c.fraction), c.expected)
            << c.values.size() << " values at " << c.fraction;
}

TEST(CostliestTick, KeepsTheFirstOfEqualMaxima) {
    EXPECT_EQ(costliestTick({}).tick, 0u);
    const TickTime t = costliestTick({{5, 0.2}, {6, 1.5}, {7, 1.5}, {8, 0.1}});
    EXPECT_EQ(t.tick, 6u);
    EXPECT_EQ(t.milliseconds, 1.5);
}

/// A report with one effect of 100 frames of `frameMs` each (2 + 1 own,
/// the rest split between drawing and finish) and ticks of 0.5 ms.
class FrameReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        report.machine = "test machine";
        report.width = 800;
        report.height = 600;
        report.fps = 60;
        // These add up to 361.0 ms, the start-up total AllTargetsMet looks for.
        report.startup = {40.0, 1.0, 300.0, 20.0};
        EffectTimes effect;
        effect.name = "Metaballs";
        for (int i = 0; i < 100; ++i) effect.frames.push_back(frame(10.0));
        // Tick numbers start at 1 while the vector starts at 0, so ticks[30] is tick 31 and
        // ticks[7] is tick 8 in the tests below.
        for (std::uint32_t t = 1; t <= 50; ++t) effect.ticks.push_back({t, 0.5});
        report.effects.push_back(effect);
    }
    // Gives four parts that sum to ms: for 10 they are 2, 1, 3.5 and 3.5. An ms below 3 would make
    // the last two negative.
    static FrameTime frame(double ms) { return {2.0, 1.0, (ms - 3.0) / 2, (ms - 3.0) / 2}; }
    EffectTimes& effect() { return report.effects.front(); }

    BenchmarkReport report;
};

TEST_F(FrameReportTest, AllTargetsMet) {
    EXPECT_TRUE(missedTargets(report).empty());
    const std::string text = formatReport(report);
    EXPECT_NE(text.find("All targets met"), std::string::npos) << text;
    EXPECT_NE(text.find("test machine"), std::string::npos);
    EXPECT_NE(text.find("361.0 ms"), std::string::npos) << "start-up total\n" << text;
}

TEST_F(FrameReportTest, EachMissedTargetGetsALineNamingTheEffect) {
    // Each case spoils its own copy of the report so that exactly one target is missed. The
    // start-up case replaces the 300 set in SetUp: 40 + 1 + 939 + 20 = 1000.
    const struct {
        const char* what;
        void (*spoil)(BenchmarkReport&);
        const char* expected;
    } cases[] = {
        {"slow median",
         [](BenchmarkReport& r) {
             for (FrameTime& f : r.effects[0].frames) f = frame(16.8);
         },
         "Metaballs: median frame 16.80 ms"},
        {"two frames in a hundred at 40 ms",
         [](BenchmarkReport& r) {
             // With two slow frames in a hundred, sorted places 99 and 100 both hold 40 ms, and
             // p99 reads place 99. The median stays at 10, so no second line appears.
             r.effects[0].frames[10] = r.effects[0].frames[90] = frame(40.0);
         },
         "Metaballs: p99 frame 40.00 ms"},
        {"a tick of 5 ms", [](BenchmarkReport& r) { r.effects[0].ticks[30].milliseconds = 5.0; },
         "Metaballs: tick 31 took 5.00 ms"},
        {"a start-up of one second", [](BenchmarkReport& r) { r.startup.show = 939.0; },
         "start-up 1000.0 ms"},
    };
    for (const auto& c : cases) {
        BenchmarkReport spoilt = report;
        c.spoil(spoilt);
        const std::vector<std::string> missed = missedTargets(spoilt);
        ASSERT_EQ(missed.size(), 1u) << c.what;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the expected text and leaves the rest of its wording open.
        EXPECT_EQ(missed[0].rfind(c.expected, 0), 0u) << c.what << ": " << missed[0];
        EXPECT_NE(formatReport(spoilt).find("Missed targets:\n  " + missed[0]), std::string::npos)
            << c.what;
    }
}

TEST_F(FrameReportTest, OneFrameInAHundredAtTheLimitPassesP99) {
    // The slow frame sorts to place 100, and place 99 still holds 10 ms.
    effect().frames[50] = frame(40.0);
    EXPECT_TRUE(missedTargets(report).empty());
}

TEST_F(FrameReportTest, RowShowsPercentilesOwnShareAndCostliestTick) {
    effect().frames[0] = frame(20.0);  // the worst frame
    effect().ticks[7].milliseconds = 1.25;
    const std::string text = formatReport(report);
    // The row is cut out first, so a figure elsewhere in the report can't satisfy the search. The
    // spaces around a figure keep 10.00 from matching inside 110.00.
    const auto row = text.substr(text.find("Metaballs"));
    const std::string line = row.substr(0, row.find('\n'));
    // 100 frames, median 10, p99 10, worst 20; own (2 + 1) of 10.1 ms on average.
    for (const char* figure :
         {" 100 ", " 10.00 ", " 20.00 ", " 30% ", " 2.00 ", " 1.00 ", " 1.25 ", " 8"})
        EXPECT_NE(line.find(figure), std::string::npos) << figure << " in\n" << line;
    EXPECT_NE(text.find("Costliest tick of the run: 1.25 ms at tick 8"), std::string::npos) << text;
}

TEST_F(FrameReportTest, SaysHowManyPicturesWereDrawnAndWhatTheyCostThePerSecondOfShow) {
    // The counts differ from the effect's 100 timed frames, so 102 has to come from the report's
    // own field. Processor time is divided by show time: 2.5 / 5 = 0.50.
    report.frames = 300;
    report.pictures = 102;
    report.showSeconds = 5.0;
    report.processorSeconds = 2.5;
    const std::string text = formatReport(report);
    EXPECT_NE(text.find("Pictures drawn: 102 of the range's 300 frames"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Processor time: 0.50 s per second of show"), std::string::npos) << text;
    EXPECT_NE(text.find("Pictures slower than a tick (49 ms): 0\n"), std::string::npos) << text;
    // 49.5 ms lies just above the limit. The newline in the searched text keeps a count such as 20
    // from passing for 2.
    effect().frames[3] = frame(49.5);
    effect().frames[7] = frame(60.0);
    EXPECT_NE(formatReport(report).find("Pictures slower than a tick (49 ms): 2\n"),
              std::string::npos);
}

// --aa N is N samples per pixel: the heading names the supersampling it
// means and the size it draws at.
TEST_F(FrameReportTest, HeadingSaysTheSamplesPerPixelAndTheSizeDrawn) {
    // The samples form a square grid, so each side grows by the square root of the count: 16
    // samples make 4 a side, and 800x600 becomes 3200x2400.
    const struct {
        int aa;
        const char* expected;  // empty: no supersampling said
    } cases[] = {
        {1, ""},
        {4, ", 4 samples per pixel: 2x2 supersampled (drawn at 1600x1200)\n"},
        {16, ", 16 samples per pixel: 4x4 supersampled (drawn at 3200x2400)\n"},
        {64, ", 64 samples per pixel: 8x8 supersampled (drawn at 6400x4800)\n"},
    };
    for (const auto& c : cases) {
        report.aa = c.aa;
        const std::string text = formatReport(report);
        const std::string heading = text.substr(0, text.find('\n') + 1);
        // Searching for an empty string succeeds in any text, so the case without supersampling
        // needs a check of its own.
        if (*c.expected == '\0')
            EXPECT_EQ(heading.find("supersampled"), std::string::npos) << heading;
        else
            EXPECT_NE(heading.find(c.expected), std::string::npos) << heading;
    }
}

// The floor table only when the run measured one: each effect's median and
// mean picture against the same pictures drawn again.
TEST_F(FrameReportTest, FloorTableComparesThePicturesWithTheirSecondDrawing) {
    EXPECT_EQ(formatReport(report).find("Driver floor"), std::string::npos);
    // Fifty of 8 and fifty of 9: rank 50 is the last 8, so the median is 8 while the mean is 8.5.
    // The ratios follow: 10 / 8 = 1.250 and 10 / 8.5 = 1.176.
    for (int i = 0; i < 100; ++i) effect().floors.push_back(i < 50 ? 8.0 : 9.0);
    const std::string text = formatReport(report);
    const std::size_t table = text.find("Driver floor");
    ASSERT_NE(table, std::string::npos) << text;
    // The effect's name also has a row in the table of frame times, so the search for this row has
    // to start at the floor heading.
    const std::string rows = text.substr(table);
    const auto row = rows.substr(rows.find("Metaballs"));
    const std::string line = row.substr(0, row.find('\n'));
    // Median 10 against 8 (the lower middle), mean 10 against 8.5.
    for (const char* figure : {" 100 ", " 10.00 ", " 8.00 ", " 1.250 ", " 8.50 ", " 1.176"})
        EXPECT_NE(line.find(figure), std::string::npos) << figure << " in\n" << line;
}

}  // namespace
}  // namespace demo
