// 3D Plasma: A minor at 125 BPM, the theme with everything on: four to the
// floor, open hats, the rolling bass, a pumping pad, sixteenth arpeggios, the
// lead and its echo. Theme A, theme B, the variation an octave up, and theme
// B again, turned to G, into the credits.
#include "tools/music/grooves.h"
#include "tools/music/section.h"

namespace demo::song {

using namespace grooves;

namespace {

constexpr const char* kThemeA =
    "E5 - - E5 - - D5 - C5 - - D5 - - E5 - |"  // Am
    "F5 - - E5 - - C5 - A4 - - - - - C5 - |"   // F
    "G5 - - E5 - - C5 - E5 - - D5 - - C5 - |"  // C
    "D5 - - - - - B4 - G4 - - - A4 - B4 -";    // G
constexpr const char* kThemeB =
    "E5 - - E5 - - D5 - C5 - - D5 - - E5 - |"  // Am
    "A5 - - G5 - - F5 - C5 - - - F5 - G5 - |"  // F
    "G5 - - D5 - - B4 - D5 - - G5 - - F5 - |"  // G
    "E5 - - - - - D5 - B4 - - - G#4 - - .";    // E
constexpr const char* kVariation =
    "A5 - - A5 - - G5 - E5 - - G5 - - A5 - |"  // Am
    "C6 - - A5 - - F5 - C5 - - - - - F5 - |"   // F
    "E5 - - G5 - - C6 - B5 - - G5 - - E5 - |"  // C
    "D5 - - - - - G5 - B5 - - - A5 - G5 -";    // G

}  // namespace

Section climax() {
    const Phrase base{
        .kick = kFour,
        .snare = "....x.......x...|....x.......x...|....x.......x...|....x.......x.oo",
        .hats = kOpenHats,
        .bass = kRollingBass,
        .padVolume = 48,
        .pad = PadMotion::Pump,
        .arp = kArpSixteenths,
        .arpVolume = 22};
    Phrase themeA = base;
    themeA.chords = "Am F C G";
    themeA.lead = kThemeA;
    Phrase themeB = base;
    themeB.chords = "Am F G E";
    themeB.snare = "....x.......x...|....x.......x...|....x.......x...|....x.......xxxx";
    themeB.lead = kThemeB;
    Phrase variation = base;
    variation.chords = "Am F C G";
    variation.snare = "....x...o...x...|....x...o...x..o|....x...o...x...|....x...o...x.xx";
    variation.hats = "xoxOxoxoxoxOxoxo";
    variation.lead = kVariation;
    // Theme B turned to the dominant of the credits' C major, cut in its
    // last bar to land their first tick.
    Phrase last = themeB;
    last.chords = "Am F G G";
    last.lead =
        "E5 - - E5 - - D5 - C5 - - D5 - - E5 - |"
        "A5 - - G5 - - F5 - C5 - - - F5 - G5 - |"
        "G5 - - D5 - - B4 - D5 - - G5 - - F5 - |"
        "D5 - - - B4 - - - G4 - - - . . . .";
    last.snare = "....x...o...x...|....x...o...x..o|....x...o...x...|x.x.x.x.xxxxxxxx";
    return {.name = "climax", .tempo = {3, 125}, .phrases = {themeA, themeB, variation, last}};
}

}  // namespace demo::song
