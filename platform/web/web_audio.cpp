/*
 * Passes the page's script a pointer to the WebAudio at the start and gets it back with each pull,
 * which goes through render() to the player's fill.
 */
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <cstring>

extern "C" {
// platform/web/web_page.js
int demo_web_audio_start(int sampleRate, void* output);
void demo_web_audio_stop();

/// The page's pull of the next frames (platform/web/web_page.js).
EMSCRIPTEN_KEEPALIVE void demo_web_audio_render(void* output, std::int16_t* frames,
                                                int frameCount) {
    static_cast<demo::WebAudio*>(output)->render(frames, frameCount);
}
}

namespace demo {

bool WebAudio::start(int sampleRate, Fill fill_, void* user_) {
    stop();
    fill = fill_;
    user = user_;
    started = demo_web_audio_start(sampleRate, this) != 0;
    return started;
}

void WebAudio::stop() {
    if (!started) return;
    demo_web_audio_stop();  // no pull after this
    started = false;
}

void WebAudio::render(std::int16_t* frames, int frameCount) {
    // Gives silence unless start() has succeeded, even to a pull that comes before it has set
    // started. A stereo frame is two 16-bit samples: 512 frames clear 2048 bytes.
    if (started && fill != nullptr)
        fill(user, frames, frameCount);
    else
        std::memset(frames, 0, static_cast<std::size_t>(frameCount) * 4);
}

}  // namespace demo
