// Metaballs: C major at 112.5 BPM (speed 4), swung. A bouncing round bass, a
// kick that skips, rim shots, bloops on the offbeats for the blobs, and a
// melody on the keys that answers itself in the echo.
#include "tools/music/grooves.h"
#include "tools/music/section.h"

namespace demo::song {

using namespace grooves;

namespace {

constexpr const char* kBounceKick =
    "x.....x...x.....|x.....x...x...x.|x.....x...x.....|x.....x...x...x.";
constexpr const char* kBloops =
    "..0...2...1...3.|..0...2...3...4.|..0...2...1...3.|..0...2...3...4.";

}  // namespace

Section groove() {
    const Phrase base{.kick = kBounceKick,
                      .snare = kRimBackbeat,
                      .hats = "xsxsxsxsxsxsxsxs",
                      .bass = "r..R..r.r..R.f..",
                      .bassInstrument = RoundBass,
                      .bassVolume = 44,
                      .padVolume = 30,
                      .arp = kBloops,
                      .arpVolume = 44,
                      .arpInstrument = Bloop,
                      .leadInstrument = Keys,
                      .echoInstrument = Keys,
                      .echoVolume = 14};
    Phrase first = base;
    first.chords = "C Am F G";
    first.snare = "";
    Phrase second = base;
    second.chords = "C Am Dm G";
    second.lead =
        "G5 - E5 - . G5 - . A5 - G5 - E5 - C5 - |"
        "A5 - - - E5 - C5 - . . A4 - C5 - E5 - |"
        "F5 - - . F5 - E5 - D5 - - - A4 - D5 - |"
        "B4 - - - D5 - G5 - - - F5 - D5 - B4 -";
    Phrase third = base;
    third.chords = "F G Em Am";
    third.snare = "....r.......r...|....r.......r...|....r.......r...|....r...o...r.oo";
    third.lead =
        "A5 - - . A5 - C6 - A5 - G5 - F5 - - . |"
        "G5 - - . G5 - B5 - G5 - F5 - D5 - - . |"
        "E5 - - . G5 - B5 - - - A5 - G5 - E5 - |"
        "C5 - - - - - E5 - - - A5 - - - . .";
    // Four bars and the one cut to land the tunnel's first tick.
    Phrase last = base;
    last.bars = 5;
    last.chords = "F G C Am G";
    last.kick = "x.....x...x.....";
    last.arp = "..0...2...1...3.";
    last.lead =
        "A5 - G5 - F5 - C5 - . . F5 - A5 - C6 - |"
        "B5 - - . G5 - D5 - . . G5 - B5 - D6 - |"
        "C6 - - - G5 - E5 - - - G5 - C6 - - . |"
        "A5 - - - E5 - C5 - - - E5 - A5 - - . |"
        "B5 - - - - - - - . . . . . . . .";
    return {.name = "groove",
            .tempo = {4, 150},
            .swingTicks = 2,
            .phrases = {first, second, third, last}};
}

}  // namespace demo::song
