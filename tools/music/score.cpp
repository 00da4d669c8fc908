// Parsing of the score notation (score.h) and the part writers.
#include "tools/music/score.h"

#include <cassert>
#include <cctype>
#include <sstream>

namespace demo::song {

namespace {

// Semitone of each note letter A..G.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

/// Reads a note letter with its accidental at text[i]; advances i. -1 if none.
int readPitchClass(const std::string& text, std::size_t& i) {
    if (i >= text.size()) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kLetterSemitone[letter - 'A'];
    ++i;
    if (i < text.size() && text[i] == '#')
        semitone += 1, ++i;
    else if (i < text.size() && text[i] == 'b')
        semitone -= 1, ++i;
    return (semitone + 12) % 12;
}

/// The part's bars: one bar repeated kBars times, or kBars bars split at '|'.
/// Spaces are dropped unless keepSpaces. Empty text: no bars.
std::vector<std::string> splitBars(const std::string& text, bool keepSpaces = false) {
    std::vector<std::string> bars(1);
    for (char c : text) {
        if (c == '|')
            bars.emplace_back();
        else if (keepSpaces || c != ' ')
            bars.back() += c;
    }
    if (text.empty()) return {};
    if (bars.size() == 1) bars.assign(kBars, bars.front());
    assert(bars.size() == kBars && "a part has one bar or four");
    return bars;
}

/// The melody's tokens, one a step.
std::vector<std::string> splitSteps(const std::string& text) {
    std::vector<std::string> steps;
    for (const std::string& bar : splitBars(text, true)) {
        std::istringstream words(bar);
        std::string word;
        while (words >> word) steps.push_back(word);
    }
    assert((steps.empty() || steps.size() == kBars * kBarSteps) && "a melody has 16 steps a bar");
    return steps;
}

xm::Cell& cellAt(xm::Pattern& p, int row, int channel) {
    return p.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(channel)];
}

std::uint8_t volumeColumn(int volume) {
    return volume < 0 ? 0 : xm::setVolume(volume);
}

/// Writes notes and releases of a part given per step: for each step,
/// noteAt(bar, step) gives a note to start, 0 to hold, or -1 to rest.
/// A rest on the first step releases what the pattern before left sounding.
template <class NoteAt>
void writeSteps(xm::Pattern& p, int channel, std::uint8_t instrument, int volume, NoteAt noteAt) {
    bool sounding = true;
    for (int bar = 0; bar < kBars; ++bar) {
        for (int step = 0; step < kBarSteps; ++step) {
            const int note = noteAt(bar, step);
            xm::Cell& c = cellAt(p, bar * kBarRows + step * kStepRows, channel);
            if (note > 0) {
                c.note = static_cast<std::uint8_t>(note);
                c.instrument = instrument;
                c.volume = volumeColumn(volume);
                sounding = true;
            } else if (note < 0 && sounding) {
                c.note = xm::kKeyOff;
                sounding = false;
            }
        }
    }
}

/// Note value of pitch class `semitone` placed in the twelve semitones that
/// start at pitch class `lowest` of `octave`.
int noteInRange(int semitone, int lowest, int octave) {
    return xm::noteValue(semitone >= lowest ? octave : octave + 1, semitone);
}

}  // namespace

std::uint8_t parseNote(const std::string& text) {
    std::size_t i = 0;
    const int semitone = readPitchClass(text, i);
    if (semitone < 0 || i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return 0;
    // Cb and B# belong to the neighbouring octave.
    int octave = text[i] - '0';
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter == 'C' && semitone == 11) --octave;
    if (letter == 'B' && semitone == 0) ++octave;
    if (octave < 0 || octave > 7) return 0;
    return xm::noteValue(octave, semitone);
}

std::vector<Chord> parseChords(const std::string& text) {
    std::vector<Chord> chords;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        std::size_t i = 0;
        Chord chord;
        chord.root = readPitchClass(word, i);
        assert(chord.root >= 0 && "a chord starts with its root");
        chord.minor = i < word.size() && word[i] == 'm';
        chords.push_back(chord);
    }
    assert(chords.size() == kBars && "one chord a bar");
    return chords;
}

void writeDrums(xm::Pattern& p, int channel, const std::string& bars, const std::vector<Hit>& kit) {
    const std::vector<std::string> split = splitBars(bars);
    for (int bar = 0; bar < static_cast<int>(split.size()); ++bar) {
        const std::string& text = split[static_cast<std::size_t>(bar)];
        assert((text.size() == 16 || text.size() == 32) && "a drum bar has 16 or 32 steps");
        const int rowsPerChar = kBarRows / static_cast<int>(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '.') continue;
            const Hit* hit = nullptr;
            for (const Hit& h : kit)
                if (h.symbol == text[i]) hit = &h;
            assert(hit != nullptr && "every drum character is in the kit");
            xm::Cell& c = cellAt(p, bar * kBarRows + static_cast<int>(i) * rowsPerChar, channel);
            c = xm::Cell{hit->note, hit->instrument, volumeColumn(hit->volume), hit->effect,
                         hit->param};
        }
    }
}

