// The renderer's stencil layers (clipping nodes). Layer d owns bit 1 << d. Outside the shapes
// of running layers every layer bit is kept at zero: the first layer of a target in a frame
// clears the whole stencil once, and each layer, when it ends, clears its bit only inside the
// bounds of what its shape drew. A layer thus never clears the whole target.

#include "engine/render/RendererTargets.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {
constexpr int kLayers = 8;
} // namespace

int Renderer::getStencilDepth() const { return state().stencilDepth; }

int Renderer::getStencilBits()
{
    TargetState& st = state();
    if (st.stencilBits < 0) {
        GLint bits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        st.stencilBits = bits;
    }
    return st.stencilBits;
}

void Renderer::beginStencilLayer(int depth, bool inverted)
{
    if (depth < 0 || depth >= kLayers) return;
    TargetState& st = state();
    if (!st.stencilClean) {
        glStencilMask(0xFF);
        glClearStencil(0);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_STENCIL_BUFFER_BIT);
        applyScissor();
        st.stencilClean = true;
    }
    const GLuint bit = 1u << depth;
    st.invertedLayers = uint8_t(inverted ? (st.invertedLayers | bit) : (st.invertedLayers & ~bit));
    st.shapes[depth] = TargetState::ShapeBounds{};
    st.drawingShape = true;
    // The shape draws no colour; where it draws, the layer's bit is set.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glStencilFunc(GL_NEVER, GLint(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
}

void Renderer::endStencilShape(int depth)
{
    TargetState& st = state();
    st.drawingShape = false;
    st.stencilDepth = std::clamp(depth + 1, 0, kLayers);
    applyStencilTest();
}

void Renderer::endStencilLayer(int depth)
{
    if (depth < 0 || depth >= kLayers) return;
    TargetState& st = state();
    const TargetState::ShapeBounds& shape = st.shapes[depth];
    if (shape.whole || !shape.empty) {
        glStencilMask(1u << depth);
        glClearStencil(0);
        if (shape.whole) glDisable(GL_SCISSOR_TEST);
        else scissorTo(shape.minX, shape.minY, shape.maxX, shape.maxY, true);
        glClear(GL_STENCIL_BUFFER_BIT);
        applyScissor();
    }
    st.shapes[depth] = TargetState::ShapeBounds{};
    st.invertedLayers = uint8_t(st.invertedLayers & ~(1u << depth));
    st.stencilDepth = depth;
    applyStencilTest();
}

void Renderer::runCustom(const std::function<void()>& call)
{
    const bool inShape = state().drawingShape;
    call();
    // While a shape draws, the current depth is its layer's.
    if (inShape && state().drawingShape) {
        state().shapes[std::clamp(state().stencilDepth, 0, kLayers - 1)].whole = true;
    }
}

void Renderer::growStencilBounds(const V3F_C4B_T2F* verts, uint32_t count)
{
    TargetState::ShapeBounds& shape =
        state().shapes[std::clamp(state().stencilDepth, 0, kLayers - 1)];
    for (uint32_t i = 0; i < count; ++i) {
        const float x = verts[i].vertices.x, y = verts[i].vertices.y;
        if (shape.empty) {
            shape.minX = shape.maxX = x;
            shape.minY = shape.maxY = y;
            shape.empty = false;
            continue;
        }
        shape.minX = std::min(shape.minX, x);
        shape.maxX = std::max(shape.maxX, x);
        shape.minY = std::min(shape.minY, y);
        shape.maxY = std::max(shape.maxY, y);
    }
}

void Renderer::applyStencilTest() const
{
    const TargetState& st = state();
    const int depth = st.stencilDepth;
    if (depth <= 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // A pixel shows when each running layer's bit is set, or clear for an inverted layer.
    const GLuint mask = (depth >= kLayers) ? 0xFFu : ((1u << depth) - 1u);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(mask & ~GLuint(st.invertedLayers)), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace engine
