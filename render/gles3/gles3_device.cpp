/*
 * Reproduces the fixed-function matrices, lights and text on OpenGL ES 3 with shader programs.
 * Matrix, light and lighting-switch calls change values held in the device and raise a version
 * number; no uniform is sent yet. Before a draw, prepareDraw picks the program for the current
 * lighting state and uploads the groups of values whose version differs from the one that program
 * last received. Triangles, line strips and text all go through it and draw nothing when it fails.
 * Fonts of one face share its glyph buffers.
 */
#include "render/gles3/gles3_device.h"

#include <GLES3/gl3.h>

#include <cstdio>

#include "platform/outline_glyphs.h"
#include "render/gles3/lighting_shader.h"
#include "render/light.h"

namespace demo {

// Needs a current context. streams also serves as the sign that the unlit program compiled: while
// it is null, prepareDraw refuses each draw and createFont makes fonts without glyphs.
Gles3Device::Gles3Device() {
    // GL's start state: lighting off. A driver that cannot compile it has said so.
    if (programFor(variantFor(false, lighting)) != nullptr)
        streams = std::make_unique<StreamBuffers>();
}

Gles3Device::Program* Gles3Device::programFor(const ShaderVariant& variant) {
    // Creates an empty entry for a new key. Map entries keep their address when others are added,
    // so the pointer returned stays valid.
    Program& entry = programs[variant.key()];
    if (entry.program) return entry.program->ok() ? &entry : nullptr;
    entry.program = std::make_unique<LightingProgram>(variant);
    if (entry.program->ok()) return &entry;
    // Said once: the failed program stays in the table.
    std::fprintf(stderr, "demo: the OpenGL ES 3 device cannot draw: %s\n",
                 entry.program->problem().c_str());
    return nullptr;
}

Gles3Device::~Gles3Device() = default;

void Gles3Device::setStartState() {
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    // GL is not asked about culling later; prepareDraw uses this copy to decide whether back faces
    // need lighting.
    cullingBackFaces = true;
    glClearDepthf(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Smooth shading and the white material with colour material are the
    // shader's own; texturing draws nothing (no texture is ever bound).
    switches.lighting = true;
    // Covers both the lighting switch and the culling flag, since backLit is worked out along with
    // the switches.
    ++switchesVersion;
}

void Gles3Device::setProjection(int width, int height, double fovY, double nearPlane,
                                double farPlane) {
    glViewport(0, 0, width, height);
    projectionSelected = true;
    // Replaces the top whatever it held, as loading the identity and multiplying by the
    // perspective does in GL 1.x.
    projection.top() =
        Matrix4{} * perspective(fovY, static_cast<double>(width) / static_cast<double>(height),
                                nearPlane, farPlane);
    transformed();
}

void Gles3Device::clear(const Color4& colour) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Gles3Device::beginView() {
    projectionSelected = false;
    modelview.push();
    modelview.top() = Matrix4{};
    transformed();
}

void Gles3Device::endView() {
    selected().pop();
    transformed();
}

void Gles3Device::pushMatrix() {
    // As in GL, a push leaves the top's value alone, so the version need not rise as it does on a
    // pop.
    selected().push();
}

void Gles3Device::popMatrix() {
    selected().pop();
    transformed();
}

void Gles3Device::translate(const Vec3& by) {
    demo::translate(selected().top(), by.x, by.y, by.z);
    transformed();
}

void Gles3Device::rotate(float degrees, float x, float y, float z) {
    demo::rotate(selected().top(), degrees, x, y, z);
    transformed();
}

void Gles3Device::scale(const Vec3& by) {
    demo::scale(selected().top(), by.x, by.y, by.z);
    transformed();
}

void Gles3Device::multiply(const float m[16]) {
    // The new matrix goes on the right, as with glMultMatrixf, so vertices meet it before the
    // transforms already there.
    selected().top() = selected().top() * matrixOf(m);
    transformed();
}

void Gles3Device::lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up) {
    demo::lookAt(selected().top(), eye, centre, up);
    transformed();
}

void Gles3Device::setLightModel(const Color4& ambient) {
    lighting.setModel(ambient);
    ++lightingVersion;
    ++switchesVersion;  // two-sided
}

void Gles3Device::setLight(unsigned index, const Light& light) {
    // Takes the modelview even while transforms go to the projection. The view must be in place
    // before the light is set, as later transforms don't move it.
    lighting.set(index, light, modelview.top());
    ++lightingVersion;
}

void Gles3Device::disableLight(unsigned index) {
    lighting.disable(index);
    ++lightingVersion;
}

void Gles3Device::setFeature(Feature feature, bool on) {
    switch (feature) {
        case Feature::DepthTest:
            if (on)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            // The depth test is GL's own state and no uniform depends on it, so the version stays
            // as it is.
            return;
        case Feature::Lighting: switches.lighting = on; break;
        case Feature::Normalize: switches.normalize = on; break;
        case Feature::RescaleNormal:
            switches.rescaleNormal = on;
            transformed();  // the normals' scale is uploaded with the matrices
            break;
    }
    ++switchesVersion;
}

void Gles3Device::enable(Feature feature) {
    setFeature(feature, true);
}

void Gles3Device::disable(Feature feature) {
    setFeature(feature, false);
}

void Gles3Device::setFrontFaceCounterClockwise() {
    glFrontFace(GL_CCW);
}

// Versions are kept per program because uniforms belong to a program: one last used at transforms
// version 7 gets the matrices again when the device is at 9, even if another program already has
// them. The counters start at 1 and a program's at 0, so its first draw uploads everything. A new
// setter must raise the matching version, or draws go on with old values.
bool Gles3Device::prepareDraw() {
    if (!streams) return false;
    Program* entry = programFor(variantFor(switches.lighting, lighting));
    if (entry == nullptr) return false;
    Program& given = *entry;
    const LightingProgram* program = given.program.get();
    // Must come before the setters, because glUniform calls write to the program in use.
    program->use();
    if (given.transforms != transformsVersion)
        program->setTransforms(projection.top(), modelview.top(), switches.rescaleNormal);
    if (given.lighting != lightingVersion) program->setLighting(lighting);
    if (given.switches != switchesVersion) {
        ShadingSwitches now = switches;
        now.backLit = lighting.twoSided && !cullingBackFaces;
        program->setSwitches(now);
    }
    given.transforms = transformsVersion;
    given.lighting = lightingVersion;
    given.switches = switchesVersion;
    return true;
}

void Gles3Device::bindLitVertices(const Vertex* vertices, std::size_t) {
    // Only the pointer is kept; the vertices are read at the draw and must live until then.
    boundVertices = vertices;
    boundNormals = true;
}

void Gles3Device::drawTriangles(const Triangle* triangles, std::size_t count) {
    if (boundVertices == nullptr || !prepareDraw()) return;
    // With no normal array, every vertex takes this constant attribute, which stands in for GL
    // 1.x's current normal.
    if (!boundNormals)
        glVertexAttrib3f(kNormalAttribute, current.normal[0], current.normal[1], current.normal[2]);
    streams->drawTriangles(boundVertices, triangles, count, boundNormals);
}

void Gles3Device::drawLineStrip(const Vertex* vertices, std::size_t count) {
    // GL 1.x's arrays now point at the line's vertices, without normals.
    boundVertices = vertices;
    // Set before the check below, so the bind changes even if nothing is drawn. A drawTriangles
    // without a new bind then reads these vertices with the current normal.
    boundNormals = false;
    if (!prepareDraw()) return;
    streams->drawLineStrip(vertices, count,
                           Vec3{current.normal[0], current.normal[1], current.normal[2]});
}

void Gles3Device::flush() {
    glFlush();
}

FontHandle Gles3Device::createFont(const OutlineFace* face) {
    FontHandle font;
    // Numbers start at 1, which leaves 0 to mean no font.
    font.id = nextFont++;
    const GlyphBuffers* glyphs = nullptr;
    if (face != nullptr && streams) {
        // The first font of a face builds its buffers and later ones reuse them. Fonts hold plain
        // pointers to them, valid because faces keeps its entries.
        std::unique_ptr<GlyphBuffers>& made = faces[face];
        if (!made) made = std::make_unique<GlyphBuffers>(*face);
        glyphs = made.get();
    }
    fonts.emplace(font.id, glyphs);
    font.hasGlyphs = glyphs != nullptr;
    return font;
}

void Gles3Device::destroyFont(FontHandle font) {
    // Drops only the font's entry; the face's buffers stay for its other fonts.
    fonts.erase(font.id);
}

void Gles3Device::drawText(FontHandle font, const char* text, std::size_t length,
                           const Color4& colour) {
    if (font.id == 0) return;
    // Set before the font is looked up, so text in a font without glyphs still changes the current
    // colour, as in Gl1Device.
    current.colour = {colour.r, colour.g, colour.b, colour.a};
    const auto found = fonts.find(font.id);
    if (found == fonts.end() || found->second == nullptr || !prepareDraw()) return;
    const GlyphBuffers& glyphs = *found->second;
    glyphs.bind();
    glVertexAttrib4f(kColourAttribute, colour.r, colour.g, colour.b, colour.a);
    for (std::size_t i = 0; i < length; ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        if (code >= kGlyphCount) continue;  // GL 1.x: an empty list, no advance either
        const GlyphRange& range = glyphs.character(code);
        if (range.indexCount > 0) {
            // Each advance changes the modelview, so the matrices must be uploaded again before
            // the next glyph. For the first glyph nothing has changed since the check above.
            prepareDraw();
            // With an index buffer bound, the last argument is a byte offset: firstIndex 30
            // becomes 120.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(std::size_t{range.firstIndex} *
                                                         sizeof(std::uint32_t)));
            // Left for later draws without normals, such as a line strip after the text.
            current.normal = {range.lastNormal.x, range.lastNormal.y, range.lastNormal.z};
        }
        // Characters without triangles move the pen too. The matrix stays moved after the text, so
        // callers push and pop around it to keep their position.
        demo::translate(selected().top(), range.advance, 0.0f, 0.0f);
        transformed();
    }
}

CarriedState Gles3Device::carriedState() {
    return current;
}

}  // namespace demo
