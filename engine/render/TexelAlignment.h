#pragma once
// When a linearly filtered draw samples every texel at its centre: quads that show their
// texture one texel per pixel, edges on whole pixels. There a bilinear fetch weighs its
// neighbours by zero, so the nearest texel is the same colour for a quarter of the fetches;
// the renderer then asks GL for nearest filtering (software rasterisers draw such quads much
// faster, and any GPU no slower).

#include "engine/base/Mat4.h"
#include "engine/render/GL.h"
#include "engine/render/VertexTypes.h"

#include <cstdint>

namespace engine {

// Whether `count` quads (4 vertices each, tl, bl, tr, br, already in the target's design
// units) are axis-aligned rectangles with corners on whole units, whose texture coordinates
// run one texel per unit from whole texels of a texture of texW x texH pixels (flips allowed).
bool quadsAreTexelAligned(const V3F_C4B_T2F* verts, uint32_t count, int texW, int texH);

// Whether the projection and viewport (x, y, width, height in pixels) map design units onto
// pixels one to one, whole units onto pixel corners, without perspective.
bool mapsUnitsOntoPixels(const Mat4& projection, const GLint viewport[4]);

} // namespace engine
