/*
 * Connects the show to the shared GL window, the fake audio output and a clock that advances with
 * each reading, and puts the window back afterwards.
 */
#include "tests/support/window_show.h"

#include "data/music_module.h"
#include "shell/tick_driver.h"
#include "shell/tick_length.h"
#include "tests/support/gl_fixture.h"

namespace demo::testing {

// Members are initialised in the order the class declares them, so a new member must come after
// those it uses. this->events is the member; plain events is the parameter.
WindowShow::WindowShow(EventSource* events)
    : window(GlContext::shared().window()),
      music(kMusicModule, kMusicModuleLength, &audio),
      events(*events, nullptr),
      driver(&clock, &this->events),
      built(window),
      playlist(built.playlist) {
    clock.onRead = [](ManualClock& c) { c.now += kTickMs; };
}

WindowShow::~WindowShow() {
    window.camera.root = nullptr;  // the show goes with this object
    window.active = true;
    window.resize(800, 600);
}

}  // namespace demo::testing
