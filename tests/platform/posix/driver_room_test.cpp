// The driver's room: under an address-space limit, while a DriverRoom lives,
// blocks that would cut into it are refused; without a limit or a room, none.
#include "platform/driver_room.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace demo {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

std::uint64_t addressSpaceInUse() {
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

/// This process's address-space limit lowered to what is in use and spare
/// more, for the test's time; false when the hard limit does not allow it.
class LoweredLimit {
  public:
    explicit LoweredLimit(std::uint64_t spare) {
        getrlimit(RLIMIT_AS, &saved);
        rlimit lowered = saved;
        lowered.rlim_cur = addressSpaceInUse() + spare;
        ok = lowered.rlim_cur <= saved.rlim_max && setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~LoweredLimit() { setrlimit(RLIMIT_AS, &saved); }
    bool ok = false;

  private:
    rlimit saved{};
};

TEST(DriverRoom, BlocksThatWouldCutIntoTheRoomAreRefusedUntilItIsReleased) {
    const LoweredLimit limit(1024 * kMiB);
    if (!limit.ok) GTEST_SKIP() << "the hard address-space limit is too low to lower it";
    DriverRoom room(512 * kMiB);
    // 1024 MiB spare, 512 of them the driver's (and a little taken meanwhile).
    EXPECT_TRUE(roomLeftFor(256 * kMiB));
    EXPECT_FALSE(roomLeftFor(600 * kMiB));
    room.release();
    EXPECT_TRUE(roomLeftFor(600 * kMiB));
}

TEST(DriverRoom, SmallBlocksAreCheckedOnceTheyAddUpToAMebibyte) {
    const LoweredLimit limit(256 * kMiB);
    if (!limit.ok) GTEST_SKIP() << "the hard address-space limit is too low to lower it";
    // More room than is spare: every check refuses.
    const DriverRoom room(512 * kMiB);
    int allowed = 0;
    while (allowed <= 1024 && roomLeftFor(4096)) ++allowed;
    EXPECT_LE(allowed, 256);  // 1 MiB of 4 KiB blocks at most
    EXPECT_FALSE(roomLeftFor(4096 * 256));
}

TEST(DriverRoom, WithoutALimitOrARoomNothingIsRefused) {
    const LoweredLimit limit(64 * kMiB);
    if (!limit.ok) GTEST_SKIP() << "the hard address-space limit is too low to lower it";
    const DriverRoom none(0);
    EXPECT_TRUE(roomLeftFor(1024 * kMiB));
}

TEST(DriverRoom, WithoutALimitARoomRefusesNothing) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    if (limit.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "the tests run under a limit";
    const DriverRoom room(512 * kMiB);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(roomLeftFor(4096));
    EXPECT_TRUE(roomLeftFor(1024 * 1024 * kMiB));
}

}  // namespace
}  // namespace demo
