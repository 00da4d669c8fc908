#pragma once
// Which OpenGL the window's context speaks, and so which drawing device
// (render/device.h) draws on it: demo and demo-capture choose it with
// --renderer.

namespace demo {

enum class GlContextKind {
    Gl1,    // OpenGL 2.1 or later, compatibility profile: fixed function (render/gl1/)
    Gles3,  // OpenGL ES 3.0, or 3.3 core where ES is not offered: shaders (render/gles3/)
};

}  // namespace demo
