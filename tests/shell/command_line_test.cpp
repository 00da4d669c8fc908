/*
 * Checks the show time parser: seconds become microseconds, a tick counts 49000 of them, and
 * malformed, negative or non-finite text gives no value.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace demo {
namespace {

TEST(ShowTime, SecondsAndTicks) {
    EXPECT_EQ(parseShowTime("0"), 0);
    EXPECT_EQ(parseShowTime("12.5"), 12500000);
    EXPECT_EQ(parseShowTime("tick:300"), 300 * 49000);
    EXPECT_EQ(parseShowTime("tick:0"), 0);
    for (const char* bad : {"", "abc", "tick:", "tick:-1", "1.5s", "tick:1.5", "nan", "inf"})
        EXPECT_FALSE(parseShowTime(bad)) << bad;
}

}  // namespace
}  // namespace demo
