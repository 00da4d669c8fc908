// The drum kits, and the writing of a phrase part by part into its pattern.
#include "tools/music/phrase.h"

#include <cmath>

namespace demo::song {

namespace {

constexpr std::uint8_t kC4 = xm::noteValue(4, 0);

// Drum kits: what each character of a drum part writes.
const std::vector<Hit> kKickKit = {
    {'x', Kick, kC4, -1},
    {'k', Kick, kC4, 34},                  // soft
    {'B', Kick, xm::noteValue(3, 9), 64},  // boom: lower and longer, for accents
};
const std::vector<Hit> kSnareKit = {
    {'x', Snare, kC4, -1},
    {'o', Snare, kC4, 18},                  // ghost note
    {'r', Snare, xm::noteValue(5, 0), 34},  // rim: higher and shorter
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
    {'s', ClosedHat, xm::noteValue(3, 7), 14},                // shaker: softer, darker
    {'O', Noise, xm::noteValue(5, 0), 14, xm::kKeyOffAt, 1},  // open hat, choked by the next hit
};

constexpr int kEchoDelayRows = 3 * kStepRows;  // a dotted eighth

// The accent that meets a scene's white flash: a crash on the fx channel and
// a boom on the kick channel, on the section's first downbeat.
void writeAccent(xm::Pattern& p) {
    p.rows[0][FxTrack] = xm::Cell{kC4, Crash, xm::setVolume(64)};
    p.rows[0][KickTrack] = xm::Cell{xm::noteValue(3, 9), Kick, xm::setVolume(64)};
}

void writeFade(xm::Pattern& p, const Fade& fade) {
    if (fade.fromRow < 0) return;
    for (int row = fade.fromRow; row < static_cast<int>(p.rows.size()); ++row) {
        const double halvings = static_cast<double>(row - fade.fromRow + 1) / fade.halfRows;
        const long volume = std::lround(64.0 * std::exp2(-halvings));
        writeGlobalEffect(p, row, xm::kSetGlobalVolume, static_cast<std::uint8_t>(volume),
                          {PadTrack, BassTrack, LeadTrack, ArpTrack, HatTrack});
    }
}

}  // namespace

xm::Pattern buildPattern(const Phrase& s, const Style& style) {
    xm::Pattern p(s.bars * kBarRows);
    const std::vector<Chord> chords = parseChords(s.chords, s.bars);
    writeDrums(p, KickTrack, s.kick, kKickKit);
    writeDrums(p, SnareTrack, s.snare, kSnareKit);
    writeDrums(p, HatTrack, s.hats, kHatKit);
    writeBass(p, BassTrack, s.bassInstrument, chords, s.bass, s.bassVolume);
    writePad(p, PadTrack, PadMinor, PadMajor, chords, s.padVolume, s.pad, style.speed);
    writeArp(p, ArpTrack, s.arpInstrument, chords, s.arp, s.arpVolume);
    writeMelody(p, LeadTrack, s.leadInstrument, s.lead);
    if (style.accent) writeAccent(p);
    if (s.echoInstrument != 0)
        writeEcho(p, LeadTrack, FxTrack, s.echoInstrument, kEchoDelayRows, s.echoVolume,
                  style.accent ? kBarRows : 0);
    writeFade(p, s.fade);
    writeSwing(p, style.swingTicks);
    for (const SpeedChange& change : s.speeds)
        writeGlobalEffect(p, change.row, xm::kSetTempo, static_cast<std::uint8_t>(change.speed),
                          {PadTrack, BassTrack, LeadTrack, ArpTrack});
    return p;
}

}  // namespace demo::song
