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
    {'o', Snare, kC4, 18},                               // ghost note
    {'C', Noise, kC4, 48, xm::kKeyOffAt, 1},             // crash: released at once, rings out
    {'1', Snare, kC4, 8},  {'2', Snare, kC4, 14}, {'3', Snare, kC4, 20},  // roll, softest ..
    {'4', Snare, kC4, 26}, {'5', Snare, kC4, 32}, {'6', Snare, kC4, 38},
    {'7', Snare, kC4, 44}, {'8', Snare, kC4, 52}, {'9', Snare, kC4, 60},  // .. loudest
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
    "F5 - - E5 - - C5 - A4 - - - - - C5 - |"  // F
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
    "C6 - - A5 - - F5 - C5 - - - - - F5 - |"  // F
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
    const char* name;
    const char* chords;
    const char* kick;
    const char* snare;
    const char* hats;
    const char* bass;
    int padVolume;  // 0..64, -1: the pad's own
    bool pump;      // the pad ducks on every beat, as under a side-chained kick
    const char* arp;
    int arpVolume;     // 0..64, -1: the pluck's own
    const char* lead;  // theme on the lead, echoed a dotted eighth later on the fx channel
    Riser riser;
};

const Riser kSwell{3, 1, xm::noteValue(3, 0), 4, 0, 20};
const Riser kShortRiser{2, 2, xm::noteValue(2, 0), 4, 2, 28};
const Riser kLongRiser{0, 4, xm::noteValue(2, 0), 2, 1, 30};

// One entry a pattern.
const Section kSections[] = {
    {"intro", "Am F C G", "", "", "", "", 40, false, kArpEighths, 20, "", kSwell},
    {"intro with beat", "Am F C G", kFour, "", kOffbeatHats, kLongBass, 44, true, kArpEighths, 26,
     "", {}},
    {"build", "Am F C G", kFour, "C...x.......x...|" "....x.......x...|" "....x.......x...|"
     "....x.......x.xx", kRollingHats, kOffbeatBass, 46, true, kArpSixteenths, 26, "", {}},
    {"build-up", "Am F C G", "x...x...x...x...|x...x...x...x...|x...x...x...x...|x.x.x.x.x.x.x.x.",
     "2...3...4...5...|3.3.4.4.5.5.6.6.|4444555566667777|66666666777777778888888899999999",
     "ooxoooxoooxoooxo|ooxoooxoooxoooxo|ooxoooxoooxoooxo|................", kOffbeatBass, 46,
     true, kArpSixteenths, 30, "", kShortRiser},
    {"theme A", "Am F C G", kFour, "C...x.......x...|" "....x.......x...|" "....x.......x...|"
     "....x.......x.oo", kOpenHats, kRollingBass, 48, true, kArpSixteenths, 22, kThemeA, {}},
    {"theme B", "Am F G E", kFour, "....x.......x...|" "....x.......x...|" "....x.......x...|"
     "....x.......xxxx", kOpenHats, kRollingBass, 48, true, kArpSixteenths, 22, kThemeB, {}},
    {"breakdown", "F G Em Am", "x...............|................|................|................",
     "C...............|................|................|................",
     "................|................|..o...o...o...o.|..o...o...o...o.",
     "................|................|r-------r-----..|r-------r-----..", 50, false, kArpWide,
     24, kBreakdownLine, {}},
    {"second build-up", "Dm F G E", "................|................|x...x...x...x...|" "x.x.x.x.x.x.x.x.",
     "1.......1.......|2...2...3...3...|4.4.4.4.5.5.5.5.|66666666777777778888888899999999",
     "................|................|..o...o...o...o.|..o...o...o...o.",
     "................|................|..r...r...r...r.|..r...r...r...r.", 46, false,
     kArpSixteenths, 30, "", kLongRiser},
    {"variation", "Am F C G", kFour, "C...x.......x...|" "....x...o...x...|" "....x.......x...|"
     "....x...o...x.xx", kOpenHats, kRollingBass, 48, true, kArpSixteenths, 22, kVariation, {}},
    {"outro", "F G Am E", "x...x...x...x...|x...x...x...x...|x...x...x.......|................",
     "C...x.......x...|....x.......x...|................|................",
     "..o...o...o...o.|..o...o...o...o.|..o...o...o...o.|................",
     "..r...r...r...r.|..r...r...r...r.|r-------r-------|r-----------....", 44, false, kArpEighths,
     24, kOutroLine, {}},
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
