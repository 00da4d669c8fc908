// The test programs' main: Google Test's own, and where the environment
// names DEMO_EXIT_STATUS_FILE, the status main returns is written there
// first. Under Wine on a busy machine a program can be killed after main
// has returned (cmake/wine-run.sh); that file still holds its result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    const int status = RUN_ALL_TESTS();
    const char* path = std::getenv("DEMO_EXIT_STATUS_FILE");
    if (path != nullptr && *path != '\0') {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%d\n", status);
            std::fclose(file);
        }
    }
    return status;
}
