#include "shell/entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "data/music_module.h"
#include "scenes/scene_playlist.h"
#include "shell/show.h"
#include "shell/tick_driver.h"
#include "tests/support/fakes.h"

namespace demo {
namespace {

using namespace demo::testing;

struct EntryFixture {
    explicit EntryFixture(Answer answer) : question(answer) {
        // Each reading moves the clock on by 7, so time passes simply because the show looks at it
        // and no test has to wait.
        clock.onRead = [](ManualClock& c) { c.now += 7; };
    }
    int run(const ViewerOptions& options = {}) {
        return runShow({&question, &display, &events, &clock, &audio}, options);
    }
    ScriptedQuestion question;
    NoDisplay display;
    ScriptedEvents events;
    ManualClock clock;
    NoAudio audio;
};

TEST(Entry, AsksTheQuestionAndNoMeansAnEightHundredBySixHundredWindowTitledDemo) {
    EntryFixture f(Answer::No);
    EXPECT_EQ(f.run(), 0);
    EXPECT_EQ(f.question.caption, "Start FullScreen?");
    EXPECT_EQ(f.question.text, "Would You Like To Run In Fullscreen Mode?");
    EXPECT_EQ(f.display.createCalls, 1);
    EXPECT_FALSE(f.display.fullscreen);
    EXPECT_EQ(f.display.width, 800);
    EXPECT_EQ(f.display.height, 600);
    EXPECT_EQ(f.display.title, "demo");
    EXPECT_EQ(f.display.destroyCalls, 1);
}

TEST(Entry, AnyAnswerButNoMeansFullScreen) {
    for (Answer answer : {Answer::Yes, Answer::NotAsked}) {
        // NotAsked stands for a question that got no answer, and it counts as Yes.
        EntryFixture f(answer);
        EXPECT_EQ(f.run(), 0);
        EXPECT_TRUE(f.display.fullscreen);
    }
}

TEST(Entry, WithoutAWindowTheShowStillRunsToItsEndAndDrawsNothing) {
    EntryFixture f(Answer::No);
    f.display.switchResult = false;
    EXPECT_EQ(f.run(), 0);
    EXPECT_EQ(f.display.swaps, 0);
}

TEST(Entry, TheEmbeddedMusicPlaysOnThePlatformAudioAndIsStoppedAtTheEnd) {
    EntryFixture f(Answer::No);
    // Takes the place of the fixture's silent audio, so that starts and stops can be counted.
    RecordingAudio audio;
    EXPECT_EQ(runShow({&f.question, &f.display, &f.events, &f.clock, &audio}), 0);
    EXPECT_EQ(audio.starts, 1);
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_EQ(audio.stops, 1);
    EXPECT_FALSE(audio.running);
}

TEST(Entry, ScreenOptionsSkipTheQuestionAndSizeAndSamplesReachTheWindow) {
    using Screen = ViewerOptions::Screen;
    struct Case {
        Screen screen;
        bool asked;
        bool fullscreen;  // with the answer No
    };
    // The scripted answer stays No in each case, so full screen in the last one can come only from
    // the option.
    for (const Case c : {Case{Screen::Ask, true, false}, Case{Screen::Window, false, false},
                         Case{Screen::FullScreen, false, true}}) {
        EntryFixture f(Answer::No);
        ViewerOptions options;
        options.screen = c.screen;
        options.width = 1024;
        options.height = 768;
        options.samples = 4;
        EXPECT_EQ(f.run(options), 0);
        // The caption is filled in only when the question is asked, so an empty one means it was
        // skipped.
        EXPECT_EQ(!f.question.caption.empty(), c.asked);
        EXPECT_EQ(f.display.fullscreen, c.fullscreen);
        EXPECT_EQ(f.display.calls.front(), c.fullscreen ? "switchMode" : "createWindow");
        EXPECT_EQ(f.display.width, 1024);
        EXPECT_EQ(f.display.height, 768);
        EXPECT_EQ(f.display.samples, 4);
    }
}

// Counts the ticks of every pass through the show, and those run before the
// pass first read the clock (silently); quits in the third pass.
class PassCountingDriver : public TickDriver {
  public:
    // The poll hook keeps a pointer to this driver, so the driver must stay in place for as long
    // as the events are polled.
    PassCountingDriver(ManualClock* clock, ScriptedEvents* events)
        : TickDriver(clock, events), clock(clock) {
        events->onPoll = [this](ScriptedEvents& e) {
            // The size is tested first, so back() is never called on an empty list. The empty
            // queue test keeps a second Quit from being added while one is waiting.
            if (passes.size() == 3 && passes.back() == 100 && e.queue.empty())
                e.push(WindowEvent::Kind::Quit);
        };
    }
    void step() override {
        // A new pass needs both signs: the playlist is at its first scene, and the pass before has
        // had all its ticks. The first alone holds for many ticks in a row. The cast relies on the
        // driver's scene being the show's playlist.
        if (scene != nullptr && static_cast<ScenePlaylist*>(scene)->current == 0 &&
            (passes.empty() || passes.back() >= showTicks())) {
            passes.push_back(0);
            silent.push_back(0);
            readsBeforePass = readsAtLastStep;
            // What rand() gives after this pass's build: the same for every
            // pass that builds the same show.
            randAfterBuild.push_back(std::rand());
        }
        ++passes.back();
        // A tick is silent while the reading count still equals that at the last tick of the pass
        // before; one reading ends this for the rest of the pass.
        if (clock->reads == readsBeforePass) ++silent.back();
        readsAtLastStep = clock->reads;
        // Comes last, so the counts above describe the state before this tick plays.
        TickDriver::step();
    }
    std::vector<std::uint32_t> passes;  // ticks of each pass, in order
    std::vector<std::uint32_t> silent;  // of them, ticks before the pass read the clock
    std::vector<int> randAfterBuild;

