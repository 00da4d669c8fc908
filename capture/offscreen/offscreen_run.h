#pragma once
// What every run of the offscreen show shares: whether it can draw what was
// asked, and silent ticking up to a show time that minds a stop request.
#include <cstdint>
#include <string>

#include "capture/offscreen/offscreen_show.h"

namespace demo {

/// Why the offscreen show cannot draw what was asked and the exit code (1
/// the machine, 2 the request); 0 when it can.
int unusable(const OffscreenShow& show, std::string& why);

/// Runs every tick due by show time ms, a second of show time at a time, so
/// that a stop request is seen soon even when the range starts late. False
/// when a stop was requested.
bool catchUp(OffscreenShow& show, std::uint32_t ms);

}  // namespace demo
