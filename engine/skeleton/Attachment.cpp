/*
 * Computes where attachments lie in skeleton space and which part of the page they show. Positions
 * start in bone space, and each passes through toWorld with a bone's matrix, so the bones' world
 * transforms must be current before any computeWorldVertices call. Texture coordinates are
 * separate and change only when setUVs or updateUVs runs. Callers supply the output arrays, which
 * must be large enough for the vertices written.
 */
#include "engine/skeleton/Attachment.h"

#include "engine/base/MathConstants.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include <cmath>

namespace engine {

namespace {

void toWorld(const spBone& bone, float lx, float ly, float* out)
{
    out[0] = lx * bone.a + ly * bone.b + bone.worldX;
    out[1] = lx * bone.c + ly * bone.d + bone.worldY;
}

// Picture coordinates (0..1, v down) into the page rectangle; a rotated region is stored turned
// counter-clockwise, so the picture's top edge runs down its left side.
void mapUVs(const std::vector<float>& in, std::vector<float>& out, float u, float v, float u2,
            float v2, bool rotate)
{
    // The result matches the input's length, and coordinates are mapped in pairs.
    out.resize(in.size());
    const float w = u2 - u, h = v2 - v;
    for (size_t i = 0; i + 1 < in.size(); i += 2) {
        if (rotate) {
            out[i] = u + in[i + 1] * w;
            out[i + 1] = v2 - in[i] * h;
        } else {
            out[i] = u + in[i] * w;
            out[i + 1] = v + in[i + 1] * h;
        }
    }
}

} // namespace

void spRegionAttachment::setUVs(float u, float v, float u2, float v2, bool rotate)
{
    if (rotate) {
        // The corners follow the same turn as mapUVs: the picture's top-left lands on the
        // rectangle's bottom-left (u, v2), its top-right on (u, v).
        const float r[8] = {u2, v2, u, v2, u, v, u2, v};
        for (int i = 0; i < 8; ++i) uvs[i] = r[i];
    } else {
        const float r[8] = {u, v2, u, v, u2, v, u2, v2};
        for (int i = 0; i < 8; ++i) uvs[i] = r[i];
    }
}

void spRegionAttachment::computeWorldVertices(const spBone& bone, float* out) const
{
    // The attachment's size is the untrimmed picture; the region may be trimmed within it.
    float left = -width / 2.f * scaleX, bottom = -height / 2.f * scaleY;
    float right = -left, top = -bottom;
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        // Skeleton units per atlas pixel. With width 100, scale 1, an original width of 50, offset
        // 5 and region width 40, sx is 2, so left is -50 + 10 = -40 and right is -40 + 80 = 40.
        const float sx = width / float(region->originalWidth) * scaleX;
        const float sy = height / float(region->originalHeight) * scaleY;
        left += float(region->offsetX) * sx;
        bottom += float(region->offsetY) * sy;
        right = left + float(region->width) * sx;
        top = bottom + float(region->height) * sy;
    }
    const float cosR = std::cos(rotation * kDegToRad), sinR = std::sin(rotation * kDegToRad);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        // Scale is already in the corners; rotation comes next and the attachment's own offset
        // last, so x and y are not turned by its rotation.
        const float lx = corners[i] * cosR - corners[i + 1] * sinR + x;
        const float ly = corners[i] * sinR + corners[i + 1] * cosR + y;
        toWorld(bone, lx, ly, out + i);
    }
}

void spBoundingBoxAttachment::computeWorldVertices(const spBone& bone, float* out) const
{
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) toWorld(bone, vertices[i], vertices[i + 1], out + i);
}

void spMeshAttachment::updateUVs()
{
    mapUVs(regionUVs, uvs, regionU, regionV, regionU2, regionV2, regionRotate);
}

void spMeshAttachment::computeWorldVertices(const spSlot& slot, float* out) const
{
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
        toWorld(*slot.bone, vertices[i], vertices[i + 1], out + i);
    }
}

void spWeightedMeshAttachment::updateUVs()
{
    mapUVs(regionUVs, uvs, regionU, regionV, regionU2, regionV2, regionRotate);
}

void spWeightedMeshAttachment::computeWorldVertices(const spSlot& slot, float* out) const
{
    const auto& skeletonBones = slot.bone->skeleton->bones;
    // Three cursors move together: b through counts and bone indices, w through x, y, weight
    // triples, o through the output.
    size_t b = 0, w = 0, o = 0;
    while (b < bones.size() && o + 1 < regionUVs.size()) {
        const int count = bones[b++];
        float wx = 0.f, wy = 0.f;
        for (int k = 0; k < count && b < bones.size() && w + 2 < weights.size(); ++k, ++b, w += 3) {
            const int index = bones[b];
            // Skips the bone's share, but the loop header still advances b and w, so later
            // vertices stay aligned. The remaining weights are not rescaled.
            if (index < 0 || size_t(index) >= skeletonBones.size()) continue;
            const spBone& bone = *skeletonBones[size_t(index)];
            float p[2];
            toWorld(bone, weights[w], weights[w + 1], p);
            // Blends the positions each bone would give: world x of 10 at weight 0.75 and 20 at
            // 0.25 gives 12.5.
            wx += p[0] * weights[w + 2];
            wy += p[1] * weights[w + 2];
        }
        out[o++] = wx;
        out[o++] = wy;
    }
}

// Copies only the rectangle and the turn; the mesh's uvs stay as they were until updateUVs runs.
void setMeshRegion(float& u, float& v, float& u2, float& v2, bool& rotate, const spAtlasRegion& region)
{
    u = region.u;
    v = region.v;
    u2 = region.u2;
    v2 = region.v2;
    rotate = region.rotate;
}

} // namespace engine
