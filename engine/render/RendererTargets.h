#pragma once
// The renderer's queue items and per-target state (binding, projection, scissor stack, stencil
// layers), shared by its queue (Renderer.cpp), its target and scissor calls
// (RendererTargets.cpp) and its stencil layers (RendererStencil.cpp).

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

// One queued command after its vertices were transformed: a batchable draw, a custom call or
// a scissor change (kept here, so a scissor costs no function object).
struct Renderer::Item {
    enum class Kind : uint8_t { Draw, Custom, PushScissor, PopScissor };
    float z = 0.f;
    Kind kind = Kind::Draw;
    GLuint texture = 0;
    GLProgramState* state = nullptr;
    BlendFunc blend;
    bool opaqueWhite = false; // every vertex colour is (255, 255, 255, 255)
    bool opaque = false;      // an opaque texture and every vertex alpha 255
    bool texelAligned = false; // linear-filtered quads showing one texel per unit, on whole units
    uint32_t v0 = 0, vn = 0; // vertices in _verts; a custom call's index into _customs in v0
    uint32_t i0 = 0, in = 0; // indices in _indices (relative to v0); none for quads
    Rect scissor;            // PushScissor: design units of the target
};

struct Renderer::TargetState {
    GLuint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    bool bindingKnown = false; // the view's, once the director set it
    Mat4 projection;
    float scaleX = 1.f, scaleY = 1.f;
    Vec2 origin;
    std::vector<Rect> scissors;
    int stencilDepth = 0;
    int stencilBits = -1; // of the bound framebuffer; -1 until a clipping node asks
    // Every layer bit is zero outside the shapes of running layers. False until the first
    // layer in the target (each frame, for the view) has cleared the whole stencil once.
    bool stencilClean = false;
    uint8_t invertedLayers = 0; // bit d: layer d shows its content outside its shape
    bool drawingShape = false;  // a layer's shape is being drawn: its bounds grow
    // Per layer: where its shape drew, in design units of the target (`whole`: a custom
    // command drew, whose extent is unknown).
    struct ShapeBounds {
        bool empty = true, whole = false;
        float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    };
    ShapeBounds shapes[8];
};

struct Renderer::Target {
    TargetState state;
};

} // namespace engine
