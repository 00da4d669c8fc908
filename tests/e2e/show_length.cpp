// Prints the length of the show in the running order, in milliseconds
// (ticks × 49), for the end-to-end tests that time the real program.
#include <cstdio>

#include "shell/show.h"
#include "shell/tick_driver.h"

int main() {
    std::printf("%u\n", demo::showTicks() * demo::TickDriver::kInterval);
    return 0;
}
