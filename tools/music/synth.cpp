// Helpers of synth.h.
#include "tools/music/synth.h"

#include <algorithm>
#include <cmath>

namespace demo::synth {

// A nonzero state never becomes zero, so results stay above -1 and below 1; a zero seed would
// return -1 forever.
double Noise::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
}

double rateOfRelativeNote(int relativeNote) {
    return kC4Rate * std::pow(2.0, relativeNote / 12.0);
}

std::vector<std::int8_t> toPcm8(const Signal& signal) {
    double peak = 0.0;
    for (double v : signal) peak = std::max(peak, std::fabs(v));
    // An empty or all-zero signal has no peak to divide by, so a scale of 0 keeps it silent.
    const double scale = peak > 0.0 ? 127.0 / peak : 0.0;
    std::vector<std::int8_t> pcm(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        pcm[i] = static_cast<std::int8_t>(std::lround(signal[i] * scale));
    return pcm;
}

void tuneToRate(xm::Sample& sample, double rate) {
    // 128 finetune steps per semitone; the relative note takes the whole semitones.
    const long steps = std::lround(12.0 * 128.0 * std::log2(rate / kC4Rate));
    long semitones = steps / 128;
    long fine = steps - semitones * 128;
    // The division truncates toward zero, so fine can be -127 to 127; folding it into -64..63
    // moves one semitone across: 100 steps become semitone 1 with fine -28.
    if (fine > 63) {
        fine -= 128;
        ++semitones;
    } else if (fine < -64) {
        fine += 128;
        --semitones;
    }
    sample.relativeNote = static_cast<std::int8_t>(semitones);
    sample.finetune = static_cast<std::int8_t>(fine);
}

void tuneToPeriod(xm::Sample& sample, double period) {
    tuneToRate(sample, kC4Hz * period);
}

}  // namespace demo::synth
