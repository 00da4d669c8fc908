// The demo: asks the full-screen question, plays the show, exits with 0.
#include "shell/entry.h"
#include "shell/sdl_platform.h"

int main() {
    demo::SdlPlatform platform;
    return demo::runShow(platform.platform());
}
