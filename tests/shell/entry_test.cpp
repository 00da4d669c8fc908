#include "shell/entry.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace demo {
namespace {

using namespace demo::testing;

struct EntryFixture {
    explicit EntryFixture(Answer answer) : question(answer) {
        clock.onRead = [](ManualClock& c) { c.now += 7; };
    }
    int run() { return runShow({&question, &display, &events, &clock, &audio}); }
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
    RecordingAudio audio;
    EXPECT_EQ(runShow({&f.question, &f.display, &f.events, &f.clock, &audio}), 0);
    EXPECT_EQ(audio.starts, 1);
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_EQ(audio.stops, 1);
    EXPECT_FALSE(audio.running);
}

}  // namespace
}  // namespace demo
