#pragma once
// An Extended Module (FastTracker 2 XM, format 1.04) as plain data, and its
// serialisation to the bytes of an .xm file. Writes what the demo's music
// needs: one sample per instrument, 8-bit delta-coded sample data, packed
// patterns, linear frequency table. Reads nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace demo::xm {

constexpr int kChannels = 8;
constexpr int kInstrumentSlots = 31;
constexpr std::uint8_t kKeyOff = 97;  // the note value that releases a note

/// Note value of a named pitch: octave 0..7, semitone 0 (C) .. 11 (B). C-0 is 1.
constexpr std::uint8_t noteValue(int octave, int semitone) {
    return static_cast<std::uint8_t>(octave * 12 + semitone + 1);
}

/// One channel of one row. Zero in a field means "nothing there".
struct Cell {
    std::uint8_t note = 0;        // 1..96, or kKeyOff
    std::uint8_t instrument = 0;  // 1..31
    std::uint8_t volume = 0;      // volume column: 0x10 + 0..64 sets the volume
    std::uint8_t effect = 0;      // effect type (0 with param 0: none)
    std::uint8_t param = 0;       // effect parameter

    bool operator==(const Cell&) const = default;
};

/// Volume column value that sets the channel volume to v (0..64).
constexpr std::uint8_t setVolume(int v) {
    return static_cast<std::uint8_t>(0x10 + v);
}
/// Volume column value that raises the volume by v (0..15) on every tick but the row's first.
constexpr std::uint8_t slideVolumeUp(int v) {
    return static_cast<std::uint8_t>(0x70 + v);
}

/// Effect numbers used by the song.
enum Effect : std::uint8_t {
    kPortaUp = 0x1,           // slide the pitch up by param/16 semitone per tick
    kSetVolume = 0xC,         // param 0..64
    kExtended = 0xE,          // param 0xD0 + t: the row's note starts t ticks late
    kSetTempo = 0xF,          // param 1..31: ticks per row; 32..255: BPM (a tick is 2.5 / BPM s)
    kSetGlobalVolume = 0x10,  // "G": param 0..64, over all channels
    kKeyOffAt = 0x14,         // "K": release the note at tick param
};

/// Parameter of kExtended that delays the row's note by ticks (1..15).
constexpr std::uint8_t noteDelay(int ticks) {
    return static_cast<std::uint8_t>(0xD0 + ticks);
}

struct Pattern {
    explicit Pattern(int rows) : rows(static_cast<std::size_t>(rows)) {}
    std::vector<std::array<Cell, kChannels>> rows;  // 1..256 rows

    bool operator==(const Pattern&) const = default;
};

/// Envelope points: x in ticks from the note's start, y 0..64.
struct Envelope {
    struct Point {
        std::uint16_t tick;
        std::uint16_t value;
    };
    std::vector<Point> points;  // at most 12; empty: the envelope is off
    int sustain = -1;           // index of the point held until key-off; -1: none
};

struct Sample {
    enum class Loop : std::uint8_t { None = 0, Forward = 1 };
    std::string name;               // at most 22 characters
    std::vector<std::int8_t> data;  // signed 8-bit PCM
    Loop loop = Loop::None;
    std::uint32_t loopStart = 0;   // samples
    std::uint32_t loopLength = 0;  // samples
    std::uint8_t volume = 64;      // 0..64
    std::int8_t finetune = 0;      // 1/128 semitone
    std::uint8_t panning = 128;    // 0 left .. 255 right
    std::int8_t relativeNote = 0;  // semitones; 0 plays C-4 at 8363 Hz
};

struct AutoVibrato {
    std::uint8_t type = 0;   // 0 sine
    std::uint8_t sweep = 0;  // ticks until full depth
    std::uint8_t depth = 0;  // 0..15
    std::uint8_t rate = 0;   // 0..63
};

/// An instrument with one sample, or an empty slot when it has no sample data.
struct Instrument {
    std::string name;  // at most 22 characters
    Sample sample;
    Envelope volume;
    std::uint16_t fadeout = 0;  // volume lost per tick after key-off, of 65536
    AutoVibrato vibrato;

    bool empty() const { return sample.data.empty(); }
};

struct Module {
    std::string title;                 // at most 20 characters
    std::string tracker;               // at most 20 characters
    std::vector<std::uint8_t> orders;  // pattern index of each position
    std::uint16_t restart = 0;         // order position played after the last
    std::uint16_t tempo = 3;           // ticks per row
    std::uint16_t bpm = 125;           // 2.5 / bpm seconds per tick
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;  // padded to kInstrumentSlots when written
};

/// The bytes of the .xm file of module.
std::vector<std::uint8_t> writeModule(const Module& module);

}  // namespace demo::xm
