#pragma once
// Counts the surface extractions a render makes, through the drawing code's
// profiling hook (render/frame_sections.h).
#include "base/frame_sections.h"
#include "base/renderable.h"

namespace demo::testing {

/// Renders r in the current GL context; returns the extraction sections
/// entered meanwhile (0: the surface was drawn as it was).
inline int extractionsWhileRendering(Renderable& r) {
    struct Counter : FrameSectionListener {
        void enter(FrameSection section) override { count += section == FrameSection::Extraction; }
        void leave(FrameSection) override {}
        int count = 0;
    } counter;
    FrameSectionListener* const before = frameSectionListener;
    frameSectionListener = &counter;
    r.render();
    frameSectionListener = before;
    return counter.count;
}

}  // namespace demo::testing
