// Tunnel: E minor at 150 BPM. Four to the floor, open hats, a rolling bass
// and sixteenth arpeggios from the first beat; a staccato saw riff takes the
// flight on and climbs an octave before the break.
#include "tools/music/grooves.h"
#include "tools/music/section.h"

namespace demo::song {

using namespace grooves;

Section drive() {
    const Phrase base{.kick = kFour,
                      .snare = kBackbeat,
                      .hats = kOpenHats,
                      .bass = kRollingBass,
                      .padVolume = 44,
                      .pad = PadMotion::Pump,
                      .arp = kArpSixteenths,
                      .arpVolume = 22};
    Phrase first = base;
    first.chords = "Em C G D";
    first.snare = "....x.......x...|....x.......x...|....x.......x...|....x.......x.xx";
    Phrase second = base;
    second.chords = "Em C G D";
    second.lead =
        "E5 . E5 . G5 . E5 . B5 - A5 . G5 . F#5 . |"
        "E5 . E5 . G5 . E5 . C6 - B5 . G5 . E5 . |"
        "D5 . D5 . G5 . D5 . B5 - A5 . G5 . D5 . |"
        "F#5 - - . A5 - - . D6 - - . C6 - B5 -";
    // Four bars and the one cut to land the spirals' first tick.
    Phrase last = base;
    last.bars = 5;
    last.chords = "C D Em Em C";
    last.snare =
        "....x.......x...|....x.......x...|....x.......x...|....x...x.x.xxxx|................";
    last.lead =
        "G5 . G5 . C6 . G5 . E6 - D6 . C6 . B5 . |"
        "A5 . A5 . D6 . A5 . F#6 - E6 . D6 . C6 . |"
        "B5 - - - G5 - - - E5 - - - G5 - B5 - |"
        "E6 - - - - - - - D6 - - - B5 - - - |"
        "C6 - - - - - - - - - - - - - - .";
    return {.name = "drive", .tempo = {3, 150}, .phrases = {first, second, last}};
}

}  // namespace demo::song
