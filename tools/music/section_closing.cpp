// Credits: C major at 90 BPM (speed 5), warm. Pads, keys and a round bass
// alone, then a soft beat under the theme on the soft lead, a bridge on the
// keys, the theme again with the beat fuller, a calmer close, a cadence
// slowing down (speeds 6 and 7) and the final C major chord, which fades to
// silence before the show's last tick.
#include "tools/music/grooves.h"
#include "tools/music/section.h"

namespace demo::song {

using namespace grooves;

namespace {

constexpr const char* kThemeFirstHalf =
    "E5 - - - G5 - - - C6 - - - B5 - A5 - |"  // C
    "G5 - - - - - - - D5 - - - G5 - - - |"    // G
    "A5 - - - C6 - - - B5 - - - A5 - G5 - |"  // Am
    "A5 - - - - - - - F5 - - - - - . .";      // F
constexpr const char* kThemeSecondHalf =
    "F5 - - - A5 - - - C6 - - - A5 - - - |"   // F
    "G5 - - - E5 - - - C5 - - - E5 - G5 - |"  // C
    "D5 - - - - - - - G5 - - - F5 - E5 - |"   // G
    "D5 - - - - - - - - - - - . . . .";       // G

}  // namespace

Section closingTheme() {
    const Phrase calm{.bass = "r-------f-------",
                      .bassInstrument = RoundBass,
                      .padVolume = 40,
                      .arp = "0.1.2.1.3.2.1.2.",
                      .arpVolume = 26,
                      .arpInstrument = Keys,
                      .leadInstrument = SoftLead,
                      .echoInstrument = SoftLead,
                      .echoVolume = 16};
    Phrase soft = calm;
    soft.kick = "k.......k.......";
    soft.snare = kRimBackbeat;
    soft.hats = kEighthShaker;
    Phrase full = soft;
    full.kick = "x.......x.....k.";
    full.hats = "sosososososososo";
    full.bass = "r...r.f.r...R.f.";
    full.padVolume = 44;

    Phrase opening = calm;
    opening.chords = "C G Am F";
    Phrase theme = soft;
    theme.chords = "C G Am F";
    theme.lead = kThemeFirstHalf;
    Phrase answer = soft;
    answer.chords = "F C G G";
    answer.lead = kThemeSecondHalf;
    Phrase bridge = soft;
    bridge.chords = "Am Em F C";
    bridge.leadInstrument = Keys;
    bridge.echoInstrument = Keys;
    bridge.lead =
        "C6 - - . B5 - A5 - E5 - - - A5 - B5 - |"
        "B5 - - . A5 - G5 - E5 - - - - - . . |"
        "A5 - - . G5 - F5 - C5 - - - F5 - G5 - |"
        "G5 - - - - - E5 - - - - - . . . .";
    Phrase bridgeAnswer = bridge;
    bridgeAnswer.chords = "Dm G Em Am";
    bridgeAnswer.lead =
        "F5 - - . E5 - D5 - A5 - - - F5 - A5 - |"
        "D6 - - . C6 - B5 - G5 - - - D5 - G5 - |"
        "B5 - - . A5 - G5 - E5 - G5 - B5 - E6 - |"
        "C6 - - - - - - - B5 - - - A5 - - .";
    Phrase themeAgain = full;
    themeAgain.chords = "C G Am F";
    themeAgain.lead = kThemeFirstHalf;
    Phrase answerAgain = full;
    answerAgain.chords = "F C G G";
    answerAgain.lead = kThemeSecondHalf;
    Phrase close = calm;
    close.chords = "Am F C G";
    close.kick = "k...............";
    close.hats = kEighthShaker;
    close.lead =
        "E5 - - - - - - - C5 - - - - - - - |"
        "F5 - - - - - - - A4 - - - - - - - |"
        "G5 - - - - - - - E5 - - - - - - - |"
        "D5 - - - - - - - B4 - - - D5 - - -";
    // F and G, slowing down over the second bar.
    Phrase cadence = calm;
    cadence.bars = 2;
    cadence.chords = "F G";
    cadence.arp = "0.1.2.3.4.3.2.1.|0...1...2...3...";
    cadence.lead = "A5 - - - G5 - - - F5 - - - C5 - - - |D5 - - - - - - - B4 - - - D5 - - -";
    cadence.speeds = {{kBarRows, 6}, {kBarRows + kBarRows / 2, 7}};
    // The final chord, rolled up on the keys under a held E, fading out.
    Phrase finalChord = calm;
    finalChord.bars = 1;
    finalChord.chords = "C";
    finalChord.bass = "r---------------";
    finalChord.padVolume = 48;
    finalChord.arp = "0123............";
    finalChord.lead = "E5 - - - - - - - - - - - - - - -";
    finalChord.speeds = {{0, 7}};  // as slow as the cadence ended
    finalChord.fade = {.fromRow = 8, .halfRows = 4};
    return {.name = "closing theme",
            .tempo = {5, 150},
            .phrases = {opening, theme, answer, bridge, bridgeAnswer, themeAgain, answerAgain,
                        close, cadence, finalChord},
            .finale = true};
}

}  // namespace demo::song
