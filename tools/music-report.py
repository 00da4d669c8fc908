#!/usr/bin/env python3
"""Measures a render of the show's music against the show's timeline.

Usage: tools/music-report.py SHOW.wav   (16-bit stereo, e.g. from
    build/release/demo-capture --audio SHOW.wav or tools' render-music)

Prints the peak, the level of each scene's section (RMS, and the median and
range of its short-term loudness: K-weighted, 3 s windows every 0.5 s), the
loudest energy jump within 60 ms of each scene start, the longest stretch
below -50 dBFS, and the level of the last half second.
"""
import array
import math
import sys
import wave

TICK = 0.049
SCENES = [("Torsion & Fractal", 0), ("Metaballs", 621), ("Tunnel", 1342),
          ("Spiral + Branches", 1763), ("3D Plasma", 2484), ("Credits", 3105)]
SHOW_END = 5076 * TICK
FRAME = 0.010  # seconds of an energy frame


def read(path):
    with wave.open(path) as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 2, "16-bit stereo"
        rate = w.getframerate()
        pcm = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    return rate, pcm


def k_weighting(rate):
    """The two biquads of ITU-R BS.1770 (shelf, then high-pass) at rate."""
    def shelf():
        f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
        k = math.tan(math.pi * f0 / rate)
        vh = 10 ** (g / 20)
        vb = vh ** 0.4996667741545416
        a0 = 1 + k / q + k * k
        return ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)

    def highpass():
        f0, q = 38.13547087602444, 0.5003270373238773
        k = math.tan(math.pi * f0 / rate)
        a0 = 1 + k / q + k * k
        return (1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return [shelf(), highpass()]


def filtered_power(rate, pcm, block):
    """Mean K-weighted power (both channels summed) of each block of frames."""
    stages = k_weighting(rate)
    out = []
    state = [[0.0] * 4 for _ in range(2 * len(stages))]
    acc, n = 0.0, 0
    for i in range(0, len(pcm), 2):
        p = 0.0
        for ch in range(2):
            x = pcm[i + ch] / 32768.0
            for s, (b0, b1, b2, a1, a2) in enumerate(stages):
                st = state[2 * ch + s]
                y = b0 * x + b1 * st[0] + b2 * st[1] - a1 * st[2] - a2 * st[3]
                st[1], st[0], st[3], st[2] = st[0], x, st[2], y
                x = y
            p += x * x
        acc += p
        n += 1
        if n == block:
            out.append(acc / n)
            acc, n = 0.0, 0
    return out


def db(x, floor=1e-12):
    return 10 * math.log10(max(x, floor))


def main(path):
    rate, pcm = read(path)
    frames = len(pcm) // 2
    block = int(rate * FRAME)
    peak = max(abs(min(pcm)), abs(max(pcm)))
    print(f"{path}: {frames / rate:.3f} s, peak {20 * math.log10(max(peak, 1) / 32768):.2f} dBFS")

    # Plain energy per 10 ms frame (for onsets and silence) and K-weighted power.
    energy = []
    for start in range(0, frames - block + 1, block):
        seg = pcm[2 * start:2 * (start + block)]
        energy.append(sum(v * v for v in seg) / (len(seg) * 32768.0 * 32768.0))
    kpower = filtered_power(rate, pcm, block)

    def lufs(first, last):
        mean = sum(kpower[first:last]) / max(1, last - first)
        return -0.691 + db(mean)

    print("\nscene              start     section RMS   short-term loudness (median, min..max)")
    bounds = [t * TICK for _, t in SCENES] + [SHOW_END]
    for i, (name, _) in enumerate(SCENES):
        a, b = int(bounds[i] / FRAME), int(bounds[i + 1] / FRAME)
        rms = db(sum(energy[a:b]) / (b - a))
        short = sorted(lufs(w, w + 300) for w in range(a, b - 300 + 1, 50))
        print(f"{name:18s} {bounds[i]:8.3f} s  {rms:6.1f} dBFS   {short[len(short) // 2]:6.1f} LUFS"
              f"  ({short[0]:.1f} .. {short[-1]:.1f})")

    print("\nonsets: the largest energy jump (next 30 ms against the 200 ms before) within 60 ms")
    for name, tick in SCENES:
        t = tick * TICK
        if tick == 0:  # the show starts out of silence
            print(f"{name:18s} scene {t:8.3f} s  first 30 ms at {db(sum(energy[:3]) / 3):5.1f} dBFS")
            continue
        best = None
        for f in range(max(0, int((t - 0.06) / FRAME)), int((t + 0.06) / FRAME) + 1):
            after = sum(energy[f:f + 3]) / 3
            window = energy[max(0, f - 20):max(0, f - 2)]  # before the show: silence
            before = sum(window) / len(window) if window else 1e-12
            jump = db(after) - db(before)
            if best is None or jump > best[1]:
                best = (f * FRAME, jump)
        print(f"{name:18s} scene {t:8.3f} s  jump at {best[0]:8.3f} s ({(best[0] - t) * 1000:+4.0f} ms)"
              f"  {best[1]:+5.1f} dB")

    quiet = 10 ** (-50 / 10)  # power of -50 dBFS
    run, longest, longest_end = 0, 0, 0
    for f, e in enumerate(energy):
        run = run + 1 if e < quiet else 0
        if run > longest:
            longest, longest_end = run, f + 1
    print(f"\nlongest stretch below -50 dBFS RMS: {longest * FRAME:.2f} s, ending at "
          f"{longest_end * FRAME:.2f} s")
    tail = pcm[2 * int((SHOW_END - 0.5) * rate):]
    tail_peak = max(1, max(abs(min(tail)), abs(max(tail))))
    print(f"last 0.5 s: peak {20 * math.log10(tail_peak / 32768):.1f} dBFS")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
