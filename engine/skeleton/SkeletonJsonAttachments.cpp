// Skins and their attachments: region, mesh, weighted mesh and bounding box.
#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJsonParts.h"

#include <limits>

namespace engine {
namespace skeletonjson {

namespace {

constexpr const char* kTag = "skeleton";
// Triangle indices are stored as uint16_t, so a mesh with more vertices than this could not
// address them all.
constexpr size_t kMaxMeshVertices = std::numeric_limits<uint16_t>::max();

// Names the place being read, for log lines and fallbacks. It holds references only, so it must
// not outlive the strings and context it was built from.
struct Where {
    const Context& ctx;
    const std::string& slot;
    const std::string& attachment;
};

void logBad(const Where& w, const char* what)
{
    LOGE(kTag, "skeleton: %s: attachment \"%s\" of slot \"%s\": %s; skipped", w.ctx.name.c_str(),
         w.attachment.c_str(), w.slot.c_str(), what);
}

// Reads a list of numbers, each multiplied by `scale`. False means a missing key, a non-array or a
// non-number element; in the last case `out` already holds the elements before it, so callers
// should drop it on failure.
bool floats(const Json& object, const char* key, std::vector<float>& out, float scale = 1.f)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return false;
    out.clear();
    out.reserve(it->size());
    for (const Json& v : *it) {
        if (!v.is_number()) return false;
        out.push_back(v.get<float>() * scale);
    }
    return true;
}

// Null is an accepted result: the attachment is kept without a picture. With no atlas at all
// nothing is logged, since every attachment would otherwise add a line.
spAtlasRegion* findRegion(const Where& w, const std::string& path)
{
    spAtlasRegion* region = w.ctx.atlas ? w.ctx.atlas->findRegion(path) : nullptr;
    if (!region && w.ctx.atlas) {
        LOGE(kTag, "skeleton: %s: attachment \"%s\" of slot \"%s\" names a region \"%s\" the atlas "
                   "lacks; it draws nothing", w.ctx.name.c_str(), w.attachment.c_str(),
             w.slot.c_str(), path.c_str());
    }
    return region;
}

// An absent or empty "color" leaves the attachment's own default in place.
void readColor(const Where& w, const Json& a, spColor& color)
{
    std::string hex = text(a, "color");
    if (!hex.empty() && !parseColor(hex, color)) {
        LOGW(kTag, "skeleton: %s: attachment \"%s\" has a bad colour \"%s\"; white used",
             w.ctx.name.c_str(), w.attachment.c_str(), hex.c_str());
        // Reset explicitly, so that nothing a failed parse may have written survives.
        color = spColor();
    }
}

std::unique_ptr<spAttachment> readRegion(const Where& w, const Json& a)
{
    auto region = std::make_unique<spRegionAttachment>();
    // Without a "path", the picture is looked up under the attachment's name.
    region->path = text(a, "path", w.attachment);
    const float s = w.ctx.scale;
    region->x = number(a, "x", 0.f) * s;
    region->y = number(a, "y", 0.f) * s;
    region->rotation = number(a, "rotation", 0.f);
    region->scaleX = number(a, "scaleX", 1.f);
    region->scaleY = number(a, "scaleY", 1.f);
    region->region = findRegion(w, region->path);
    // When the file gives no size, the picture's original size is used, and it takes the load
    // scale like a written size: an original width of 100 at scale 0.5 gives 50. Without a picture
    // the fallback is 0. The region must therefore be found first.
    const float fallbackW = region->region ? float(region->region->originalWidth) : 0.f;
    const float fallbackH = region->region ? float(region->region->originalHeight) : 0.f;
    region->width = number(a, "width", fallbackW) * s;
    region->height = number(a, "height", fallbackH) * s;
    readColor(w, a, region->color);
    if (region->region) {
        const spAtlasRegion& r = *region->region;
        region->setUVs(r.u, r.v, r.u2, r.v2, r.rotate);
    }
    return region;
}

// Shared by both mesh kinds: uvs, triangles, hull, size, colour, picture.
template <typename Mesh>
bool readMeshCommon(const Where& w, const Json& a, Mesh& mesh, size_t& vertexCount)
{
    if (!floats(a, "uvs", mesh.regionUVs) || mesh.regionUVs.size() % 2 != 0) {
        logBad(w, "no even \"uvs\" list");
        return false;
    }
    // The uvs are (u, v) pairs, and they define the vertex count that the triangles and positions
    // are checked against.
    vertexCount = mesh.regionUVs.size() / 2;
    if (vertexCount > kMaxMeshVertices) {
        logBad(w, "too many vertices");
        return false;
    }
    auto tris = a.find("triangles");
    if (tris == a.end() || !tris->is_array() || tris->size() % 3 != 0) {
        logBad(w, "no \"triangles\" list in threes");
        return false;
    }
    for (const Json& t : *tris) {
        // Range is checked before the narrowing cast below; otherwise an index of 65536 would wrap
        // to 0 and silently name the wrong vertex.
        if (!t.is_number_integer() || t.get<long long>() < 0 || size_t(t.get<long long>()) >= vertexCount) {
            logBad(w, "a triangle names a vertex that does not exist");
            return false;
        }
        mesh.triangles.push_back(uint16_t(t.get<long long>()));
    }
    mesh.path = text(a, "path", w.attachment);
    mesh.hullLength = integer(a, "hull", 0);
    mesh.width = number(a, "width", 0.f) * w.ctx.scale;
    mesh.height = number(a, "height", 0.f) * w.ctx.scale;
    readColor(w, a, mesh.color);
    mesh.region = findRegion(w, mesh.path);
    if (mesh.region) {
        setMeshRegion(mesh.regionU, mesh.regionV, mesh.regionU2, mesh.regionV2, mesh.regionRotate, *mesh.region);
    }
    // Takes no arguments, so it can work only from what the mesh holds: regionUVs and the region
    // fields must be set before it.
    mesh.updateUVs();
    return true;
}

// Chooses between plain and weighted layout, then checks that the positions match the uvs. Any
// failure returns null and drops the whole attachment, so no partly read mesh reaches a skin.
std::unique_ptr<spAttachment> readMesh(const Where& w, const Json& a, bool weightedType)
{
    std::vector<float> raw;
    if (!floats(a, "vertices", raw)) {
        logBad(w, "no \"vertices\" list");
        return nullptr;
    }
    std::vector<float> uvsProbe;
    // The result is ignored on purpose: this read only measures the list, and readMeshCommon reads
    // it again and reports a bad one.
    floats(a, "uvs", uvsProbe);
    // A plain mesh has as many position values as uv values, so a longer list means weights even
    // when the type says "mesh". Four plain vertices give 8 and 8; four vertices with one bone
    // each give 20 against 8.
    const bool weighted = weightedType || raw.size() > uvsProbe.size();
    size_t vertexCount = 0;
    if (!weighted) {
        auto mesh = std::make_unique<spMeshAttachment>();
        if (!readMeshCommon(w, a, *mesh, vertexCount)) return nullptr;
        if (raw.size() != vertexCount * 2) {
            logBad(w, "\"vertices\" and \"uvs\" differ in length");
            return nullptr;
        }
        // Scaled here and not while reading, because a weighted list mixes positions with counts,
        // bone indices and weights that must stay as written.
        for (float& v : raw) v *= w.ctx.scale;
        mesh->vertices = std::move(raw);
        return mesh;
    }
    auto mesh = std::make_unique<spWeightedMeshAttachment>();
    if (!readMeshCommon(w, a, *mesh, vertexCount)) return nullptr;
    const size_t boneCount = w.ctx.data.bones.size();
    size_t i = 0, vertices = 0;
    // Each vertex is a bone count followed by that many groups of bone, x, y, weight. At scale 1,
    // the values 2, 0, 10, 0, 0.5, 1, -4, 2, 0.5 append {2, 0, 1} to bones and {10, 0, 0.5, -4, 2,
    // 0.5} to weights.
    while (i < raw.size()) {
        const float n = raw[i++];
        // The count is compared with the number of bones before it is converted, so a huge value
        // cannot reach the cast. The last test ensures that all groups fit, which is why the inner
        // loop reads raw[i + 3] without a check.
        if (!(n >= 0.f) || n > float(boneCount) || i + size_t(n) * 4 > raw.size()) {
            logBad(w, "weighted \"vertices\" are cut short or name too many bones");
            return nullptr;
        }
        mesh->bones.push_back(int(n));
        for (int k = 0; k < int(n); ++k) {
            const float bone = raw[i];
            // Written as a negated comparison so that NaN is refused too.
            if (!(bone >= 0.f) || bone >= float(boneCount)) {
                logBad(w, "weighted \"vertices\" name a bone that does not exist");
                return nullptr;
            }
            mesh->bones.push_back(int(bone));
            mesh->weights.push_back(raw[i + 1] * w.ctx.scale);
            mesh->weights.push_back(raw[i + 2] * w.ctx.scale);
            mesh->weights.push_back(raw[i + 3]);
            i += 4;
        }
        ++vertices;
    }
    // The stream carries no vertex total of its own, so the number of vertices walked is compared
    // with the uvs at the end.
    if (vertices != vertexCount) {
        logBad(w, "weighted \"vertices\" and \"uvs\" differ in count");
        return nullptr;
    }
    return mesh;
}

// Holds an outline of (x, y) pairs at load scale; it has no picture or colour to read.
std::unique_ptr<spAttachment> readBoundingBox(const Where& w, const Json& a)
{
    auto box = std::make_unique<spBoundingBoxAttachment>();
    if (!floats(a, "vertices", box->vertices, w.ctx.scale) || box->vertices.size() % 2 != 0) {
        logBad(w, "no even \"vertices\" list");
        return nullptr;
    }
    return box;
}

void readSkin(Context& ctx, const std::string& skinName, const Json& slots)
{
    // The first skin of a given name is kept; a later one is ignored.
    if (!slots.is_object() || ctx.data.findSkin(skinName)) return;
    auto skin = std::make_unique<spSkin>(skinName);
    for (auto slotIt = slots.begin(); slotIt != slots.end(); ++slotIt) {
        const int slotIndex = ctx.data.findSlotIndex(slotIt.key());
        if (slotIndex < 0) {
            LOGE(kTag, "skeleton: %s: skin \"%s\" names a missing slot \"%s\"; skipped",
                 ctx.name.c_str(), skinName.c_str(), slotIt.key().c_str());
            continue;
        }
        if (!slotIt.value().is_object()) continue;
        for (auto it = slotIt.value().begin(); it != slotIt.value().end(); ++it) {
            if (!it.value().is_object()) continue;
            // The map key is the name the attachment is looked up by, while "name" is used for log
            // lines and as the fallback path. For key "head" with "name" set to "head-red", the
            // skin stores "head" and the picture sought is "head-red".
            const std::string attachmentName = text(it.value(), "name", it.key());
            Where w{ctx, slotIt.key(), attachmentName};
            const std::string type = text(it.value(), "type", "region");
            std::unique_ptr<spAttachment> attachment;
            if (type == "region") attachment = readRegion(w, it.value());
            else if (type == "mesh") attachment = readMesh(w, it.value(), false);
            else if (type == "skinnedmesh" || type == "weightedmesh") attachment = readMesh(w, it.value(), true);
            else if (type == "boundingbox") attachment = readBoundingBox(w, it.value());
            else logBad(w, ("unsupported type \"" + type + "\"").c_str());
            if (!attachment) continue;
            attachment->name = it.key();
            skin->addAttachment(slotIndex, it.key(), std::move(attachment));
        }
    }
    // A non-owning pointer, taken while `skin` still holds the object; the move below does not
    // change its address.
    if (skinName == "default") ctx.data.defaultSkin = skin.get();
    ctx.data.skins.push_back(std::move(skin));
}

} // namespace

// Accepts two layouts: an object of skin name to slots, or an array of skins with "name" and
// "attachments". Slots and bones must be loaded first, because slot names and weighted bone
// indices are checked against them.
void readAttachments(Context& ctx, const Json& skins)
{
    if (skins.is_object()) {
        for (auto it = skins.begin(); it != skins.end(); ++it) readSkin(ctx, it.key(), it.value());
    } else if (skins.is_array()) {
        for (const Json& skin : skins) {
            if (!skin.is_object()) continue;
            auto attachments = skin.find("attachments");
            if (attachments != skin.end()) readSkin(ctx, text(skin, "name"), *attachments);
        }
    }
}

} // namespace skeletonjson
} // namespace engine
