#pragma once
// The demo's command line. With no arguments the show starts as it always
// has: the full-screen question, then 800 × 600. The options choose the
// screen, its size, anti-aliasing, the renderer, looping, where the show
// starts and smooth motion; they follow the conventions of
// shell/command_line.h, shared with demo-capture.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl_context_kind.h"

namespace demo {

struct ViewerOptions {
    enum class Screen { Ask, Window, FullScreen };

    Screen screen = Screen::Ask;  // --window, --fullscreen; Ask: the start-up question
    int width = 800;              // --size: client area or full-screen mode, pixels
    int height = 600;             // pixels
    int samples = 1;              // --aa: samples per pixel of the window; 1, 2, 4 or 8
    bool loop = false;            // --loop: the show and its music start again after the credits
    bool smooth = false;          // --smooth: a picture every display refresh, blending two ticks
    std::uint32_t fromMs = 0;     // --from: show time ticked silently before the first frame, ms
    bool help = false;            // --help
    bool version = false;         // --version
    /// --renderer: gl1 or gles, the context and the device drawing the show.
    GlContextKind renderer = GlContextKind::Gl1;
};

/// Parses the arguments (without the program name). On bad input returns
/// nullopt and sets error to a one-line reason.
std::optional<ViewerOptions> parseViewerOptions(const std::vector<std::string>& args,
                                                std::string& error);

/// The text of --help.
const char* viewerUsage();

/// "demo 1.0".
const char* viewerVersion();

/// The command line as the demo's main sees it: fills options and returns
/// nothing when the show is to start; otherwise prints the usage, the version
/// or the one-line reason and returns the exit code (0, or 2 for bad input).
std::optional<int> readViewerCommandLine(const std::vector<std::string>& args,
                                         ViewerOptions& options);

}  // namespace demo
