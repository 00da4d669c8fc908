/*
 * Turns a show time range into stereo frames and has the music written to the run's temporary
 * sound file, which captureSound() then commits and reports.
 */
#include "capture/offscreen/sound_capture.h"

#include "capture/console/messages.h"
#include "capture/offscreen/music_render.h"

namespace demo {

bool writeSound(const RunFiles& files, const CaptureOptions& options, std::int64_t toUs,
                std::string& error) {
    // The count is a difference of two positions, so adjacent ranges meet without gap or overlap:
    // 1 s to 2.5 s starts at 44100 and takes 66150.
    const std::int64_t first = soundFrameAt(options.fromUs);
    if (writeShowMusic(files.sound()->temporaryPath(), first, soundFrameAt(toUs) - first, error))
        return true;
    error = "cannot write " +
            (files.audio ? options.audioPath : "the sound of " + options.videoPath) + ": " + error;
    return false;
}

int captureSound(const CaptureOptions& options, RunFiles& files, std::int64_t toUs,
                 SteadyClock::time_point started) {
    std::string error;
    // The commit runs only after a complete write.
    if (!writeSound(files, options, toUs, error) || !files.audio->commit(error))
        return fail(error, 1);
    return report(rangeOutputs(options, 0, 0), 0, started);
}

}  // namespace demo
