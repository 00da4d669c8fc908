#pragma once
// An XM module read back from its bytes and walked as a player plays it: the
// order list, each pattern's rows unpacked, the time every row starts at
// (speed and BPM effects count from the row they are on; a tick lasts
// 2.5 / BPM s) and the instruments' names. It follows no jumps, loops or
// pattern delays: a module with any is reported, not walked around.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace demo::testing {

struct XmCell {
    int note = 0;  // 1..96, 97 key-off, 0 none
    int instrument = 0;
    int volume = 0;
    int effect = 0;
    int param = 0;
};

struct XmPosition {
    int pattern = 0;
    std::vector<std::vector<XmCell>> rows;  // [row][channel]
    std::vector<double> rowStarts;          // seconds from the song's start
    std::vector<int> rowTicks;              // ticks each row lasts
    std::vector<int> rowBpm;                // the BPM each row plays at
};

struct XmWalk {
    bool read = false;      // false: the bytes are not a module this reader knows
    bool hasJumps = false;  // a position jump, pattern break, loop or pattern delay is there
    int speed = 0;          // ticks per row at the start
    int bpm = 0;
    int restart = 0;
    std::vector<XmPosition> positions;         // one for each order entry
    std::vector<std::string> instrumentNames;  // slot 1 first
    double end = 0.0;                          // seconds: when the last row is over

    /// Slot of the instrument called name (1-based); 0 if there is none.
    int instrument(const std::string& name) const;
};

XmWalk walkXm(const unsigned char* bytes, std::size_t length);

}  // namespace demo::testing
