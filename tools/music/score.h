#pragma once
// The score notation the song is written in, and the writers that put each
// kind of part into a pattern. A pattern is a whole number of bars of 4/4
// (before its length is fitted to the show); a bar is 16 sixteenth-note steps
// of two rows each (tempo 3 at 125 BPM: 60 ms a row, 125 beats a minute).
//
//   drums   "x...x...x...x..."  one character a step; the kit says what each
//           character writes; a bar of 32 characters is in 32nd notes
//   melody  "E5 - - D5 - C5 . ."  one token a step: a note starts, "-" holds,
//           "." rests (the sounding note, even one left over from the
//           pattern before, is released)
//   chords  "Am F C G"  one chord a bar
//   bass    "..r...r." one character a step over the bar's chord: r root,
//           R root an octave up, f fifth, "-" holds, "." rests
//   arp     "0123432101234321" chord tones counted upwards from the root
//           (0 root, 1 third, 2 fifth, 3 root an octave up ...), "." nothing
// A part given as one bar is repeated over all the pattern's bars; otherwise
// bars are separated by "|", one for each. An empty part writes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/music/xm_module.h"

namespace demo::song {

constexpr int kStepRows = 2;   // rows per sixteenth note
constexpr int kBarSteps = 16;  // sixteenth notes per bar
constexpr int kBarRows = kStepRows * kBarSteps;
constexpr int kBeatRows = kBarRows / 4;

/// Bars of a pattern written at its nominal length.
int barsOf(const xm::Pattern& p);

/// A triad: root semitone 0 (C) .. 11 (B), minor or major.
struct Chord {
    int root = 0;
    bool minor = false;
};

/// "A4", "C#5", "Bb3" → XM note value; 0 when the text is not a note.
std::uint8_t parseNote(const std::string& text);

/// "Am F C G" → one chord a bar ("Am", "F", "C#m", "Bb" ...), bars of them.
std::vector<Chord> parseChords(const std::string& text, int bars);

/// What one drum character writes.
struct Hit {
    char symbol;
    std::uint8_t instrument;
    std::uint8_t note;
    int volume;  // 0..64, or -1 for the sample's own volume
    std::uint8_t effect = 0;
    std::uint8_t param = 0;
};

void writeDrums(xm::Pattern& p, int channel, const std::string& bars, const std::vector<Hit>& kit);

/// A melody on instrument; notes sound at the instrument's own volume.
void writeMelody(xm::Pattern& p, int channel, std::uint8_t instrument, const std::string& tokens);

/// Bass notes over the chords, root between A-1 and G#-2; volume -1: the instrument's own.
void writeBass(xm::Pattern& p, int channel, std::uint8_t instrument,
               const std::vector<Chord>& chords, const std::string& rhythm, int volume);

/// How a pad chord moves under the beat.
enum class PadMotion : std::uint8_t {
    Steady,  // held at its volume
    Pump,    // ducks on every beat and swells back over it, as under a side-chained kick
    Swell,   // each chord starts at a third of its volume and swells up over its first beat
};

/// One pad chord a bar (the pad's sample holds the whole triad; the note is
/// its root, between E-3 and D#-4). volume 28..64 for Pump, -1 the sample's
/// own (then Steady); ticksPerRow is the speed the pattern plays at.
void writePad(xm::Pattern& p, int channel, std::uint8_t minorPad, std::uint8_t majorPad,
              const std::vector<Chord>& chords, int volume, PadMotion motion, int ticksPerRow);

/// Arpeggio over the chords, root between E-4 and D#-5; volume -1: the sample's own.
void writeArp(xm::Pattern& p, int channel, std::uint8_t instrument,
              const std::vector<Chord>& chords, const std::string& figure, int volume);

/// Copies channel from's notes and releases to channel to, delayRows later,
/// on instrument at volume (-1: its own), where `to` is free and from row
/// firstRow on. What would fall past the pattern is dropped, and an echo
/// still sounding is released on the last row.
void writeEcho(xm::Pattern& p, int from, int to, std::uint8_t instrument, int delayRows, int volume,
               int firstRow);

/// A held noise note over `rows` rows that end gapRows before the pattern's
/// end: it slides up by `slide` (x/16 semitone a tick) and swells from one
/// volume to another, then falls silent for the gap. Whatever the channel
/// held on those rows is replaced.
void writeRiser(xm::Pattern& p, int channel, std::uint8_t instrument, int rows, int gapRows,
                std::uint8_t note, int slide, int fromVolume, int toVolume);

/// From row on, the drum channels play nothing and the held channels are
/// released (a break before the next downbeat).
void writeBreak(xm::Pattern& p, int row, const std::vector<int>& drums,
                const std::vector<int>& held);

/// Swing: every note on the second sixteenth of each eighth starts `ticks` late.
void writeSwing(xm::Pattern& p, int ticks);

/// Puts a song-wide effect (speed, BPM) on row into the first of `channels`
/// whose effect column is free there.
void writeGlobalEffect(xm::Pattern& p, int row, std::uint8_t effect, std::uint8_t param,
                       const std::vector<int>& channels);

}  // namespace demo::song
