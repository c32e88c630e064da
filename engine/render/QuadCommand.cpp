/*
 * Refills a quad command in place, keeping the quads by pointer rather than copying them.
 */
#include "engine/render/QuadCommand.h"

namespace engine {

void QuadCommand::init(float globalZ, Texture2D* texture, GLProgramState* state, BlendFunc blend,
                       const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView)
{
    _globalOrder = globalZ;
    _texture = texture;
    _state = state;
    _blend = blend;
    _quads = quads;
    // A null array counts as zero quads, which the renderer skips.
    _quadCount = quads ? quadCount : 0;
    _modelView = modelView;
}

} // namespace engine
