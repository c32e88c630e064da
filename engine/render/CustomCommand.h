#pragma once
// A function the renderer calls in queue order (after sorting by global z), with every batch
// before it already drawn: GL state changes such as stencil or scissor, or raw GL drawing.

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
