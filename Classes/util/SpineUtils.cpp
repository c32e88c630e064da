/*
 * Changes what a skeleton slot shows and tests points against it. A picture path becomes a texture
 * in the first changeDisplay(), and the second finds the slot, its attachment and its region, then
 * hands them to spine_pages. changeSkin() instead swaps the slot's attachment for one from another
 * skin. The textures used are collected in one static list that clearDisplayTexs() empties.
 */
#include "util/SpineUtils.h"

#include "util/SpineAtlasPages.h"

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Skin.h"

#include <algorithm>

using namespace engine;

namespace {
const char* kTag = "SpineUtils";
const char* kPageName = "SelfAtlasPage";

// Pictures put on slots are kept for the whole run, so a screen that comes back shows them
// without loading again.
Vector<Texture2D*>& heldTextures()
{
    static Vector<Texture2D*> textures;
    return textures;
}

} // namespace

void SpineUtils::changeDisplay(SkeletonAnimation* skeleton, const std::string& slot, const std::string& image)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(image);
    if (!texture) {
        LOGW(kTag, "SpineUtils: picture %s for slot %s could not be loaded", image.c_str(), slot.c_str());
        return;
    }
    changeDisplay(skeleton, slot, texture);
}

void SpineUtils::changeDisplay(SkeletonAnimation* skeleton, const std::string& slot, Texture2D* texture)
{
    if (!skeleton || !texture) {
        LOGW(kTag, "SpineUtils: slot %s: no skeleton or no picture given", slot.c_str());
        return;
    }
    // The list keeps a reference to each texture, so the test stops a picture shown repeatedly
    // from being held several times. This happens before the slot is looked up, so the texture is
    // held even if the slot turns out to be missing.
    if (!heldTextures().contains(texture)) {
        heldTextures().pushBack(texture);
    }
    spSlot* target = skeleton->findSlot(slot);
    spAttachment* attachment = target ? target->attachment : nullptr;
    if (!attachment) {
        LOGD(kTag, "==== attachment is nullptr ====");
        return;
    }
    // Bounding boxes and other kinds show no picture: left alone.
    if (!spine_pages::showsPicture(attachment)) return;
    spAtlasRegion* region = spine_pages::regionOf(attachment);
    spAtlas* atlas = skeleton->getAtlas();
    if (!atlas || !region) {
        LOGW(kTag, "SpineUtils: slot %s has no atlas region to show %s in", slot.c_str(),
             texture->getPath().c_str());
        return;
    }
    // The new page is created before pointRegionAt frees the region's earlier picture page, and
    // only once both atlas and region are known to exist.
    spine_pages::pointRegionAt(*atlas, *region, spine_pages::createPage(*atlas, texture, kPageName));
    // Here v runs from 0 to 1, the opposite of the canvas textures in ScribbleSpineNode.
    spine_pages::setWholeUVs(attachment, 0.f, 0.f, 1.f, 1.f);
}

void SpineUtils::clearDisplayTexs() { heldTextures().clear(); }

void SpineUtils::changeDisplayByRendertextrure(SkeletonAnimation* skeleton, const std::string& slot,
                                               Texture2D* texture)
{
    changeDisplay(skeleton, slot, texture);
    // Render textures hold their rows bottom-up.
    if (skeleton) skeleton->setSlotFlipY(slot, true);
}

void SpineUtils::changeSkin(SkeletonAnimation* skeleton, const std::string& skin, const std::string& slot)
{
    if (!skeleton) return;
    spSkin* found = skeleton->findSkin(skin);
    if (!found) {
        LOGW(kTag, "not found skin named : %s!", skin.c_str());
        return;
    }
    spSlot* target = skeleton->findSlot(slot);
    if (!target) {
        LOGW(kTag, "not found slot named : %s!", slot.c_str());
        return;
    }
    // The skin is searched by the slot's index together with its name, so an attachment filed
    // under another name is not found. Each failed lookup returns with the slot unchanged, and
    // other slots keep their attachments in any case.
    spAttachment* attachment = found->getAttachment(target->data->index, slot);
    if (!attachment) {
        LOGW(kTag, "not found attachment in skin named : %s!", skin.c_str());
        return;
    }
    target->attachment = attachment;
}

// Rejects points outside the quad's bounding box, then counts the edges crossed by a ray going
// right from p. An odd count means inside.
bool SpineUtils::isPointInSlot(spSlot* slot, const Vec2& p)
{
    if (!slot) return false;
    // The recorded quad: top-left, bottom-left, top-right, bottom-right.
    const float* q = slot->quad;
    const Vec2 topLeft(q[0], q[1]), bottomLeft(q[2], q[3]), topRight(q[4], q[5]), bottomRight(q[6], q[7]);
    const float minX = std::min({topLeft.x, bottomLeft.x, topRight.x, bottomRight.x});
    const float maxX = std::max({topLeft.x, bottomLeft.x, topRight.x, bottomRight.x});
    const float minY = std::min({topLeft.y, bottomLeft.y, topRight.y, bottomRight.y});
    const float maxY = std::max({topLeft.y, bottomLeft.y, topRight.y, bottomRight.y});
    // The comparisons are strict, so a point on the border of the box is outside.
    if (!(minX < p.x && p.x < maxX && minY < p.y && p.y < maxY)) return false;
    // The edges go round the outline, which is not the order the corners are stored in; joining
    // them as stored would draw crossing diagonals.
    const Vec2 edges[4][2] = {{topLeft, topRight}, {topRight, bottomRight}, {bottomRight, bottomLeft},
                              {bottomLeft, topLeft}};
    int crossings = 0;
    for (const auto& edge : edges) {
        const Vec2& a = edge[0];
        const Vec2& b = edge[1];
        // A horizontal edge would divide by zero below, and the edges next to it decide the
        // result.
        if (a.y == b.y) continue;
        if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) continue;
        // An edge owns its upper end but not its lower one, so a ray through a corner where one
        // edge ends and the next goes on upwards counts once.
        if (p.y == std::min(a.y, b.y)) continue;
        // In a diamond with corners (0, 5), (5, 10), (10, 5) and (5, 0), the point (1, 1) passes
        // the box test, but its ray meets edges at x = 4 and x = 6. Two crossings put it outside.
        if (p.x <= a.x + (p.y - a.y) * (a.x - b.x) / (a.y - b.y)) ++crossings;
    }
    return crossings % 2 == 1;
}

void SpineUtils::addDisplayToBone(SkeletonAnimation*, const std::string&, Sprite*) {}
void SpineUtils::addDisplayToSlot(SkeletonAnimation*, const std::string&, Sprite*) {}
void SpineUtils::addRTDisplayToSlot(SkeletonAnimation*, const std::string&, Sprite*) {}
