// Prints the length of the show in the running order, in milliseconds
// (ticks × 49), for the end-to-end tests that time the real program.
#include <cstdio>

#include "shell/show.h"
#include "shell/tick_length.h"

int main() {
    std::printf("%u\n", demo::showTicks() * demo::kTickMs);
    return 0;
}
