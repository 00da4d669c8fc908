#pragma once
// The files of a run, made (empty, under their temporary names) before any
// work, so that whatever cannot be written is found first; and the names of
// its frames.
#include <cstdint>
#include <optional>
#include <string>

#include "capture/options/capture_options.h"
#include "capture/output/output_directory.h"
#include "capture/output/output_file.h"

namespace demo {

/// DIR/frame_NNNNNN.png for frame k.
std::string framePath(const std::string& dir, std::int64_t k);

/// True when name (without a directory) is one framePath gives a frame.
bool isFrameName(const std::string& name);

struct RunFiles {
    std::optional<OutputFile> audio;       // --audio
    std::optional<OutputFile> videoSound;  // the video's sound when there is no --audio; never kept
    std::optional<OutputFile> video;       // --video
    std::optional<OutputFile> frame;       // --frame
    OutputDirectory framesDir;             // --frames

    /// False with error set when a file or the directory cannot be made.
    bool make(const CaptureOptions& options, std::string& error);

    /// Where the run's sound goes: the --audio file, else the video's own.
    const OutputFile* sound() const {
        return audio ? &*audio : videoSound ? &*videoSound : nullptr;
    }
};

}  // namespace demo
