/*
 * Rhythm patterns as plain strings of sixteen characters, one per step of the bar, so drum, bass
 * and arpeggio lines stay aligned when combined.
 */
#pragma once
// Bars of rhythm that several sections share (score.h's notation).

namespace demo::song::grooves {

// Drums.
inline constexpr const char* kFour = "x...x...x...x...";
inline constexpr const char* kSoftFour = "k...k...k...k...";
inline constexpr const char* kBackbeat = "....x.......x...";
inline constexpr const char* kRimBackbeat = "....r.......r...";
inline constexpr const char* kOffbeatHats = "..o...o...o...o.";
inline constexpr const char* kRollingHats = "ooxoooxoooxoooxo";
inline constexpr const char* kOpenHats = "ooOoooOoooOoooOo";
inline constexpr const char* kEighthShaker = "s.s.s.s.s.s.s.s.";

// Bass.
inline constexpr const char* kOffbeatBass = "..r...r...r...r.";
// Leaves steps 0, 4, 8 and 12 empty, just where kFour strikes, so the two interlock.
inline constexpr const char* kRollingBass = ".rRr.rRr.rRr.rRr";
inline constexpr const char* kLongBass = "r-------r-----..";
inline constexpr const char* kWholeBass = "r---------------";

// Arpeggios.
inline constexpr const char* kArpEighths = "0.1.2.3.4.3.2.1.";
// Eight steps, 01234321, played twice; ending on 1 lets the repeat reach 0 without doubling it.
inline constexpr const char* kArpSixteenths = "0123432101234321";

}  // namespace demo::song::grooves
