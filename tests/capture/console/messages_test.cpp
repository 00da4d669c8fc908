// What demo-capture says: one line each, in its own words, never glued to
// the progress bar.
#include "capture/console/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace demo {
namespace {

TEST(CaptureMessages, AMessageEndsTheProgressBarItFollows) {
    ::testing::internal::CaptureStderr();
    sayProgress("[###---] 1/2 frames", true);
    sayProgress("[######] 2/2 frames", true);
    say("cannot write x.png: No space left on device");
    say("second");
    endProgressLine();  // nothing left open: nothing written
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\r[###---] 1/2 frames\r[######] 2/2 frames\n"
              "demo-capture: cannot write x.png: No space left on device\n"
              "demo-capture: second\n");
}

// The bar taken off its line for the result line: the cursor back at the
// start over as many spaces as the bar was wide; nothing when no bar is open.
TEST(CaptureMessages, ClearingTheProgressBarBlanksItsWidthAndReturns) {
    ::testing::internal::CaptureStderr();
    clearProgressLine(8);  // nothing open
    sayProgress("[##--] 1/2", true);
    clearProgressLine(10);
    clearProgressLine(10);  // already cleared
    say("wrote x");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\r[##--] 1/2\r          \rdemo-capture: wrote x\n");
}

}  // namespace
}  // namespace demo
