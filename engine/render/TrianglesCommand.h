#pragma once
// Indexed triangles in node space (meshes, skeleton regions, colour layers), batched with quads
// under the same key: texture, program state, blend.

#include "engine/base/Mat4.h"
#include "engine/base/Types.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/VertexTypes.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class GLProgramState;
class Texture2D;

class TrianglesCommand : public RenderCommand {
public:
    struct Triangles {
        const V3F_C4B_T2F* verts = nullptr;
        const uint16_t* indices = nullptr;
        size_t vertCount = 0;
        size_t indexCount = 0;
    };

    TrianglesCommand() : RenderCommand(Type::Triangles) {}

    // The vertex and index arrays must stay valid until the command is added to the renderer.
    // A null texture draws with the texture unit unbound (colour-only programs).
    void init(float globalZ, Texture2D* texture, GLProgramState* state, BlendFunc blend,
              const Triangles& triangles, const Mat4& modelView);

    Texture2D* getTexture() const { return _texture; }
    GLProgramState* getGLProgramState() const { return _state; }
    BlendFunc getBlendFunc() const { return _blend; }
    const Triangles& getTriangles() const { return _triangles; }
    const Mat4& getModelView() const { return _modelView; }

private:
    Texture2D* _texture = nullptr;
    GLProgramState* _state = nullptr;
    BlendFunc _blend;
    Triangles _triangles;
    Mat4 _modelView;
};

} // namespace engine
