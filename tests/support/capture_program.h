#pragma once
// Runs the demo-capture program itself: the show draws from the C library's
// unseeded rand(), so only a fresh process builds the same show again.
#include <filesystem>
#include <string>

namespace demo::testing {

/// Runs demo-capture with arguments (one shell word list), standard error
/// discarded; its exit code, -1 if it did not exit.
int runCaptureProgram(const std::string& arguments);

/// The whole file as bytes; empty when it cannot be read.
std::string readAll(const std::filesystem::path& path);

}  // namespace demo::testing
