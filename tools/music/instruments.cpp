// Synthesis of every sample of the song and the instrument table around them
// (volume, panning, envelopes in ticks of 20 ms, vibrato). Drums are one-shot
// recordings at a fixed rate played on C-4; tonal samples hold whole periods
// so that their loops are seamless and are tuned so the written note sounds.
#include "tools/music/instruments.h"

#include <cmath>
#include <string>

#include "tools/music/synth.h"

namespace demo::song {

namespace {

using synth::kPi;
using synth::Signal;

/// Linear fade over the last `seconds` of the signal, so one-shots end at 0.
void fadeTail(Signal& s, double rate, double seconds) {
    const std::size_t fade = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < fade && i < s.size(); ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
}

/// A one-shot drum: voice(t) for t from 0 to `seconds`, recorded at the rate
/// of relative note `relativeNote` (so that C-4 plays it back as recorded),
/// faded to 0 over its last `fade` seconds.
template <class Voice>
xm::Sample oneShot(const char* name, int relativeNote, double seconds, double fade, Voice voice) {
    const double rate = synth::rateOfRelativeNote(relativeNote);
    Signal s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = voice(static_cast<double>(i) / rate);
    fadeTail(s, rate, fade);
    xm::Sample sample;
    sample.name = name;
    sample.data = synth::toPcm8(s);
    sample.relativeNote = static_cast<std::int8_t>(relativeNote);
    return sample;
}

/// Loops the last `loopLength` samples.
void loopTail(xm::Sample& sample, std::size_t loopLength) {
    sample.loop = xm::Sample::Loop::Forward;
    sample.loopStart = static_cast<std::uint32_t>(sample.data.size() - loopLength);
    sample.loopLength = static_cast<std::uint32_t>(loopLength);
}

// Kick: a sine swept from about 380 Hz down to 46 Hz, a 2 ms noise click,
// soft-clipped for punch. 0.26 s.
xm::Sample kick() {
    constexpr int kRelativeNote = 7;
    const double rate = synth::rateOfRelativeNote(kRelativeNote);
    synth::Noise noise(0x4B1C4u);
    double phase = 0.0;
    return oneShot("pitch-swept sine", kRelativeNote, 0.26, 0.015, [&](double t) {
        const double hz = 46.0 + 120.0 * std::exp(-t / 0.04) + 210.0 * std::exp(-t / 0.005);
        phase += 2.0 * kPi * hz / rate;
        const double body = std::sin(phase) * std::exp(-t / 0.11);
        const double click = 0.35 * noise.next() * std::exp(-t / 0.0015);
        return std::tanh(1.8 * (body + click));
    });
}

// Snare: two decaying tones (185 and 330 Hz) under band-passed noise. 0.22 s.
xm::Sample snare() {
    synth::Noise noise(0x5A4E3u);
    synth::LowPass rumble(0.25), hiss(0.6);
    return oneShot("tone and noise", 12, 0.22, 0.02, [&](double t) {
        const double tone = 0.55 * std::sin(2.0 * kPi * 185.0 * t) * std::exp(-t / 0.06) +
                            0.3 * std::sin(2.0 * kPi * 330.0 * t) * std::exp(-t / 0.025);
        const double n = noise.next();
        return tone + 1.1 * hiss(n - rumble(n)) * std::exp(-t / 0.075);
    });
}

// Closed hi-hat: twice high-passed noise with a 12 ms decay. 55 ms.
xm::Sample closedHat() {
    synth::Noise noise(0x4A7u);
    synth::LowPass first(0.5), second(0.5);
    return oneShot("high-passed noise", 17, 0.055, 0.005, [&](double t) {
        const double n = noise.next();
        const double once = n - first(n);
        const double twice = once - second(once);
        return twice * std::exp(-t / 0.012) * std::fmin(1.0, t / 0.0005);
    });
}

// Bright noise, 2048 samples looped whole; the envelope shapes every use.
xm::Sample noiseLoop() {
    constexpr int kRelativeNote = 17;
    Signal s(2048);
    synth::Noise noise(0xC2A54u);
    synth::LowPass low(0.3);
    for (double& v : s) {
        const double n = noise.next();
        v = n - 0.8 * low(n);
    }
    xm::Sample sample;
    sample.name = "noise loop";
    sample.data = synth::toPcm8(s);
    sample.relativeNote = kRelativeNote;
    loopTail(sample, s.size());
    return sample;
}

/// Saw-like wave whose low-pass closes over its first cycles: cycle c keeps
/// harmonics up to about cutoff(c); the last cycle is the loop.
template <class Weight, class Cutoff>
xm::Sample closingWave(const char* name, int period, int cycles, int harmonics, Weight weight,
                       Cutoff cutoff) {
    const std::size_t p = static_cast<std::size_t>(period);
    Signal s(p * static_cast<std::size_t>(cycles), 0.0);
    for (int c = 0; c < cycles; ++c) {
        const double hc = cutoff(c);
        synth::addHarmonics(
            s, p * static_cast<std::size_t>(c), p, 1.0, harmonics,
            [&](int h) { return weight(h) / std::sqrt(1.0 + std::pow(h / hc, 4.0)); },
            [](int) { return 0.0; });
    }
    xm::Sample sample;
    sample.name = name;
    sample.data = synth::toPcm8(s);
    loopTail(sample, p);
    synth::tuneToPeriod(sample, period);
    return sample;
}

// Bass: saw plus extra fundamental; the low-pass closes from about 32 to 4
// harmonics over 16 periods (about 0.15 s at A-2).
xm::Sample bass() {
    return closingWave(
        "saw, closing low-pass", 128, 16, 40, [](int h) { return (h == 1 ? 1.3 : 1.0) / h; },
        [](int c) { return 4.0 + 28.0 * std::exp(-c / 3.5); });
}

// Pluck: square with a little of the even harmonics, closing over 10 periods.
xm::Sample pluck() {
    return closingWave(
        "hollow square pluck", 32, 10, 13, [](int h) { return (h % 2 == 1 ? 1.0 : 0.3) / h; },
        [](int c) { return 2.5 + 11.0 * std::exp(-c / 2.5); });
}

// Lead: one period of a saw with its odd harmonics raised, gently rolled off;
// `cutoff` in harmonics sets how bright it is.
xm::Sample leadWave(const char* name, double cutoff) {
    return closingWave(
        name, 64, 1, 18, [](int h) { return (h % 2 == 1 ? 1.0 : 0.6) / h; },
        [cutoff](int) { return cutoff; });
}

// Pad: a triad with its octave, each tone three saws a period apart over the
// loop (a chorus of about ±20 cents that beats a few times a second).
// thirdCycles is 95 (minor third) or 101 (major third) against the root's 80.
xm::Sample pad(const char* name, int thirdCycles) {
    constexpr std::size_t kLoop = 3840;  // samples; the root has 80 periods of 48 samples
    struct Tone {
        int cycles;
        double level;
    };
    const Tone tones[] = {{80, 1.0}, {thirdCycles, 0.75}, {120, 0.8}, {160, 0.5}};
    Signal s(kLoop, 0.0);
    synth::Noise phases(0x9AD0u + static_cast<std::uint32_t>(thirdCycles));
    for (const Tone& tone : tones) {
        for (int detune = -1; detune <= 1; ++detune) {
            const double cycles = tone.cycles + detune;
            const double level = tone.level * (detune == 0 ? 1.0 : 0.7);
            synth::addHarmonics(
                s, 0, kLoop, cycles, 24,
                [&](int h) {
                    const double f = cycles * h / 700.0;  // low-pass at 700 periods per loop
                    return level / h / (1.0 + f * f);
                },
                [&](int) { return kPi * phases.next(); });
        }
    }
    xm::Sample sample;
    sample.name = name;
    sample.data = synth::toPcm8(s);
    loopTail(sample, kLoop);
    synth::tuneToPeriod(sample, 48.0);
    return sample;
}

// Crash: twice high-passed noise, 4096 samples looped whole; the envelope
// lets it ring out over about three seconds.
xm::Sample crashLoop() {
    Signal s(4096);
    synth::Noise noise(0xC7A5Du);
    synth::LowPass first(0.35), second(0.35), air(0.8);
    for (double& v : s) {
        const double n = noise.next();
        const double once = n - first(n);
        v = air(once - second(once));
    }
    xm::Sample sample;
    sample.name = "bright noise loop";
    sample.data = synth::toPcm8(s);
    sample.relativeNote = 17;
    loopTail(sample, s.size());
    return sample;
}

// Keys: a tine-like tone, period 32: the fundamental holds, the second
// harmonic fades over 20 periods and the upper ones over a few; the last
// period is the loop.
xm::Sample keys() {
    constexpr std::size_t kPeriod = 32;
    constexpr int kCycles = 48;
    struct Partial {
        int harmonic;
        double level;
        double fadeCycles;  // periods to fall to 1/e; 0: held
    };
    const Partial partials[] = {{1, 1.0, 0.0},  {2, 0.45, 20.0}, {3, 0.22, 8.0},
                                {4, 0.14, 5.0}, {6, 0.08, 3.0},  {7, 0.10, 2.0}};
    Signal s(kPeriod * kCycles, 0.0);
    for (int c = 0; c < kCycles; ++c) {
        for (const Partial& partial : partials) {
            const double fade = partial.fadeCycles > 0.0 ? std::exp(-c / partial.fadeCycles) : 1.0;
            synth::addHarmonics(
                s, kPeriod * static_cast<std::size_t>(c), kPeriod, partial.harmonic, 1,
                [&](int) { return partial.level * fade; }, [](int) { return 0.0; });
        }
    }
    xm::Sample sample;
    sample.name = "tine";
    sample.data = synth::toPcm8(s);
    loopTail(sample, kPeriod);
    synth::tuneToPeriod(sample, kPeriod);
    return sample;
}

// Soft lead: one period of a sine with a little of its next four harmonics.
xm::Sample softLead() {
    constexpr std::size_t kPeriod = 64;
    const double levels[] = {1.0, 0.28, 0.16, 0.06, 0.04};
    Signal s(kPeriod, 0.0);
    synth::addHarmonics(
        s, 0, kPeriod, 1.0, 5, [&](int h) { return levels[h - 1]; }, [](int) { return 0.0; });
    xm::Sample sample;
    sample.name = "near-sine";
    sample.data = synth::toPcm8(s);
    loopTail(sample, kPeriod);
    synth::tuneToPeriod(sample, kPeriod);
    return sample;
}

// Round bass: a sine with a little second and third harmonic whose brighter
// first periods settle over eight.
xm::Sample roundBass() {
    return closingWave(
        "round sine bass", 128, 8, 8, [](int h) { return 1.0 / (h * h); },
        [](int c) { return 2.0 + 6.0 * std::exp(-c / 2.0); });
}

// Bloop: a sine that bends from 0.6 of its pitch up to it over 25 ms and dies
// away in 0.16 s, recorded at 32 samples a period of the pitch it ends on.
xm::Sample bloop() {
    constexpr double kPeriod = 32.0;
    const double rate = synth::kC4Hz * kPeriod;
    Signal s(static_cast<std::size_t>(0.16 * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double bend = 1.0 - 0.4 * std::exp(-t / 0.008);
        phase += 2.0 * kPi * synth::kC4Hz * bend / rate;
        s[i] = std::sin(phase) * std::exp(-t / 0.05) * std::fmin(1.0, t / 0.001);
    }
    fadeTail(s, rate, 0.02);
    xm::Sample sample;
    sample.name = "bending sine";
    sample.data = synth::toPcm8(s);
    synth::tuneToRate(sample, rate);
    return sample;
}

xm::Envelope envelope(std::vector<xm::Envelope::Point> points, int sustain = -1) {
    return xm::Envelope{std::move(points), sustain};
}

xm::Instrument instrument(const char* name, xm::Sample sample, std::uint8_t volume,
                          std::uint8_t panning, xm::Envelope env = {}, std::uint16_t fadeout = 0,
                          xm::AutoVibrato vibrato = {}) {
    sample.volume = volume;
    sample.panning = panning;
    return xm::Instrument{name, std::move(sample), std::move(env), fadeout, vibrato};
}

}  // namespace

std::vector<xm::Instrument> buildInstruments() {
    const xm::Envelope padEnvelope = envelope({{0, 16}, {6, 52}, {14, 64}, {40, 0}}, 2);
    const xm::Envelope leadEnvelope = envelope({{0, 0}, {1, 64}, {8, 54}, {16, 0}}, 2);
    const xm::AutoVibrato leadVibrato{0, 24, 3, 10};  // sine, fading in over 0.5 s
    std::vector<xm::Instrument> list(kInstrumentCount);
    list[Kick - 1] = instrument("Kick", kick(), 64, 128);
    list[Snare - 1] = instrument("Snare", snare(), 64, 128);
    list[ClosedHat - 1] = instrument("Closed hat", closedHat(), 40, 152);
    list[Noise - 1] =
        instrument("Noise", noiseLoop(), 40, 128,
                   envelope({{0, 64}, {4, 44}, {20, 18}, {60, 6}, {100, 0}}, 0), 0x100);
    list[Bass - 1] =
        instrument("Bass", bass(), 52, 128,
                   envelope({{0, 64}, {3, 52}, {12, 42}, {30, 36}, {36, 0}}, 3), 0x800);
    list[PadMinor - 1] =
        instrument("Pad minor", pad("minor triad", 95), 36, 128, padEnvelope, 0x300);
    list[PadMajor - 1] =
        instrument("Pad major", pad("major triad", 101), 36, 128, padEnvelope, 0x300);
    list[Lead - 1] =
        instrument("Lead", leadWave("saw-square", 9.0), 38, 116, leadEnvelope, 0x800, leadVibrato);
    list[Echo - 1] = instrument("Lead echo", leadWave("dark saw-square", 3.5), 14, 196,
                                leadEnvelope, 0x800, leadVibrato);
    list[Pluck - 1] = instrument("Pluck", pluck(), 30, 84,
                                 envelope({{0, 64}, {2, 46}, {8, 22}, {20, 8}, {34, 0}}));
    list[Crash - 1] = instrument(
        "Crash", crashLoop(), 40, 140,
        envelope({{0, 64}, {2, 56}, {10, 38}, {30, 22}, {70, 10}, {120, 3}, {170, 0}}), 0x200);
    list[Keys - 1] =
        instrument("Keys", keys(), 40, 108,
                   envelope({{0, 64}, {3, 54}, {20, 36}, {60, 18}, {120, 6}, {200, 0}}), 0x400);
    list[SoftLead - 1] = instrument("Soft lead", softLead(), 40, 136,
                                    envelope({{0, 0}, {4, 44}, {10, 64}, {24, 54}, {50, 0}}, 3),
                                    0x500, xm::AutoVibrato{0, 30, 4, 12});
    list[RoundBass - 1] = instrument("Round bass", roundBass(), 52, 128,
                                     envelope({{0, 64}, {3, 54}, {10, 42}, {24, 0}}, 2), 0xA00);
    list[Bloop - 1] = instrument("Bloop", bloop(), 36, 100);
    return list;
}

}  // namespace demo::song
