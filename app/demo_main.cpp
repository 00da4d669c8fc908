// The demo: reads its options (none: the full-screen question, 800x600),
// plays the show, exits with 0; bad options exit with 2 before anything starts.
#include <string>
#include <vector>

#include "platform/native_platform.h"
#include "shell/entry.h"
#include "shell/viewer_options.h"

int main(int argc, char** argv) {
    demo::ViewerOptions options;
    if (const auto exitCode =
            demo::readViewerCommandLine(std::vector<std::string>(argv + 1, argv + argc), options))
        return *exitCode;
    demo::NativePlatform platform;
    return demo::runShow(platform.platform(), options);
}
