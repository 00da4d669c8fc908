#pragma once
// Profiling hook in the drawing code: tells a listener when a frame enters and
// leaves the surface extraction and the driver's drawing calls, so that the
// frame-time report (demo-capture --benchmark) can split a frame's time. The
// show installs no listener; a section then costs one test of a pointer. The
// hook reads no clock: only the listener does, for the report.
namespace demo {

/// The parts of a frame that the report times on their own.
enum class FrameSection {
    Extraction,  // per-frame isosurface extraction with its normals: our code
    Drawing,     // GL clear and draw calls with their array set-up: the driver
};

/// Told of every section entered and left while installed. Sections never nest.
class FrameSectionListener {
  public:
    virtual ~FrameSectionListener() = default;
    virtual void enter(FrameSection section) = 0;
    virtual void leave(FrameSection section) = 0;
};

/// The installed listener; null (the default) turns profiling off.
inline FrameSectionListener* frameSectionListener = nullptr;

/// Marks its scope as one section for the listener installed when it began.
class FrameSectionScope {
  public:
    explicit FrameSectionScope(FrameSection section)
        : listener(frameSectionListener), section(section) {
        if (listener != nullptr) listener->enter(section);
    }
    ~FrameSectionScope() {
        if (listener != nullptr) listener->leave(section);
    }
    FrameSectionScope(const FrameSectionScope&) = delete;
    FrameSectionScope& operator=(const FrameSectionScope&) = delete;

  private:
    FrameSectionListener* const listener;
    const FrameSection section;
};

}  // namespace demo
