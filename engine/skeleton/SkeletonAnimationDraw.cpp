// Drawing a skeleton: slots in draw order, one triangles command each (the renderer batches
// neighbours that share texture and blend), with the region quad of each slot recorded first.
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr unsigned kZero = 0, kOne = 1, kSrcColor = 0x0300, kOneMinusSrcColor = 0x0301,
                   kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kDstColor = 0x0306;

// Premultiplied textures already carry alpha in their colours, so the source factor becomes one;
// using source alpha would apply it twice and darken soft edges. Multiply and Screen use the same
// factors for both kinds of texture.
BlendFunc blendFor(spBlendMode mode, bool premultiplied)
{
    const unsigned src = premultiplied ? kOne : kSrcAlpha;
    switch (mode) {
    case spBlendMode::Normal: return {src, kOneMinusSrcAlpha};
    case spBlendMode::Additive: return {src, kOne};
    case spBlendMode::Multiply: return {kDstColor, kOneMinusSrcAlpha};
    case spBlendMode::Screen: return {kOne, kOneMinusSrcColor};
    }
    (void)kZero;
    (void)kSrcColor;
    return {src, kOneMinusSrcAlpha};
}

// Clamping comes before the conversion, since a value outside 0 to 255 would wrap in a byte.
// Rounds to nearest: 0.5 gives 127.5, stored as 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0}; // BL TL TR, TR BR BL

Texture2D* textureOf(const spAtlasRegion* region)
{
    return region && region->page ? region->page->texture.get() : nullptr;
}

} // namespace

// Scratch space shared by all slots. It grows but never shrinks, so its size says nothing about
// the current attachment, and a later call that grows it can invalidate an earlier pointer.
float* SkeletonAnimation::worldVertices(size_t floats)
{
    if (_worldVertices.size() < floats) _worldVertices.resize(floats);
    return _worldVertices.data();
}

// Must run right after a region's vertices are computed, since it reads whatever the shared buffer
// holds. Only the node's own position is added, not its scale, its rotation or its parents'
// transforms.
void SkeletonAnimation::setSlotScreenPos(spSlot* slot)
{
    if (!slot || _worldVertices.size() < 8) return;
    const float* w = _worldVertices.data(); // BL, TL, TR, BR
    const float px = getPositionX(), py = getPositionY();
    const int order[4] = {1, 0, 2, 3};     // recorded as TL, BL, TR, BR
    for (int i = 0; i < 4; ++i) {
        // For i = 0 the source corner is 1, so floats 2 and 3 (top left) land in quad 0 and 1.
        slot->quad[i * 2] = w[order[i] * 2] + px;
        slot->quad[i * 2 + 1] = w[order[i] * 2 + 1] + py;
    }
    slot->quadRecorded = true;
}

// Positions trade places while the texture coordinates keep their order, which turns the image
// upside down within the same outline.
void SkeletonAnimation::flipWorldVertices_Y()
{
    if (_worldVertices.size() < 8) return;
    float* w = _worldVertices.data();
    std::swap(w[0], w[2]); // BL <-> TL
    std::swap(w[1], w[3]);
    std::swap(w[4], w[6]); // TR <-> BR
    std::swap(w[5], w[7]);
}

// Handles each slot completely before the next, because they all share one vertex buffer.
// Renderer, transform and flags are kept in members for the helpers, and the renderer is cleared
// at the end so that the helpers do nothing outside a draw.
void SkeletonAnimation::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    _renderer = renderer;
    _drawTransform = transform;
    _drawFlags = flags;
    for (spSlot* slot : _skeleton->drawOrder) {
        spAttachment* attachment = slot->attachment;
        if (attachment) {
            switch (attachment->type) {
            case spAttachmentType::Region: {
                auto* region = static_cast<spRegionAttachment*>(attachment);
                region->computeWorldVertices(*slot->bone, worldVertices(8));
                // Recorded before the flip, so the stored quad keeps its corner order whether or
                // not the slot is drawn upside down.
                setSlotScreenPos(slot);
                if (slot->flipY) flipWorldVertices_Y();
                drawAttachment(*slot, textureOf(region->region), region->uvs, 8, kQuadIndices, 6,
                               region->color);
                break;
            }
            case spAttachmentType::Mesh: {
                auto* mesh = static_cast<spMeshAttachment*>(attachment);
                mesh->computeWorldVertices(*slot, worldVertices(mesh->vertices.size()));
                // The smaller size is passed because the vertex loop reads positions and texture
                // coordinates with one index and must not run past either.
                drawAttachment(*slot, textureOf(mesh->region), mesh->uvs.data(),
                               std::min(mesh->vertices.size(), mesh->uvs.size()),
                               mesh->triangles.data(), mesh->triangles.size(), mesh->color);
                break;
            }
            case spAttachmentType::WeightedMesh: {
                auto* mesh = static_cast<spWeightedMeshAttachment*>(attachment);
                mesh->computeWorldVertices(*slot, worldVertices(mesh->regionUVs.size()));
                drawAttachment(*slot, textureOf(mesh->region), mesh->uvs.data(),
                               std::min(mesh->regionUVs.size(), mesh->uvs.size()),
                               mesh->triangles.data(), mesh->triangles.size(), mesh->color);
                break;
            }
            case spAttachmentType::BoundingBox: break;
            }
        }
        // Reached for slots with no attachment too, so a bone's sprite can show while its slot is
        // empty.
        drawBoneSprite(slot);
    }
    _renderer = nullptr;
}

