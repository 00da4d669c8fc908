#pragma once
// A drawing device that draws nothing and writes down what it was handed:
// the transforms, the view, the lights and copies of the vertices of each
// draw, so that a test can see the values a node drew with (a smooth
// picture's blends among them) without a GL context. Made current for its
// lifetime.
#include <string>
#include <vector>

#include "render/device.h"
#include "render/light.h"

namespace demo::testing {

class RecordingDevice : public Device {
  public:
    /// One transform of the modelview, as handed over.
    struct Transform {
        std::string kind;  // "translate", "rotate", "scale", "multiply", "lookAt"
        std::vector<float> values;
        bool operator==(const Transform&) const = default;
    };

    RecordingDevice() { makeCurrent(this); }
    ~RecordingDevice() override { makeCurrent(nullptr); }
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    void setStartState() override {}
    void setProjection(int, int, double, double, double) override {}
    void clear(const Color4&) override {}
    void beginView() override {}
    void endView() override {}
    void pushMatrix() override {}
    void popMatrix() override {}
    void translate(const Vec3& by) override {
        transforms.push_back({"translate", {by.x, by.y, by.z}});
    }
    void rotate(float degrees, float x, float y, float z) override {
        transforms.push_back({"rotate", {degrees, x, y, z}});
    }
    void scale(const Vec3& by) override { transforms.push_back({"scale", {by.x, by.y, by.z}}); }
    void multiply(const float m[16]) override {
        transforms.push_back({"multiply", std::vector<float>(m, m + 16)});
    }
    void lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up) override {
        transforms.push_back(
            {"lookAt", {eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z}});
    }
    void setLightModel(const Color4& ambient) override { ambients.push_back(ambient); }
    void setLight(unsigned, const Light& light) override { lights.push_back(light); }
    void disableLight(unsigned) override {}
    void enable(Feature) override {}
    void disable(Feature) override {}
    void setFrontFaceCounterClockwise() override {}
    void bindLitVertices(const Vertex* vertices, std::size_t count) override {
        bound.assign(vertices, vertices + count);
    }
    void drawTriangles(const Triangle* triangles, std::size_t count) override {
        drawnTriangles.insert(drawnTriangles.end(), triangles, triangles + count);
        triangleDraws.push_back(bound);
    }
    void drawLineStrip(const Vertex* vertices, std::size_t count) override {
        lineStrips.emplace_back(vertices, vertices + count);
    }
    void flush() override {}
    FontHandle createFont(const OutlineFace*) override { return {}; }
    void destroyFont(FontHandle) override {}
    void drawText(FontHandle, const char*, std::size_t, const Color4&) override {}
    CarriedState carriedState() override { return {}; }

    /// Forgets everything recorded.
    void clearRecord() {
        transforms.clear();
        ambients.clear();
        lights.clear();
        bound.clear();
        drawnTriangles.clear();
        triangleDraws.clear();
        lineStrips.clear();
    }

    std::vector<Transform> transforms;
    std::vector<Color4> ambients;
    std::vector<Light> lights;
    std::vector<Vertex> bound;                       // the vertices bound last
    std::vector<Triangle> drawnTriangles;            // every triangle drawn, in order
    std::vector<std::vector<Vertex>> triangleDraws;  // the vertices bound at each drawTriangles
    std::vector<std::vector<Vertex>> lineStrips;     // each line strip's vertices
};

}  // namespace demo::testing
