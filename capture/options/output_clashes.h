#pragma once
// Outputs of one run that would overwrite or mislabel each other: checked
// before any work, by where each lands (capture/output/output_place.h), not
// by how it is spelt.
#include <string>

#include "capture/options/capture_options.h"

namespace demo {

/// Why two outputs of options clash, or empty: two of --frame, --audio and
/// --video in one place (spelt alike or not, or two names of one file), and
/// a file that is the --frames directory, holds it, or takes the name or the
/// file of a frame in it.
std::string clashingOutputs(const CaptureOptions& options);

}  // namespace demo
