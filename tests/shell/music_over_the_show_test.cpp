// The music over the whole show, rendered once through the load path the show
// uses: never silent for long, never clipped, an onset on every scene start,
// even levels from section to section, and silence at the very end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/music_module.h"
#include "shell/music_player.h"
#include "tests/support/show_timeline.h"

namespace demo {
namespace {

using testing::kSceneTimings;
using testing::sceneStartSeconds;

constexpr int kRate = MusicPlayer::kSampleRate;

class MusicOverTheShow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const int frames = static_cast<int>(sceneStartSeconds(kSceneTimings.size()) * kRate);
        MusicPlayer music(kMusicModule, kMusicModuleLength, nullptr);
        pcm.assign(static_cast<std::size_t>(frames) * 2, 0);
        rendered = music.loaded && music.renderOffline(pcm.data(), frames);
    }
    void SetUp() override { ASSERT_TRUE(rendered); }

    static std::size_t frames() { return pcm.size() / 2; }
    static std::size_t frameAt(double seconds) {
        return std::min(frames(), static_cast<std::size_t>(std::max(0.0, seconds) * kRate));
    }
    /// Mean power of both channels over [from, to) seconds, in dB below full scale.
    static double powerDb(double from, double to) {
        double sum = 0.0;
        const std::size_t a = 2 * frameAt(from), b = 2 * frameAt(to);
        for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
        const double mean = b > a ? sum / static_cast<double>(b - a) / (32768.0 * 32768.0) : 0.0;
        return 10.0 * std::log10(std::max(mean, 1e-12));
    }
    static int peak(double from, double to) {
        int p = 0;
        for (std::size_t i = 2 * frameAt(from); i < 2 * frameAt(to); ++i)
            p = std::max(p, std::abs(static_cast<int>(pcm[i])));
        return p;
    }

    static inline std::vector<std::int16_t> pcm;
    static inline bool rendered = false;
};

double dbfs(int peak) {
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

TEST_F(MusicOverTheShow, NeverSilentForTwoSecondsAndHardlyEverClipped) {
    // Silence: a 10 ms window whose peak stays under -50 dBFS.
    constexpr int kWindow = kRate / 100;
    constexpr int kQuiet = 104;
    const int total = static_cast<int>(frames());
    int quietWindows = 0;
    int longestQuiet = 0;  // windows
    std::size_t fullScale = 0;
    for (int w = 0; w + kWindow <= total; w += kWindow) {
        int p = 0;
        for (std::size_t i = 2 * static_cast<std::size_t>(w);
             i < 2 * static_cast<std::size_t>(w + kWindow); ++i) {
            const int v = pcm[i];
            p = std::max(p, std::abs(v));
            if (v >= 32767 || v <= -32768) ++fullScale;
        }
        quietWindows = p < kQuiet ? quietWindows + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietWindows);
    }
    const double clippedShare = static_cast<double>(fullScale) / static_cast<double>(pcm.size());
    RecordProperty("longest_quiet_ms", longestQuiet * 10);
    RecordProperty("full_scale_share_ppm", static_cast<int>(clippedShare * 1e6));
    std::printf("longest quiet stretch %d ms, samples at full scale %.6f %%\n", longestQuiet * 10,
                clippedShare * 100.0);
    EXPECT_LT(longestQuiet * 10, 2000);
    EXPECT_LT(clippedShare, 1e-4);
}

TEST_F(MusicOverTheShow, PeaksStayBelowMinusOneDbfs) {
    const int p = peak(0.0, sceneStartSeconds(kSceneTimings.size()));
    std::printf("peak %.2f dBFS\n", dbfs(p));
    EXPECT_LT(dbfs(p), -1.0);
}

// The final chord has died away before the show's last tick.
TEST_F(MusicOverTheShow, TheLastHalfSecondIsBelowMinusFiftyDbfs) {
    const double end = sceneStartSeconds(kSceneTimings.size());
    const int p = peak(end - 0.5, end);
    std::printf("last half second: peak %.1f dBFS\n", dbfs(p));
    EXPECT_LT(dbfs(p), -50.0);
    EXPECT_GT(dbfs(peak(end - 20.0, end - 10.0)), -30.0) << "the credits' music before it plays";
}

// The accent that meets each white flash is heard there: within 60 ms of the
// scene's first tick the next 30 ms are at least 6 dB above the 200 ms
// before (the first scene starts out of silence).
TEST_F(MusicOverTheShow, EachSceneStartIsAnOnset) {
    EXPECT_GT(powerDb(0.0, 0.03), -30.0) << "the show opens on a sound";
    for (std::size_t scene = 1; scene < kSceneTimings.size(); ++scene) {
        SCOPED_TRACE(kSceneTimings[scene].name);
        const double t = sceneStartSeconds(scene);
        double best = -100.0, bestAt = 0.0;
        for (double at = t - 0.06; at <= t + 0.06; at += 0.005) {
            const double jump = powerDb(at, at + 0.03) - powerDb(at - 0.2, at - 0.02);
            if (jump > best) best = jump, bestAt = at;
        }
        std::printf("%-18s onset %+4.0f ms, %+5.1f dB\n", kSceneTimings[scene].name,
                    (bestAt - t) * 1000, best);
        EXPECT_GE(best, 6.0);
    }
}

// Every scene's section but the quiet opening plays at about the same level:
// mean power within 6 dB, the fades to white and the credits' last seconds
// (the final chord dying away) left out.
TEST_F(MusicOverTheShow, SectionsPlayWithinSixDecibelsOfEachOther) {
    constexpr double kFinalChordSeconds = 8.0;
    const double fade = FadeScene::kFadeTicks * kTickMs / 1000.0;
    double loudest = -100.0, quietest = 0.0;
    for (std::size_t scene = 1; scene < kSceneTimings.size(); ++scene) {
        const bool last = scene + 1 == kSceneTimings.size();
        const double level =
            powerDb(sceneStartSeconds(scene),
                    sceneStartSeconds(scene + 1) - (last ? kFinalChordSeconds : fade));
        std::printf("%-18s %6.1f dBFS\n", kSceneTimings[scene].name, level);
        loudest = std::max(loudest, level);
        quietest = std::min(quietest, level);
    }
    EXPECT_LE(loudest - quietest, 6.0);
}

}  // namespace
}  // namespace demo
