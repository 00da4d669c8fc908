#pragma once
// Permutes a list of integers in place with a MinStdRandom, drawing one number
// for each of the positions 1 .. n − 1.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "sim/min_std_random.h"

namespace demo {

/// For i = 1 .. n − 1: j = ⌊next() × (i + 1)⌋ (0 ≤ j ≤ i), swap list[i] and
/// list[j]. Advances g by n − 1 draws; nothing for n ≤ 1.
inline void shuffle(std::span<std::int32_t> list, MinStdRandom& g) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        const double r = g.next();
        const auto j = static_cast<std::size_t>(r * static_cast<double>(i + 1));
        std::swap(list[i], list[j]);
    }
}

}  // namespace demo
