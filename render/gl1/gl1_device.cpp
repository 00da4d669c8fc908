/*
 * Carries out the drawing interface with fixed-function OpenGL 1.x and GLU, leaving matrices,
 * lights and the current colour and normal in the GL context; the glyph solids' list bases are all
 * it remembers itself. A view runs from beginView to endView, with transforms and lights set in
 * between. For meshes, bindLitVertices points GL at the vertices that drawTriangles then indexes.
 * For text, createFont builds one list per character on top of solids shared by all fonts of a
 * face, and drawText runs those lists by character code.
 */
#include "render/gl1/gl1_device.h"

#include <GL/gl.h>
// GL_RESCALE_NORMAL is OpenGL 1.2: not in the 1.1 header of Windows.
#include <GL/glext.h>
#include <GL/glu.h>

#include "platform/outline_glyphs.h"
#include "render/light.h"

namespace demo {

namespace {

/// Table of characters per font: one list for each character code 0 … 255.
constexpr int kFontLists = 256;

GLenum capability(Feature feature) {
    switch (feature) {
        case Feature::DepthTest: return GL_DEPTH_TEST;
        case Feature::Lighting: return GL_LIGHTING;
        case Feature::Normalize: return GL_NORMALIZE;
        case Feature::RescaleNormal: return GL_RESCALE_NORMAL;
    }
    // Only a value outside the four cases gets here; it is treated as the depth test.
    return GL_DEPTH_TEST;
}

/// Compiles one glyph's triangles into the open display list.
void replay(const GlyphShape& shape) {
    // Without triangles nothing is recorded, so the list stays empty and leaves the current normal
    // alone.
    if (shape.indices.empty()) return;
    glBegin(GL_TRIANGLES);
    for (const std::uint32_t i : shape.indices) {
        const GlyphVertex& v = shape.vertices[i];
        // The normal goes first because glVertex3f takes the normal current at that moment. The
        // last one stays current after the list has run.
        glNormal3f(v.normal.x, v.normal.y, v.normal.z);
        glVertex3f(v.position.x, v.position.y, v.position.z);
    }
    glEnd();
}

}  // namespace

void Gl1Device::setStartState() {
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    // Weights the new colour by its alpha and the old by the rest: alpha 0.25 gives a quarter new
    // and three quarters old.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    // By GL's default, ambient and diffuse now follow the current colour, so vertex colours tint
    // lit surfaces.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    // 128 is the largest exponent GL accepts, giving the tightest highlight.
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 128);
}

void Gl1Device::setProjection(int width, int height, double fovY, double nearPlane,
                              double farPlane) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The casts avoid integer division: 800 by 600 gives 1.333, not 1. The height must be above 0.
    gluPerspective(fovY, static_cast<double>(width) / static_cast<double>(height), nearPlane,
                   farPlane);
    // Left in projection mode on purpose: beginView selects the modelview itself.
}

void Gl1Device::clear(const Color4& colour) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Gl1Device::beginView() {
    glMatrixMode(GL_MODELVIEW);
    // Saves the modelview that endView brings back, so each beginView needs its own endView, with
    // the pushes in between balanced.
    glPushMatrix();
    glLoadIdentity();
}

void Gl1Device::endView() {
    glPopMatrix();
}

void Gl1Device::pushMatrix() {
    glPushMatrix();
}

void Gl1Device::popMatrix() {
    glPopMatrix();
}

void Gl1Device::translate(const Vec3& by) {
    glTranslatef(by.x, by.y, by.z);
}

void Gl1Device::rotate(float degrees, float x, float y, float z) {
    glRotatef(degrees, x, y, z);
}

void Gl1Device::scale(const Vec3& by) {
    glScalef(by.x, by.y, by.z);
}

void Gl1Device::multiply(const float m[16]) {
    glMultMatrixf(m);
}

void Gl1Device::lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up) {
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
}

void Gl1Device::setLightModel(const Color4& ambient) {
    // Any non-zero value turns this on: back faces are lit with their normals reversed.
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    const float ambientArray[4] = {ambient.r, ambient.g, ambient.b, ambient.a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientArray);
}

void Gl1Device::setLight(unsigned index, const Light& light) {
    const GLenum l = GL_LIGHT0 + index;
    glEnable(l);
    glLightf(l, GL_CONSTANT_ATTENUATION, light.constantAttenuation);
    glLightf(l, GL_LINEAR_ATTENUATION, light.linearAttenuation);
    glLightf(l, GL_QUADRATIC_ATTENUATION, light.quadraticAttenuation);
    const float colour[4] = {light.colour.r, light.colour.g, light.colour.b, light.colour.a};
    if (light.kind == LightKind::Ambient) {
        glLightfv(l, GL_AMBIENT, colour);
        return;
    }
    // With w = 0 GL takes the position as a direction to a light infinitely far away, and
    // attenuation has no effect; with w = 1 it is a point.
    const float w = light.kind == LightKind::Directional ? 0.0f : 1.0f;
    const float position[4] = {light.position[0], light.position[1], light.position[2], w};
    // GL transforms the position by the modelview current at this call. The view must therefore be
    // set up first, and later transforms don't move the light.
    glLightfv(l, GL_POSITION, position);
    glLightfv(l, GL_DIFFUSE, colour);
    if (light.kind != LightKind::Spot) return;
    const float direction[3] = {light.spotDirection.x, light.spotDirection.y,
                                light.spotDirection.z};
    // The direction also goes through the current modelview, by its rotation and scale but not its
    // translation.
    glLightfv(l, GL_SPOT_DIRECTION, direction);
    glLightf(l, GL_SPOT_CUTOFF, light.spotCutoff);
    glLightf(l, GL_SPOT_EXPONENT, light.spotExponent);
}

