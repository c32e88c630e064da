#pragma once
// The renderer's per-target state (projection, scissor stack, stencil depth), shared by its
// queue (Renderer.cpp) and its target and clipping calls (RendererTargets.cpp).

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

struct Renderer::TargetState {
    Mat4 projection;
    float scaleX = 1.f, scaleY = 1.f;
    Vec2 origin;
    std::vector<Rect> scissors;
    int stencilDepth = 0;
};

struct Renderer::Target {
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    TargetState state;
};

} // namespace engine
