#pragma once
// What demo-capture --help and --version print.

namespace demo {

/// The text of --help.
const char* captureUsage();

/// "demo-capture 1.0".
const char* captureVersion();

}  // namespace demo
