// The show's plan under an address-space limit: rasterisers and arenas sized
// to the limit, the user's own settings kept, refused below the smallest.
#include "platform/address_space.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace demo {
namespace {

// Checks planAddressSpace by sweeping it over many address-space limits and testing properties
// that must hold at each one, rather than comparing with stored plans. facts() builds the input
// and limits() supplies the sweep in ascending order, which lets two tests carry the previous
// result forward. Where a test needs one side of the plan held still, it sets userThreads or
// userArenas on the facts; a negative value there leaves the choice to the plan. The last test
// passes a refused plan, with the facts it came from, to tooSmallLine.
constexpr std::uint64_t kMiB = 1024 * 1024;
// ulimit -s counts KiB, so 8192 is 8 MiB; with 4096 bytes more, a stack takes 8392704 bytes.
constexpr std::uint64_t kStack = 8 * kMiB + 4096;  // glibc's with ulimit -s 8192

AddressSpaceFacts facts(std::uint64_t limit, int cores = 15, std::uint64_t stack = kStack) {
    AddressSpaceFacts f;
    f.limit = limit;
    f.cores = cores;
    f.threadStack = stack;
    return f;
}

/// Limits from 64 MiB to 64 GiB, a sixteenth apart.
std::vector<std::uint64_t> limits() {
    std::vector<std::uint64_t> all;
    // Steps grow with the limit: 64 MiB, 68 MiB, 72.25 MiB and so on, a little over a hundred
    // values. The step is never zero because the start is far above 16.
    for (std::uint64_t limit = 64 * kMiB; limit <= 64 * 1024 * kMiB; limit += limit / 16)
        all.push_back(limit);
    return all;
}

TEST(AddressSpacePlan, WithoutALimitNothingIsSetAndTheShowOpens) {
    // A limit of 0 stands for no limit; -1 in the plan then means a value left unset, unlike 0
    // threads, which is a real choice.
    const AddressSpacePlan plan = planAddressSpace(facts(0));
    EXPECT_FALSE(plan.limited);
    EXPECT_TRUE(plan.opens);
    EXPECT_EQ(plan.threads, -1);
    EXPECT_EQ(plan.arenas, -1);
    EXPECT_EQ(plan.driverRoom, 0u);
}

TEST(AddressSpacePlan, OpensExactlyFromTheSmallestLimitUp) {
    bool opened = false;
    for (const std::uint64_t limit : limits()) {
        SCOPED_TRACE(limit / kMiB);
        const AddressSpacePlan plan = planAddressSpace(facts(limit));
        EXPECT_TRUE(plan.limited);
        // The smallest limit is reported whether or not the show opens, and reaching it exactly is
        // enough.
        EXPECT_EQ(plan.opens, limit >= plan.smallest);
        EXPECT_LE(plan.smallest, plan.whole);
        // Once open, a larger limit never refuses.
        EXPECT_TRUE(plan.opens || !opened);
        opened = opened || plan.opens;
    }
    EXPECT_TRUE(opened);
    // With the check above, this shows that the sweep crosses the threshold and has limits on both
    // sides of it.
    EXPECT_FALSE(planAddressSpace(facts(64 * kMiB)).opens);
}

TEST(AddressSpacePlan, RasterisersAndArenasGrowWithTheLimitAndFitInIt) {
    // These start at the least values a plan may hold, then carry the plan of the next smaller
    // limit, so each pass checks growth.
    int threads = 0;
    int arenas = 1;
    for (const std::uint64_t limit : limits()) {
        SCOPED_TRACE(limit / kMiB);
        const AddressSpacePlan plan = planAddressSpace(facts(limit));
        EXPECT_GE(plan.threads, threads);
        EXPECT_GE(plan.arenas, arenas);
        EXPECT_LE(plan.threads, 15);
        EXPECT_GE(plan.arenas, 1);
        // Beyond one arena and no rasteriser, nothing is planned that does not fit.
        if (plan.threads > 0 || plan.arenas > 1) {
            EXPECT_LE(plan.whole, limit);
        }
        EXPECT_GT(plan.driverRoom, 0u);
        threads = plan.threads;
        arenas = plan.arenas;
    }
    // A limit far above the show's needs gives llvmpipe's and glibc's own choices.
    EXPECT_EQ(threads, 15);
    // glibc allows eight arenas a core on 64-bit systems, so 15 cores give 120.
    EXPECT_EQ(arenas, 8 * 15);
}

TEST(AddressSpacePlan, OneRasteriserMoreOnlyWhenItFits) {
    for (const std::uint64_t limit : limits()) {
        const AddressSpacePlan plan = planAddressSpace(facts(limit));
        // A refused plan has no room to compare, and 15 rasterisers are already one for each core.
        if (!plan.opens || plan.threads == 15) continue;
        SCOPED_TRACE(limit / kMiB);
        AddressSpaceFacts more = facts(limit);
        more.userThreads = plan.threads + 1;
        // One arena is the least there can be. If even that with one more rasteriser exceeds the
        // limit, no split of the room would have allowed it.
        more.userArenas = 1;
        EXPECT_GT(planAddressSpace(more).whole, limit);
    }
}

TEST(AddressSpacePlan, OnOneCoreLlvmpipeRasterisesOnTheMainThread) {
    for (const std::uint64_t limit : limits())
        EXPECT_EQ(planAddressSpace(facts(limit, 1)).threads, 0) << limit / kMiB;
}

TEST(AddressSpacePlan, LargerThreadStacksLeaveRoomForFewerRasterisers) {
    for (const std::uint64_t limit : limits()) {
        SCOPED_TRACE(limit / kMiB);
        // Not strictly greater: at both ends of the sweep the two counts can be equal.
        EXPECT_GE(planAddressSpace(facts(limit, 15, 2 * kMiB)).threads,
                  planAddressSpace(facts(limit, 15, 32 * kMiB)).threads);
        // With the rasterisers given, larger stacks need more to open with.
        AddressSpaceFacts small = facts(limit, 15, 2 * kMiB);
        AddressSpaceFacts large = facts(limit, 15, 32 * kMiB);
        // Without a fixed count the plan could answer larger stacks with fewer rasterisers, and
        // the two smallest limits would not be comparable.
        small.userThreads = large.userThreads = 4;
        EXPECT_LT(planAddressSpace(small).smallest, planAddressSpace(large).smallest);
    }
}

TEST(AddressSpacePlan, TheUsersRasterisersAndArenasAreKeptAndCounted) {
    struct Case {
        int userThreads;
        int userArenas;
    };
    for (const Case c : {Case{0, -1}, Case{2, -1}, Case{15, -1}, Case{-1, 1}, Case{-1, 4},
                         Case{2, 2}, Case{15, 8}}) {
        SCOPED_TRACE(std::to_string(c.userThreads) + " threads, " + std::to_string(c.userArenas) +
                     " arenas");
        for (const std::uint64_t limit : limits()) {
            AddressSpaceFacts f = facts(limit);
            f.userThreads = c.userThreads;
            f.userArenas = c.userArenas;
            const AddressSpacePlan plan = planAddressSpace(f);
            // The plan for the same limit without the user's settings, as the measure for the
            // checks below.
            const AddressSpacePlan own = planAddressSpace(facts(limit));
            if (c.userThreads >= 0) {
                EXPECT_EQ(plan.threads, c.userThreads);
            }
            if (c.userArenas >= 0) {
                EXPECT_EQ(plan.arenas, c.userArenas);
            }
            // The user's arenas take room the planned rasterisers would have had.
            if (c.userThreads < 0 && c.userArenas > 1) {
                EXPECT_LE(plan.threads, own.threads);
            }
            // More rasterisers than planned need more to open with.
            if (c.userThreads > own.threads) {
                EXPECT_GT(plan.smallest, own.smallest);
            }
        }
    }
}

TEST(AddressSpacePlan, TheRefusalIsOneLineWithTheLimitAndWhatIsNeeded) {
    AddressSpaceFacts f = facts(100 * kMiB);
    const AddressSpacePlan plan = planAddressSpace(f);
    ASSERT_FALSE(plan.opens);
    // Rounded up to whole MiB: 100 MiB and one byte gives 101. Rounding down would name a limit
    // that is still refused.
    const std::string need = std::to_string((plan.smallest + kMiB - 1) / kMiB) + " MiB";
    std::string line = tooSmallLine(plan, f);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(line.rfind("demo: ", 0), 0u) << line;
    EXPECT_NE(line.find("100 MiB (ulimit -v)"), std::string::npos) << line;
    EXPECT_NE(line.find(need), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The variable is named only when the user's own setting is part of the reason, as in the
    // second half.
    EXPECT_EQ(line.find("LP_NUM_THREADS"), std::string::npos) << line;

    f.userThreads = 15;
    line = tooSmallLine(planAddressSpace(f), f);
    EXPECT_NE(line.find("LP_NUM_THREADS=15"), std::string::npos) << line;
}

}  // namespace
}  // namespace demo
