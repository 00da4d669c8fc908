#pragma once
// A phrase: one pattern's worth of the score, part by part on the song's
// eight channels, and how a section's style writes it into a pattern.
#include <cstdint>
#include <vector>

#include "tools/music/instruments.h"
#include "tools/music/score.h"

namespace demo::song {

enum Channel { KickTrack, SnareTrack, HatTrack, BassTrack, PadTrack, ArpTrack, LeadTrack, FxTrack };

/// A change of speed (ticks per row) from a row of the phrase on: a ritardando.
struct SpeedChange {
    int row = 0;
    int speed = 3;
};

/// All channels fade out together: from fromRow on, the global volume
/// halves every halfRows rows (set row by row, so it falls in even steps of
/// loudness down to the last, at -36 dB).
struct Fade {
    int fromRow = -1;  // -1: no fade
    int halfRows = 4;
};

/// One pattern of the score; a part left out is silent.
struct Phrase {
    int bars = 4;
    const char* chords = "";  // one chord a bar
    const char* kick = "";
    const char* snare = "";
    const char* hats = "";
    const char* bass = "";
    std::uint8_t bassInstrument = Bass;
    int bassVolume = -1;  // 0..64, -1: the instrument's own
    int padVolume = -1;   // 0..64, -1: the pad's own
    PadMotion pad = PadMotion::Steady;
    const char* arp = "";
    int arpVolume = -1;  // 0..64, -1: the instrument's own
    std::uint8_t arpInstrument = Pluck;
    const char* lead = "";  // melody on the lead channel, echoed on the fx channel
    std::uint8_t leadInstrument = Lead;
    std::uint8_t echoInstrument = Echo;  // 0: no echo
    int echoVolume = -1;
    std::vector<SpeedChange> speeds = {};
    Fade fade = {};
};

/// How the section around a phrase plays it.
struct Style {
    int speed = 3;        // ticks per row
    int swingTicks = 0;   // the second sixteenth of each eighth starts this late
    bool accent = false;  // the section's first phrase: crash and kick on its downbeat
};

/// The phrase written into a pattern of phrase.bars whole bars.
xm::Pattern buildPattern(const Phrase& phrase, const Style& style);

}  // namespace demo::song