void writeMelody(xm::Pattern& p, int channel, std::uint8_t instrument, const std::string& tokens) {
    const std::vector<std::string> steps = splitSteps(tokens);
    if (steps.empty()) return;
    writeSteps(p, channel, instrument, -1, [&](int bar, int step) {
        const std::string& token = steps[static_cast<std::size_t>(bar * kBarSteps + step)];
        if (token == "-") return 0;
        if (token == ".") return -1;
        const int note = parseNote(token);
        assert(note > 0 && "a melody token is a note, - or .");
        return note;
    });
}

void writeBass(xm::Pattern& p, int channel, std::uint8_t instrument,
               const std::vector<Chord>& chords, const std::string& rhythm) {
    const std::vector<std::string> bars = splitBars(rhythm);
    if (bars.empty()) return;
    writeSteps(p, channel, instrument, -1, [&](int bar, int step) {
        const std::string& text = bars[static_cast<std::size_t>(bar)];
        assert(text.size() == kBarSteps && "a bass bar has 16 steps");
        const int root =
            noteInRange(chords[static_cast<std::size_t>(bar)].root, 9, 1);  // A-1 .. G#-2
        switch (text[static_cast<std::size_t>(step)]) {
            case 'r': return root;
            case 'R': return root + 12;
            case 'f': return root + 7;
            case '-': return 0;
            case '.': return -1;
            default: assert(false && "bass steps are r, R, f, - or ."); return 0;
        }
    });
}

void writePad(xm::Pattern& p, int channel, std::uint8_t minorPad, std::uint8_t majorPad,
              const std::vector<Chord>& chords, int volume, bool pump) {
    // Pump: each beat starts kDuck below the volume and slides back up by
    // kSlide a tick over the beat's other seven rows (two ticks a row).
    constexpr int kSlide = 2;
    constexpr int kDuck = kSlide * 2 * 7;
    constexpr int kBeatRows = kBarRows / 4;
    const bool pumping = pump && volume >= kDuck;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        xm::Cell& c = cellAt(p, bar * kBarRows, channel);
        c.note = static_cast<std::uint8_t>(noteInRange(chord.root, 4, 3));  // E-3 .. D#-4
        c.instrument = chord.minor ? minorPad : majorPad;
        c.volume = volumeColumn(volume);
        if (!pumping) continue;
        for (int row = 0; row < kBarRows; ++row)
            cellAt(p, bar * kBarRows + row, channel).volume =
                row % kBeatRows == 0 ? xm::setVolume(volume - kDuck) : xm::slideVolumeUp(kSlide);
    }
}

void writeArp(xm::Pattern& p, int channel, std::uint8_t instrument,
              const std::vector<Chord>& chords, const std::string& figure, int volume) {
    const std::vector<std::string> bars = splitBars(figure);
    if (bars.empty()) return;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const int root = noteInRange(chord.root, 4, 4);  // E-4 .. D#-5
        const int tones[3] = {0, chord.minor ? 3 : 4, 7};
        const std::string& text = bars[static_cast<std::size_t>(bar)];
        assert(text.size() == kBarSteps && "an arpeggio bar has 16 steps");
        for (int step = 0; step < kBarSteps; ++step) {
            const char ch = text[static_cast<std::size_t>(step)];
            if (ch == '.') continue;
            assert(ch >= '0' && ch <= '9' && "arpeggio steps are digits or .");
            const int index = ch - '0';
            xm::Cell& c = cellAt(p, bar * kBarRows + step * kStepRows, channel);
            c.note = static_cast<std::uint8_t>(root + tones[index % 3] + 12 * (index / 3));
            c.instrument = instrument;
            c.volume = volumeColumn(volume);
        }
    }
}

void writeEcho(xm::Pattern& p, int from, int to, std::uint8_t instrument, int delayRows) {
    const int rows = static_cast<int>(p.rows.size());
    bool sounding = false;
    for (int row = 0; row + delayRows < rows; ++row) {
        const xm::Cell source = cellAt(p, row, from);
        xm::Cell& target = cellAt(p, row + delayRows, to);
        if (source.note == 0 || target.note != 0) continue;
        target.note = source.note;
        target.instrument = source.note == xm::kKeyOff ? 0 : instrument;
        sounding = source.note != xm::kKeyOff;
    }
    // The release may have been delayed past the end: no echo hangs into the next pattern.
    xm::Cell& last = cellAt(p, rows - 1, to);
    if (sounding && last.note == 0) last.note = xm::kKeyOff;
}

void writeRiser(xm::Pattern& p, int channel, std::uint8_t instrument, int firstBar, int bars,
                std::uint8_t note, int slide, int fromVolume, int toVolume) {
    const int first = firstBar * kBarRows;
    const int rows = bars * kBarRows;
    for (int i = 0; i < rows; ++i) {
        xm::Cell& c = cellAt(p, first + i, channel);
        c.volume = xm::setVolume(fromVolume + (toVolume - fromVolume) * i / (rows - 1));
        c.effect = xm::kPortaUp;
        c.param = static_cast<std::uint8_t>(slide);
    }
    cellAt(p, first, channel).note = note;
    cellAt(p, first, channel).instrument = instrument;
    cellAt(p, first + rows - 1, channel).note = xm::kKeyOff;
}

}  // namespace demo::song
