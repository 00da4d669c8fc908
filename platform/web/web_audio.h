#pragma once
// The sound output of a web page: Web Audio at the player's rate (44,100 Hz),
// stereo, through an AudioWorklet fed from the main thread, or a
// ScriptProcessorNode where the browser has no worklet
// (platform/web/web_page.js). The page makes the AudioContext in the click
// that answers the question: browsers let sound start only after a gesture.
// The samples are rendered on the main thread (a page has no other thread
// the player may run on): fill is called from the page's timer or the
// processor's callback, never during another call into the program.
#include "platform/platform.h"

namespace demo {

class WebAudio : public AudioOutput {
  public:
    ~WebAudio() override { stop(); }
    /// False, with one line, when the page has no Web Audio or the browser
    /// refuses the rate; a context the browser keeps suspended is said in one
    /// line when found, and the show plays on silently.
    bool start(int sampleRate, Fill fill, void* user) override;
    void stop() override;

    /// The page's pull: frameCount interleaved stereo frames into frames.
    void render(std::int16_t* frames, int frameCount);

  private:
    Fill fill = nullptr;
    void* user = nullptr;
    bool started = false;
};

}  // namespace demo
