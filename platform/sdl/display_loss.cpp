#include "platform/sdl/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace demo {

namespace {

void (*stopping)(void*) = nullptr;
void* stoppingUser = nullptr;
pid_t watcher =
    0;  // the process that asked; a child forked from it (the question box) ends quietly

int onLostDisplay(::Display* display) {
    if (getpid() != watcher) _exit(1);
    if (stopping != nullptr) stopping(stoppingUser);
    std::fprintf(stderr, "demo: the display %s went away; the show ends\n", DisplayString(display));
    _exit(1);
}

}  // namespace

void endOnLostDisplay(void (*stopSound)(void* user), void* user) {
    stopping = stopSound;
    stoppingUser = user;
    watcher = getpid();
    XSetIOErrorHandler(&onLostDisplay);
}

}  // namespace demo
