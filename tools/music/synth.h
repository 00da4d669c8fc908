#pragma once
// Small sound-synthesis helpers for the song's samples: a fixed-seed noise
// source, one-pole filters, band-limited additive waves, and the conversion of
// a signal to tuned 8-bit XM sample data. No I/O, no clock: same input, same bytes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/music/xm_module.h"

namespace demo::synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kC4Rate = 8363.0;  // Hz: playback rate of note C-4 with relative note 0
constexpr double kC4Hz = 261.6256;  // Hz: pitch of C-4 (A-4 = 440 Hz)

using Signal = std::vector<double>;

/// White noise in -1..1 from a 32-bit xorshift generator with a fixed seed.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double next();

  private:
    std::uint32_t state;
};

/// One-pole low-pass: y += k (x − y), k in 0..1 (1 passes everything).
class LowPass {
  public:
    explicit LowPass(double k) : k(k) {}
    double operator()(double x) { return y += k * (x - y); }

  private:
    double k;
    double y = 0.0;
};

/// Playback rate in Hz of C-4 for a sample with this relative note (semitones).
double rateOfRelativeNote(int relativeNote);

/// Sum of sines: harmonic h (1-based) of a wave with `cycles` periods across
/// `length` samples, with amplitude weight(h) and phase phase(h) in radians,
/// added into out[offset .. offset + length). Harmonics at or above half the
/// sample rate are left out.
template <class Weight, class Phase>
void addHarmonics(Signal& out, std::size_t offset, std::size_t length, double cycles, int harmonics,
                  Weight weight, Phase phase) {
    for (int h = 1; h <= harmonics; ++h) {
        if (cycles * h >= length / 2.0) break;
        const double a = weight(h);
        const double step = 2.0 * kPi * cycles * h / static_cast<double>(length);
        const double p = phase(h);
        for (std::size_t n = 0; n < length; ++n)
            out[offset + n] += a * std::sin(step * static_cast<double>(n) + p);
    }
}

/// Scales signal so that its largest magnitude becomes 127 and rounds to 8 bits.
std::vector<std::int8_t> toPcm8(const Signal& signal);

/// Sets relativeNote and finetune so that note C-4 plays the sample at rate Hz.
void tuneToRate(xm::Sample& sample, double rate);

/// Sets relativeNote and finetune so that a wave whose period is `period`
/// samples sounds at the pitch of the note it is played on.
void tuneToPeriod(xm::Sample& sample, double period);

}  // namespace demo::synth
