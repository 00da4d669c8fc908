// The credits close the show: the last scene is their fade-in, and no
// fade-out follows them.
#include <gtest/gtest.h>

#include "effects/credits/credits_effect.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "shell/show.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

class CreditsInShowTest : public GlTest {};

TEST_F(CreditsInShowTest, TheLastSceneIsTheCreditsFadeInWithNoFadeOutAfterIt) {
    Show show(gl().window());
    ScenePlaylist& playlist = show.playlist;
    ASSERT_FALSE(playlist.scenes.empty());
    auto* last = dynamic_cast<FadeInScene*>(playlist.scenes.back());
    ASSERT_NE(last, nullptr);
    EXPECT_NE(dynamic_cast<CreditsEffect*>(last->effect), nullptr);
    for (Scene* scene : playlist.scenes) {
        auto* fadeOut = dynamic_cast<FadeOutScene*>(scene);
        if (fadeOut != nullptr) {
            EXPECT_EQ(dynamic_cast<CreditsEffect*>(fadeOut->effect), nullptr);
        }
    }
}

}  // namespace
}  // namespace demo
