#pragma once
// A cheap look at a finished MP4 before it takes its final name, so that an
// ffmpeg that exits with success having written nothing, or a file cut
// short, is not reported as a video: the top-level boxes (ftyp first, a moov
// and an mdat with data, sizes that add up to the file's), and the handler
// of each track (moov/trak/mdia/hdlr: 'vide' for a picture, 'soun' for
// sound). The media data itself is never read.
#include <string>

namespace demo {

/// What is wrong with the MP4 at path, in a few words ("the file is
/// empty", "no sound track"), when it is not a complete MP4 holding a video
/// track and, when withSound, a sound track; empty when it is.
std::string mp4Fault(const std::string& path, bool withSound);

}  // namespace demo
