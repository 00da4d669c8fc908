// A machine without the text's font face: fontconfig is pointed at a
// configuration with no fonts at all. Every text of the show draws nothing,
// the face is reported once, and everything else plays as usual.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/outline_glyphs.h"
#include "shell/show.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"
#include "tests/support/window_show.h"

namespace demo {
namespace {

using namespace demo::testing;
using ::testing::HasSubstr;

class MissingFont : public GlTest {
  protected:
    void SetUp() override {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "demo-no-fonts";
        std::filesystem::create_directories(dir);
        const std::filesystem::path config = dir / "fonts.conf";
        std::ofstream(config)
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
            << "<fontconfig><cachedir>" << (dir / "cache").string() << "</cachedir></fontconfig>\n";
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        GlTest::SetUp();
    }
};

TEST_F(MissingFont, TextDrawsNothingAndTheRestOfTheShowPlaysToItsEnd) {
    ScriptedEvents events;
    std::vector<std::string> faults;
    std::size_t framesChecked = 0;
    std::size_t scenes = 0;
    const std::vector<std::string> lines = stderrLinesOf([&] {
        WindowShow show(&events);
        scenes = show.playlist.scenes.size();
        int swaps = gl().swaps();
        std::size_t lastScene = SIZE_MAX;
        show.driver.onStep = [&](RecordingDriver& d) {
            if (gl().swaps() != swaps) {
                swaps = gl().swaps();
                ++framesChecked;
                for (const std::string& s :
                     startStateDifferences(static_cast<unsigned>(show.window.camera.lights.size())))
                    faults.push_back("scene " + std::to_string(d.currentScene()) + ": " + s);
            }
            // A frame at the start of every scene.
            show.window.active = d.currentScene() != lastScene;
            lastScene = d.currentScene();
        };
        show.run();
        EXPECT_EQ(show.driver.sceneSteps(), showTicks());
    });
    if (outlineFace("Arial") != nullptr)
        GTEST_SKIP() << "fonts were loaded before (ctest runs each test alone)";
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_GE(framesChecked, scenes);
    if (scenes == 0) return;
    // Every text of the show names Arial: one line says it is missing.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_THAT(lines[0], HasSubstr("\"Arial\""));
}

}  // namespace
}  // namespace demo
