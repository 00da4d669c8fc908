/*
 * Checks reads and seeks in a file held in memory, using the embedded music module as its bytes.
 * Most tests set `position` directly, make a call and compare the returned count and the new
 * position. Reads must stop at the last byte, and seeks must land between 0 and the length.
 */
#include "shell/memory_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/music_module.h"

namespace demo {
namespace {

class MemoryFileTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so a moved position never reaches the next
    // one. The first test reads without seeking and so relies on a new file starting at position
    // 0.
    MemoryFile file{kMusicModuleLength, 0, kMusicModule};
    const std::int32_t length = kMusicModuleLength;
};

TEST_F(MemoryFileTest, ReadAtTheStartCopiesTheSignatureAndAdvances) {
    char buffer[17] = {};
    EXPECT_EQ(file.read(buffer, 17), 17);
    EXPECT_EQ(std::memcmp(buffer, "Extended Module: ", 17), 0);
    EXPECT_EQ(file.position, 17);
    EXPECT_EQ(file.tell(), 17);
}

TEST_F(MemoryFileTest, ReadAcrossTheEndIsCutShortThere) {
    file.position = length - 10;
    // The 0xEE fill marks untouched bytes: ten bytes remain, so buffer[10] is the first one the
    // read must leave alone.
    std::vector<unsigned char> buffer(100, 0xEE);
    EXPECT_EQ(file.read(buffer.data(), 100), 10);
    EXPECT_EQ(file.position, length);
    EXPECT_EQ(std::memcmp(buffer.data(), kMusicModule + length - 10, 10), 0);
    EXPECT_EQ(buffer[10], 0xEE) << "nothing is written past the bytes read";
}

TEST_F(MemoryFileTest, ReadsThatCopyNothing) {
    unsigned char buffer[8] = {};
    struct Case {
        const char* name;
        std::int32_t position;
        std::int32_t size;
    };
    // A size of -3 at position 5 must leave the position at 5, not move it back to 2.
    const Case cases[] = {
        {"at the end", length, 8},
        {"of no bytes", 5, 0},
        {"of a negative size", 5, -3},
    };
    for (const Case& c : cases) {
        file.position = c.position;
        EXPECT_EQ(file.read(buffer, c.size), 0) << c.name;
        EXPECT_EQ(file.position, c.position) << c.name;
    }
}

TEST_F(MemoryFileTest, ReadOfAHugeSizeDoesNotOverflow) {
    // Position plus INT32_MAX does not fit in 32 bits, so the cut must come from the four bytes
    // left, which is also all the buffer can hold.
    file.position = length - 4;
    std::vector<unsigned char> buffer(4);
    EXPECT_EQ(file.read(buffer.data(), INT32_MAX), 4);
    EXPECT_EQ(file.position, length);
}

TEST_F(MemoryFileTest, SeekModesAndClamping) {
    struct Case {
        const char* name;
        std::int32_t from;
        std::int32_t offset;
        int mode;
        std::int32_t expected;
    };
    // Targets are clamped after the mode is applied: 10 - 20 gives -10 and ends at 0, while 5 past
    // the end in mode 2 ends at the length. Modes outside 0 to 2 keep the old position.
    const Case cases[] = {
        {"mode 0 sets", 10, 3, 0, 3},
        {"mode 0 past the end stops at the end", 10, length + 100, 0, length},
        {"mode 1 moves forward", 10, 7, 1, 17},
        {"mode 1 moves back", 10, -4, 1, 6},
        {"mode 1 past the end stops at the end", 10, length, 1, length},
        {"mode 2 counts from the end", 10, -3, 2, length - 3},
        {"mode 2 past the end stops at the end", 10, 5, 2, length},
        {"mode 3 changes nothing", 10, 7, 3, 10},
        {"a negative mode changes nothing", 10, 7, -1, 10},
        {"below the start stops at 0", 10, -20, 1, 0},
        {"mode 1 at the largest offset does not overflow", length, INT32_MAX, 1, length},
    };
    for (const Case& c : cases) {
        file.position = c.from;
        file.seek(c.offset, c.mode);
        EXPECT_EQ(file.position, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace demo
