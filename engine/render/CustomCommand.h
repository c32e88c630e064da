#pragma once
// A function the renderer calls in queue order (after sorting by global z), with every batch
// before it already drawn: GL state changes such as stencil or scissor, or raw GL drawing.
// A function that binds programs, textures or buffers, sets blending or vertex attributes
// itself calls gl::invalidateStateCache() before it returns (the renderer's cache of that
// state outlives the flush).

#include "engine/render/RenderCommand.h"

#include <functional>

namespace engine {

class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::Custom) {}

    void init(float globalZ) { _globalOrder = globalZ; }

    std::function<void()> func;
};

} // namespace engine
