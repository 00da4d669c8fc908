#pragma once
// The song's instruments, each with its sample synthesised here.
#include <cstdint>
#include <vector>

#include "tools/music/xm_module.h"

namespace demo::song {

/// Instrument numbers as the patterns write them (slot 1 first).
enum Instrument : std::uint8_t {
    Kick = 1,   // pitch-swept sine with a click, one shot
    Snare,      // tone body and band-passed noise, one shot
    ClosedHat,  // high-passed noise, short, one shot
    Noise,      // looped noise held until key-off, long tail: open hat, crash, riser
    Bass,       // saw with a closing low-pass baked into its first cycles
    PadMinor,   // detuned minor triad with octave, looped: the written note is the root
    PadMajor,   // the same, major
    Lead,       // bright saw-square blend with delayed vibrato
    Echo,       // darker copy of the lead, panned right, for the delayed echo
    Pluck,      // hollow square with a fast closing low-pass, decays by itself
    Crash,      // bright looped noise that rings out by itself: the accent on each scene start
    Keys,       // electric-piano tone whose bright attack mellows, decays by itself
    SoftLead,   // breathy near-sine with vibrato: the airy and closing melodies
    RoundBass,  // sine-like bass with a soft attack
    Bloop,      // sine that bends up into its pitch and dies away: the blobs' bounce
    kInstrumentCount = Bloop,
};

/// All instruments, slot 1 first.
std::vector<xm::Instrument> buildInstruments();

}  // namespace demo::song
