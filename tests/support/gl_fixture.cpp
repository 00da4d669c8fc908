#include "tests/support/gl_fixture.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace demo::testing {

namespace {
constexpr int kWidth = 800;
constexpr int kHeight = 600;
}  // namespace

GlContext::GlContext() {
#ifndef _WIN32
    // Headless unless a test run asks for another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
#endif
    window_ = new RenderWindow(&display_, kWidth, kHeight, 32, false, "demo",
                               Color4{0.0f, 0.0f, 0.0f, 1.0f});
}

GlContext::~GlContext() {
    delete window_;
}

namespace {
bool sharedMade = false;
GlContext* sharedContext = nullptr;  // owned; closed after the last test

/// Closes the shared window once every test has run, as the demo closes its own.
class SharedWindowCloser : public ::testing::Environment {
  public:
    void TearDown() override {
        delete sharedContext;
        sharedContext = nullptr;
    }
};
[[maybe_unused]] const ::testing::Environment* const kCloser =
    ::testing::AddGlobalTestEnvironment(new SharedWindowCloser);  // gtest owns it
}  // namespace

GlContext& GlContext::shared() {
    if (sharedContext == nullptr) {
        sharedMade = true;
        sharedContext = new GlContext();
    }
    return *sharedContext;
}

bool GlContext::created() {
    return sharedMade;
}

Image GlContext::renderFrame() {
    Image image;
    int width = kWidth;
    int height = kHeight;
    platform_.drawableSize(width, height);
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    window_->renderFrame();
    glFinish();
    platform_.readPixels(width, height, image.rgba.data());
    return image;
}

Image GlContext::renderSceneAt(Scene& scene, std::uint32_t ticks) {
    Renderable* previousRoot = window_->camera.root;
    scene.begin();
    for (std::uint32_t i = 0; i < ticks; ++i) scene.tick();
    window_->camera.root = &scene;
    Image image = renderFrame();
    window_->camera.root = previousRoot;
    return image;
}

void savePicture(const Image& image, const std::string& name) {
    const std::filesystem::path dir = DEMO_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    std::string error;
    if (!writePng(image, (dir / (name + ".png")).string(), error))
        std::fprintf(stderr, "%s\n", error.c_str());
}

namespace {

/// Gives every light the colours OpenGL starts with. A frame sets only the
/// parameters its lights use, so a colour one test gave a light would
/// otherwise tint the pictures of the tests after it.
void resetLightColours() {
    const float black[4] = {0, 0, 0, 1};
    const float white[4] = {1, 1, 1, 1};
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    for (GLint i = 0; i < lights; ++i) {
        const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
        glLightfv(light, GL_AMBIENT, black);
        glLightfv(light, GL_DIFFUSE, i == 0 ? white : black);
        glLightfv(light, GL_SPECULAR, i == 0 ? white : black);
    }
}

}  // namespace

void GlTest::SetUp() {
    // A machine without Mesa's offscreen GL is a broken test machine, not a pass.
    ASSERT_TRUE(GlContext::shared().ready())
        << "no OpenGL context (SDL offscreen driver, or WGL on a memory bitmap)";
    resetLightColours();
}

}  // namespace demo::testing
