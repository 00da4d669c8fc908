#pragma once
// When the show draws a picture and when it does the next tick's work ahead:
// the one rule of the demo's loop, the capture and the benchmark, so that a
// capture draws exactly the pictures the show draws.
//
// Stepped (the default), a picture is drawn when it can differ from the last
// one: the first, after one or more ticks, after a window event that may have
// spoilt the one on screen, and once more after a picture that left other
// current GL values than it found (render/carried_state.h), as the next one
// starts from those. Smooth (--smooth: each picture blends the last two
// ticks, base/frame_blend.h), a picture is drawn whenever a display refresh
// is due (a capture: every frame), and after a window event; a tick alone
// draws nothing. Either way, once no picture is due (or none can be drawn),
// the next tick's work is done ahead, once per tick, before the caller waits
// for that tick; smooth, after it the next picture's work is done ahead, once
// per picture, where that picture comes before the next tick.
//
// The caller asks at each look at the time: draws at most one picture, then
// prepares if asked, then looks again. The policy keeps only what it was
// told: no clock, no GL, no window.

namespace demo {

class FramePolicy {
  public:
    /// What a picture is paced by: a new tick (stepped) or a display refresh (smooth).
    enum class Pace { Ticks, Refreshes };

    explicit FramePolicy(Pace pace = Pace::Ticks) : pace(pace) {}

    /// A tick ran: its work ahead not yet done, nor the next picture's;
    /// stepped, its picture is due.
    void ticked();
    /// A display refresh is due (a capture: the next frame): smooth, a picture
    /// is due; stepped, nothing.
    void refreshDue() {
        if (pace == Pace::Refreshes) pictureDue = true;
    }
    /// A picture is due whatever happened since the last one: the window was
    /// resized, uncovered or restored, or a capture begins drawing here.
    void redraw() { pictureDue = true; }
    /// A picture was drawn; changedCarriedState: it left other current GL
    /// values than it found, so the same state drawn again can differ
    /// (stepped: drawn once more; smooth: the next refresh draws anyway).
    void drawn(bool changedCarriedState) {
        pictureDue = pace == Pace::Ticks && changedCarriedState;
        pictureAheadDone = false;
    }
    /// The next tick's work was done ahead.
    void prepared() { preparedSinceTick = true; }
    /// The next picture's work was done ahead.
    void picturePrepared() { pictureAheadDone = true; }

    /// True when a picture is to be drawn now.
    bool drawNow() const { return pictureDue; }
    /// True when the next tick's work is to be done ahead now: not yet done
    /// since the last tick, and no picture due, unless canDraw is false (the
    /// window is minimised: none will be drawn before that tick).
    bool prepareNow(bool canDraw = true) const {
        return !preparedSinceTick && !(canDraw && pictureDue);
    }
    /// True when the next picture's work is to be done ahead now: smooth,
    /// pictures can be drawn, none is due, the next tick's work is done, and
    /// this picture's is not yet done (since the last picture or tick). The
    /// caller asks only where the next picture comes before the next tick.
    bool preparePictureNow(bool canDraw = true) const {
        return pace == Pace::Refreshes && canDraw && !pictureDue && preparedSinceTick &&
               !pictureAheadDone;
    }
    /// True when pictures follow the display's refreshes (smooth).
    bool pacedByRefreshes() const { return pace == Pace::Refreshes; }

  private:
    Pace pace;
    bool pictureDue = true;          // the first picture is due from the start
    bool preparedSinceTick = false;  // prepared() since the last ticked()
    bool pictureAheadDone = false;   // picturePrepared() since the last picture or tick
};

}  // namespace demo
