/*
 * Supplies the fixed texts for --help and --version as string literals put together at compile
 * time. Both functions return pointers to static storage, so a caller may keep them for the whole
 * run and must not free them. Neither prints anything nor looks at the options parsed.
 */
#include "capture/options/capture_usage.h"

namespace demo {

// The defaults and accepted values in this text are typed by hand, so a change elsewhere must be
// repeated here. The 60 fps, 800x600 and single sample come from the initial values in
// CaptureOptions, the choices 1, 4, 16 and 64 from the --aa branch of parseCaptureOptions, and the
// largest size stands for kMaxWidth and kMaxHeight.
const char* captureUsage() {
    // In a raw string the line breaks and the column alignment reach the terminal exactly as
    // typed, and backslashes are not escapes. The text starts right after the opening parenthesis
    // to avoid a blank first line, and it ends with a newline. A closing parenthesis directly
    // followed by a double quote would end the literal early.
    return R"(usage: demo-capture [options]
Plays the demo's show offscreen on a simulated clock and writes its frames,
sound or video. Two runs with the same options write identical files.

  --fps N            frames per second of show time (default 60)
  --size WxH         picture size in pixels, up to 7680x4320 (default 800x600);
                     the vertical field of view stays 45 degrees
  --aa N             anti-aliasing with N samples per pixel: every frame drawn
                     sqrt(N) x sqrt(N) times larger and averaged down (N = 1,
                     4, 16 or 64; default 1, none)
  --renderer R       draw with gl1 (OpenGL 1.x, the default) or gles (OpenGL
                     ES 3.0 shaders, as WebGL 2 draws; OpenGL 3.3 core where
                     the driver has no ES). gles draws lines one pixel wide,
                     also with --aa
  --from T           start of the range (default 0)
  --to T             end of the range, exclusive (default the end of the show)
                     T is seconds of show time (12.5) or ticks of 49 ms (tick:300)
  --frames DIR       write every frame of the range as DIR/frame_NNNNNN.png
                     (NNNNNN is the frame number counted from the show's start)
  --frame T FILE.png write the single frame at show time T
  --audio FILE.wav   write the music of the range (44100 Hz, 16-bit stereo)
  --video FILE.mp4   write an H.264/AAC video of the range through ffmpeg
  --jobs N           draw the frames in N processes at once, each ticking the
                     show silently up to its share; the files are the same as
                     with one (default: the cores / LP_NUM_THREADS, 2 unless
                     set, at most 8)
  --benchmark        draw and finish the frames of the range (at --fps, default
                     the whole show) without writing them, and print per
                     effect the frame times, their split between our code and
                     the GL driver, the costliest tick and the start-up time.
                     Only the pictures the show draws are drawn: the first
                     and each frame after a new tick. It also prints the
                     processor time per second of show. LP_NUM_THREADS
                     defaults to 2
  --smooth           continuous motion: every frame is drawn at its own show
                     time k / fps, blending the last two ticks by the time
                     since the last (a 60 fps capture then has 60 different
                     pictures a second wherever something moves); without it
                     a picture changes only at a tick of 49 ms. With
                     --benchmark: every frame drawn and timed
  --floor            with --benchmark: draw each picture a second time from
                     the surfaces already extracted (the same draw calls with
                     every array in memory) and print per effect the picture
                     time against that driver floor
  --help             show this text
  --version          show the version

Files appear under their names only when complete; a symlink is followed to
the file it names. A file name that starts with - is written ./-name.

Exit codes: 0 done, 1 the machine could not do it (no GL, no ffmpeg, a write
failed), 2 bad input (nothing is written). SIGINT, SIGTERM and SIGHUP stop it
at once: what is not complete is removed, and it ends by that signal (128 + n).
)";
}

// DEMO_VERSION must be a macro that expands to a string literal, because the two neighbouring
// literals are joined by the compiler: "1.0" gives "demo-capture 1.0". Unlike the help text, the
// result has no newline at its end.
const char* captureVersion() {
    return "demo-capture " DEMO_VERSION;
}

}  // namespace demo
