#pragma once
// How far two pictures of the same size are apart, for comparing what two
// renderers drew: the share of pixels that differ by more than a threshold
// in any colour channel, the largest step, and the peak signal-to-noise
// ratio over red, green and blue (alpha is not drawn: the windows have none).
#include <string>

#include "capture/output/image.h"

namespace demo::testing {

struct PictureDifference {
    long differing = 0;    // pixels with a channel more than the threshold apart
    long changed = 0;      // pixels with a channel apart at all
    long total = 0;        // pixels compared; 0 when the sizes differ
    int largestStep = 0;   // levels of 255, the largest channel difference
    double psnr = 0.0;     // dB, 10 log10(255² / mean squared error); infinite when equal
    bool sameSize = true;  // false: nothing compared

    /// differing / total, 0..1 (1 when the sizes differ).
    double fraction() const;
    /// "0.012 % of pixels over 25 levels (3 changed at all), largest step
    /// 40, PSNR 51.3 dB".
    std::string summary(int threshold) const;
};

/// Compares a and b pixel by pixel; threshold in levels of 255.
PictureDifference comparePictures(const Image& a, const Image& b, int threshold);

/// A picture of where a and b differ: black where equal, brighter the larger
/// the largest channel step (× 8, up to white), for a person to look at.
Image differencePicture(const Image& a, const Image& b);

}  // namespace demo::testing
