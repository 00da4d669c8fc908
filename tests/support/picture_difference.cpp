/*
 * Compares two RGBA pictures in one pass that gathers pixel counts, the largest step and the
 * squared error, from which the ratio in decibels follows. The same per-pixel step also drives a
 * grey picture of the differences. Alpha takes no part in either comparison.
 */
#include "tests/support/picture_difference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace demo::testing {

namespace {

/// The largest of the red, green and blue differences at byte offset i.
int largestChannelStep(const Image& a, const Image& b, std::size_t i) {
    // The bytes are promoted to int before subtracting, so 10 - 200 gives -190 and a step of 190,
    // without wrapping.
    int step = 0;
    for (std::size_t c = 0; c < 3; ++c)
        step = std::max(step, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    return step;
}

}  // namespace

double PictureDifference::fraction() const {
    // Nothing compared counts as wholly different, so a check for a small fraction cannot pass on
    // empty pictures.
    return total == 0 ? 1.0 : static_cast<double>(differing) / static_cast<double>(total);
}

// The threshold is only printed; pass the one given to comparePictures, since the result does not
// store it.
std::string PictureDifference::summary(int threshold) const {
    if (!sameSize) return "pictures of different sizes";
    char line[160];
    std::snprintf(line, sizeof line,
                  "%.3f %% of pixels over %d levels (%ld changed at all), largest step %d, "
                  "PSNR %.1f dB",
                  100.0 * fraction(), threshold, changed, largestStep, psnr);
    return line;
}

PictureDifference comparePictures(const Image& a, const Image& b, int threshold) {
    PictureDifference d;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        d.sameSize = false;
        return d;
    }
    double squares = 0.0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        const int step = largestChannelStep(a, b, i);
        d.largestStep = std::max(d.largestStep, step);
        // The limit itself is tolerated: at threshold 25, a step of 25 counts as changed but not
        // as differing.
        if (step > threshold) ++d.differing;
        if (step > 0) ++d.changed;
        for (std::size_t c = 0; c < 3; ++c) {
            const double e = static_cast<double>(a.rgba[i + c]) - b.rgba[i + c];
            squares += e * e;
        }
        ++d.total;
    }
    const double meanSquare = d.total == 0 ? 0.0 : squares / (3.0 * static_cast<double>(d.total));
    // Equal pictures would divide by zero, hence the infinity. One level of error in every channel
    // gives about 48.1 dB, and 255 levels give 0 dB.
    d.psnr = meanSquare == 0.0 ? std::numeric_limits<double>::infinity()
                               : 10.0 * std::log10(255.0 * 255.0 / meanSquare);
    return d;
}

Image differencePicture(const Image& a, const Image& b) {
    Image out;
    out.width = a.width;
    out.height = a.height;
    out.rgba.assign(a.rgba.size(), 0);
    // On a size mismatch the result stays all zero, alpha included.
    if (a.rgba.size() != b.rgba.size()) return out;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        const auto level =
            static_cast<std::uint8_t>(std::min(255, 8 * largestChannelStep(a, b, i)));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = level;
        out.rgba[i + 3] = 255;
    }
    return out;
}

}  // namespace demo::testing
