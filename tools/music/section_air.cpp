// Spiral + Branches: 75 BPM (speed 6), F major turning to the dominant of A
// minor. Pads that swell into every bar, a bell arpeggio winding up and
// down, one bass note a bar, a soft lead with its echo; a snare roll at the
// end wakes the climax.
#include "tools/music/grooves.h"
#include "tools/music/section.h"

namespace demo::song {

using namespace grooves;

Section air() {
    const Phrase base{.kick = "k...............",
                      .hats = kEighthShaker,
                      .bass = kWholeBass,
                      .bassInstrument = RoundBass,
                      .bassVolume = 40,
                      .padVolume = 46,
                      .pad = PadMotion::Swell,
                      .arp = "0123454321234543",
                      .arpVolume = 26,
                      .arpInstrument = Keys,
                      .leadInstrument = SoftLead,
                      .echoInstrument = SoftLead,
                      .echoVolume = 20};
    Phrase first = base;
    first.chords = "F G Em Am";
    Phrase second = base;
    second.chords = "F G Am C";
    second.snare = "........r.......";
    second.lead =
        "A5 - - - - - - - G5 - - - F5 - - - |"
        "G5 - - - - - - - D5 - - - B4 - - - |"
        "C5 - - - - - - - E5 - - - A5 - - - |"
        "G5 - - - - - - - - - - - E5 - - .";
    // Two bars and the one cut to land the plasma's first tick.
    Phrase last = base;
    last.bars = 3;
    last.chords = "Dm G E";
    last.kick = "k.......k.......|k...k...k...k...|x.x.x.x.x.x.x.x.";
    last.snare = "................|2.2.3.3.4.4.5.5.|6666777788889999";
    last.lead =
        "F5 - - - - - - - A5 - - - D6 - - - |"
        "B5 - - - - - - - G5 - - - D5 - - - |"
        "G#5 - - - - - - - - - - - - - - .";
    return {.name = "air", .tempo = {6, 150}, .phrases = {first, second, last}};
}

}  // namespace demo::song
