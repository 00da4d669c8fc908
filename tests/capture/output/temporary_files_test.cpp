// Temporary names: beside the final file, telling the writing process; and
// clearing away those of processes that are gone, where a symlinked name put
// them too, and nothing else.
#include "capture/output/temporary_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFiles, AreNamedBesideTheFileForTheProcessAndItsCount) {
    const struct {
        const char* path;
        int pid;
        unsigned n;
        const char* name;
    } cases[] = {
        {"out/frame_000001.png", 4321, 0, "out/.partial-4321-0.png"},
        {"v.mp4", 7, 12, ".partial-7-12.mp4"},
        {"/a/b/sound", 99, 3, "/a/b/.partial-99-3"},
        {"x.averyverylongone", 5, 1, ".partial-5-1"},  // an unusual extension is left off
    };
    for (const auto& c : cases) EXPECT_EQ(temporaryPathFor(c.path, c.pid, c.n), c.name) << c.path;
}

TEST(TemporaryFiles, OnlyThoseOfTheProcessesNamedAreRemoved) {
    const fs::path dir = testing::scratchDirectory(fs::temp_directory_path(),
                                                   "temporary-files-" + std::to_string(getpid()));
    const fs::path frames = dir / "frames";
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(frames);
    fs::create_directories(elsewhere);
    const std::vector<fs::path> gone = {
        frames / ".partial-123-0.png", frames / ".partial-123-17.png", frames / ".partial-77-2.wav",
        elsewhere / ".partial-123-3.png"};
    const std::vector<fs::path> kept = {
        frames / ".partial-1234-0.png",  // another process whose id begins alike
        frames / ".partial-12-0.png",
        frames / "frame_000001.png",
        frames / "partial-123-0.png",
        dir / ".partial-123-5.png",  // not in the directory
        elsewhere / "x.png",
    };
    for (const auto& path : gone) std::ofstream(path) << "part";
    for (const auto& path : kept) std::ofstream(path) << "keep";
    fs::create_directories(frames / ".partial-123-9");  // a directory is not one of ours
    // A frame name that is a symlink is written beside the file it names.
    fs::create_symlink(elsewhere / "x.png", frames / "frame_000002.png");
    removeTemporaries(frames.string(), {123, 77});
    for (const auto& path : gone) EXPECT_FALSE(fs::exists(path)) << path;
    for (const auto& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::is_directory(frames / ".partial-123-9"));
    EXPECT_TRUE(fs::is_symlink(frames / "frame_000002.png"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace demo
