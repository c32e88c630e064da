#pragma once
// A run of textured quads in node space with the node's model-view transform. Consecutive
// quad and triangle commands with the same texture, program state and blend draw as one batch.

#include "engine/base/Mat4.h"
#include "engine/base/Types.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/VertexTypes.h"

#include <cstddef>

namespace engine {

class GLProgramState;
class Texture2D;

class QuadCommand : public RenderCommand {
public:
    QuadCommand() : RenderCommand(Type::Quad) {}

    // The quads must stay valid until the command is added to the renderer.
    void init(float globalZ, Texture2D* texture, GLProgramState* state, BlendFunc blend,
              const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView);

    Texture2D* getTexture() const { return _texture; }
    GLProgramState* getGLProgramState() const { return _state; }
    BlendFunc getBlendFunc() const { return _blend; }
    const V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    size_t getQuadCount() const { return _quadCount; }
    const Mat4& getModelView() const { return _modelView; }

private:
    Texture2D* _texture = nullptr;
    GLProgramState* _state = nullptr;
    BlendFunc _blend;
    const V3F_C4B_T2F_Quad* _quads = nullptr;
    size_t _quadCount = 0;
    Mat4 _modelView;
};

} // namespace engine
