// The score of "Carry the Light". A minor, 125 BPM (tempo 3: a row is 60 ms,
// a sixteenth two rows), four bars a pattern. The order list plays:
//   intro, intro with beat, build, build-up, theme A, theme B, breakdown,
//   second build-up, theme A, variation, outro
// and the outro's closing E major leads back into the intro's A minor.
#include "tools/music/song.h"

#include "tools/music/instruments.h"
#include "tools/music/score.h"

namespace demo::song {

namespace {

enum Channel { KickTrack, SnareTrack, HatTrack, BassTrack, PadTrack, ArpTrack, LeadTrack, FxTrack };

constexpr std::uint8_t kC4 = xm::noteValue(4, 0);

// Drum kits: what each character of a drum part writes.
const std::vector<Hit> kKickKit = {{'x', Kick, kC4, -1}};
const std::vector<Hit> kSnareKit = {
    {'x', Snare, kC4, -1},
    {'o', Snare, kC4, 18},                    // ghost note
    {'C', Noise, kC4, 48, xm::kKeyOffAt, 1},  // crash: released at once, rings out
    {'1', Snare, kC4, 8},
    {'2', Snare, kC4, 14},
    {'3', Snare, kC4, 20},  // roll, softest ..
    {'4', Snare, kC4, 26},
    {'5', Snare, kC4, 32},
    {'6', Snare, kC4, 38},
    {'7', Snare, kC4, 44},
    {'8', Snare, kC4, 52},
    {'9', Snare, kC4, 60},  // .. loudest
};
const std::vector<Hit> kHatKit = {
    {'x', ClosedHat, kC4, -1},
    {'o', ClosedHat, kC4, 18},
    {'O', Noise, xm::noteValue(5, 0), 14, xm::kKeyOffAt, 1},  // open hat, choked by the next hit
};

// Drum bars.
constexpr const char* kFour = "x...x...x...x...";
constexpr const char* kEights = "x.x.x.x.x.x.x.x.";
constexpr const char* kBackbeat = "....x.......x...";
constexpr const char* kOffbeatHats = "..o...o...o...o.";
constexpr const char* kRollingHats = "ooxoooxoooxoooxo";
constexpr const char* kOpenHats = "ooOoooOoooOoooOo";

// Bass bars.
constexpr const char* kOffbeatBass = "..r...r...r...r.";
constexpr const char* kRollingBass = ".rRr.rRr.rRr.rRr";
constexpr const char* kLongBass = "r-------r-----..";

// Arpeggio bars.
constexpr const char* kArpEighths = "0.1.2.3.4.3.2.1.";
constexpr const char* kArpSixteenths = "0123432101234321";
constexpr const char* kArpWide = "0.2.4.2.1.3.5.3.";

// Melodies, one token a sixteenth.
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
constexpr const char* kBreakdownLine =
    "A5 - - - - - - - G5 - - - F5 - - - |"  // F
    "G5 - - - - - - - D5 - - - B4 - - - |"  // G
    "E5 - - - - - - - G5 - - - B5 - - - |"  // Em
    "A5 - - - - - - - - - - - E5 - - .";    // Am
constexpr const char* kVariation =
    "A5 - - A5 - - G5 - E5 - - G5 - - A5 - |"  // Am
    "C6 - - A5 - - F5 - C5 - - - - - F5 - |"   // F
    "E5 - - G5 - - C6 - B5 - - G5 - - E5 - |"  // C
    "D5 - - - - - G5 - B5 - - - A5 - G5 -";    // G
constexpr const char* kOutroLine =
    "A5 - - - - - - - C6 - - - A5 - - - |"  // F
    "B5 - - - - - - - G5 - - - D5 - - - |"  // G
    "E5 - - - - - - - C5 - - - A4 - - - |"  // Am
    "B4 - - - - - - - G#4 - - - - - - .";   // E

/// A noise note sliding up and swelling, into the next section.
struct Riser {
    int firstBar = 0;
    int bars = 0;  // 0: none
    std::uint8_t note = 0;
    int slide = 0;  // 1/16 semitone a tick
    int fromVolume = 0;
    int toVolume = 0;
};

struct Section {
    const char* name = "";
    const char* chords = "";
    const char* kick = "";
    const char* snare = "";
    const char* hats = "";
    const char* bass = "";
    int padVolume = -1;  // 0..64, -1: the pad's own
    bool pump = false;   // the pad ducks on every beat, as under a side-chained kick
    const char* arp = "";
    int arpVolume = -1;     // 0..64, -1: the pluck's own
    const char* lead = "";  // theme on the lead, echoed a dotted eighth later on the fx channel
    Riser riser = {};
};

// A soft swell over the intro's last bar, a riser over the last two bars of
// the build-up, and one over the whole second build-up.
const Riser kSwell{.firstBar = 3,
                   .bars = 1,
                   .note = xm::noteValue(3, 0),
                   .slide = 4,
                   .fromVolume = 0,
                   .toVolume = 16};
const Riser kShortRiser{.firstBar = 2,
                        .bars = 2,
                        .note = xm::noteValue(2, 0),
                        .slide = 4,
                        .fromVolume = 2,
                        .toVolume = 28};
const Riser kLongRiser{.firstBar = 0,
                       .bars = 4,
                       .note = xm::noteValue(2, 0),
                       .slide = 2,
                       .fromVolume = 1,
                       .toVolume = 30};

// One entry a pattern; a part left out is silent.
const Section kSections[] = {
    {.name = "intro",
     .chords = "Am F C G",
     .padVolume = 40,
     .arp = kArpEighths,
     .arpVolume = 20,
     .riser = kSwell},
    {.name = "intro with beat",
     .chords = "Am F C G",
     .kick = kFour,
     .hats = kOffbeatHats,
     .bass = kLongBass,
     .padVolume = 44,
     .pump = true,
     .arp = kArpEighths,
     .arpVolume = 26},
    {.name = "build",
     .chords = "Am F C G",
     .kick = kFour,
     .snare = "C...x.......x...|....x.......x...|....x.......x...|....x.......x.xx",
     .hats = kRollingHats,
     .bass = kOffbeatBass,
     .padVolume = 46,
     .pump = true,
     .arp = kArpSixteenths,
     .arpVolume = 26},
    {.name = "build-up",
     .chords = "Am F C G",
     .kick = "x...x...x...x...|x...x...x...x...|x...x...x...x...|x.x.x.x.x.x.x.x.",
     .snare = "2...3...4...5...|3.3.4.4.5.5.6.6.|4444555566667777|66666666777777778888888899999999",
     .hats = "ooxoooxoooxoooxo|ooxoooxoooxoooxo|ooxoooxoooxoooxo|................",
     .bass = kOffbeatBass,
     .padVolume = 46,
     .pump = true,
     .arp = kArpSixteenths,
     .arpVolume = 30,
     .riser = kShortRiser},
    {.name = "theme A",
     .chords = "Am F C G",
     .kick = kFour,
     .snare = "C...x.......x...|....x.......x...|....x.......x...|....x.......x.oo",
     .hats = kOpenHats,
     .bass = kRollingBass,
     .padVolume = 48,
     .pump = true,
     .arp = kArpSixteenths,
     .arpVolume = 22,
     .lead = kThemeA},
    {.name = "theme B",
     .chords = "Am F G E",
     .kick = kFour,
     .snare = "....x.......x...|....x.......x...|....x.......x...|....x.......xxxx",
     .hats = kOpenHats,
     .bass = kRollingBass,
     .padVolume = 48,
     .pump = true,
     .arp = kArpSixteenths,
     .arpVolume = 22,
     .lead = kThemeB},
    {.name = "breakdown",
     .chords = "F G Em Am",
     .kick = "x...............|................|................|................",
     .snare = "C...............|................|................|................",
     .hats = "................|................|..o...o...o...o.|..o...o...o...o.",
     .bass = "................|................|r-------r-----..|r-------r-----..",
     .padVolume = 50,
     .arp = kArpWide,
     .arpVolume = 24,
     .lead = kBreakdownLine},
    {.name = "second build-up",
     .chords = "Dm F G E",
     .kick = "................|................|x...x...x...x...|x.x.x.x.x.x.x.x.",
     .snare = "1.......1.......|2...2...3...3...|4.4.4.4.5.5.5.5.|66666666777777778888888899999999",
     .hats = "................|................|..o...o...o...o.|..o...o...o...o.",
     .bass = "................|................|..r...r...r...r.|..r...r...r...r.",
     .padVolume = 46,
     .arp = kArpSixteenths,
     .arpVolume = 30,
     .riser = kLongRiser},
    {.name = "variation",
     .chords = "Am F C G",
     .kick = kFour,
     .snare = "C...x.......x...|....x...o...x...|....x.......x...|....x...o...x.xx",
     .hats = kOpenHats,
     .bass = kRollingBass,
     .padVolume = 48,
     .pump = true,
     .arp = kArpSixteenths,
     .arpVolume = 22,
     .lead = kVariation},
    {.name = "outro",
     .chords = "F G Am E",
     .kick = "x...x...x...x...|x...x...x...x...|x...x...x.......|................",
     .snare = "C...x.......x...|....x.......x...|................|................",
     .hats = "..o...o...o...o.|..o...o...o...o.|..o...o...o...o.|................",
     .bass = "..r...r...r...r.|..r...r...r...r.|r-------r-------|r-----------....",
     .padVolume = 44,
     .arp = kArpEighths,
     .arpVolume = 24,
     .lead = kOutroLine},
};

constexpr std::uint8_t kOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 4, 8, 9};
constexpr int kEchoDelayRows = 3 * kStepRows;  // a dotted eighth

xm::Pattern buildPattern(const Section& s) {
    xm::Pattern p(kPatternRows);
    const std::vector<Chord> chords = parseChords(s.chords);
    writeDrums(p, KickTrack, s.kick, kKickKit);
    writeDrums(p, SnareTrack, s.snare, kSnareKit);
    writeDrums(p, HatTrack, s.hats, kHatKit);
    writeBass(p, BassTrack, Bass, chords, s.bass);
    writePad(p, PadTrack, PadMinor, PadMajor, chords, s.padVolume, s.pump);
    writeArp(p, ArpTrack, Pluck, chords, s.arp, s.arpVolume);
    writeMelody(p, LeadTrack, Lead, s.lead);
    writeEcho(p, LeadTrack, FxTrack, Echo, kEchoDelayRows);
    if (s.riser.bars > 0)
        writeRiser(p, FxTrack, Noise, s.riser.firstBar, s.riser.bars, s.riser.note, s.riser.slide,
                   s.riser.fromVolume, s.riser.toVolume);
    return p;
}

}  // namespace

xm::Module buildSong() {
    xm::Module m;
    m.title = "Carry the Light";
    m.tracker = "make-music";
    m.orders.assign(std::begin(kOrder), std::end(kOrder));
    m.restart = 0;
    m.tempo = 3;
    m.bpm = 125;
    for (const Section& s : kSections) m.patterns.push_back(buildPattern(s));
    m.instruments = buildInstruments();
    return m;
}

}  // namespace demo::song
