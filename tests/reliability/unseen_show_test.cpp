// No display and no OpenGL context: the show runs its full length unseen,
// the music plays, one line on standard error says why, exit code 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "shell/entry.h"
#include "shell/show.h"
#include "shell/tick_length.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_harness.h"

namespace demo {
namespace {

using namespace demo::testing;
using ::testing::HasSubstr;

/// The show lasted its full length on the test clock: every tick ran, the
/// last one when its 49 ms were up (counted from the start of the clock, read
/// first a reading later; a wait ends when a tick is due and the reading after
/// it moves the clock once more), and the loop ended with it.
void expectFullLength(const RecordingDriver& driver, const ManualClock& clock,
                      std::uint32_t start) {
    ASSERT_EQ(driver.sceneSteps(), showTicks());
    if (showTicks() == 0) return;
    const RecordingDriver::Step& last = driver.steps[showTicks() - 1];
    EXPECT_GE(elapsed(start, last.time), showTicks() * kTickMs);
    EXPECT_LE(elapsed(start, last.time), showTicks() * kTickMs + 2 * FakeShow::kMsPerReading);
    EXPECT_EQ(clock.now, last.time) << "the clock was read after the last tick";
}

TEST(UnseenShow, WithoutAWindowEveryTickRunsAndTheMusicPlaysFromStartToEnd) {
    FakeShow show(Answer::Yes);
    EXPECT_EQ(show.run(), 0);
    expectFullLength(show.driver, show.clock, 0);
    EXPECT_EQ(show.display.swaps, 0);
    EXPECT_EQ(show.audio.starts, 1);
    EXPECT_EQ(show.audio.stops, 1);
    EXPECT_EQ(show.display.destroyCalls, 1);
}

/// Sets environment variables for its lifetime (nullopt: unset), then
/// puts back what was there.
class ScopedEnvironment {
  public:
    ScopedEnvironment(
        std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
        for (const auto& [name, value] : vars) {
            const char* old = std::getenv(name);
            saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// The real SDL platform on machines without a display or without GL, with
// the test clock in place of SDL's so the show takes moments. The first case
// plays the whole show; the others end it after a few seconds of show time
// with the system's quit request (what SIGTERM sends), which must work
// without a window too.
TEST(UnseenShow, TheRealPlatformWithoutDisplayOrGlRunsTheWholeShowAndSaysWhyInOneLine) {
    if (GlContext::created()) GTEST_SKIP() << "needs SDL to itself (ctest runs each test alone)";
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / "demo-unseen-runtime";
    std::filesystem::create_directories(runtime);
    struct Case {
        const char* name;
        const char* videoDriver;   // null: SDL picks
        const char* eglLibrary;    // null: the system's
        Answer answer;             // NotAsked: SDL's own question box, else the test's answer
        const char* line;          // the one line expected on standard error
        bool loginSession = true;  // XDG_RUNTIME_DIR names a runtime directory
    };
    const Case cases[] = {
        {"no X11 or Wayland server", nullptr, nullptr, Answer::NotAsked,
         "no display, the show runs unseen"},
        {"X11 asked for, no server", "x11", nullptr, Answer::NotAsked,
         "no display, the show runs unseen"},
        {"unknown video driver", "no-such-driver", nullptr, Answer::NotAsked,
         "no display, the show runs unseen"},
        {"no OpenGL library, windowed", "offscreen", "/nonexistent/libEGL.so", Answer::No,
         "cannot open the window"},
        {"no OpenGL library, full screen", "offscreen", "/nonexistent/libEGL.so", Answer::Yes,
         "cannot open the window"},
        // libwayland's own complaint about the missing directory must not show.
        {"no display outside a login session", nullptr, nullptr, Answer::NotAsked,
         "no display, the show runs unseen", false},
    };
    constexpr std::size_t kQuitAt = 100;  // ticks
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool wholeShow = &c == &cases[0];
        ScopedEnvironment environment{
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"XDG_RUNTIME_DIR",
             c.loginSession ? std::optional<std::string>(runtime.string()) : std::nullopt},
            {"SDL_VIDEODRIVER",
             c.videoDriver ? std::optional<std::string>(c.videoDriver) : std::nullopt},
            {"SDL_VIDEO_EGL_DRIVER",
             c.eglLibrary ? std::optional<std::string>(c.eglLibrary) : std::nullopt},
            {"SDL_AUDIODRIVER", "dummy"}};
        int exitCode = -1;
        ManualClock clock;
        clock.onRead = [](ManualClock& m) { m.now += FakeShow::kMsPerReading; };
        ScriptedQuestion scripted(c.answer);
        SdlPlatform sdl;
        ManualClockWaits events(sdl, &clock);  // waits pass on the test clock
        RecordingDriver driver(&clock, &events);
        QuestionBox* question =
            c.answer == Answer::NotAsked ? static_cast<QuestionBox*>(&sdl) : &scripted;
        driver.onStep = [&](RecordingDriver& d) {
            if (wholeShow || d.steps.size() != kQuitAt) return;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        };
        const std::vector<std::string> lines = stderrLinesOf([&] {
            exitCode = runShow({question, &sdl, &sdl, &clock, &sdl}, driver, kMusicModule,
                               kMusicModuleLength);
        });
        EXPECT_EQ(exitCode, 0);
        if (wholeShow) {
            expectFullLength(driver, clock, 0);
        } else if (showTicks() > kQuitAt + 2) {
            EXPECT_GT(driver.sceneSteps(), kQuitAt);
            EXPECT_LE(driver.sceneSteps(), kQuitAt + 2) << "ended at the quit request";
        }
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_THAT(lines[0], HasSubstr(c.line));
        EXPECT_THAT(lines[0], ::testing::StartsWith("demo: "));
    }
}

}  // namespace
}  // namespace demo
