#include "shell/frame_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace demo {
namespace {

// What happens before one look at the time, and what the picture drawn at it
// (if any) leaves behind.
struct Moment {
    int ticks = 0;               // ticks run since the last look
    bool redraw = false;         // a window event spoilt the picture on screen
    bool canDraw = true;         // false: minimised
    bool changesLeft = false;    // the picture drawn now leaves other GL values than it found
    bool refresh = false;        // a display refresh is due
    bool nextBeforeTick = true;  // the next picture comes before the next tick
};

// Plays the moments as the show's loop does: at each look at most one
// picture ("d"), then the work ahead ("p") if asked, then the next picture's
// ("q", smooth, where the next picture comes before the next tick); "." ends
// each look.
std::string play(const std::vector<Moment>& moments,
                 FramePolicy::Pace pace = FramePolicy::Pace::Ticks) {
    FramePolicy policy(pace);
    std::string steps;
    for (const Moment& m : moments) {
        for (int i = 0; i < m.ticks; ++i) policy.ticked();
        if (m.refresh) policy.refreshDue();
        if (m.redraw) policy.redraw();
        if (m.canDraw && policy.drawNow()) {
            steps += "d";
            policy.drawn(m.changesLeft);
        }
        if (policy.prepareNow(m.canDraw)) {
            steps += "p";
            policy.prepared();
        }
        if (m.nextBeforeTick && policy.preparePictureNow(m.canDraw)) {
            steps += "q";
            policy.picturePrepared();
        }
        steps += ".";
    }
    return steps;
}

TEST(FramePolicy, DrawsWhatCanDifferAndPreparesOnceATickWhenNothingIsLeftToDraw) {
    struct Case {
        const char* name;
        std::vector<Moment> moments;
        const char* steps;
    };
    const Moment idle{};
    const Moment tick{1};
    const Moment changing{1, false, true, true};
    const Case cases[] = {
        {"the first picture, then the work ahead; nothing more till a tick", {idle, idle}, "dp.."},
        {"a picture and the work ahead for each tick", {idle, tick, idle, tick}, "dp.dp..dp."},
        {"a burst of ticks: one picture", {idle, {3}, idle}, "dp.dp.."},
        {"a picture that changed what it leaves is drawn once more, then prepared",
         {idle, changing, idle, idle},
         "dp.d.dp.."},
        {"the next tick supersedes the picture drawn once more",
         {idle, changing, tick},
         "dp.d.dp."},
        {"a first picture that changed what it leaves", {{0, false, true, true}, idle}, "d.dp."},
        {"a spoilt picture is drawn again, the work ahead not done twice",
         {idle, {0, true}, idle},
         "dp.d.."},
        {"minimised: the work ahead once a tick, no picture",
         {{0, false, false}, {1, false, false}, {0, false, false}},
         "p.p.."},
        {"restored: the picture still due is drawn, the work ahead was done",
         {{0, false, false}, {1, false, false}, {0, true}},
         "p.p.d."},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.moments), c.steps) << c.name;
}

// Smooth, a picture is drawn at every display refresh and after a window
// event, never for a tick alone; the work ahead still once a tick, when no
// picture is due, and then the next picture's, once a picture.
TEST(FramePolicy, SmoothDrawsAtEveryRefreshAndPreparesOnceATickBetweenThem) {
    struct Case {
        const char* name;
        std::vector<Moment> moments;
        const char* steps;
    };
    const Moment idle{};
    const Moment tick{1};
    const Moment refresh{0, false, true, false, true};
    const Moment tickAndRefresh{1, false, true, false, true};
    const Moment lastBeforeTick{0, false, true, false, true, false};
    const Case cases[] = {
        {"the first picture, the work ahead, the next picture's; a tick alone draws nothing",
         {idle, tick, idle},
         "dpq.pq.."},
        {"a picture at each refresh, the work ahead once a tick, the next picture's after each",
         {idle, refresh, refresh, tickAndRefresh, refresh, refresh},
         "dpq.dq.dq.dpq.dq.dq."},
        {"no picture made ahead where a tick comes first",
         {idle, refresh, lastBeforeTick, tickAndRefresh},
         "dpq.dq.d.dpq."},
        {"a picture that changed what it leaves waits for the next refresh",
         {idle, {1, false, true, true, true}, idle, refresh},
         "dpq.dpq..dq."},
        {"a spoilt picture is drawn again at once", {idle, {0, true}, idle}, "dpq.dq.."},
        {"minimised: no picture at a refresh, the work ahead once a tick, no picture's",
         {{0, false, false}, {1, false, false, false, true}, {0, false, false, false, true}},
         "p.p.."},
        {"restored: the picture due is drawn", {{0, false, false}, {0, false, true}}, "p.dq."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(play(c.moments, FramePolicy::Pace::Refreshes), c.steps) << c.name;
    // Stepped, a refresh alone draws nothing.
    EXPECT_EQ(play({idle, refresh, refresh}), "dp...");
}

}  // namespace
}  // namespace demo
