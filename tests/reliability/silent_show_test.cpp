// No audio device, a damaged or cut-short module: the show runs its full
// length in silence, one line on standard error says why, exit code 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/music_module.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/entry.h"
#include "shell/music_player.h"
#include "shell/show.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_harness.h"

namespace demo {
namespace {

using namespace demo::testing;
using ::testing::HasSubstr;

std::vector<unsigned char> embeddedModule() {
    return {kMusicModule, kMusicModule + kMusicModuleLength};
}

// Images the player refuses give a silent show, not a broken one.
TEST(SilentShow, AModuleThatCannotBeLoadedLeavesTheWholeShowSilentWithOneLine) {
    std::vector<unsigned char> badSignature = embeddedModule();
    badSignature[0] = 'X';
    std::vector<unsigned char> cutShort = embeddedModule();
    cutShort.resize(336 + 5);  // header and order list, then the first pattern cut short
    struct Case {
        const char* name;
        std::vector<unsigned char> image;
    };
    const Case cases[] = {
        {"signature overwritten", badSignature},
        {"cut inside the first pattern", cutShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeShow show;
        int exitCode = -1;
        const std::vector<std::string> lines = stderrLinesOf(
            [&] { exitCode = show.run(c.image.data(), static_cast<int>(c.image.size())); });
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(show.driver.sceneSteps(), showTicks());
        EXPECT_EQ(show.audio.starts, 0) << "nothing to play";
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_THAT(lines[0], HasSubstr("cannot load the music"));
        EXPECT_THAT(lines[0], HasSubstr("the show plays silently"));
    }
}

// Every cut of the module, a byte at a time from the start up to the first
// pattern and then in coarse steps: whether libxmp takes what is left or
// refuses it, the player never plays garbage, never crashes, and says so in
// at most one line. (The fuzzer under tests/fuzz goes much further.)
TEST(SilentShow, EveryCutOfTheModuleLoadsOrIsRefusedWithOneLine) {
    std::vector<int> cuts;
    for (int n = 0; n <= 400; ++n) cuts.push_back(n);
    for (int n = 400; n < kMusicModuleLength; n += 97) cuts.push_back(n);
    int refused = 0;
    for (int cut : cuts) {
        std::vector<unsigned char> image(kMusicModule, kMusicModule + cut);
        RecordingAudio audio;
        bool loaded = false;
        const std::vector<std::string> lines = stderrLinesOf([&] {
            MusicPlayer music(image.data(), cut, &audio);
            loaded = music.loaded;
            music.play();
            if (loaded) audio.pull(4096);
            music.stop();
        });
        refused += !loaded;
        EXPECT_EQ(audio.starts, loaded ? 1 : 0) << "cut at " << cut;
        EXPECT_EQ(lines.size(), loaded ? 0u : 1u) << "cut at " << cut;
    }
    EXPECT_GT(refused, 400) << "every cut before the first pattern is refused";
}

TEST(SilentShow, AnAudioOutputThatCannotStartLeavesTheShowRunningSilently) {
    FakeShow show;
    show.audio.accepts = false;
    EXPECT_EQ(show.run(), 0);
    EXPECT_EQ(show.audio.starts, 1);
    EXPECT_FALSE(show.audio.running);
    EXPECT_EQ(show.driver.sceneSteps(), showTicks());
}

// The real SDL audio output on machines without a sound device; the show,
// whose silent run to the end the fake output shows above, is ended early.
TEST(SilentShow, TheRealPlatformWithoutAnAudioDeviceSaysSoInOneLine) {
    if (GlContext::created()) GTEST_SKIP() << "needs SDL to itself (ctest runs each test alone)";
    struct Case {
        const char* name;
        const char* driver;
        const char* line;
    };
    const Case cases[] = {
        {"unknown audio driver", "no-such-driver", "no audio, the show plays silently"},
        {"device that cannot be opened", "disk", "cannot open the audio device"},
        // alsa-lib's own diagnostics of the missing card must not reach stderr.
        {"ALSA without a sound card", "alsa", "cannot open the audio device"},
    };
    // An ALSA configuration that defines no device, as on a machine without one.
    const std::string noCards = ::testing::TempDir() + "demo-alsa-no-cards.conf";
    std::FILE* conf = std::fopen(noCards.c_str(), "w");
    ASSERT_NE(conf, nullptr);
    std::fclose(conf);
    setenv("ALSA_CONFIG_PATH", noCards.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", "/nonexistent-directory/demo-audio.raw", 1);
        FakeShow show;
        show.driver.onStep = [&show](RecordingDriver& d) {
            if (d.steps.size() == 100) show.events.push(WindowEvent::Kind::Quit);
        };
        SdlPlatform sdl;
        int exitCode = -1;
        const std::vector<std::string> lines = stderrLinesOf([&] {
            Platform platform = show.platform();
            platform.audio = &sdl;
            exitCode = runShow(platform, show.driver, kMusicModule, kMusicModuleLength);
        });
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(show.driver.sceneSteps(), std::min<std::size_t>(showTicks(), 101));
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_THAT(lines[0], HasSubstr(c.line));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace demo
