/*
 * Runs the capture program through the shell, blocking until it ends, and reads whole files
 * unaltered.
 */
#include "tests/support/capture_program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace demo::testing {

int runCaptureProgram(const std::string& arguments) {
    const std::string command =
        std::string(DEMO_CAPTURE_PROGRAM) + " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code: on Linux, 768 decodes to 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace demo::testing
