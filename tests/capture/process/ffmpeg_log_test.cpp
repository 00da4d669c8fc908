// The line of ffmpeg's that a failure quotes: its first words, without the
// encoder's address, and never a control character that would reach the
// terminal.
#include "capture/process/ffmpeg_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "capture/process/printable.h"

namespace demo {
namespace {

// Leading newlines are skipped and the text ends at the next newline or the end of the log; a
// "[name @ address] " prefix shrinks to "name: ", and escaping applies to what follows it too.
TEST(FfmpegLog, QuotesTheFirstLineWithoutAddressAndWithControlCharactersEscaped) {
    struct Case {
        const char* name;
        std::string log;
        std::string line;
    };
    // The NUL case passes its length, 6 + 1 + 5 + 1 = 13, because a string built from the bare
    // literal would end at "before". The literal after \x7f is split because a hex escape would
    // otherwise take in the "e".
    const Case cases[] = {
        {"address", "[libx264 @ 0x55d0c0a1b2c0] width not divisible by 2\nConversion failed!\n",
         "libx264: width not divisible by 2"},
        {"plain", "Error opening output file.\n", "Error opening output file."},
        {"empty lines first", "\n\nfile:v.mp4: No space left on device\n",
         "file:v.mp4: No space left on device"},
        {"no newline at the end", "Killed", "Killed"},
        {"nothing said", "", ""},
        {"only newlines", "\n\n", ""},
        {"colour", "\x1b[31mError\x1b[0m opening encoder\n",
         "\\x1b[31mError\\x1b[0m opening encoder"},
        {"colour after the address", "[aac @ 0x1] \x1b[2Jcleared\n", "aac: \\x1b[2Jcleared"},
        {"carriage return, tab, bell, DEL",
         "a\rb\tc\ad\x7f"
         "e\n",
         "a\\x0db\\x09c\\x07d\\x7fe"},
        {"a NUL", std::string("before\0after\n", 13), "before\\x00after"},
        {"UTF-8 is kept", "fichier « vidéo »\n", "fichier « vidéo »"},
        {"a backslash is kept", "C:\\x1b is text\n", "C:\\x1b is text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstLogLine(c.log), c.line);
    }
}

TEST(Printable, EveryControlCharacterBecomesItsHexEscapeAndNothingElseChanges) {
    for (int byte = 0; byte < 256; ++byte) {
        // Built from a count and a character, so byte 0 gives a string of length one, not an empty
        // one.
        const std::string one(1, static_cast<char>(byte));
        const std::string shown = printable(one);
        if (byte < 0x20 || byte == 0x7f) {
            // Backslash, x, two digits and the terminating NUL: byte 7 gives \x07.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            EXPECT_EQ(shown, escape) << "byte " << byte;
        } else {
            // Bytes from 0x80 up must pass unchanged, or multi-byte UTF-8 letters would be broken
            // up.
            EXPECT_EQ(shown, one) << "byte " << byte;
        }
    }
}

}  // namespace
}  // namespace demo
