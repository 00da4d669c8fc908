// The demo: reads its options (none: the full-screen question, 800x600),
// plays the show, exits with 0; bad options exit with 2 before anything starts,
// an address-space limit too small for the window with 1.
#include <string>
#include <vector>

#include "platform/address_space.h"
#include "platform/native_platform.h"
#include "shell/entry.h"
#include "shell/viewer_options.h"

int main(int argc, char** argv) {
    demo::ViewerOptions options;
    if (const auto exitCode =
            demo::readViewerCommandLine(std::vector<std::string>(argv + 1, argv + argc), options))
        return *exitCode;
    // First, before the GL driver and the C library start their threads.
    const demo::AddressSpacePlan plan = demo::fitAddressSpaceLimit();
    if (!plan.opens) return 1;
    demo::NativePlatform platform;
    return demo::runShow(platform.platform(), options, plan.driverRoom);
}
