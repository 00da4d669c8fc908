// Copying a file's bytes by checked writes: the copy is a complete file of
// its own, whatever was at its name before, and a failure is the system's
// own reason (a full disk: "No space left on device").
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/capture_program.h"
#include "tests/support/scratch_dir.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

class CopyFileBytes : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testing::scratchDirectory(fs::temp_directory_path(),
                                        "file-system-" + std::to_string(getpid()));
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(CopyFileBytes, MakesAnIndependentCompleteCopyOverWhateverWasThere) {
    // Sizes around the copy's buffer, and nothing at all.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{300000}}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
        std::ofstream(dir / "from", std::ios::binary) << bytes;
        std::ofstream(dir / "to") << std::string(size + 1000, 'x');  // longer: cut to size
        ASSERT_FALSE(copyFileBytes((dir / "from").string(), (dir / "to").string()));
        EXPECT_EQ(testing::readAll(dir / "to"), bytes);
        std::error_code unknown;
        const auto from = fileFacts((dir / "from").string(), true, unknown);
        const auto to = fileFacts((dir / "to").string(), true, unknown);
        ASSERT_TRUE(from && to);
        EXPECT_NE(from->inode, to->inode) << "a link, not a copy";
    }
}

TEST_F(CopyFileBytes, AFailureIsTheSystemsOwnReason) {
    std::ofstream(dir / "from") << std::string(200000, 'p');
    const struct {
        fs::path from;
        fs::path to;
        int reason;
    } cases[] = {
        {dir / "from", "/dev/full", ENOSPC},  // takes the file, refuses its bytes
        {dir / "missing", dir / "to", ENOENT},
        {dir / "from", dir / "no-dir" / "to", ENOENT},
        {dir, dir / "to", EISDIR},  // a directory is no file to read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.string() + " to " + c.to.string());
        const std::error_code failed = copyFileBytes(c.from.string(), c.to.string());
        EXPECT_EQ(failed, std::error_code(c.reason, std::system_category())) << failed.message();
    }
}

TEST(FileFacts, TwoNamesOfOneFileShareDeviceAndInode) {
    const fs::path dir = testing::scratchDirectory(fs::temp_directory_path(),
                                                   "file-facts-" + std::to_string(getpid()));
    std::ofstream(dir / "a") << "a";
    std::ofstream(dir / "b") << "b";
    fs::create_hard_link(dir / "a", dir / "hard");
    fs::create_symlink(dir / "a", dir / "soft");
    std::error_code unknown;
    const auto a = fileFacts((dir / "a").string(), true, unknown);
    const auto b = fileFacts((dir / "b").string(), true, unknown);
    const auto hard = fileFacts((dir / "hard").string(), true, unknown);
    const auto soft = fileFacts((dir / "soft").string(), true, unknown);
    const auto link = fileFacts((dir / "soft").string(), false, unknown);
    ASSERT_TRUE(a && b && hard && soft && link);
    for (const auto& same : {hard, soft}) {
        EXPECT_EQ(same->device, a->device);
        EXPECT_EQ(same->inode, a->inode);
    }
    EXPECT_NE(b->inode, a->inode);
    EXPECT_NE(link->inode, a->inode) << "the link itself, not followed";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace demo
