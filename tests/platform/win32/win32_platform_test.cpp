// The Win32 backend with a real window (under Wine: an X window on Xvfb):
// the window and its client area, what the window procedure makes of the
// messages the show cares about, the full-screen fallback and the teardown;
// the wave-out output with and without a device; the clock.
#include "platform/win32/win32_platform.h"

#include <windows.h>
// windows.h first: mmsystem.h needs its types.
#include <mmsystem.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace demo {
namespace {

// Gives each test its own 800x600 windowed platform whose creation events have already been polled
// away, so what a test drains afterwards comes from the messages it sent itself.
class Win32Window : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform.createWindow(800, 600, 32, "demo", false, 1));
        window = platform.windowHandle();
        // Messages of the creation (activation, size) are not what the tests send.
        WindowEvent event;
        while (platform.poll(event)) {
        }
    }
    /// Polls until the queue is empty; the kinds in order.
    std::vector<WindowEvent> drain() {
        // Stops at 100 events, so a poll that kept answering true fails a test instead of hanging
        // it. The size is checked before poll is called, so no event is taken from the queue and
        // then dropped.
        std::vector<WindowEvent> events;
        WindowEvent event;
        while (events.size() < 100 && platform.poll(event)) events.push_back(event);
        return events;
    }
    static bool contains(const std::vector<WindowEvent>& events, WindowEvent::Kind kind) {
        for (const WindowEvent& e : events)
            if (e.kind == kind) return true;
        return false;
    }
    Win32Platform platform;
    // Copy of the handle taken in SetUp, so the teardown test can still ask Windows about the old
    // window after destroyWindow.
    HWND window = nullptr;
};

TEST_F(Win32Window, ClientAreaIsTheSizeAskedForInAWindowOfClassOpenGL) {
    int width = 0;
    int height = 0;
    platform.drawableSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    EXPECT_STREQ(name, "OpenGL");
    GetWindowTextA(window, name, sizeof name);
    EXPECT_STREQ(name, "demo");
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0)
        << "a windowed frame has a caption";
    EXPECT_NE(wglGetCurrentContext(), nullptr);
}

TEST_F(Win32Window, MessagesBecomeTheEventsOfTheShow) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // A posted message waits until drain polls it out. A sent one runs the window procedure
        // before SendMessageA returns, and drain then collects the event it left behind.
        bool posted;  // posted to the queue, or sent straight to the window
        WindowEvent::Kind expected;
        bool quits;
    };
    // WM_ACTIVATE carries the activation state in the low word of wParam and the minimised flag in
    // the high word. WA_INACTIVE with 1 must give Minimised, while WA_INACTIVE with 0 must give
    // Restored, so the flag decides and not the loss of focus. WM_SIZE packs width low and height
    // high: MAKELPARAM(640, 0) is 640 wide and 0 high.
    const Case cases[] = {
        {"Escape", WM_KEYDOWN, VK_ESCAPE, 0, true, WindowEvent::Kind::Quit, true},
        {"close box", WM_CLOSE, 0, 0, true, WindowEvent::Kind::Quit, true},
        {"another key", WM_KEYDOWN, 'A', 0, true, WindowEvent::Kind::Other, false},
        {"minimised", WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0, false,
         WindowEvent::Kind::Minimised, false},
        {"losing the focus, not minimised", WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0, false,
         WindowEvent::Kind::Restored, false},
        {"restored", WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0, false, WindowEvent::Kind::Restored,
         false},
        {"resized", WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 0), false, WindowEvent::Kind::Resized,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.posted)
            PostMessageA(window, c.message, c.wParam, c.lParam);
        else
            SendMessageA(window, c.message, c.wParam, c.lParam);
        const std::vector<WindowEvent> events = drain();
        ASSERT_FALSE(events.empty());
        EXPECT_TRUE(contains(events, c.expected));
        // Checked in both directions: a case that should not quit fails if a Quit turns up among
        // its events.
        EXPECT_EQ(contains(events, WindowEvent::Kind::Quit), c.quits);
        // The size is read from the last event, so the resize must be the final one drained; a
        // height of 0 has to arrive unchanged.
        if (c.expected == WindowEvent::Kind::Resized) {
            EXPECT_EQ(events.back().width, 640);
            EXPECT_EQ(events.back().height, 0);
        }
        // The default handling of WM_CLOSE destroys the window, which would leave the later cases
        // without one, since they all share it.
        EXPECT_TRUE(IsWindow(window)) << "the window goes only in the teardown";
    }
}

