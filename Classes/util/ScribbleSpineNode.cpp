/*
 * Couples a paintable canvas and a skeleton slot in both directions. displaySkin() sends the
 * canvas texture into the slot's atlas region, while update() reads the slot's computed geometry
 * back and moves the node over it. Both need setSkeletonAnimation() and setSlot() first and do
 * nothing until the two are set. Canvases created with a name are also entered in one static map,
 * which the static cache functions share.
 */
#include "util/ScribbleSpineNode.h"

#include "util/SpineAtlasPages.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/RenderTexture.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

namespace {
const char* kTag = "ScribbleSpineNode";
const char* kPageName = "ScribbleSpineAtlasPage";
constexpr size_t kVertexFloats = 1000;
// 180 divided by pi, to turn the result of atan2 into the degrees setRotation takes.
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

Map<std::string, ScribbleSpineNode*> ScribbleSpineNode::_scribbleSpineNodes;

ScribbleSpineNode* ScribbleSpineNode::create(const Size& size)
{
    auto* node = new ScribbleSpineNode();
    return autoreleaseOrDelete(node, node->init(size));
}

ScribbleSpineNode* ScribbleSpineNode::create(const Size& size, const std::string& name)
{
    if (ScribbleSpineNode* cached = _scribbleSpineNodes.at(name)) return cached;
    ScribbleSpineNode* node = create(size);
    // create(size) returns an autoreleased node, so it is the map's reference that keeps a named
    // canvas alive while it has no parent. A failed creation is not entered, and the next call
    // tries again.
    if (node) _scribbleSpineNodes.insert(name, node);
    return node;
}

ScribbleSpineNode* ScribbleSpineNode::getScribbleNodeIncache(const std::string& name)
{
    return _scribbleSpineNodes.at(name);
}

void ScribbleSpineNode::removeScribbleNodeInCache(const std::string& name) { _scribbleSpineNodes.erase(name); }

void ScribbleSpineNode::clearScribbleNodeInCache() { _scribbleSpineNodes.clear(); }

ScribbleSpineNode::~ScribbleSpineNode()
{
    _skeletonAnimation = nullptr;
    _slot = nullptr;
}

bool ScribbleSpineNode::init(const Size& size)
{
    if (!ScribbleTouchNode::init(size)) return false;
    // Room for 500 x, y pairs. A region needs only eight floats, and followMesh enlarges the
    // buffer when a mesh needs more.
    _worldVertices.assign(kVertexFloats, 0.f);
    getTouchListener()->setSwallowTouches(false);
    scheduleUpdate();
    return true;
}

spAtlasPage* ScribbleSpineNode::createScribbleAtlasPage()
{
    spAtlas* atlas = _skeletonAnimation ? _skeletonAnimation->getAtlas() : nullptr;
    if (!atlas || !getCanvas()) return nullptr;
    return spine_pages::createPage(*atlas, getCanvas()->getTexture(), kPageName);
}

void ScribbleSpineNode::displayScribbleAtlasPage(spAtlasPage* page, spAtlasRegion* region)
{
    spAtlas* atlas = _skeletonAnimation ? _skeletonAnimation->getAtlas() : nullptr;
    if (!atlas || !page || !region) return;
    spine_pages::pointRegionAt(*atlas, *region, page);
}

void ScribbleSpineNode::displaySkin()
{
    spAttachment* attachment = _slot ? _slot->attachment : nullptr;
    if (!_skeletonAnimation || !spine_pages::showsPicture(attachment)) return;
    spAtlasRegion* region = spine_pages::regionOf(attachment);
    // Tested before a page is created, so that no page is added to the atlas without a region to
    // use it.
    if (!region) {
        LOGW(kTag, "ScribbleSpineNode: slot %s has no atlas region to show the canvas in",
             _slot->data->name.c_str());
        return;
    }
    // Each call makes a fresh page, and pointing the region at it frees the canvas page the region
    // had before, so repeated calls do not pile up pages.
    displayScribbleAtlasPage(createScribbleAtlasPage(), region);
    // The canvas texture is bottom-up: v runs from 1 at the top to 0.
    spine_pages::setWholeUVs(attachment, 0.f, 1.f, 1.f, 0.f);
}

void ScribbleSpineNode::update(float)
{
    if (!_slot || !_skeletonAnimation || !_slot->attachment) return;
    // The attachment can change between frames, so its kind is looked up each time. The two mesh
    // kinds report their number of floats through different getters.
    switch (_slot->attachment->type) {
    case spAttachmentType::Region:
        followRegion();
        break;
    case spAttachmentType::Mesh:
        followMesh(static_cast<spMeshAttachment*>(_slot->attachment)->getVertexCount());
        break;
    case spAttachmentType::WeightedMesh:
        followMesh(static_cast<spWeightedMeshAttachment*>(_slot->attachment)->getUVCount());
        break;
    default:
        break;
    }
}

void ScribbleSpineNode::followRegion()
{
    auto* region = static_cast<spRegionAttachment*>(_slot->attachment);
    float* w = _worldVertices.data();
    region->computeWorldVertices(*_slot->bone, w);
    // The computed corners are relative to the skeleton's origin, so its position is added to
    // each.
    const Vec2 at = _skeletonAnimation->getPosition();
    // Corners bottom-left, top-left, top-right, bottom-right.
    const Vec2 topLeft(w[2] + at.x, w[3] + at.y), topRight(w[4] + at.x, w[5] + at.y);
    const Vec2 bottomRight(w[6] + at.x, w[7] + at.y);
    // Halfway along a diagonal is the centre even when the quad is turned: corners (10, 50) and
    // (30, 10) give (20, 30).
    const Vec2 middle = (topLeft + bottomRight) * 0.5f;
    setPosition(getParent() ? getParent()->convertToNodeSpace(middle) : middle);
    setScale(_slot->bone->scaleX);
    // The right edge, bottom to top, upright for an unturned attachment; its angle from
    // upright, counter-clockwise, is the node's clockwise rotation negated.
    const float dx = bottomRight.x - topRight.x, dy = topRight.y - bottomRight.y;
    // With the bottom right corner at (10, 0) and the top right at (0, 10), dx and dy are both 10,
    // the edge leans 45 degrees counter-clockwise and the rotation is -45. An edge shrunk to a
    // point has no direction and gives 0.
    setRotation(dx == 0.f && dy == 0.f ? 0.f : -std::atan2(dx, dy) * kDegreesPerRadian);
}

// Centres the node on the bounding box of the mesh's vertices. vertexFloats counts single floats,
// two for each point, and must cover what computeWorldVertices writes, because the buffer is sized
// from it.
void ScribbleSpineNode::followMesh(int vertexFloats)
{
    if (vertexFloats <= 0) return;
    // Larger meshes than the usual buffer get room of their own.
    if (_worldVertices.size() < size_t(vertexFloats)) _worldVertices.resize(size_t(vertexFloats), 0.f);
    // Taken after the resize, which may move the storage.
    float* w = _worldVertices.data();
    if (_slot->attachment->type == spAttachmentType::Mesh) {
        static_cast<spMeshAttachment*>(_slot->attachment)->computeWorldVertices(*_slot, w);
    } else {
        static_cast<spWeightedMeshAttachment*>(_slot->attachment)->computeWorldVertices(*_slot, w);
    }
    const float sx = _skeletonAnimation->getScaleX(), sy = _skeletonAnimation->getScaleY();
    // The bounds start inside out, so the first point replaces all four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    // Scaling comes before the comparison, so a mirrored skeleton with a negative scale still gets
    // its minimum below its maximum.
    for (int i = 0; i + 1 < vertexFloats; i += 2) {
        minX = std::min(minX, w[i] * sx);
        maxX = std::max(maxX, w[i] * sx);
        minY = std::min(minY, w[i + 1] * sy);
        maxY = std::max(maxY, w[i + 1] * sy);
    }
    // At scale 1, x from -20 to 60 and y from 0 to 100 with the skeleton at (300, 200) give the
    // centre (320, 250).
    const Vec2 centre = _skeletonAnimation->getPosition() + Vec2((minX + maxX) / 2, (minY + maxY) / 2);
    setPosition(getParent() ? getParent()->convertToNodeSpace(centre) : centre);
    setScaleX(_slot->bone->scaleX);
    setScaleY(_slot->bone->scaleY);
    // The box is aligned to the axes and carries no angle, so a turn left by an earlier region
    // attachment is cleared.
    setRotation(0.f);
}
