#pragma once
// The show under an address-space limit (ulimit -v, RLIMIT_AS). Mesa's
// llvmpipe starts one rasteriser per core unless LP_NUM_THREADS says
// otherwise, two threads each (its own and its compute pool's), and glibc
// gives every thread that allocates a malloc arena of 64 MiB of address
// space: under a limit the show has no room left and the driver crashes. So,
// before the driver loads, the rasterisers and arenas are sized to the limit
// (planAddressSpace), and the show is built leaving the driver room to work
// in (platform/driver_room.h). Below the smallest limit the show can run in,
// the demo refuses to start. The figures are measured on 64-bit Debian 12
// with Mesa 22.3.
#include <cstdint>
#include <string>

namespace demo {

/// What the machine says, for planAddressSpace.
struct AddressSpaceFacts {
    std::uint64_t limit = 0;        // bytes of address space allowed; 0: no limit
    int cores = 1;                  // cores the process may run on
    std::uint64_t threadStack = 0;  // a new thread's stack and guard, bytes
    int userThreads = -1;           // LP_NUM_THREADS as the user set it; -1: not set
    int userArenas = -1;            // MALLOC_ARENA_MAX as the user set it; -1: not set
};

/// How the show fits the limit.
struct AddressSpacePlan {
    bool limited = false;          // a limit applies; without one, nothing below is set
    bool opens = true;             // the show runs in the limit: else refuse to start
    int threads = -1;              // llvmpipe's rasterisers, LP_NUM_THREADS (the user's if set)
    int arenas = -1;               // malloc arenas, M_ARENA_MAX (the user's if set)
    std::uint64_t driverRoom = 0;  // left to the driver while the show is built, bytes
    std::uint64_t smallest = 0;    // the smallest limit the show runs in, bytes
    std::uint64_t whole = 0;       // the limit the whole show plays in, bytes
};

/// Rasterisers first, as many as fit beside the whole show (up to one per
/// core), then arenas in the room left. The user's LP_NUM_THREADS and
/// MALLOC_ARENA_MAX are kept and counted.
AddressSpacePlan planAddressSpace(const AddressSpaceFacts& facts);

/// The one line for a plan that does not open: the limit against the smallest.
std::string tooSmallLine(const AddressSpacePlan& plan, const AddressSpaceFacts& facts);

/// Reads this process's limit and facts, sets LP_NUM_THREADS (unless the
/// user did) and the C library's arena count (unless MALLOC_ARENA_MAX did)
/// to the plan, and returns it; when it does not open, says so in one line.
/// Call first in main, before any thread or GL driver exists.
AddressSpacePlan fitAddressSpaceLimit();

}  // namespace demo
