/*
 * Makes an empty directory named after the running Google Test test, so it works only inside a
 * test: current_test_info() is null outside one.
 */
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

namespace demo::testing {

std::filesystem::path scratchDirectory(const std::filesystem::path& base,
                                       const std::string& prefix) {
    const std::filesystem::path dir =
        base / (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace demo::testing
