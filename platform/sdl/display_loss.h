#pragma once
// A lost X server ends the program. Once Xlib finds its connection gone it
// lets no call return: its handler is called from inside whatever SDL or the
// GL driver was doing with the display, and the process must end there. We
// stop the sound first (the audio device is not the X server's), say one
// line in our words instead of Xlib's, and leave with _exit, running no exit
// handlers or static destructors that could touch the dead display again.
// The exit code is 1: the show did not end as the viewer asked (its end,
// Escape, the close box or a signal all give 0); the machine took it away.

namespace demo {

/// From now on, losing the X display calls stopSound(user) if given, says
/// "demo: the display NAME went away; the show ends" and ends the process
/// with exit code 1. Null stopSound: only the line and the exit.
void endOnLostDisplay(void (*stopSound)(void* user), void* user);

}  // namespace demo
