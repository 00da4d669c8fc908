/*
 * Opens the window and its GL context, sets the shared GL state once, then draws frames through
 * the camera. The constructor gives up at the first step that fails and leaves contextReady false,
 * which turns resize, drawFrame and renderFrame into no-ops. Size events reach resize through
 * handleEvent; it leaves projection mode selected, so renderFrame selects the modelview before it
 * draws.
 */
#include "shell/render_window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "base/frame_sections.h"
#include "shell/carried_state.h"

namespace demo {

RenderWindow::RenderWindow(Display* display, int width, int height, int bits, bool fullscreen,
                           const std::string& title, const Color4& clearColour, int samples)
    : fullscreen(fullscreen), clearColour(clearColour), display(display) {
    if (display == nullptr) return;
    // A refused mode switch means no window at all; there is no fall back to a windowed show.
    if (fullscreen && !display->switchMode(width, height, bits)) return;
    if (!display->createWindow(width, height, bits, title.c_str(), fullscreen, samples)) return;
    contextReady = true;
    static std::uint32_t contextsMade = 0;
    contextSerial = ++contextsMade;
    if (fullscreen) display->showCursor(false);
    display->disableScreenSaver();
    // Preset to the requested size, which stands if the display leaves them alone.
    int drawableWidth = width;
    int drawableHeight = height;
    display->drawableSize(drawableWidth, drawableHeight);
    resize(drawableWidth, drawableHeight);
    setStartState();
}

RenderWindow::~RenderWindow() {
    // Also reached when the constructor stopped early, so destroyWindow can be called with no
    // window made.
    if (display == nullptr) return;
    display->destroyWindow();
    if (fullscreen) display->showCursor(true);
}

void RenderWindow::setStartState() {
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    // From here glColor sets the ambient and diffuse material, so lit geometry can be coloured
    // without glMaterial.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    // 128 is the largest shininess GL accepts.
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 128);
}

void RenderWindow::resize(int width, int height) {
    if (!contextReady) return;
    if (width < 0) width = 0;
    // Keeps the aspect ratio below from dividing by zero: 800 × 0 gives 800 / 1.
    if (height <= 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height),
                   static_cast<double>(0.01f), 100.0);
    // Left in projection mode on purpose: drawFrame selects the modelview itself.
}

void RenderWindow::handleEvent(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEvent::Kind::Minimised: active = false; break;
        case WindowEvent::Kind::Restored: active = true; break;
        case WindowEvent::Kind::Resized: resize(event.width, event.height); break;
        case WindowEvent::Kind::Quit:
        case WindowEvent::Kind::Exposed:  // the driver draws the picture again
        case WindowEvent::Kind::Other: break;
    }
}

void RenderWindow::drawFrame() {
    if (!contextReady) return;
    renderFrame();
    display->swapBuffers();
}

void RenderWindow::renderFrame() {
    if (!contextReady) return;
    const CarriedState before = readCarriedState();
    // Set every frame because clearColour can change between frames; the black of the start state
    // lasts only until the first one.
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    {
        const FrameSectionScope drawing(FrameSection::Drawing);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    // The push and pop give back the modelview matrix as it was before the frame.
    glPushMatrix();
    glLoadIdentity();
    camera.apply();
    glPopMatrix();
    carriedStateChanged = readCarriedState() != before;
}

}  // namespace demo
