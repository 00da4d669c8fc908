#pragma once
// The picture between two ticks. A stepped show (the default) draws the state
// the last tick left. A smooth show (--smooth) draws, at show time t, the
// state blended between the last two ticks: α = (t − the last tick's time) ÷
// 49 ms of the way from the values before the last tick to the values it
// left (0 ≤ α < 1 between ticks; 1 = the last tick exactly, the stepped
// picture). The tick driver numbers the ticks of a smooth show
// (beginBlendTick) and hands each picture its α (PictureBlend). Each moving
// thing keeps, at the start of its tick, the values it draws (Kept); a
// picture blends those with the values the tick left into copies of its own
// and never writes what a tick reads. A cut (cutBlend: a fade-in begins an
// effect, its first tick) draws the last tick alone until the next tick.
// One show per process, main thread only; nothing here reads a clock.
#include <cstdint>

namespace demo {

/// How the picture being drawn stands between the last two ticks.
struct FrameBlend {
    bool smooth = false;        // ticks keep their start values, pictures may blend
    std::uint64_t tick = 0;     // the tick begun last, counted from 1 while smooth
    std::uint64_t cutTick = 0;  // pictures after this tick show it alone
    float alpha = 1.0f;         // weight of the last tick in the picture drawn, 0 .. 1
};

/// The blend state of the process (use the functions below).
inline FrameBlend frameBlendState;

/// The blend state now: what a node asks while it draws.
inline const FrameBlend& currentBlend() {
    return frameBlendState;
}

/// A show starts: smooth or stepped; nothing kept before it blends.
inline void startBlending(bool smooth) {
    frameBlendState.smooth = smooth;
    ++frameBlendState.tick;
    frameBlendState.cutTick = frameBlendState.tick;
    frameBlendState.alpha = 1.0f;
}

/// A tick begins (the tick driver, before the scene's tick); nothing in a stepped show.
inline void beginBlendTick() {
    if (frameBlendState.smooth) ++frameBlendState.tick;
}

/// The tick running changes what is drawn at once: its pictures show it alone.
inline void cutBlend() {
    frameBlendState.cutTick = frameBlendState.tick;
}

/// True when values kept at tick keptAt are what the pictures until the next
/// tick blend from: smooth, kept in the last tick, that tick not cut.
inline bool keptForPictures(std::uint64_t keptAt) {
    const FrameBlend& b = frameBlendState;
    return b.smooth && keptAt == b.tick && b.cutTick != b.tick;
}

/// True when a picture drawn now blends from values kept at tick keptAt:
/// keptForPictures, and α below 1.
inline bool blendsFrom(std::uint64_t keptAt) {
    return keptForPictures(keptAt) && frameBlendState.alpha < 1.0f;
}

/// The values a moving thing draws, as they were at the start of its last
/// tick (kept only in a smooth show: a stepped tick does no work for them).
template <class T>
struct Kept {
    /// In a smooth show: value = now, kept at the tick begun. Else nothing.
    void keep(const T& now) {
        if (!frameBlendState.smooth) return;
        value = now;
        keptAt = frameBlendState.tick;
    }
    /// keep() for a value the caller writes itself: in a smooth show, marks
    /// value kept now and returns it to be filled; else null.
    T* keepInPlace() {
        if (!frameBlendState.smooth) return nullptr;
        keptAt = frameBlendState.tick;
        return &value;
    }
    /// True when a picture drawn now blends from value (blendsFrom).
    bool blends() const { return blendsFrom(keptAt); }
    /// True when the pictures until the next tick blend from value (keptForPictures).
    bool forPictures() const { return keptForPictures(keptAt); }

    T value{};
    std::uint64_t keptAt = 0;  // 0: never kept
};

/// The α of the pictures drawn in its scope (0 .. 1, clamped); 1 again after.
class PictureBlend {
  public:
    explicit PictureBlend(float alpha) {
        frameBlendState.alpha = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    }
    ~PictureBlend() { frameBlendState.alpha = 1.0f; }
    PictureBlend(const PictureBlend&) = delete;
    PictureBlend& operator=(const PictureBlend&) = delete;
};

}  // namespace demo
