#pragma once
// What a slot shows: a textured quad (region), a textured mesh bound to one bone (mesh) or
// weighted over several bones (weighted mesh), or an invisible polygon (bounding box).
// World vertices are in the skeleton's own space (the skeleton node's space).

#include "engine/skeleton/SkeletonTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct spAtlasRegion;
class spBone;
class spSlot;
class spSkeleton;

// The codes are the numbers the game compares against.
enum class spAttachmentType : int { Region = 0, BoundingBox = 1, Mesh = 2, WeightedMesh = 3 };

struct spAttachment {
    explicit spAttachment(spAttachmentType t) : type(t) {}
    virtual ~spAttachment() = default;
    std::string name;
    spAttachmentType type;
};

struct spRegionAttachment : spAttachment {
    spRegionAttachment() : spAttachment(spAttachmentType::Region) {}
    std::string path;   // the atlas region's name (the attachment's name unless "path" says)
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    float width = 0.f, height = 0.f;
    spColor color;
    // The picture drawn: one of the owning skeleton's atlas regions (re-pointable).
    spAtlasRegion* region = nullptr;
    // Texture coordinates of the corners in world-vertex order BL, TL, TR, BR.
    float uvs[8] = {0, 1, 0, 0, 1, 0, 1, 1};

    // Texture coordinates from a region rectangle (rotate: stored turned counter-clockwise).
    void setUVs(float u, float v, float u2, float v2, bool rotate);
    // Eight floats, corners bottom-left, top-left, top-right, bottom-right. The quad follows the
    // region's current size and offsets, so a re-pointed region shows whole.
    void computeWorldVertices(const spBone& bone, float* out) const;
};

struct spBoundingBoxAttachment : spAttachment {
    spBoundingBoxAttachment() : spAttachment(spAttachmentType::BoundingBox) {}
    std::vector<float> vertices; // x, y pairs in the bone's space
    void computeWorldVertices(const spBone& bone, float* out) const;
};

struct spMeshAttachment : spAttachment {
    spMeshAttachment() : spAttachment(spAttachmentType::Mesh) {}
    std::string path;
    spAtlasRegion* region = nullptr;
    spColor color;
    std::vector<float> vertices;  // x, y pairs in the bone's space
    std::vector<float> regionUVs; // 0..1 over the picture, x, y pairs
    std::vector<float> uvs;       // in the page: filled by updateUVs
    std::vector<uint16_t> triangles;
    int hullLength = 0;
    float width = 0.f, height = 0.f;
    // The region rectangle the UVs map into (set from the region; re-settable).
    float regionU = 0.f, regionV = 0.f, regionU2 = 1.f, regionV2 = 1.f;
    bool regionRotate = false;

    int getVertexCount() const { return int(vertices.size()); } // floats
    void updateUVs();
    void computeWorldVertices(const spSlot& slot, float* out) const;
};

struct spWeightedMeshAttachment : spAttachment {
    spWeightedMeshAttachment() : spAttachment(spAttachmentType::WeightedMesh) {}
    std::string path;
    spAtlasRegion* region = nullptr;
    spColor color;
    // Per vertex: the bone count n, then n bone indices.
    std::vector<int> bones;
    // Per vertex and bone: x, y in that bone's space and the weight.
    std::vector<float> weights;
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    std::vector<uint16_t> triangles;
    int hullLength = 0;
    float width = 0.f, height = 0.f;
    float regionU = 0.f, regionV = 0.f, regionU2 = 1.f, regionV2 = 1.f;
    bool regionRotate = false;

    int getUVCount() const { return int(regionUVs.size()); } // floats, = world vertex floats
    void updateUVs();
    // Needs the skeleton's bones: indices refer to them.
    void computeWorldVertices(const spSlot& slot, float* out) const;
};

// Region rectangle and rotation of a region, for meshes.
void setMeshRegion(float& u, float& v, float& u2, float& v2, bool& rotate, const spAtlasRegion& region);

} // namespace engine
