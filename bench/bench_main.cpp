// The benchmarks' main: runs them, then frees the window and what they kept.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/headless_window.h"

namespace demo::bench {

namespace {
std::unique_ptr<Headless> shared;
}  // namespace

Headless::Headless() : window(&platform, 800, 600, 32, false, "demo", Color4{0, 0, 0, 1}) {}

Headless& headless() {
    if (shared == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // unless the caller chose a driver
        setenv("LP_NUM_THREADS", "2", 0);
        shared = std::make_unique<Headless>();
    }
    return *shared;
}

void closeHeadless() {
    if (shared != nullptr) shared->built.clear();
    shared.reset();
}

}  // namespace demo::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    demo::bench::closeHeadless();
    return 0;
}
