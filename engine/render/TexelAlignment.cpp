#include "engine/render/TexelAlignment.h"

#include <cmath>

namespace engine {

namespace {

// Far below what moves a sample across a texel (the float noise of a translation is ~1e-5).
constexpr float kTolerance = 1.f / 1024.f;

bool same(float a, float b) { return std::fabs(a - b) <= kTolerance; }
bool whole(float a) { return same(a, std::round(a)); }

} // namespace

bool quadsAreTexelAligned(const V3F_C4B_T2F* verts, uint32_t count, int texW, int texH)
{
    if (texW <= 0 || texH <= 0) return false;
    const float tw = float(texW), th = float(texH);
    for (uint32_t q = 0; q < count; ++q, verts += 4) {
        const V3F_C4B_T2F &tl = verts[0], &bl = verts[1], &tr = verts[2], &br = verts[3];
        // An axis-aligned rectangle whose u runs along x and v along y.
        if (!same(tl.vertices.x, bl.vertices.x) || !same(tr.vertices.x, br.vertices.x) ||
            !same(tl.vertices.y, tr.vertices.y) || !same(bl.vertices.y, br.vertices.y) ||
            !same(tl.texCoords.u, bl.texCoords.u) || !same(tr.texCoords.u, br.texCoords.u) ||
            !same(tl.texCoords.v, tr.texCoords.v) || !same(bl.texCoords.v, br.texCoords.v)) {
            return false;
        }
        // Corners on whole units and whole texels.
        if (!whole(tl.vertices.x) || !whole(tr.vertices.x) || !whole(tl.vertices.y) ||
            !whole(bl.vertices.y) || !whole(tl.texCoords.u * tw) || !whole(tr.texCoords.u * tw) ||
            !whole(tl.texCoords.v * th) || !whole(bl.texCoords.v * th)) {
            return false;
        }
        // One texel per unit both ways (either direction: flips sample centres too).
        const float w = std::fabs(tr.vertices.x - tl.vertices.x);
        const float h = std::fabs(tl.vertices.y - bl.vertices.y);
        if (w < 0.5f || h < 0.5f || !same(w, std::fabs(tr.texCoords.u - tl.texCoords.u) * tw) ||
            !same(h, std::fabs(bl.texCoords.v - tl.texCoords.v) * th)) {
            return false;
        }
    }
    return true;
}

bool mapsUnitsOntoPixels(const Mat4& p, const GLint viewport[4])
{
    const float vw = float(viewport[2]), vh = float(viewport[3]);
    if (vw <= 0.f || vh <= 0.f) return false;
    // x and y depend on x and y alone, and w is 1.
    if (p.m[1] != 0.f || p.m[4] != 0.f || p.m[8] != 0.f || p.m[9] != 0.f || p.m[3] != 0.f ||
        p.m[7] != 0.f || p.m[11] != 0.f || p.m[15] != 1.f) {
        return false;
    }
    // pixel = viewport origin + (ndc + 1) * size / 2, ndc = scale * unit + offset.
    const float sx = p.m[0] * vw * 0.5f, sy = p.m[5] * vh * 0.5f;
    const float ox = float(viewport[0]) + (p.m[12] + 1.f) * vw * 0.5f;
    const float oy = float(viewport[1]) + (p.m[13] + 1.f) * vh * 0.5f;
    // The scale tolerance is relative: over thousands of pixels it must stay a hair.
    constexpr float kScaleTolerance = 1e-6f;
    return std::fabs(std::fabs(sx) - 1.f) <= kScaleTolerance &&
           std::fabs(std::fabs(sy) - 1.f) <= kScaleTolerance && whole(ox) && whole(oy);
}

} // namespace engine
