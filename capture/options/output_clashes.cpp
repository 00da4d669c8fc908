/*
 * Finds outputs of one run that would land on each other, first among the single files and then
 * between each file and the frames directory. Paths are compared by the place they resolve to, and
 * existing frames also by device and inode, which catches a second name for the same file. The
 * first clash found is returned as a message.
 */
#include "capture/options/output_clashes.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "capture/output/output_place.h"
#include "capture/output/run_files.h"
#include "platform/file_system.h"

namespace demo {

namespace fs = std::filesystem;

namespace {

// Holds a reference to a string inside the CaptureOptions, so an Output must not outlive the
// options it was built from.
struct Output {
    const char* option;
    const std::string& path;
};

/// True when the frames directory already holds a frame that is file (a
/// hard link, or a symlink to it).
bool frameIsFile(const std::string& framesDir, const OutputPlace& file) {
    if (!file.rest.empty()) return false;  // the file is not there yet
    std::error_code error;
    // A directory that is missing or cannot be read sets error, which ends the loop and counts as
    // no match.
    for (fs::directory_iterator entry(framesDir, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isFrameName(entry->path().filename().string())) continue;
        std::error_code unknown;
        const auto facts = fileFacts(entry->path().string(), true, unknown);
        // Inode numbers are unique only within one device, so both must agree.
        if (facts && facts->device == file.device && facts->inode == file.inode) return true;
    }
    return false;
}

/// Why file clashes with the frames directory, or empty.
std::string framesClash(const Output& file, const std::string& framesDir) {
    const std::string named = std::string(file.option) + " " + file.path;
    // The file is the first argument and the frames directory the second, which fixes the meaning
    // of FirstInside and SecondInside.
    switch (overlapOf(file.path, framesDir)) {
        case Overlap::Same:
            return std::string("--frames and ") + file.option + " name the same place, " +
                   file.path;
        case Overlap::SecondInside: return "--frames " + framesDir + " lies inside " + named;
        case Overlap::FirstInside: {
            const fs::path resolved = resolvedPath(file.path);
            // A file may lie in the frames directory unless it sits directly there under a frame's
            // name: with --frames out, out/frame_000012.png is refused, while out/music.wav and
            // out/sub/frame_000012.png go on to the test below.
            if (isFrameName(resolved.filename().string()) &&
                placeOf(resolved.parent_path().string()) == placeOf(framesDir))
                return named + " takes the name of a frame of --frames " + framesDir;
            break;
        }
        case Overlap::None: break;
    }
    if (frameIsFile(framesDir, placeOf(file.path)))
        return named + " is a frame already in --frames " + framesDir;
    return "";
}

}  // namespace

std::string clashingOutputs(const CaptureOptions& options) {
    std::vector<Output> files;
    for (const Output& output :
         {Output{"--frame", options.singleFramePath}, Output{"--audio", options.audioPath},
          Output{"--video", options.videoPath}})
        if (!output.path.empty()) files.push_back(output);
    // j starts after i, so each pair is compared once and no file with itself.
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            if (overlapOf(files[i].path, files[j].path) != Overlap::None)
                return std::string(files[i].option) + " and " + files[j].option +
                       " name the same file, " + files[i].path;
    if (!options.framesDir.empty())
        for (const Output& file : files)
            if (std::string clash = framesClash(file, options.framesDir); !clash.empty())
                return clash;
    return "";
}

}  // namespace demo
