// demo-capture: frame-exact recording of the show without a display.
#include <string>
#include <vector>

#include "capture/capture.h"

int main(int argc, char** argv) {
    return demo::captureMain(std::vector<std::string>(argv + 1, argv + argc));
}