void SkeletonAnimation::drawAttachment(spSlot& slot, Texture2D* texture, const float* uvs,
                                       size_t vertexFloats, const uint16_t* indices,
                                       size_t indexCount, const spColor& attachmentColor)
{
    if (!texture || !_renderer || vertexFloats < 2 || indexCount == 0) return;
    const spColor& skeletonColor = _skeleton->color;
    const Color3B& node = getDisplayedColor();
    // Node, skeleton, slot and attachment tints multiply. Opacity 128 with a slot alpha of 0.5 and
    // the rest at 1 gives about 0.251, stored as 64; full red is then stored as 64 for a
    // premultiplied texture and 255 otherwise.
    const float alpha = getDisplayedOpacity() / 255.f * skeletonColor.a * slot.color.a * attachmentColor.a;
    float r = node.r / 255.f * skeletonColor.r * slot.color.r * attachmentColor.r;
    float g = node.g / 255.f * skeletonColor.g * slot.color.g * attachmentColor.g;
    float b = node.b / 255.f * skeletonColor.b * slot.color.b * attachmentColor.b;
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const float a = std::clamp(alpha, 0.f, 1.f);
    if (premultiplied) {
        r = std::clamp(r, 0.f, 1.f) * a;
        g = std::clamp(g, 0.f, 1.f) * a;
        b = std::clamp(b, 0.f, 1.f) * a;
    }
    const Color4B color(toByte(r), toByte(g), toByte(b), toByte(a));
    const size_t count = vertexFloats / 2;
    // Two floats make one vertex, so a region's 8 floats give 4 vertices.
    _verts.resize(count);
    const float* w = _worldVertices.data();
    for (size_t i = 0; i < count; ++i) {
        _verts[i].vertices = Vec3(w[i * 2], w[i * 2 + 1], 0.f);
        _verts[i].colors = color;
        _verts[i].texCoords = {uvs[i * 2], uvs[i * 2 + 1]};
    }
    TrianglesCommand::Triangles triangles;
    triangles.verts = _verts.data();
    triangles.vertCount = count;
    triangles.indices = indices;
    triangles.indexCount = indexCount;
    _command.init(_globalZOrder, texture, _glProgramState, blendFor(slot.data->blendMode, premultiplied),
                  triangles, _drawTransform);
    // The command and vertex buffer are reused for the next slot, so addCommand has to be done
    // with both by the time it returns.
    _renderer->addCommand(&_command);
}

// The sprite is found through the slot's bone, so a bone without slots never shows one.
void SkeletonAnimation::drawBoneSprite(spSlot* slot)
{
    if (_boneSprites.empty() || !slot || !_renderer) return;
    auto it = _boneSprites.find(slot->bone->data->name);
    if (it == _boneSprites.end() || !it->second.sprite) return;
    const spBone& bone = *slot->bone;
    Mat4 boneMatrix;
    // Column-major layout: a and c form the first column, b and d the second, and the world
    // position is the translation. A sprite point (1, 0) lands at (a + worldX, c + worldY) in
    // skeleton space before the node's transform is applied.
    boneMatrix.m[0] = bone.a;
    boneMatrix.m[1] = bone.c;
    boneMatrix.m[4] = bone.b;
    boneMatrix.m[5] = bone.d;
    boneMatrix.m[12] = bone.worldX;
    boneMatrix.m[13] = bone.worldY;
    it->second.sprite->visit(_renderer, _drawTransform * boneMatrix, _drawFlags);
}

} // namespace engine
