#pragma once
// The length of a tick, the show's one unit of time: 49 ms of wall-clock
// time. The tick driver steps by it; a capture turns ticks into show time
// with it.
#include <cstdint>

namespace demo {

inline constexpr std::uint32_t kTickMs = 49;                           // milliseconds per tick
inline constexpr std::int64_t kTickUs = std::int64_t{kTickMs} * 1000;  // microseconds per tick

}  // namespace demo
