#pragma once
// SequenceCurve: plays curves one after another, each for its own number of
// ticks and in its own local time from 0. One table entry per tick makes an
// evaluation a single index, with no search.
#include <cassert>
#include <cstdint>
#include <vector>

#include "sim/curve.h"

namespace demo {

class SequenceCurve : public Curve {
  public:
    struct Entry {
        const Curve* curve;       // not owned
        std::uint32_t startTick;  // first tick of the segment within the sequence
    };

    /// Adds `ticks` ticks of `curve` at the end; 0 adds nothing.
    void append(const Curve* curve, std::uint32_t ticks) {
        const auto start = static_cast<std::uint32_t>(entries.size());
        entries.insert(entries.end(), ticks, Entry{curve, start});
    }

    /// Ticks in the whole sequence: the sum of the appended counts.
    std::uint32_t length() const { return static_cast<std::uint32_t>(entries.size()); }

    /// Defined for tick < length(); wrap the sequence in a LoopCurve to repeat it.
    Vec3& evaluate(Vec3& out, std::uint32_t tick) const override {
        assert(tick < entries.size() &&
               "SequenceCurve::evaluate: tick past the end of the sequence");
        const Entry& e = entries[tick];
        return e.curve->evaluate(out, tick - e.startTick);
    }

    std::vector<Entry> entries;  // one per tick
};

}  // namespace demo
