#pragma once
// Vertex layouts the renderer batches: position, colour (premultiplied bytes) and texture
// coordinate, and the four-corner quad a sprite draws.

#include "engine/base/Color.h"
#include "engine/base/Vec3.h"

namespace engine {

struct Tex2F {
    float u = 0.f, v = 0.f;
};

struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};

static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is uploaded as is");

} // namespace engine
