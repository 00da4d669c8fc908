// Torsion & Fractal: A minor at 125 BPM (the module's own tempo). A pad and a
// quiet arpeggio over the twisting tube, then a soft kick and bass, then the
// beat and a first hint of the theme, then a snare roll building into the
// metaballs.
#include "tools/music/grooves.h"
#include "tools/music/section.h"

namespace demo::song {

using namespace grooves;

Section intro() {
    return {
        .name = "intro",
        .tempo = {3, 125},
        .phrases =
            {
                {.chords = "Am F C G", .padVolume = 36, .arp = kArpEighths, .arpVolume = 16},
                {.chords = "Am F C G",
                 .kick = kSoftFour,
                 .hats = kOffbeatHats,
                 .bass = kLongBass,
                 .padVolume = 42,
                 .pad = PadMotion::Pump,
                 .arp = kArpEighths,
                 .arpVolume = 22},
                {.chords = "Am F C G",
                 .kick = kFour,
                 .snare = "....x.......x...|....x.......x...|....x.......x...|....x.......x.oo",
                 .hats = kRollingHats,
                 .bass = kOffbeatBass,
                 .padVolume = 44,
                 .pad = PadMotion::Pump,
                 .arp = kArpSixteenths,
                 .arpVolume = 22,
                 .lead = "E5 - - - - - - - D5 - - - C5 - - - |"
                         "C5 - - - - - - - A4 - - - - - - - |"
                         "G4 - - - - - - - C5 - - - E5 - - - |"
                         "D5 - - - - - - - - - - - B4 - - .",
                 .leadInstrument = SoftLead,
                 .echoInstrument = SoftLead,
                 .echoVolume = 16},
                {.chords = "Am F C G",
                 .kick = "x...x...x...x...|x...x...x...x...|x.x.x.x.x.x.x.x.|x.x.x.x.x.x.x.x.",
                 .snare = "2...3...4...5...|3.3.4.4.5.5.6.6.|4444555566667777|"
                          "66666666777777778888888899999999",
                 .hats = kRollingHats,
                 .bass = kOffbeatBass,
                 .padVolume = 46,
                 .pad = PadMotion::Pump,
                 .arp = kArpSixteenths,
                 .arpVolume = 26},
            },
    };
}

}  // namespace demo::song
