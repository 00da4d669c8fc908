/*
 * A tick reopens both kinds of work ahead, since it outdates what was prepared.
 */
#include "shell/frame_policy.h"

namespace demo {

void FramePolicy::ticked() {
    if (pace == Pace::Ticks) pictureDue = true;
    preparedSinceTick = false;
    pictureAheadDone = false;
}

}  // namespace demo
