// The demo: asks the full-screen question, plays the show, exits with 0.
#include "platform/sdl/sdl_platform.h"
#include "shell/entry.h"

int main() {
    demo::SdlPlatform platform;
    return demo::runShow(platform.platform());
}
