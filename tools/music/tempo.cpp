// The tempo walk of tempo.h.
#include "tools/music/tempo.h"

#include <cassert>
#include <cmath>

namespace demo::song {

double playPattern(const xm::Pattern& p, Tempo& tempo) {
    double seconds = 0.0;
    for (const auto& row : p.rows) {
        for (const xm::Cell& c : row) {
            if (c.effect != xm::kSetTempo || c.param == 0) continue;
            if (c.param < 32)
                tempo.speed = c.param;
            else
                tempo.bpm = c.param;
        }
        // Added after the row's cells are scanned, so a tempo change already counts for its own
        // row; the caller's tempo carries it into later rows.
        seconds += tempo.rowSeconds();
    }
    return seconds;
}

Landing land(double start, double target, const Tempo& tempo) {
    const long ticks = std::lround((target - start) / tempo.tickSeconds());
    Landing landing;
    landing.rows = static_cast<int>(ticks / tempo.speed);
    // The remainder lengthens the last row: 100 ticks at speed 3 give 33 rows, the last of 4
    // ticks, as 32 * 3 + 4 = 100.
    landing.lastRowTicks = tempo.speed + static_cast<int>(ticks % tempo.speed);
    assert(landing.rows > 0 && landing.rows <= 256 && "a landing fits in one pattern");
    return landing;
}

}  // namespace demo::song
