#include "shell/frame_policy.h"

namespace demo {

void FramePolicy::ticked() {
    pictureDue = true;
    preparedSinceTick = false;
}

}  // namespace demo
