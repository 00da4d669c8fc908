// Parsing of the score notation (score.h) and the part writers.
#include "tools/music/score.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <sstream>

namespace demo::song {

namespace {

// Semitone of each note letter A..G.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

/// Reads a note letter with its accidental at text[i]; advances i. -1 if none.
int readPitchClass(const std::string& text, std::size_t& i) {
    // The bounds test comes before the read, so a caller may pass an index at the end of the text.
    // A failed read leaves i where it was.
    if (i >= text.size()) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kLetterSemitone[letter - 'A'];
    ++i;
    // Only a lower-case b after the letter is a flat. The letter itself may be in either case, so
    // "bb" reads as B flat.
    if (i < text.size() && text[i] == '#')
        semitone += 1, ++i;
    else if (i < text.size() && text[i] == 'b')
        semitone -= 1, ++i;
    // Adding 12 before the remainder keeps Cb from going negative: 0 - 1 + 12 gives 11. B# wraps
    // the other way, from 12 to 0.
    return (semitone + 12) % 12;
}

/// The part's bars: one bar repeated `count` times, or `count` bars split at
/// '|'. Spaces are dropped unless keepSpaces. Empty text: no bars.
std::vector<std::string> splitBars(const std::string& text, int count, bool keepSpaces = false) {
    // Starting with one bar means text without a separator counts as a single bar. Each '|' opens
    // another, even a trailing one, so "a|b|" has three.
    std::vector<std::string> bars(1);
    for (char c : text) {
        if (c == '|')
            bars.emplace_back();
        else if (keepSpaces || c != ' ')
            bars.back() += c;
    }
    // Without this, an empty part would be repeated as bars of no characters, and the writers
    // would index steps that do not exist.
    if (text.empty()) return {};
    const std::size_t wanted = static_cast<std::size_t>(count);
    if (bars.size() == 1) bars.assign(wanted, bars.front());
    assert(bars.size() == wanted && "a part has one bar or one for each of the pattern's");
    return bars;
}

/// The melody's tokens, one a step.
std::vector<std::string> splitSteps(const std::string& text, int bars) {
    std::vector<std::string> steps;
    // Spaces are kept here because they separate the tokens. A one-bar melody is repeated by
    // splitBars before it is cut into words.
    for (const std::string& bar : splitBars(text, bars, true)) {
        std::istringstream words(bar);
        std::string word;
        while (words >> word) steps.push_back(word);
    }
    assert((steps.empty() || steps.size() == static_cast<std::size_t>(bars * kBarSteps)) &&
           "a melody has 16 steps a bar");
    // The bars are joined into one flat list, so step s of bar b is at b * 16 + s, which is how
    // writeMelody looks it up.
    return steps;
}

xm::Cell& cellAt(xm::Pattern& p, int row, int channel) {
    return p.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(channel)];
}

// A negative volume leaves the column empty, so the note keeps its instrument's own level. Zero is
// a real volume and does get written.
std::uint8_t volumeColumn(int volume) {
    return volume < 0 ? 0 : xm::setVolume(volume);
}

/// Writes notes and releases of a part given per step: for each step,
/// noteAt(bar, step) gives a note to start, 0 to hold, or -1 to rest.
/// A rest on the first step releases what the pattern before left sounding.
template <class NoteAt>
void writeSteps(xm::Pattern& p, int channel, std::uint8_t instrument, int volume, NoteAt noteAt) {
    // Starting as true also covers a pattern that opens with a hold: a later rest still releases
    // the note carried in. After a release, further rests write nothing until a new note starts.
    bool sounding = true;
    for (int bar = 0; bar < barsOf(p); ++bar) {
        for (int step = 0; step < kBarSteps; ++step) {
            const int note = noteAt(bar, step);
            xm::Cell& c = cellAt(p, bar * kBarRows + step * kStepRows, channel);
            if (note > 0) {
                // Only note, instrument and volume are set, so whatever is in the cell's effect
                // column stays.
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
    // With lowest 9 and octave 1, A (9) stays in octave 1, while C (0) and G# (8) move to octave
    // 2. Roots therefore never leap by more than eleven semitones.
    return xm::noteValue(semitone >= lowest ? octave : octave + 1, semitone);
}

}  // namespace

int barsOf(const xm::Pattern& p) {
    // Writers that count bars must run while the pattern still has its nominal length. Once it is
    // cut to a length that is not a multiple of 32 rows, this fails.
    assert(p.rows.size() % kBarRows == 0 && "a pattern is written in whole bars");
    return static_cast<int>(p.rows.size()) / kBarRows;
}

std::uint8_t parseNote(const std::string& text) {
    std::size_t i = 0;
    const int semitone = readPitchClass(text, i);
    // Exactly one digit must remain after the pitch, so "A", "A10" and "A-4" all return 0.
    if (semitone < 0 || i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return 0;
    // Cb and B# belong to the neighbouring octave.
    int octave = text[i] - '0';
    // The spelling decides the octave, not the semitone alone: "Cb4" becomes B-3 and "B#3" becomes
    // C-4, while "B3" and "C4" are left as written.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter == 'C' && semitone == 11) --octave;
    if (letter == 'B' && semitone == 0) ++octave;
    // The range is tested after that shift, so "Cb8" is accepted as B-7 and "B#7" is refused.
    if (octave < 0 || octave > 7) return 0;
    return xm::noteValue(octave, semitone);
}

// The bar count is read only by the assert, which disappears when NDEBUG is defined; hence the
// attribute.
std::vector<Chord> parseChords(const std::string& text, [[maybe_unused]] int bars) {
    std::vector<Chord> chords;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        std::size_t i = 0;
        Chord chord;
        chord.root = readPitchClass(word, i);
        assert(chord.root >= 0 && "a chord starts with its root");
        // readPitchClass has moved i past the root and its accidental: in "C#m" it stands at 2, on
        // the m. Only this one character is looked at, and anything but m makes the chord major.
        chord.minor = i < word.size() && word[i] == 'm';
        chords.push_back(chord);
    }
    assert(chords.size() == static_cast<std::size_t>(bars) && "one chord a bar");
    return chords;
}

void writeDrums(xm::Pattern& p, int channel, const std::string& bars, const std::vector<Hit>& kit) {
    const std::vector<std::string> split = splitBars(bars, barsOf(p));
    for (int bar = 0; bar < static_cast<int>(split.size()); ++bar) {
        const std::string& text = split[static_cast<std::size_t>(bar)];
        assert((text.size() == 16 || text.size() == 32) && "a drum bar has 16 or 32 steps");
        // A character covers two rows in a 16-step bar and one in a 32-step bar, so the sixth
        // character lands on row 10 or row 5. The length is taken bar by bar, so one part can mix
        // both.
        const int rowsPerChar = kBarRows / static_cast<int>(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '.') continue;
            const Hit* hit = nullptr;
            for (const Hit& h : kit)
                if (h.symbol == text[i]) hit = &h;
            assert(hit != nullptr && "every drum character is in the kit");
            xm::Cell& c = cellAt(p, bar * kBarRows + static_cast<int>(i) * rowsPerChar, channel);
            // The whole cell is replaced, effect column included. Effects meant for a drum channel
            // must be added after this, and must respect those the kit wrote.
            c = xm::Cell{hit->note, hit->instrument, volumeColumn(hit->volume), hit->effect,
                         hit->param};
        }
    }
}

void writeMelody(xm::Pattern& p, int channel, std::uint8_t instrument, const std::string& tokens) {
    const std::vector<std::string> steps = splitSteps(tokens, barsOf(p));
    if (steps.empty()) return;
    writeSteps(p, channel, instrument, -1, [&](int bar, int step) {
        const std::string& token = steps[static_cast<std::size_t>(bar * kBarSteps + step)];
        if (token == "-") return 0;
        if (token == ".") return -1;
        // parseNote gives 0 for text it cannot read, and writeSteps takes 0 as a hold, so the
        // assert is what tells a misspelt note from a held one.
        const int note = parseNote(token);
        assert(note > 0 && "a melody token is a note, - or .");
        return note;
    });
}

void writeBass(xm::Pattern& p, int channel, std::uint8_t instrument,
               const std::vector<Chord>& chords, const std::string& rhythm, int volume) {
    const std::vector<std::string> bars = splitBars(rhythm, barsOf(p));
    if (bars.empty()) return;
    // Over Am the root is A-1, so R gives A-2 and f gives E-2. The fifth is seven semitones up for
    // minor and major chords alike, so chord.minor plays no part here.
    writeSteps(p, channel, instrument, volume, [&](int bar, int step) {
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
              const std::vector<Chord>& chords, int volume, PadMotion motion, int ticksPerRow) {
    // Pump: each beat starts kDuck below the volume and slides back up by
    // kSlide a tick over the beat's other seven rows (two ticks a row at speed 3).
    constexpr int kSlide = 2;
    // This comes to 28. At volume 48 each beat starts at 20, gains 4 on each of seven rows, and is
    // back at 48 just before the next duck.
    constexpr int kDuck = kSlide * 2 * 7;
    // Without an explicit volume there is no number to duck from or to take a third of.
    if (volume < 0) motion = PadMotion::Steady;
    assert((motion != PadMotion::Pump || (volume >= kDuck && ticksPerRow == 3)) &&
           "the pump is timed for speed 3 and a volume it can duck");
    for (int bar = 0; bar < barsOf(p); ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const int first = bar * kBarRows;
        xm::Cell& c = cellAt(p, first, channel);
        c.note = static_cast<std::uint8_t>(noteInRange(chord.root, 4, 3));  // E-3 .. D#-4
        c.instrument = chord.minor ? minorPad : majorPad;
        c.volume = volumeColumn(volume);
        if (motion == PadMotion::Pump) {
            for (int row = 0; row < kBarRows; ++row)
                cellAt(p, first + row, channel).volume = row % kBeatRows == 0
                                                             ? xm::setVolume(volume - kDuck)
                                                             : xm::slideVolumeUp(kSlide);
        } else if (motion == PadMotion::Swell) {
            // Up by one a tick on every tick but each row's first, until the volume.
            const int start = volume / 3;
            // At volume 46 and speed 6 the chord starts at 15 and rises 5 a row for 31 / 5 = 6
            // rows, ending at 45. Rounding down keeps it from passing the target. ticksPerRow must
            // be above 1, as the next line divides by one less.
            c.volume = xm::setVolume(start);
            const int rows = (volume - start) / (ticksPerRow - 1);
            for (int row = 1; row <= rows && row < kBarRows; ++row)
                cellAt(p, first + row, channel).volume = xm::slideVolumeUp(1);
        }
    }
}

void writeArp(xm::Pattern& p, int channel, std::uint8_t instrument,
              const std::vector<Chord>& chords, const std::string& figure, int volume) {
    const std::vector<std::string> bars = splitBars(figure, barsOf(p));
    if (bars.empty()) return;
    for (int bar = 0; bar < barsOf(p); ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const int root = noteInRange(chord.root, 4, 4);  // E-4 .. D#-5
        const int tones[3] = {0, chord.minor ? 3 : 4, 7};
        const std::string& text = bars[static_cast<std::size_t>(bar)];
        assert(text.size() == kBarSteps && "an arpeggio bar has 16 steps");
        for (int step = 0; step < kBarSteps; ++step) {
            const char ch = text[static_cast<std::size_t>(step)];
            // A dot writes no key-off, so the note before it keeps sounding until its sample ends
            // or the next note replaces it.
            if (ch == '.') continue;
            assert(ch >= '0' && ch <= '9' && "arpeggio steps are digits or .");
            const int index = ch - '0';
            xm::Cell& c = cellAt(p, bar * kBarRows + step * kStepRows, channel);
            // Digit 4 over Am: 4 % 3 picks the third (3) and 4 / 3 adds one octave, so A-4 becomes
            // C-6.
            c.note = static_cast<std::uint8_t>(root + tones[index % 3] + 12 * (index / 3));
            c.instrument = instrument;
            c.volume = volumeColumn(volume);
        }
    }
}

void writeEcho(xm::Pattern& p, int from, int to, std::uint8_t instrument, int delayRows, int volume,
               int firstRow) {
    const int rows = static_cast<int>(p.rows.size());
    bool sounding = false;
    // Starting this far back makes the first echo land on firstRow: with firstRow 32 and a delay
    // of 6, reading starts at row 26. With firstRow 0 it starts at row 0, and the first six rows
    // of the target get no echo.
    for (int row = std::max(0, firstRow - delayRows); row + delayRows < rows; ++row) {
        const xm::Cell source = cellAt(p, row, from);
        xm::Cell& target = cellAt(p, row + delayRows, to);
        if (source.note == 0 || target.note != 0) continue;
        const bool release = source.note == xm::kKeyOff;
        // The source's effect is not copied. That leaves the echo's effect column free for
        // writeSwing, which buildPattern runs afterwards and which goes by the echo's own row.
        target.note = source.note;
        target.instrument = release ? 0 : instrument;
        target.volume = release ? 0 : volumeColumn(volume);
        sounding = !release;
    }
    // The release may have been delayed past the end: no echo hangs into the next pattern.
    xm::Cell& last = cellAt(p, rows - 1, to);
    if (sounding && last.note == 0) last.note = xm::kKeyOff;
}

void writeRiser(xm::Pattern& p, int channel, std::uint8_t instrument, int rows, int gapRows,
                std::uint8_t note, int slide, int fromVolume, int toVolume) {
    const int end = static_cast<int>(p.rows.size());
    const int first = end - gapRows - rows;
    // At least two rows are needed because the volume ramp divides by rows - 1. That divisor makes
    // the first row exactly fromVolume and the last exactly toVolume.
    assert(first >= 0 && rows > 1 && "the riser fits in the pattern");
    for (int i = 0; i < rows; ++i)
        cellAt(p, first + i, channel) =
            xm::Cell{0, 0, xm::setVolume(fromVolume + (toVolume - fromVolume) * i / (rows - 1)),
                     xm::kPortaUp, static_cast<std::uint8_t>(slide)};
    // Only the first row carries the note. Repeating it would restart the sample on every row
    // instead of letting one note slide and swell.
    cellAt(p, first, channel).note = note;
    cellAt(p, first, channel).instrument = instrument;
    // The gap is cleared before the key-off goes in, or the key-off would be wiped. Volume 0 goes
    // with it because a released instrument may still have a tail to fade. With no gap, that row
    // would lie past the pattern's end.
    for (int row = end - gapRows; row < end; ++row) cellAt(p, row, channel) = xm::Cell{};
    if (gapRows > 0) cellAt(p, end - gapRows, channel) = xm::Cell{xm::kKeyOff, 0, xm::setVolume(0)};
}

void writeBreak(xm::Pattern& p, int row, const std::vector<int>& drums,
                const std::vector<int>& held) {
    const int end = static_cast<int>(p.rows.size());
    for (int r = row; r < end; ++r) {
        // Clearing whole cells also removes any song-wide effect stored on these channels, so such
        // effects must be written after the break.
        for (int channel : drums) cellAt(p, r, channel) = xm::Cell{};
        for (int channel : held) cellAt(p, r, channel) = xm::Cell{};
    }
    // The key-offs go in after the clearing loop, which would erase them. row must lie inside the
    // pattern, since this writes there even if the loop did not run.
    for (int channel : held) cellAt(p, row, channel).note = xm::kKeyOff;
}

void writeSwing(xm::Pattern& p, int ticks) {
    if (ticks == 0) return;
    // Visits rows 2, 6, 10 and so on, the odd-numbered sixteenths. Notes on odd rows, such as
    // those of a 32nd-note drum bar, are not moved.
    for (std::size_t row = kStepRows; row < p.rows.size(); row += 2 * kStepRows)
        for (xm::Cell& c : p.rows[row])
            if (c.note != 0 && c.effect == 0 && c.param == 0) {
                // Key-offs count as notes here and are delayed too, while a cell that already has
                // an effect stays on time. ticks must be below the speed, as XM does not play a
                // note delayed past its row.
                c.effect = xm::kExtended;
                c.param = xm::noteDelay(ticks);
            }
}

void writeGlobalEffect(xm::Pattern& p, int row, std::uint8_t effect, std::uint8_t param,
                       const std::vector<int>& channels) {
    for (int channel : channels) {
        xm::Cell& c = cellAt(p, row, channel);
        // Both fields must be zero, because in XM effect 0 with a parameter is an arpeggio.
        if (c.effect != 0 || c.param != 0) continue;
        c.effect = effect;
        c.param = param;
        // One channel is enough, since the effect acts on the whole song. The order of channels is
        // therefore an order of preference.
        return;
    }
    assert(false && "a channel has a free effect column for the song-wide effect");
}

}  // namespace demo::song
