#pragma once
// A directory of its own for each test.
#include <filesystem>
#include <string>

namespace demo::testing {

/// base/prefix-TESTNAME, emptied and made anew for the running test.
std::filesystem::path scratchDirectory(const std::filesystem::path& base,
                                       const std::string& prefix);

}  // namespace demo::testing
