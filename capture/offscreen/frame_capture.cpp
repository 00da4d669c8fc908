/*
 * Draws one moment of the show offscreen and saves it as a PNG. The picture goes to the run's
 * temporary file first, and commit must succeed before the size is read under the final path.
 * files.frame and singleFrameUs must both hold a value.
 */
#include "capture/offscreen/frame_capture.h"

#include <cstdint>
#include <string>

#include "capture/console/messages.h"
#include "capture/offscreen/frame_clock.h"
#include "capture/offscreen/offscreen_run.h"
#include "capture/offscreen/offscreen_show.h"
#include "capture/output/image.h"

namespace demo {

int captureSingleFrame(const CaptureOptions& options, RunFiles& files,
                       SteadyClock::time_point started) {
    OffscreenShow show(options.width, options.height, options.aa, options.renderer);
    std::string why;
    if (const int code = unusable(show, why)) return fail(why, code);
    show.start(nullptr, nullptr, options.smooth);
    // Whole milliseconds, rounded down: 1,234,567 µs ticks up to 1234. False means a stop request,
    // so no message is given.
    if (!catchUp(show, static_cast<std::uint32_t>(*options.singleFrameUs / 1000))) return 1;
    // Needs the ticks already run: the blend is worked out from tickedUpTo.
    show.render(blendAtShowTime(*options.singleFrameUs, show.tickedUpTo()));
    const Image image = show.readFrame();
    std::string error;
    if (!writePng(image, files.frame->temporaryPath(), error))
        return fail("cannot write " + options.singleFramePath + ": " + error, 1);
    if (!files.frame->commit(error)) return fail(error, 1);
    return report({{options.singleFramePath, fileBytes(options.singleFramePath)}}, 1, started);
}

}  // namespace demo
