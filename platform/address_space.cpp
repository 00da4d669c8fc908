#include "platform/address_space.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace demo {

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

// Measured in the release build, threads with 8 MiB stacks, no rasteriser
// and one arena, in a window under Xvfb and in SDL's offscreen driver:
// the smallest limit the show runs in, with every effect left out. Below
// about 250 MiB the driver crashes making the context, and up to about
// 256 MiB when the fonts are built;
constexpr std::uint64_t kOpenBytes = 264 * kMiB;
// the limit the whole show plays in, every effect built and drawn.
constexpr std::uint64_t kWholeBytes = 392 * kMiB;
// What the driver takes while drawing beyond what it had when the show was
// built (shaders compiled on first use, scenes), and while the show is built
// (display lists): the show's own allocations leave it that much.
constexpr std::uint64_t kDriverRoomBytes = 48 * kMiB;
// Threads besides the rasterisers with a default stack: SDL's timer and audio
// threads, Mesa's shader cache; the figures above hold their 8 MiB stacks.
constexpr int kOtherThreads = 3;
constexpr std::uint64_t kMeasuredStack = 8 * kMiB + 4096;
// A rasteriser: two threads (llvmpipe's and its compute pool's) and what the
// driver keeps for it beyond their stacks.
constexpr int kThreadsPerRasteriser = 2;
constexpr std::uint64_t kRasteriserExtraBytes = 8 * kMiB;
// A malloc arena past the first: glibc's heap of a thread, HEAP_MAX_SIZE.
constexpr std::uint64_t kArenaBytes = 64 * kMiB;
// glibc's own arena limit on 64 bits: eight per core.
constexpr int kArenasPerCore = 8;

/// base, with the other threads' stacks as they are on this machine.
std::uint64_t withStacks(std::uint64_t base, std::uint64_t threadStack) {
    const auto others = static_cast<std::uint64_t>(kOtherThreads);
    return base - others * kMeasuredStack + others * threadStack;
}

}  // namespace

AddressSpacePlan planAddressSpace(const AddressSpaceFacts& facts) {
    AddressSpacePlan plan;
    if (facts.limit == 0) return plan;
    plan.limited = true;
    const std::uint64_t perRasteriser =
        kThreadsPerRasteriser * facts.threadStack + kRasteriserExtraBytes;
    // llvmpipe's own choice: one rasteriser per core, none on one core.
    const int mostThreads = facts.cores > 1 ? facts.cores : 0;
    const int mostArenas = kArenasPerCore * std::max(facts.cores, 1);
    const std::uint64_t whole = withStacks(kWholeBytes, facts.threadStack);
    const std::uint64_t room = facts.limit > whole ? facts.limit - whole : 0;

    const std::uint64_t userArenaBytes =
        facts.userArenas > 1 ? static_cast<std::uint64_t>(facts.userArenas - 1) * kArenaBytes : 0;
    if (facts.userThreads >= 0) {
        plan.threads = facts.userThreads;
    } else {
        const std::uint64_t forThreads = room > userArenaBytes ? room - userArenaBytes : 0;
        plan.threads =
            static_cast<int>(std::min<std::uint64_t>(forThreads / perRasteriser, mostThreads));
    }
    const std::uint64_t threadBytes = static_cast<std::uint64_t>(plan.threads) * perRasteriser;
    if (facts.userArenas >= 0) {
        plan.arenas = facts.userArenas;
    } else {
        const std::uint64_t forArenas = room > threadBytes ? room - threadBytes : 0;
        plan.arenas =
            1 + static_cast<int>(std::min<std::uint64_t>(forArenas / kArenaBytes, mostArenas - 1));
    }
    // An arena is made only for a thread that allocates: at most one per thread.
    const int madeArenas =
        std::min(plan.arenas, 1 + kOtherThreads + kThreadsPerRasteriser * plan.threads);
    const std::uint64_t arenaBytes =
        madeArenas > 1 ? static_cast<std::uint64_t>(madeArenas - 1) * kArenaBytes : 0;
    plan.driverRoom = kDriverRoomBytes;
    plan.smallest = withStacks(kOpenBytes, facts.threadStack) + threadBytes + arenaBytes;
    plan.whole = whole + threadBytes + arenaBytes;
    plan.opens = facts.limit >= plan.smallest;
    return plan;
}

std::string tooSmallLine(const AddressSpacePlan& plan, const AddressSpaceFacts& facts) {
    char threads[64] = "";
    if (facts.userThreads >= 0)
        std::snprintf(threads, sizeof threads, " with LP_NUM_THREADS=%d", facts.userThreads);
    char line[256];
    std::snprintf(line, sizeof line,
                  "demo: the address space is limited to %llu MiB (ulimit -v), below the %llu MiB "
                  "the window and its GL driver need%s: the show cannot start",
                  static_cast<unsigned long long>(facts.limit / kMiB),
                  static_cast<unsigned long long>((plan.smallest + kMiB - 1) / kMiB), threads);
    return line;
}

}  // namespace demo
