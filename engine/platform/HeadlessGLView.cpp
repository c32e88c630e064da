/*
 * Provides a GL ES 2 view with no window: an EGL context without a surface, drawing into a
 * framebuffer object the view owns. init creates the context first, then the framebuffer, and then
 * lets the base class fit the design to the frame. setFrameSize replaces the framebuffer when the
 * whole-pixel size changes, and end releases everything in the reverse order. _context doubles as
 * the sign that the view is alive; the teardown and frame methods check it before calling GL.
 */
#include "engine/platform/HeadlessGLView.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace engine {

namespace {
const char* kTag = "GLView";

// Mesa's surfaceless platform needs no display server; one display serves every view.
EGLDisplay surfacelessDisplay()
{
    // The lambda runs once, on the first call, and its result is kept for the life of the process.
    // A failure is kept too, so later views fail without another attempt.
    static EGLDisplay display = [] {
        // This is an extension function, so its address is asked for at run time and may be null
        // where EGL lacks it.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            LOGE(kTag, "HeadlessGLView: EGL has no eglGetPlatformDisplayEXT");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY,
                                          nullptr);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
            LOGE(kTag, "HeadlessGLView: surfaceless EGL display unavailable (error 0x%x)",
                 eglGetError());
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}
} // namespace

HeadlessGLView* HeadlessGLView::create(const std::string& viewName, const Size& frameSize)
{
    auto* view = new HeadlessGLView();
    return autoreleaseOrDelete(view, view->init(viewName, frameSize));
}

// Covers views that were never ended and those whose init stopped halfway. After an explicit end()
// this second call does nothing.
HeadlessGLView::~HeadlessGLView() { end(); }

bool HeadlessGLView::init(const std::string& viewName, const Size& frameSize)
{
    _viewName = viewName;
    // Fractions are dropped before the check, so a width of 0.5 becomes 0 and is refused.
    int width = static_cast<int>(frameSize.width), height = static_cast<int>(frameSize.height);
    if (width <= 0 || height <= 0) {
        LOGE(kTag, "HeadlessGLView: frame size %dx%d refused", width, height);
        return false;
    }
    // The order matters: creating the framebuffer makes GL calls, which need the context that
    // createContext has just made current.
    if (!createContext() || !createFramebuffer(width, height)) {
        return false;
    }
    // Calls the base version directly: the override exists to rebuild the framebuffer on a size
    // change, and that has just been built. It must come before bindFramebuffer, which takes its
    // GL viewport from the rectangle computed here.
    GLView::setFrameSize(static_cast<float>(width), static_cast<float>(height));
    bindFramebuffer();
    return true;
}

bool HeadlessGLView::createContext()
{
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        return false;
    }
    _display = display;
    // Selects which API eglCreateContext creates a context for, so it has to come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        LOGE(kTag, "HeadlessGLView: eglBindAPI(GLES) failed (error 0x%x)", eglGetError());
        return false;
    }
    GLContextAttrs attrs = getGLContextAttrs();
    // The FBO carries the colour, depth and stencil bits; the config only needs GLES2.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, hence the separate test of count.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        // Surfaceless configs may offer no pbuffer; any GLES2 config will do.
        const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyAttribs, &config, 1, &count) || count == 0) {
            LOGE(kTag, "HeadlessGLView: no GLES2 EGL config (error 0x%x)", eglGetError());
            return false;
        }
    }
    // Without this attribute EGL would create a context for ES version 1.
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        LOGE(kTag, "HeadlessGLView: eglCreateContext failed (error 0x%x)", eglGetError());
        return false;
    }
    // Stored before eglMakeCurrent is tried, so that end() can destroy the context if that step
    // fails.
    _context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        LOGE(kTag, "HeadlessGLView: eglMakeCurrent without surface failed (error 0x%x)",
             eglGetError());
        return false;
    }
    // Other colour depths are not an error: the view goes on with RGBA8 and logs the difference.
    if (attrs.red != 8 || attrs.green != 8 || attrs.blue != 8 || attrs.alpha != 8) {
        LOGW(kTag, "HeadlessGLView: asked for %d/%d/%d/%d colour bits; the framebuffer is RGBA8",
             attrs.red, attrs.green, attrs.blue, attrs.alpha);
    }
    return true;
}

