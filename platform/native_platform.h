#pragma once
// The backend of the system the program is built for: Win32 on Windows,
// SDL2 elsewhere.
#ifdef _WIN32
#include "platform/win32/win32_platform.h"
namespace demo {
using NativePlatform = Win32Platform;
}
#else
#include "platform/sdl/sdl_platform.h"
namespace demo {
using NativePlatform = SdlPlatform;
}
#endif
