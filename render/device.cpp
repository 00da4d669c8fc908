/*
 * Keeps the one device that drawing code reaches through currentDevice, with a do-nothing device
 * standing in until makeCurrent sets another. Callers therefore never have to test for null. The
 * pointer does not own its device, so makeCurrent must move it elsewhere before that device is
 * destroyed.
 */
#include "render/device.h"

namespace demo {

namespace {

/// Draws nothing: the device while no context is current.
class NullDevice final : public Device {
  public:
    void setStartState() override {}
    void setProjection(int, int, double, double, double) override {}
    void clear(const Color4&) override {}
    void beginView() override {}
    void endView() override {}
    void pushMatrix() override {}
    void popMatrix() override {}
    void translate(const Vec3&) override {}
    void rotate(float, float, float, float) override {}
    void scale(const Vec3&) override {}
    void multiply(const float[16]) override {}
    void lookAt(const Vec3&, const Vec3&, const Vec3&) override {}
    void setLightModel(const Color4&) override {}
    void setLight(unsigned, const Light&) override {}
    void disableLight(unsigned) override {}
    void enable(Feature) override {}
    void disable(Feature) override {}
    void setFrontFaceCounterClockwise() override {}
    void bindLitVertices(const Vertex*, std::size_t) override {}
    void drawTriangles(const Triangle*, std::size_t) override {}
    void drawLineStrip(const Vertex*, std::size_t) override {}
    void flush() override {}
    // The default handle has id 0 and no glyphs, the mark of a font that was not made.
    FontHandle createFont(const OutlineFace*) override { return {}; }
    void destroyFont(FontHandle) override {}
    void drawText(FontHandle, const char*, std::size_t, const Color4&) override {}
    // Always the same zeros, so comparing two frames shows no change.
    CarriedState carriedState() override { return {}; }
};

NullDevice nullDevice;
Device* current = &nullDevice;

}  // namespace

Device& currentDevice() {
    return *current;
}

Device& noDevice() {
    return nullDevice;
}

void makeCurrent(Device* device) {
    // Null selects nullDevice, which keeps current valid to dereference.
    current = device != nullptr ? device : &nullDevice;
}

}  // namespace demo