// Needs a current context and leaves the new framebuffer bound. The GL names go straight into the
// members, which lets destroyFramebuffer clean up after an incomplete result.
bool HeadlessGLView::createFramebuffer(int width, int height)
{
    GLContextAttrs attrs = getGLContextAttrs();
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glGenRenderbuffers(1, &_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    // Depth and stencil share one packed 24/8 buffer attached at both points, so asking for either
    // gives both. With both at 0 the framebuffer has colour alone.
    if (attrs.depth > 0 || attrs.stencil > 0) {
        glGenRenderbuffers(1, &_depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  _depthStencilBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  _depthStencilBuffer);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LOGE(kTag, "HeadlessGLView: %dx%d framebuffer incomplete (status 0x%x)", width, height,
             status);
        destroyFramebuffer();
        return false;
    }
    return true;
}

// Expects this view's context to be current, since the names belong to it. Clearing them to 0
// makes a repeated call harmless and tells setFrameSize that no framebuffer exists.
void HeadlessGLView::destroyFramebuffer()
{
    if (!_context) {
        return;
    }
    if (_fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_fbo);
    }
    if (_colorBuffer) {
        glDeleteRenderbuffers(1, &_colorBuffer);
    }
    if (_depthStencilBuffer) {
        glDeleteRenderbuffers(1, &_depthStencilBuffer);
    }
    _fbo = _colorBuffer = _depthStencilBuffer = 0;
}

void HeadlessGLView::makeCurrent()
{
    // No surface is passed because drawing goes to the framebuffer object and not to an EGL
    // surface.
    if (_context) {
        eglMakeCurrent(static_cast<EGLDisplay>(_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       static_cast<EGLContext>(_context));
    }
}

void HeadlessGLView::swapBuffers()
{
    // Nothing is shown; finishing the frame keeps read-backs and timings honest.
    if (_context) {
        glFinish();
    }
}

void HeadlessGLView::setFrameSize(float width, float height)
{
    int w = static_cast<int>(width), h = static_cast<int>(height);
    if (w <= 0 || h <= 0) {
        LOGE(kTag, "HeadlessGLView: frame size %dx%d refused", w, h);
        return;
    }
    // Sizes are compared as whole pixels, so going from 640 to 640.9 keeps the framebuffer. The
    // _fbo == 0 test makes a call with an unchanged size try again after an earlier failure.
    if (_context && (w != static_cast<int>(_frameSize.width) ||
                     h != static_cast<int>(_frameSize.height) || _fbo == 0)) {
        // Another view's context may be current, and the same numbers there could name that view's
        // objects.
        makeCurrent();
        destroyFramebuffer();
        // On failure the old frame size and scales stay as they were, and _fbo is 0.
        if (!createFramebuffer(w, h)) {
            return;
        }
    }
    GLView::setFrameSize(static_cast<float>(w), static_cast<float>(h));
    // After end() there is no framebuffer, so just the stored sizes change and GL is not touched.
    if (_fbo) {
        bindFramebuffer();
    }
}

void HeadlessGLView::end()
{
    if (!_context) {
        return;
    }
    // The context must be current to delete its GL objects. It is then released from the thread
    // before being destroyed, because EGL puts off destroying a context that is still current.
    makeCurrent();
    destroyFramebuffer();
    EGLDisplay display = static_cast<EGLDisplay>(_display);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(_context));
    // Marks the view as ended, which turns later makeCurrent, swapBuffers and end calls into
    // no-ops. The EGL display is left open because other views share it.
    _context = nullptr;
    _shouldClose = true;
}

} // namespace engine
