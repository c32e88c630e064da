/*
 * Fits a design resolution into the frame and converts between design units and frame pixels. A
 * new frame size or design size leads to updateDesignResolution, which sets the scales and the
 * viewport rectangle that the conversion, viewport and scissor methods then use. The creation
 * settings at the top are process-wide and are set before a view is made. Methods that call GL
 * need this view's context to be current.
 */
#include "engine/platform/GLView.h"

#include "engine/base/Log.h"
#include "engine/platform/HeadlessGLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
GLView::Factory g_factory;
} // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setDefaultFactory(Factory factory) { g_factory = std::move(factory); }

GLView* GLView::createDefault(const std::string& viewName)
{
    if (g_factory) {
        return g_factory(viewName);
    }
    return HeadlessGLView::create(viewName, Size(640.f, 960.f));
}

void GLView::bindFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, getFramebuffer());
    // The rectangle holds fractions, for instance when bars split an odd number of pixels, so each
    // value is rounded to the nearest pixel.
    glViewport(static_cast<GLint>(std::lround(_viewPortRect.origin.x)),
               static_cast<GLint>(std::lround(_viewPortRect.origin.y)),
               static_cast<GLsizei>(std::lround(_viewPortRect.size.width)),
               static_cast<GLsizei>(std::lround(_viewPortRect.size.height)));
}

void GLView::setFrameSize(float width, float height)
{
    _frameSize = Size(width, height);
    // Until a policy is set, design units equal frame pixels: scale 1 and a viewport over the
    // whole frame.
    if (_resolutionPolicy != ResolutionPolicy::UNKNOWN) {
        updateDesignResolution();
    } else {
        _designResolutionSize = _frameSize;
        _scaleX = _scaleY = 1.f;
        _viewPortRect = Rect(0.f, 0.f, width, height);
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.f || height <= 0.f || policy == ResolutionPolicy::UNKNOWN) {
        LOGE("GLView", "GLView: design resolution %gx%g refused (needs a positive size and a policy)",
             width, height);
        return;
    }
    _designResolutionSize = Size(width, height);
    // The request is kept apart from _designResolutionSize, which the FIXED policies overwrite, so
    // later frame changes start again from these numbers.
    _requestedDesignSize = _designResolutionSize;
    _resolutionPolicy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution()
{
    // With no usable frame size yet, the request and policy just stay stored; the setFrameSize
    // call that brings a real size does the fitting.
    if (_frameSize.width <= 0.f || _frameSize.height <= 0.f) {
        return;
    }
    Size design = _requestedDesignSize.width > 0.f ? _requestedDesignSize : _designResolutionSize;
    float sx = _frameSize.width / design.width;
    float sy = _frameSize.height / design.height;
    // Example for a 640x960 design in a 1280x1440 frame: sx is 2 and sy is 1.5. NO_BORDER takes 2
    // and SHOW_ALL takes 1.5, while EXACT_FIT keeps both.
    switch (_resolutionPolicy) {
    case ResolutionPolicy::NO_BORDER:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::SHOW_ALL:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        sx = sy;
        // Rounded up so the design has a whole width that still covers the frame. A 640x960 design
        // in a 1001x1920 frame has scale 2, and 500.5 becomes 501 units.
        design.width = std::ceil(_frameSize.width / sx);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        sy = sx;
        design.height = std::ceil(_frameSize.height / sy);
        break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
        break;
    }
    _designResolutionSize = design;
    _scaleX = sx;
    _scaleY = sy;
    float w = design.width * sx;
    float h = design.height * sy;
    // Centres the scaled design. In the 1280x1440 example SHOW_ALL gives 960x1440 at x = 160,
    // leaving side bars, and NO_BORDER gives 1280x1920 at y = -240, cut off at top and bottom.
    _viewPortRect = Rect((_frameSize.width - w) / 2.f, (_frameSize.height - h) / 2.f, w, h);
}

Size GLView::getVisibleSize() const
{
    // Under NO_BORDER the frame shows less than the design: 1280x1440 at scale 2 is 640x720 units
    // of a 640x960 design. getVisibleOrigin centres that part, here at (0, 120).
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Vec2((_designResolutionSize.width - visible.width) / 2.f,
                    (_designResolutionSize.height - visible.height) / 2.f);
    }
    return Vec2::ZERO;
}

void GLView::setViewPortInPoints(float x, float y, float w, float h)
{
    glViewport(static_cast<GLint>(std::lround(x * _scaleX + _viewPortRect.origin.x)),
               static_cast<GLint>(std::lround(y * _scaleY + _viewPortRect.origin.y)),
               static_cast<GLsizei>(std::lround(w * _scaleX)),
               static_cast<GLsizei>(std::lround(h * _scaleY)));
}

void GLView::setScissorInPoints(float x, float y, float w, float h)
{
    // Position rounds down and size rounds up, so a very thin clip does not vanish: a width of 0.3
    // units at scale 2 is 0.6 pixels and becomes 1.
    glScissor(static_cast<GLint>(std::floor(x * _scaleX + _viewPortRect.origin.x)),
              static_cast<GLint>(std::floor(y * _scaleY + _viewPortRect.origin.y)),
              static_cast<GLsizei>(std::ceil(w * _scaleX)),
              static_cast<GLsizei>(std::ceil(h * _scaleY)));
}

bool GLView::isScissorEnabled() const { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

// Undoes the scaling of setScissorInPoints, but from the whole-pixel box GL holds, so the result
// can differ slightly from the values that were set.
Rect GLView::getScissorRect() const
{
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return Rect((box[0] - _viewPortRect.origin.x) / _scaleX,
                (box[1] - _viewPortRect.origin.y) / _scaleY, box[2] / _scaleX, box[3] / _scaleY);
}

Vec2 GLView::convertFramePointToDesign(const Vec2& framePoint) const
{
    // Flips y before removing the viewport offset, which is measured from the bottom. Points on
    // the bars land outside the design, for example at negative x.
    float yUp = _frameSize.height - framePoint.y;
    return Vec2((framePoint.x - _viewPortRect.origin.x) / _scaleX,
                (yUp - _viewPortRect.origin.y) / _scaleY);
}

// Not the exact reverse of convertFramePointToDesign: y stays measured from the bottom, which is
// what readPixels expects.
Vec2 GLView::convertDesignPointToFrame(const Vec2& designPoint) const
{
    return Vec2(designPoint.x * _scaleX + _viewPortRect.origin.x,
                designPoint.y * _scaleY + _viewPortRect.origin.y);
}

bool GLView::readPixels(const Rect& rect, unsigned char* buffer, bool topDown)
{
    int x = static_cast<int>(rect.origin.x), y = static_cast<int>(rect.origin.y);
    int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    if (!buffer || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > _frameSize.width ||
        y + h > _frameSize.height) {
        LOGE("GLView", "GLView: readPixels of %d,%d %dx%d is outside the %gx%g frame", x, y, w, h,
             _frameSize.width, _frameSize.height);
        return false;
    }
    GLint previous = 0;
    // The caller may be drawing into another framebuffer, so its binding is saved here and put
    // back after the read.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, getFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (topDown) {
        size_t row = static_cast<size_t>(w) * 4;
        std::vector<unsigned char> tmp(row);
        // Swaps rows from both ends towards the middle using one spare row. With h = 5, rows 0 and
        // 4 then 1 and 3 change places, and row 2 stays.
        for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
            unsigned char* a = buffer + row * top;
            unsigned char* b = buffer + row * bottom;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
    }
    return true;
}

} // namespace engine
