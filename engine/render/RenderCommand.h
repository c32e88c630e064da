#pragma once
// The base of everything a node queues on the renderer during a visit. The renderer copies what
// it needs when the command is added, so a node may re-initialise its command at once.

namespace engine {

class RenderCommand {
public:
    enum class Type { Quad, Triangles, Custom };

    float getGlobalOrder() const { return _globalOrder; }
    Type getType() const { return _type; }

protected:
    explicit RenderCommand(Type type) : _type(type) {}
    ~RenderCommand() = default;

    float _globalOrder = 0.f;
    Type _type;
};

} // namespace engine
