#include "platform/sdl/alsa_quiet.h"

#include <alsa/asoundlib.h>

namespace demo {

namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// SDL loads the same libasound.so.2 at run time, so the handler set here is
// the one its probing reaches.
void quietAlsaDiagnostics() {
    snd_lib_error_set_handler(&ignoreAlsaMessage);
}

}  // namespace demo
