#pragma once
// A view without a window: a GL ES 2 context on Mesa's surfaceless EGL platform that draws
// into a framebuffer object of the frame size (RGBA8 colour, 24-bit depth, 8-bit stencil).
// Tests, headless tours and screenshots use it.

#include "engine/platform/GLView.h"

namespace engine {

class HeadlessGLView : public GLView {
public:
    // Null (with a log line) when EGL or the context cannot be set up.
    static HeadlessGLView* create(const std::string& viewName, const Size& frameSize);
    ~HeadlessGLView() override;

    bool isOpenGLReady() const override { return _context != nullptr && _fbo != 0; }
    void makeCurrent() override;
    void swapBuffers() override;
    void end() override;
    unsigned int getFramebuffer() const override { return _fbo; }
    // Re-creates the framebuffer at the new size (contents are lost).
    void setFrameSize(float width, float height) override;

protected:
    HeadlessGLView() = default;
    bool init(const std::string& viewName, const Size& frameSize);

private:
    bool createContext();
    bool createFramebuffer(int width, int height);
    void destroyFramebuffer();

    void* _display = nullptr; // EGLDisplay
    void* _context = nullptr; // EGLContext
    unsigned int _fbo = 0;
    unsigned int _colorBuffer = 0;
    unsigned int _depthStencilBuffer = 0;
};

} // namespace engine
