#pragma once

namespace demo {

/// Stops alsa-lib from writing its own diagnostics to standard error. On a
/// machine without a sound card it prints a dozen lines while SDL probes for a
/// device; the show reports the failure itself, in one line.
void quietAlsaDiagnostics();

}  // namespace demo
