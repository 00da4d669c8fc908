/*
 * Turns the argument list into a ViewerOptions, or into printed text and an exit code.
 * readViewerCommandLine calls parseViewerOptions, which fills a local ViewerOptions option by
 * option through an ArgumentReader and hands it back only when no argument was rejected, so bad
 * input leaves the caller's options untouched. Help and version are mere flags while parsing and
 * are acted on once the whole line has been accepted: a bad option after --help still ends in the
 * error.
 */
#include "shell/viewer_options.h"

#include <cstdio>

#include "shell/command_line.h"
#include "shell/show.h"
#include "shell/tick_length.h"

namespace demo {

std::optional<ViewerOptions> parseViewerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ViewerOptions options;
    ArgumentReader reader(args);
    bool screenGiven = false;
    while (reader.next()) {
        const std::string& arg = reader.option();
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--window" || arg == "--fullscreen") {
            const auto screen = arg == "--window" ? ViewerOptions::Screen::Window
                                                  : ViewerOptions::Screen::FullScreen;
            // Repeating the same choice is accepted: --window --window passes, --window
            // --fullscreen fails. screenGiven keeps the first choice from being compared with the
            // default Ask, which differs from both and would reject it.
            if (screenGiven && screen != options.screen) {
                error = "give --window or --fullscreen, not both";
                return std::nullopt;
            }
            options.screen = screen;
            screenGiven = true;
        } else if (arg == "--size") {
            ok = reader.size(options.width, options.height);
        } else if (arg == "--aa") {
            ok = reader.oneOf(options.samples, {1, 2, 4, 8});
        } else if (arg == "--renderer") {
            ok = reader.renderer(options.renderer);
        } else if (arg == "--loop") {
            options.loop = true;
        } else if (arg == "--smooth") {
            options.smooth = true;
        } else if (arg == "--from") {
            std::int64_t us = 0;
            ok = reader.showTime(us);
            const std::int64_t showUs = std::int64_t{showTicks()} * kTickUs;
            // The end of the show is itself out of range, as no tick is left to play there. For a
            // show of 300 ticks showUs is 14,700,000, so 14.7 s is refused and the message reads
            // "0 to 14.7 s".
            if (ok && (us < 0 || us >= showUs)) {
                char line[96];
                std::snprintf(line, sizeof line, "--from lies outside the show (0 to %g s)",
                              static_cast<double>(showUs) / 1e6);
                error = line;
                return std::nullopt;
            }
            // Drops the fraction of a millisecond: 12,345,678 µs becomes 12345. A tick is a whole
            // number of milliseconds, so a time on a tick loses nothing: 14,700,000 µs becomes
            // 14700, which the tick driver divides by 49 into exactly 300 ticks.
            if (ok) options.fromMs = static_cast<std::uint32_t>(us / 1000);
        } else {
            ok = reader.unknown();
        }
        // Covers the reader's refusals, which leave their reason in reader.error; the two checks
        // above write their own reason and return directly.
        if (!ok) {
            error = reader.error;
            return std::nullopt;
        }
    }
    return options;
}

const char* viewerUsage() {
    return R"(usage: demo [options]
Plays the demo: six effects and their music, about four minutes. Without
options it asks whether to run full screen and shows 800x600. Escape or
closing the window ends it.

  --window           play in a window, without the question
  --fullscreen       play full screen, without the question
  --size WxH         window size or full-screen mode in pixels (default
                     800x600); the picture keeps a 45-degree vertical view
  --aa N             anti-aliasing: a window with N samples per pixel
                     (N = 1, 2, 4 or 8; default 1), where the driver offers it
  --renderer R       draw with gl1 (OpenGL 1.x, the default) or gles (OpenGL
                     ES 3.0 shaders, as WebGL 2 draws; OpenGL 3.3 core where
                     the driver has no ES); the same show either way
  --loop             start again after the credits, the music too
  --smooth           continuous motion: a picture at every display refresh,
                     each blending the last two ticks of 49 ms by the time
                     since the last (the pictures run one tick behind the
                     music); without it the picture changes at each tick
  --from T           start at show time T: the show is ticked silently up to
                     it and the music starts at the same point. T is seconds
                     (12.5) or ticks of 49 ms (tick:300)
  --help             show this text
  --version          show the version

Exit codes: 0 the show ended (or was ended); 1 the display went away, or the
address space is limited (ulimit -v) below what the window and its GL driver
need (nothing started); 2 bad options (nothing started).
)";
}

const char* viewerVersion() {
    // The two literals are joined at compile time, so DEMO_VERSION must expand to a string
    // literal.
    return "demo " DEMO_VERSION;
}

std::optional<int> readViewerCommandLine(const std::vector<std::string>& args,
                                         ViewerOptions& options) {
    std::string error;
    const auto parsed = parseViewerOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "demo: %s\n", error.c_str());
        return kBadInput;
    }
    options = *parsed;
    // Tested before version, so with both options given only the usage is printed.
    if (options.help) {
        std::fputs(viewerUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", viewerVersion());
        return 0;
    }
    return std::nullopt;
}

}  // namespace demo
