#pragma once
// The whole show driven by a test clock: a tick driver that records every
// step (when it ran, in which burst, which scene was playing), and the show
// on fake platform services, run through the program's own entry function.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/music_module.h"
#include "scenes/scene_playlist.h"
#include "shell/tick_driver.h"
#include "tests/support/fakes.h"

namespace demo::testing {

/// A tick driver that records each step before running it.
class RecordingDriver : public TickDriver {
  public:
    struct Step {
        std::uint32_t time;  // clock reading the step was run for, milliseconds
        int reading;         // number of that reading: steps of one burst share it
        std::size_t scene;   // playlist position playing; scenes.size() once finished
    };

    RecordingDriver(ManualClock* clock, EventSource* events)
        : TickDriver(clock, events), clock(clock) {}

    void step() override;

    /// The driven scene as the playlist it is; valid only while it runs.
    ScenePlaylist* playlist() const { return static_cast<ScenePlaylist*>(scene); }
    /// Playlist position now playing; scenes.size() once finished. Only while it runs.
    std::size_t currentScene() const { return playlist()->current; }
    /// Number of steps in the longest burst.
    std::size_t longestBurst() const;
    /// Steps that ticked a scene (the burst that ends the show may run more).
    std::size_t sceneSteps() const;

    std::vector<Step> steps;
    std::size_t scenes = 0;  // the playlist's scenes, as seen at the steps
    /// Runs before each step, with the playlist as it is then.
    std::function<void(RecordingDriver&)> onStep;

  private:
    ManualClock* clock;
};

/// The show on fakes: a scripted answer, no window, a clock that moves 7 ms
/// at every reading (a seventh of a tick, so ticks fall exactly 49 ms
/// apart), scripted events, an audio output without a thread.
struct FakeShow {
    static constexpr std::uint32_t kMsPerReading = 7;

    explicit FakeShow(Answer answer = Answer::No, std::uint32_t start = 0);
    Platform platform() { return {&question, &display, &events, &clock, &audio}; }
    /// runShow with the recording driver and the given module image.
    int run(const unsigned char* module = kMusicModule, int length = kMusicModuleLength);

    ScriptedQuestion question;
    NoDisplay display;
    ScriptedEvents events;
    ManualClock clock;
    RecordingAudio audio;
    RecordingDriver driver{&clock, &events};
};

/// Milliseconds from a to b on the wrapping 32-bit clock.
inline std::uint32_t elapsed(std::uint32_t a, std::uint32_t b) {
    return b - a;
}

/// Lines written to standard error while body runs.
std::vector<std::string> stderrLinesOf(const std::function<void()>& body);

}  // namespace demo::testing
