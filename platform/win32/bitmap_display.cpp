/*
 * Renders GL into a bitmap in memory instead of a window. createWindow() stacks three things: a
 * memory device context, a 32-bit bitmap selected into it and a GL context on top. destroyWindow()
 * takes them down in reverse and skips a bitmap or device context that was not made, so it also
 * clears up after a createWindow() that failed midway.
 */
#include "platform/win32/bitmap_display.h"

#include <windows.h>
// windows.h first: gl.h needs its types.
#include <GL/gl.h>

#include "platform/frame_pixels.h"
#include "platform/win32/wgl_context.h"
#include "platform/win32/win32_error.h"

namespace demo {

bool BitmapDisplay::createWindow(int width_, int height_, int bits, const char*, bool, int) {
    destroyWindow();
    deviceContext = CreateCompatibleDC(nullptr);
    if (deviceContext == nullptr) {
        reportWin32Failure("cannot create a memory device context");
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = height_;  // bottom-up, as GL lays out rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    bitmap = CreateDIBSection(deviceContext, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) {
        reportWin32Failure("cannot create the frame bitmap");
        return false;
    }
    previousBitmap = SelectObject(deviceContext, bitmap);
    width = width_;
    height = height_;

    // Comes after SelectObject, because GL on a memory device context draws into the bitmap
    // selected there.
    glContext = createWglContext(deviceContext, WglSurface::Bitmap, bits);
    return glContext != nullptr;
}

void BitmapDisplay::drawableSize(int& width_, int& height_) {
    if (bitmap == nullptr) return;
    width_ = width;
    height_ = height;
}

void BitmapDisplay::swapBuffers() {
    // There is nothing to swap; waiting for GL makes the picture complete in the bitmap.
    if (glContext != nullptr) glFinish();
}

void BitmapDisplay::destroyWindow() {
    deleteWglContext(glContext);
    glContext = nullptr;
    if (previousBitmap != nullptr) {
        // A bitmap cannot be deleted properly while a device context has it selected, so the
        // earlier one goes back first.
        SelectObject(deviceContext, previousBitmap);
        previousBitmap = nullptr;
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (deviceContext != nullptr) {
        DeleteDC(deviceContext);
        deviceContext = nullptr;
    }
}

bool BitmapDisplay::readPixels(int width_, int height_, std::uint8_t* rgba) {
    if (glContext == nullptr) return false;
    glFinish();
    // swapBuffers() exchanges nothing, so the picture read is the same before and after it.
    return readFramePixels(FrameBuffer::Front, width_, height_, rgba);
}

}  // namespace demo
