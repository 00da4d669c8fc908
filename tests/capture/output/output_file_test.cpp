// Where and how a capture's files appear: under their names only when
// complete, through a symlink to the file it names, keeping the mode of the
// file they replace; the directories a failed run made go again.
#include "capture/output/output_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "capture/output/output_directory.h"
#include "tests/support/capture_program.h"
#include "tests/support/scratch_dir.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

using testing::readAll;

class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testing::scratchDirectory(fs::temp_directory_path(),
                                        "output-file-" + std::to_string(getpid()));
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Writes text through an OutputFile for path and commits it.
    bool write(const fs::path& path, const std::string& text, std::string& error) {
        OutputFile file(path.string());
        if (!file.create(error)) return false;
        std::ofstream(file.temporaryPath()) << text;
        return file.commit(error);
    }

    fs::path dir;
};

TEST_F(OutputFileTest, ReplacingAFileKeepsItsPermissionBits) {
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
        std::ofstream(dir / "f") << "old";
        fs::permissions(dir / "f", mode);
        std::string error;
        ASSERT_TRUE(write(dir / "f", "new", error)) << error;
        EXPECT_EQ(readAll(dir / "f"), "new");
        EXPECT_EQ(fs::status(dir / "f").permissions(), mode);
    }
}

TEST_F(OutputFileTest, ASymlinkIsFollowedToTheFileItNamesAndStays) {
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / "target") << "old";
    fs::create_symlink(dir / "elsewhere" / "target", dir / "link");
    std::string error;
    ASSERT_TRUE(write(dir / "link", "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(readAll(dir / "elsewhere" / "target"), "new");
}

TEST_F(OutputFileTest, WhatBecameASpecialFileMeanwhileIsNotReplaced) {
    std::string error;
    {
        OutputFile file((dir / "out").string());
        ASSERT_TRUE(file.create(error)) << error;
        ASSERT_EQ(mkfifo((dir / "out").c_str(), 0644), 0);
        EXPECT_FALSE(file.commit(error));
        EXPECT_NE(error.find("no longer a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "out"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "the temporary file is left";
}

// The temporary name does not grow with the name asked for, so any name the
// file system takes can be written.
TEST_F(OutputFileTest, TheLongestNameTheFileSystemTakesCanBeWritten) {
    const std::string name(255 - 4, 'n');
    std::string error;
    ASSERT_TRUE(write(dir / (name + ".wav"), "x", error)) << error;
    EXPECT_EQ(readAll(dir / (name + ".wav")), "x");
}

TEST_F(OutputFileTest, DirectoriesARunMadeGoWhenItLeavesThemEmpty) {
    std::string error;
    {
        OutputDirectory frames;
        ASSERT_TRUE(frames.make((dir / "a" / "b" / "c").string(), error)) << error;
        EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    }
    EXPECT_FALSE(fs::exists(dir / "a"));

    // Failing part-way takes back what it made; an existing directory stays.
    fs::create_directories(dir / "kept");
    {
        OutputDirectory frames;
        EXPECT_FALSE(frames.make((dir / "kept" / "new" / std::string(256, 'n')).string(), error));
        EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir / "kept" / "new"));
    }
    EXPECT_TRUE(fs::is_directory(dir / "kept"));

    // With a frame in it, it stays.
    {
        OutputDirectory frames;
        ASSERT_TRUE(frames.make((dir / "x" / "y").string(), error)) << error;
        std::ofstream(dir / "x" / "y" / "frame_000000.png") << "png";
    }
    EXPECT_TRUE(fs::exists(dir / "x" / "y" / "frame_000000.png"));
}

}  // namespace
}  // namespace demo
