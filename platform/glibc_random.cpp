/*
 * Fills a ring of 31 words from the seed; each draw then adds the word at rear into the one at
 * front and returns the sum without its lowest bit.
 */
#include "platform/glibc_random.h"

namespace demo {

void GlibcRandom::reseed(std::uint32_t seed) {
    std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
    state[0] = static_cast<std::uint32_t>(word);
    // 16807 × word mod (2^31 − 1) without overflow (Schrage's method), as glibc.
    for (int i = 1; i < kDegree; ++i) {
        // The largest lo gives 16807 × 127772 = 2147464004, still below 2^31.
        const std::int32_t hi = word / 127773;
        const std::int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        state[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    // Starting 3 apart, the two never wrap in the same draw.
    front = kSeparation;
    rear = 0;
    for (int i = 0; i < 10 * kDegree; ++i) next();  // glibc discards the first 310
}

int GlibcRandom::next() {
    std::uint32_t& value = state[static_cast<std::size_t>(front)];
    value += state[static_cast<std::size_t>(rear)];
    const int result = static_cast<int>(value >> 1);
    if (++front >= kDegree) {
        front = 0;
        ++rear;
    } else if (++rear >= kDegree) {
        rear = 0;
    }
    return result;
}

}  // namespace demo