void Gl1Device::disableLight(unsigned index) {
    glDisable(GL_LIGHT0 + index);
}

void Gl1Device::enable(Feature feature) {
    glEnable(capability(feature));
}

void Gl1Device::disable(Feature feature) {
    glDisable(capability(feature));
}

void Gl1Device::setFrontFaceCounterClockwise() {
    glFrontFace(GL_CCW);
}

// Only pointers are handed over, no data: the vertices must stay alive and in place until the last
// draw that uses them. The count is ignored, since the indices decide what is read.
void Gl1Device::bindLitVertices(const Vertex* vertices, std::size_t) {
    const auto* v = reinterpret_cast<const unsigned char*>(vertices);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, position));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, normal));
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, colour));
}

void Gl1Device::drawTriangles(const Triangle* triangles, std::size_t count) {
    // GL counts indices, not triangles: 2 triangles make 6. Each Triangle must be three packed
    // 32-bit indices for the array to be read this way.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * count), GL_UNSIGNED_INT, triangles);
}

void Gl1Device::drawLineStrip(const Vertex* vertices, std::size_t count) {
    const auto* v = reinterpret_cast<const unsigned char*>(vertices);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // With the normal array off, the whole line takes the current normal. The array stays off
    // afterwards, so lit triangles need a new bindLitVertices.
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, position));
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, colour));
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(count));
}

void Gl1Device::flush() {
    glFlush();
}

unsigned compileGlyphSolids(const OutlineFace& face) {
    // The names form one contiguous block, which lets a character's list be found as base + code.
    const GLuint base = glGenLists(kGlyphCount);
    if (base == 0) return 0;
    for (int code = 0; code < kGlyphCount; ++code) {
        // GL_COMPILE only records the commands; nothing is drawn while the lists are built.
        glNewList(base + code, GL_COMPILE);
        replay(face.glyphs[code]);
        glEndList();
    }
    return base;
}

unsigned Gl1Device::faceSolids(const OutlineFace& face) {
    // Faces are told apart by address, so a face must stay at its address for as long as its
    // solids are in use.
    if (const auto known = solids_.find(&face); known != solids_.end()) return known->second;
    const unsigned base = compileGlyphSolids(face);
    if (base != 0) solids_.emplace(&face, base);
    return base;
}

FontHandle Gl1Device::createFont(const OutlineFace* face) {
    FontHandle font;
    font.id = glGenLists(kFontLists);
    if (font.id == 0 || face == nullptr) return font;  // lists (if any) stay empty
    const unsigned solids = faceSolids(*face);
    if (solids == 0) return font;
    // Each list draws its character and then moves the modelview along x by the advance, so the
    // next character starts where this one ends: with advances of 0.5 and 0.6 the third character
    // starts at 1.1. Lists from kGlyphCount up stay empty, so those codes neither draw nor move.
    for (int code = 0; code < kGlyphCount; ++code) {
        const GlyphShape& shape = face->glyphs[code];
        glNewList(font.id + code, GL_COMPILE);
        if (!shape.indices.empty()) glCallList(solids + code);
        glTranslatef(shape.advance, 0.0f, 0.0f);
        glEndList();
    }
    font.hasGlyphs = true;
    return font;
}

void Gl1Device::destroyFont(FontHandle font) {
    // Deletes only the font's own lists. The solids they call stay, as other fonts of the same
    // face may use them.
    if (font.id != 0) glDeleteLists(font.id, kFontLists);
}

void Gl1Device::drawText(FontHandle font, const char* text, std::size_t length,
                         const Color4& colour) {
    if (font.id == 0) return;  // without lists of its own, list c could be another font's
    // Saves the list base that glListBase changes below. The colour and the moved modelview are
    // not restored: a caller that needs its old position must push the matrix first.
    glPushAttrib(GL_LIST_BIT);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glListBase(font.id);
    // Reading the text as unsigned bytes keeps codes above 127 positive: byte 200 runs list
    // font.id + 200. The length alone ends the text, not a null character.
    glCallLists(static_cast<GLsizei>(length), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

CarriedState Gl1Device::carriedState() {
    CarriedState state;
    glGetFloatv(GL_CURRENT_COLOR, state.colour.data());
    glGetFloatv(GL_CURRENT_NORMAL, state.normal.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, state.texCoord.data());
    return state;
}

}  // namespace demo
