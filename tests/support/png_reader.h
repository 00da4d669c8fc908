#pragma once
#include <string>

#include "capture/output/image.h"

namespace demo::testing {

/// Reads a PNG as RGBA; an empty image when it cannot be read.
Image readPng(const std::string& path);

}  // namespace demo::testing
