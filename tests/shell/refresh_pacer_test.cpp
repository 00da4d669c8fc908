// When the pictures of a smooth demo are due: on a grid of the refresh
// period, leaving out what a late picture missed, or, where the swap waits
// for the refresh, three quarters of a refresh after the last began.
#include "shell/refresh_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace demo {
namespace {

// Draws whenever a picture is due at the clock readings given (ms after the
// start) and returns the readings it drew at.
std::vector<std::uint32_t> drawnAt(const DisplayRefresh& refresh, std::uint32_t start,
                                   const std::vector<std::uint32_t>& readings) {
    RefreshPacer pacer;
    pacer.start(start, refresh);
    std::vector<std::uint32_t> drawn;
    for (const std::uint32_t at : readings) {
        if (!pacer.due(start + at)) continue;
        drawn.push_back(at);
        pacer.drawn(start + at);
    }
    return drawn;
}

std::vector<std::uint32_t> everyMillisecond(std::uint32_t upTo) {
    std::vector<std::uint32_t> all;
    for (std::uint32_t ms = 0; ms <= upTo; ++ms) all.push_back(ms);
    return all;
}

TEST(RefreshPacer, PicturesAreDueOnceARefreshOnItsGrid) {
    struct Case {
        const char* name;
        DisplayRefresh refresh;
        std::uint32_t start;
        std::vector<std::uint32_t> readings;
        std::vector<std::uint32_t> drawn;
    };
    const Case cases[] = {
        // 16.667 ms: due within a millisecond of 16.667, 33.333, 50 ...
        {"60 Hz, looked at every millisecond",
         {60, false},
         0,
         everyMillisecond(100),
         {0, 16, 33, 50, 66, 83, 100}},
        {"the display does not say: 60 Hz", {0, false}, 0, everyMillisecond(50), {0, 16, 33, 50}},
        {"144 Hz", {144, false}, 0, everyMillisecond(30), {0, 6, 13, 20, 27}},
        // A picture late by more than a refresh: the grid points it missed are left out.
        {"late looks skip the refreshes they missed",
         {60, false},
         0,
         {0, 40, 41, 49, 50, 70},
         {0, 40, 50, 70}},
        {"across the clock's wrap",
         {50, false},
         0xfffffff0u,
         everyMillisecond(60),
         {0, 20, 40, 60}},
        // The swap waits for the refresh: due 12.5 ms after the last picture began.
        {"a swap that waits", {60, true}, 0, {0, 5, 12, 13, 20, 25, 26, 30, 40}, {0, 12, 25, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawnAt(c.refresh, c.start, c.readings), c.drawn);
    }
}

TEST(RefreshPacer, SaysHowLongUntilTheNextPictureIsDue) {
    RefreshPacer pacer;
    pacer.start(1000, {50, false});  // a picture every 20 ms
    EXPECT_EQ(pacer.periodUs(), 20000);
    EXPECT_EQ(pacer.untilDue(1000), 0u);
    pacer.drawn(1000);
    struct Case {
        std::uint32_t now, until;
    };
    for (const Case c :
         {Case{1000, 20}, Case{1007, 13}, Case{1019, 1}, Case{1020, 0}, Case{1031, 0}}) {
        EXPECT_EQ(pacer.untilDue(c.now), c.until) << c.now;
        EXPECT_EQ(pacer.due(c.now), c.until == 0) << c.now;
    }
    pacer.drawn(1031);  // late: the next is on the grid again, at 1040
    EXPECT_EQ(pacer.untilDue(1031), 9u);
}

}  // namespace
}  // namespace demo
