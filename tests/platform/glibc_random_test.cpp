#include "platform/glibc_random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace demo {
namespace {

// glibc's rand() after srand(1) (or none) starts with these, on every machine.
TEST(GlibcRandom, StartsAsGlibcsRandDoes) {
    const std::vector<int> glibc{1804289383, 846930886, 1681692777, 1714636915, 1957747793,
                                 424238335,  719885386, 1649760492, 596516649,  1189641421};
    GlibcRandom generator;
    std::vector<int> drawn(glibc.size());
    for (int& value : drawn) value = generator.next();
    EXPECT_EQ(drawn, glibc);
}

#ifdef __GLIBC__
// The generator the web build puts in place of its C library's rand() must
// draw what this (glibc) build's rand() draws, for the seeds the show uses
// (never seeded: 1; srand(1) before a --loop pass) and others.
TEST(GlibcRandom, DrawsWhatThisBuildsRandDraws) {
    for (const unsigned seed : {1u, 0u, 2u, 12345u, 0x80000000u, 0xFFFFFFFFu}) {
        std::srand(seed);
        std::vector<int> expected(20000);
        for (int& value : expected) value = std::rand();
        GlibcRandom generator(seed);
        std::vector<int> drawn(expected.size());
        for (int& value : drawn) value = generator.next();
        EXPECT_EQ(drawn, expected) << "seed " << seed;
    }
    std::srand(1);  // as the other tests found it
}
#endif

TEST(GlibcRandom, ReseedingStartsTheSequenceAgain) {
    GlibcRandom generator;
    const int first = generator.next();
    for (int i = 0; i < 500; ++i) generator.next();
    generator.reseed(1);
    EXPECT_EQ(generator.next(), first);
}

}  // namespace
}  // namespace demo
