/*
 * Keeps a stack of render targets above the view's own state, and brings GL in line with whichever
 * state is current. Pushing or popping a target first draws what is queued, since those commands
 * belong to the target being left. Scissor calls only queue items; the run methods later change
 * the current target's scissor stack and apply it to GL.
 */
#include "engine/render/RendererTargets.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// With no target pushed the view's state is current. A reference from here must not be kept across
// a pop, which destroys the top state.
Renderer::TargetState& Renderer::state()
{
    return _targets.empty() ? *_viewState : _targets.back().state;
}

const Renderer::TargetState& Renderer::state() const
{
    return _targets.empty() ? *_viewState : _targets.back().state;
}

void Renderer::setProjection(const Mat4& projection) { _viewState->projection = projection; }

// scissorTo turns design units into pixels as origin + unit * scale. Pushed targets keep scale 1
// and origin 0, so their units are pixels already.
void Renderer::setViewTransform(float scaleX, float scaleY, const Vec2& originInPixels)
{
    _viewState->scaleX = scaleX;
    _viewState->scaleY = scaleY;
    _viewState->origin = originInPixels;
}

void Renderer::setViewTarget(GLuint framebuffer, const Rect& viewportInPixels)
{
    // Set every frame; another framebuffer may have other stencil bits.
    if (!_viewState->bindingKnown || _viewState->framebuffer != framebuffer) {
        // The comparison needs the old framebuffer, so it stands before the assignment below. -1
        // makes getStencilBits ask GL again.
        _viewState->stencilBits = -1;
    }
    _viewState->framebuffer = framebuffer;
    _viewState->viewport[0] = GLint(std::lround(viewportInPixels.origin.x));
    _viewState->viewport[1] = GLint(std::lround(viewportInPixels.origin.y));
    _viewState->viewport[2] = GLint(std::lround(viewportInPixels.size.width));
    _viewState->viewport[3] = GLint(std::lround(viewportInPixels.size.height));
    _viewState->bindingKnown = true;
}

const Mat4& Renderer::getProjection() const { return state().projection; }

void Renderer::bindCurrentTarget() const
{
    const TargetState& st = state();
    glBindFramebuffer(GL_FRAMEBUFFER, st.framebuffer);
    glViewport(st.viewport[0], st.viewport[1], st.viewport[2], st.viewport[3]);
}

void Renderer::pushRenderTarget(GLuint framebuffer, int width, int height)
{
    drawQueue();
    if (_targets.empty() && !_viewState->bindingKnown) {
        // No view told us its binding (a run without a director's view): ask GL once.
        GLint bound = 0;
        // This has to run before the new target is bound, or the view would record the wrong
        // framebuffer to return to.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glGetIntegerv(GL_VIEWPORT, _viewState->viewport);
        _viewState->framebuffer = GLuint(bound);
        _viewState->bindingKnown = true;
    }
    _targets.emplace_back();
    TargetState& st = _targets.back().state;
    st.framebuffer = framebuffer;
    st.viewport[2] = width;
    st.viewport[3] = height;
    st.bindingKnown = true;
    // One unit is one pixel: for a width of 256, x from 0 to 256 spans the whole viewport.
    st.projection = Mat4::orthographic(0.f, float(width), 0.f, float(height), -1024.f, 1024.f);
    bindCurrentTarget();
    // The fresh state has no scissor and stencil depth 0; GL may still have the outer target's
    // tests enabled.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
}

void Renderer::popRenderTarget()
{
    if (_targets.empty()) {
        ENGINE_ASSERT(false, "render: popRenderTarget without a pushed target");
        return;
    }
    drawQueue();
    _targets.pop_back();
    // state() now gives the target underneath, so these three calls restore its binding, clip and
    // stencil test from its saved values.
    bindCurrentTarget();
    applyScissor();
    applyStencilTest();
}

void Renderer::pushScissor(float globalZ, const Rect& rect)
{
    Item item;
    item.z = globalZ;
    item.kind = Item::Kind::PushScissor;
    item.scissor = rect;
    _items.push_back(item);
}

void Renderer::popScissor(float globalZ)
{
    Item item;
    item.z = globalZ;
    item.kind = Item::Kind::PopScissor;
    _items.push_back(item);
}

void Renderer::runPushScissor(const Rect& rect)
{
    TargetState& st = state();
    // The stack holds rectangles already cut by their parents, so the top one alone is the full
    // clip and a pop restores the previous clip. Pushing x 50 to 150 inside 0 to 100 stores 50 to
    // 100.
    Rect r = st.scissors.empty() ? rect : rect.intersection(st.scissors.back());
    st.scissors.push_back(r);
    applyScissor();
}

void Renderer::runPopScissor()
{
    TargetState& st = state();
    if (st.scissors.empty()) {
        ENGINE_ASSERT(false, "render: popScissor without a pushed scissor");
        return;
    }
    st.scissors.pop_back();
    applyScissor();
}

bool Renderer::isScissorEnabled() const { return !state().scissors.empty(); }

// Reports the clip as run so far, not pushes still in the queue. Zero is returned for no clip;
// isScissorEnabled tells that from an empty one.
Rect Renderer::getScissorRect() const
{
    const TargetState& st = state();
    return st.scissors.empty() ? Rect::ZERO : st.scissors.back();
}

void Renderer::applyScissor() const
{
    const TargetState& st = state();
    if (st.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = st.scissors.back();
    scissorTo(r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY(), false);
}

void Renderer::scissorTo(float minX, float minY, float maxX, float maxY, bool outward) const
{
    const TargetState& st = state();
    const float x0 = st.origin.x + minX * st.scaleX, y0 = st.origin.y + minY * st.scaleY;
    const float x1 = st.origin.x + maxX * st.scaleX, y1 = st.origin.y + maxY * st.scaleY;
    // Outward rounding covers every pixel the area touches, which clearing a stencil shape needs.
    // At scale 1 and origin 0, 10.3 to 20.2 becomes 10 to 21 outward, but 10 to 20 when rounded to
    // nearest.
    auto low = [outward](float v) { return GLint(outward ? std::floor(v) : std::lround(v)); };
    auto high = [outward](float v) { return GLint(outward ? std::ceil(v) : std::lround(v)); };
    const GLint ix = low(x0), iy = low(y0);
    glEnable(GL_SCISSOR_TEST);
    // Sizes come from the rounded edges, so neighbouring rectangles meet without a gap. GL rejects
    // negative sizes, hence the limit at 0.
    glScissor(ix, iy, std::max(0, high(x1) - ix), std::max(0, high(y1) - iy));
}

} // namespace engine
