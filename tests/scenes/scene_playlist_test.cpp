/*
 * Checks the order in which a playlist calls its scenes, using scenes that write each call into
 * one shared log. The playlist begins its first scene, passes ticks and renders to the current
 * one, and looks after each tick whether that scene has finished. If so, it ends the scene and
 * begins the next within the same tick. Past the last scene, ticks and renders reach nothing.
 */
#include "scenes/scene_playlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace demo {
namespace {

// A scene that logs its calls and finishes after a given number of ticks.
class LoggingScene : public Scene {
  public:
    // finishedAtBegin makes isFinished() true before any tick, whatever ticksToFinish says. The
    // log belongs to the test and must outlive the scene.
    LoggingScene(std::string name, std::vector<std::string>* log, int ticksToFinish,
                 bool finishedAtBegin = false)
        : name(std::move(name)),
          log(log),
          ticksToFinish(ticksToFinish),
          finished(finishedAtBegin) {}

    void tick() override {
        log->push_back(name + ".tick");
        // Set during the tick itself, so a playlist that asks straight afterwards sees the finish
        // in that same tick.
        if (++ticks >= ticksToFinish) finished = true;
    }
    void begin() override { log->push_back(name + ".begin"); }
    void end() override { log->push_back(name + ".end"); }
    bool isFinished() override { return finished; }
    void render() override { log->push_back(name + ".render"); }

    std::string name;
    std::vector<std::string>* log;
    int ticksToFinish;
    bool finished;
    int ticks = 0;
};

using Log = std::vector<std::string>;

TEST(ScenePlaylist, EmptyPlaylistIsFinishedAtOnceAndDrawsNothing) {
    ScenePlaylist playlist;
    playlist.begin();
    EXPECT_TRUE(playlist.isFinished());
    playlist.tick();
    playlist.render();
    EXPECT_TRUE(playlist.isFinished());
}

TEST(ScenePlaylist, OneSceneFinishingOnItsFirstTickEndsThePlaylistInThatTick) {
    Log log;
    LoggingScene a("a", &log, 1);
    ScenePlaylist playlist;
    playlist.add(&a);
    playlist.begin();
    playlist.tick();
    EXPECT_TRUE(playlist.isFinished());
    EXPECT_EQ(log, (Log{"a.begin", "a.tick", "a.end"}));
    playlist.tick();
    playlist.render();
    EXPECT_EQ(log.size(), 3u);
}

TEST(ScenePlaylist, ChangeOfSceneFallsInOneTickAndNextSceneTicksOnTheFollowingOne) {
    Log log;
    LoggingScene a("a", &log, 2);
    LoggingScene b("b", &log, 1);
    ScenePlaylist playlist;
    playlist.add(&a);
    playlist.add(&b);
    playlist.begin();
    playlist.tick();
    playlist.render();
    playlist.tick();
    playlist.render();
    playlist.tick();
    // The second tick carries a.tick, a.end and b.begin, and the render after it already draws b.
    // b.tick waits for the third tick, so no tick reaches two scenes.
    EXPECT_EQ(log, (Log{"a.begin", "a.tick", "a.render", "a.tick", "a.end", "b.begin", "b.render",
                        "b.tick", "b.end"}));
    EXPECT_TRUE(playlist.isFinished());
}

TEST(ScenePlaylist, SceneFinishedAtBeginStillGetsOneTick) {
    Log log;
    LoggingScene a("a", &log, 100, /*finishedAtBegin=*/true);
    ScenePlaylist playlist;
    playlist.add(&a);
    playlist.begin();
    // The playlist does not take the scene's own finished state at begin as a reason to skip it;
    // the state counts only after a tick.
    EXPECT_FALSE(playlist.isFinished());
    playlist.tick();
    EXPECT_EQ(log, (Log{"a.begin", "a.tick", "a.end"}));
}

TEST(ScenePlaylist, EndFinishesWithoutEndingTheCurrentScene) {
    Log log;
    LoggingScene a("a", &log, 100);
    ScenePlaylist playlist;
    playlist.add(&a);
    playlist.begin();
    playlist.tick();
    playlist.end();
    EXPECT_TRUE(playlist.isFinished());
    // No a.end appears: a caller that stops a playlist early cannot count on the current scene
    // being ended.
    EXPECT_EQ(log, (Log{"a.begin", "a.tick"}));
}

TEST(ScenePlaylist, NullSceneIsLeftOut) {
    Log log;
    LoggingScene a("a", &log, 1);
    ScenePlaylist playlist;
    playlist.add(nullptr);
    playlist.add(&a);
    EXPECT_EQ(playlist.scenes.size(), 1u);
}

}  // namespace
}  // namespace demo
