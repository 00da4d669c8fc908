// The music against the show's timeline, from the module's own bytes: the
// order list, the pattern lengths and the speed and BPM effects give the time
// of every row, as a player counts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "data/music_module.h"
#include "shell/music_player.h"
#include "shell/show.h"
#include "tests/support/show_timeline.h"
#include "tests/support/xm_walk.h"

namespace demo {
namespace {

using testing::kSceneTimings;
using testing::sceneStartSeconds;
using testing::XmPosition;
using testing::XmWalk;

constexpr double kOneRowAtTheStart = 3 * 2.5 / 125;  // seconds: tempo 3 at 125 BPM
constexpr double kFadeSeconds = FadeScene::kFadeTicks * kTickMs / 1000.0;
constexpr int kKeyOff = 97;

const XmWalk& song() {
    static const XmWalk walk =
        testing::walkXm(kMusicModule, static_cast<std::size_t>(kMusicModuleLength));
    return walk;
}

double rowSeconds(const XmPosition& p, std::size_t row) {
    return p.rowTicks[row] * 2.5 / p.rowBpm[row];
}

/// The position whose first row starts nearest to t seconds.
std::size_t positionNearest(const XmWalk& walk, double t) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < walk.positions.size(); ++i)
        if (std::fabs(walk.positions[i].rowStarts[0] - t) <
            std::fabs(walk.positions[best].rowStarts[0] - t))
            best = i;
    return best;
}

bool startsNote(const testing::XmCell& c) {
    return c.note > 0 && c.note < kKeyOff;
}

TEST(MusicTimeline, TheScenesAddUpToTheShow) {
    EXPECT_DOUBLE_EQ(sceneStartSeconds(kSceneTimings.size()), showTicks() * kTickMs / 1000.0);
}

// The walk below is only worth its numbers if it counts as the player does.
TEST(MusicTimeline, TheByteWalkTimesTheSongAsThePlayerDoes) {
    const XmWalk& walk = song();
    ASSERT_TRUE(walk.read);
    EXPECT_FALSE(walk.hasJumps) << "the walk follows no jumps, so the song must have none";
    EXPECT_EQ(walk.speed, 3);
    EXPECT_EQ(walk.bpm, 125);
    MusicPlayer music(kMusicModule, kMusicModuleLength, nullptr);
    ASSERT_TRUE(music.loaded);
    EXPECT_NEAR(walk.end * 1000.0, music.passMilliseconds(), 1.0);
}

// Each scene's white flash meets a new section: a pattern first heard there,
// starting on its downbeat within one row of the scene's first tick, with the
// crash on that row.
TEST(MusicTimeline, EachSceneOpensASectionOfItsOwnWithACrashOnItsFirstTick) {
    const XmWalk& walk = song();
    ASSERT_TRUE(walk.read);
    const int crash = walk.instrument("Crash");
    ASSERT_NE(crash, 0) << "the accent instrument is called Crash";
    for (std::size_t scene = 0; scene < kSceneTimings.size(); ++scene) {
        SCOPED_TRACE(kSceneTimings[scene].name);
        const double t = sceneStartSeconds(scene);
        const std::size_t at = positionNearest(walk, t);
        const XmPosition& p = walk.positions[at];
        const double row = rowSeconds(p, 0);
        const double start = p.rowStarts[0];
        RecordProperty(std::string("section_start_ms_") + std::to_string(scene),
                       static_cast<int>(std::lround(start * 1000)));
        std::printf("%-18s scene %9.3f s, section %9.3f s (%+5.1f ms), row %.1f ms\n",
                    kSceneTimings[scene].name, t, start, (start - t) * 1000, row * 1000);
        EXPECT_LE(std::fabs(start - t), std::min(row, kOneRowAtTheStart));
        EXPECT_TRUE(std::any_of(p.rows[0].begin(), p.rows[0].end(), [&](const auto& c) {
            return startsNote(c) && c.instrument == crash;
        })) << "a crash on the downbeat";
        for (std::size_t before = 0; before < at; ++before)
            EXPECT_NE(walk.positions[before].pattern, p.pattern) << "heard first at this scene";
    }
}

// The last 20 ticks of each scene but the credits fade to white: the drums
// stop and a riser slides up through them.
TEST(MusicTimeline, EachFadeToWhiteIsABreakWithARiser) {
    const XmWalk& walk = song();
    ASSERT_TRUE(walk.read);
    const std::set<int> drums = {walk.instrument("Kick"), walk.instrument("Snare"),
                                 walk.instrument("Closed hat")};
    ASSERT_EQ(drums.count(0), 0u);
    constexpr int kPortaUp = 0x1;
    for (std::size_t scene = 0; scene + 1 < kSceneTimings.size(); ++scene) {
        SCOPED_TRACE(kSceneTimings[scene].name);
        const double end = sceneStartSeconds(scene + 1);
        int hits = 0, risingRows = 0, rows = 0;
        for (const XmPosition& p : walk.positions) {
            for (std::size_t r = 0; r < p.rows.size(); ++r) {
                const double start = p.rowStarts[r];
                // Rows wholly inside the fade, but the one that may reach the next scene.
                if (start < end - kFadeSeconds || start + rowSeconds(p, r) > end) continue;
                ++rows;
                bool rising = false;
                for (const auto& c : p.rows[r]) {
                    hits += startsNote(c) && drums.count(c.instrument);
                    rising = rising || (c.effect == kPortaUp && c.param > 0);
                }
                risingRows += rising;
            }
        }
        ASSERT_GT(rows, 0);
        EXPECT_EQ(hits, 0) << "the beat breaks off";
        EXPECT_GE(2 * risingRows, rows) << "a riser climbs through most of the fade";
    }
}

// No loop back into the music: the song ends within one row of the show's
// last tick, and what it restarts into plays nothing.
TEST(MusicTimeline, TheSongEndsWithTheShowAndRestartsIntoSilence) {
    const XmWalk& walk = song();
    ASSERT_TRUE(walk.read);
    const XmPosition& last = walk.positions.back();
    const double showEnd = sceneStartSeconds(kSceneTimings.size());
    std::printf("song end %.4f s, show end %.4f s\n", walk.end, showEnd);
    EXPECT_LE(std::fabs(walk.end - showEnd), rowSeconds(last, last.rows.size() - 1));
    ASSERT_LT(walk.restart, static_cast<int>(walk.positions.size()));
    for (std::size_t i = static_cast<std::size_t>(walk.restart); i < walk.positions.size(); ++i)
        for (const auto& row : walk.positions[i].rows)
            for (const auto& c : row) EXPECT_FALSE(startsNote(c)) << "position " << i;
}

}  // namespace
}  // namespace demo