TEST_F(Win32Window, TeardownTakesTheWindowContextAndClass) {
    platform.destroyWindow();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    WNDCLASSA windowClass;
    // The lookup fails only once the class is unregistered; a class left behind would make
    // registering the same name again fail.
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "OpenGL", &windowClass));
    platform.destroyWindow();  // twice is harmless
}

TEST(Win32FullScreen, APopUpCoversTheModeOrElseTheDesktop) {
    Win32Platform platform;
    ::testing::internal::CaptureStderr();
    // Must succeed even when the display mode stays as it was; what it printed tells the two
    // outcomes apart below.
    ASSERT_TRUE(platform.switchMode(800, 600, 32));
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(platform.createWindow(800, 600, 32, "demo", true, 1));
    int width = 0;
    int height = 0;
    platform.drawableSize(width, height);
    // WS_CAPTION combines the border and dialog frame bits, so zero means the window has neither.
    EXPECT_EQ(GetWindowLongA(platform.windowHandle(), GWL_STYLE) & WS_CAPTION, 0);
    if (said.empty()) {  // the mode changed
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
    } else {  // Xvfb under Wine: no mode switch, the desktop instead
        EXPECT_THAT(said, ::testing::StartsWith("demo: cannot switch the display to 800x600x32"));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        EXPECT_EQ(width, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(height, GetSystemMetrics(SM_CYSCREEN));
    }
}

struct FillCounter {
    // Atomic because the output's thread increments it while the test reads it.
    std::atomic<int> fills{0};
    static void fill(void* self, std::int16_t* frames, int frameCount) {
        static_cast<FillCounter*>(self)->fills++;
        // Two samples per frame: 441 frames clear 882 values.
        std::fill(frames, frames + 2 * frameCount, std::int16_t{0});
    }
};

TEST(WaveOut, PlaysOnItsOwnThreadUntilStoppedOrSaysWhyNot) {
    // Declared before the output, so it is destroyed after it and the pointer handed to start
    // stays valid.
    FillCounter counter;
    WaveOut output;
    ::testing::internal::CaptureStderr();
    const bool started = output.start(44100, &FillCounter::fill, &counter);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (waveOutGetNumDevs() == 0) {
        // No sound card (or Wine without an audio driver): one line, nothing runs.
        EXPECT_FALSE(started);
        EXPECT_THAT(said, ::testing::StartsWith("demo: cannot open the wave-out device"));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        output.stop();
        EXPECT_EQ(counter.fills, 0);
        return;
    }
    ASSERT_TRUE(started) << said;
    // Waits at most 200 x 10 ms, about two seconds, and leaves early once there is one fill more
    // than there are buffers, which takes a buffer being used again.
    for (int i = 0; i < 200 && counter.fills < WaveOut::kBufferCount + 1; ++i) Sleep(10);
    EXPECT_GT(counter.fills, WaveOut::kBufferCount) << "buffers are refilled as they play";
    output.stop();
    const int afterStop = counter.fills;
    Sleep(100);
    EXPECT_EQ(counter.fills, afterStop) << "no fill after stop returns";
}

TEST(Win32Clock, CountsMilliseconds) {
    Win32Platform platform;
    const std::uint32_t before = platform.milliseconds();
    Sleep(50);
    // Unsigned subtraction stays right if the counter wraps in between: from 4294967286 to 40
    // gives 50.
    const std::uint32_t elapsed = platform.milliseconds() - before;
    // Allows 5 ms below the sleep for coarse timer steps, and a wide upper limit for a busy
    // machine.
    EXPECT_GE(elapsed, 45u);
    EXPECT_LT(elapsed, 5000u);
}

}  // namespace
}  // namespace demo