  private:
    ManualClock* clock;
    int readsAtLastStep = 0;  // clock readings when the last tick ran
    int readsBeforePass = 0;  // the same at the end of the pass before
};

// --smooth reaches the driver with the refresh of the display the window
// opened on; without it the driver plays stepped and the display is not asked.
TEST(Entry, SmoothPlaysTheDriverSmoothAtTheDisplaysRefresh) {
    struct RefreshingDisplay : NoDisplay {
        DisplayRefresh refresh() override {
            // Counts the queries, so the test can tell that a stepped show never asks and a smooth
            // one asks once.
            ++asked;
            return {75.0, true};
        }
        int asked = 0;
    };
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "--smooth" : "stepped");
        EntryFixture f(Answer::No);
        RefreshingDisplay display;
        TickDriver driver(&f.clock, &f.events);
        f.events.onPoll = [&](ScriptedEvents& e) {
            // Ends the show after 30 ticks, since only the driver's settings matter here.
            if (driver.ticksRun == 30 && e.queue.empty()) e.push(WindowEvent::Kind::Quit);
        };
        ViewerOptions options;
        options.screen = ViewerOptions::Screen::Window;
        options.smooth = smooth;
        // Passing in the driver keeps it alive after the show, so its settings can be read below.
        EXPECT_EQ(runShow({&f.question, &display, &f.events, &f.clock, &f.audio}, driver,
                          kMusicModule, kMusicModuleLength, options),
                  0);
        EXPECT_EQ(driver.smooth, smooth);
        EXPECT_EQ(display.asked, smooth ? 1 : 0);
        // The stepped driver keeps a rate of 0, as nothing has set one.
        EXPECT_EQ(driver.refresh.hz, smooth ? 75.0 : 0.0);
        EXPECT_EQ(driver.refresh.swapWaits, smooth);
        EXPECT_EQ(driver.policy.pacedByRefreshes(), smooth);
    }
}

TEST(Entry, LoopPlaysTheShowAndItsMusicAgainUntilQuit) {
    std::srand(1);  // rand() as a fresh process has it, whatever ran before in this one
    EntryFixture f(Answer::No);
    PassCountingDriver driver(&f.clock, &f.events);
    RecordingAudio audio;
    ViewerOptions options;
    options.loop = true;
    EXPECT_EQ(runShow({&f.question, &f.display, &f.events, &f.clock, &audio}, driver, kMusicModule,
                      kMusicModuleLength, options),
              0);
    // Two passes run to their full length and the third stops at 100 ticks, where the poll hook
    // quits.
    EXPECT_EQ(driver.passes, (std::vector<std::uint32_t>{showTicks(), showTicks(), 100}));
    EXPECT_EQ(driver.silent, (std::vector<std::uint32_t>{0, 0, 0}));
    ASSERT_EQ(driver.randAfterBuild.size(), 3u);
    EXPECT_EQ(driver.randAfterBuild[1], driver.randAfterBuild[0]) << "the second build differs";
    EXPECT_EQ(driver.randAfterBuild[2], driver.randAfterBuild[0]) << "the third build differs";
    // The music starts afresh with each pass and is stopped each time, also in the pass that was
    // cut short by Quit.
    EXPECT_EQ(audio.starts, 3);
    EXPECT_EQ(audio.stops, 3);
    EXPECT_EQ(f.question.caption, "Start FullScreen?") << "asked once";
}

TEST(Entry, FromTicksTheFirstPassSilentlyUpToTheStartAndLaterPassesPlayFromTheBeginning) {
    EntryFixture f(Answer::No);
    PassCountingDriver driver(&f.clock, &f.events);
    RecordingAudio audio;
    ViewerOptions options;
    options.loop = true;
    // At 49 ms a tick, 245020 ms holds 5000 whole ticks; the 20 ms left over do not add another.
    options.fromMs = 5000 * 49 + 20;  // 76 ticks before the end
    EXPECT_EQ(runShow({&f.question, &f.display, &f.events, &f.clock, &audio}, driver, kMusicModule,
                      kMusicModuleLength, options),
              0);
    EXPECT_EQ(driver.passes, (std::vector<std::uint32_t>{showTicks(), showTicks(), 100}));
    // The first pass runs its 5000 ticks before the clock is read at all. The later zeros show
    // that the start time is used once and not on each loop.
    EXPECT_EQ(driver.silent, (std::vector<std::uint32_t>{5000, 0, 0}));
}

}  // namespace
}  // namespace demo
