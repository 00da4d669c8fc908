#pragma once
// Time in the module as the players count it: a row lasts `speed` ticks of
// 2.5 / BPM seconds, and a speed or BPM effect on a row counts from that row.
#include "tools/music/xm_module.h"

namespace demo::song {

struct Tempo {
    int speed = 3;  // ticks per row
    int bpm = 125;

    double tickSeconds() const { return 2.5 / bpm; }
    double rowSeconds() const { return speed * tickSeconds(); }
};

/// Plays pattern p from tempo: returns its length in seconds and leaves
/// tempo as its last row set it.
double playPattern(const xm::Pattern& p, Tempo& tempo);

/// How a pattern lands a time: its rows, and the ticks of its last row.
struct Landing {
    int rows = 0;
    int lastRowTicks = 0;
};

/// The rows (at tempo, its last row stretched by up to speed − 1 ticks) that
/// take a pattern from `start` to as near `target` seconds as a tick allows.
Landing land(double start, double target, const Tempo& tempo);

}  // namespace demo::song
