/*
 * Stores what one draw needs; texture and program state are kept as bare pointers, with no
 * reference taken here.
 */
#include "engine/render/TrianglesCommand.h"

namespace engine {

void TrianglesCommand::init(float globalZ, Texture2D* texture, GLProgramState* state,
                            BlendFunc blend, const Triangles& triangles, const Mat4& modelView)
{
    _globalOrder = globalZ;
    _texture = texture;
    _state = state;
    _blend = blend;
    _triangles = triangles;
    _modelView = modelView;
}

} // namespace engine
