#include "util/SpineUtils.h"

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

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

// A page of the skeleton's atlas that shows the whole texture, sampled like the file's pages.
spAtlasPage* makePage(spAtlas& atlas, Texture2D* texture)
{
    spAtlasPage* page = atlas.createPage(kPageName);
    if (spAtlasPage* first = atlas.getFirstPage(); first && first != page) {
        page->format = first->format;
        page->minFilter = first->minFilter;
        page->magFilter = first->magFilter;
        page->uWrap = first->uWrap;
        page->vWrap = first->vWrap;
    }
    page->texture = texture;
    page->width = static_cast<int>(texture->getContentSize().width);
    page->height = static_cast<int>(texture->getContentSize().height);
    return page;
}

void pointRegionAt(spAtlas& atlas, spAtlasRegion& region, Texture2D* texture)
{
    // Only our own earlier page goes: the file's pages still serve other regions.
    if (region.page && region.page->name == kPageName) {
        atlas.freePage(region.page);
    }
    spAtlasPage* page = makePage(atlas, texture);
    region.page = page;
    region.width = region.originalWidth = page->width;
    region.height = region.originalHeight = page->height;
    region.offsetX = region.offsetY = 0;
    region.rotate = false;
    region.u = region.v = 0.f;
    region.u2 = region.v2 = 1.f;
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
    if (!heldTextures().contains(texture)) {
        heldTextures().pushBack(texture);
    }
    spSlot* target = skeleton->findSlot(slot);
    spAttachment* attachment = target ? target->attachment : nullptr;
    if (!attachment) {
        LOGD(kTag, "==== attachment is nullptr ====");
        return;
    }
    spAtlasRegion* region = nullptr;
    switch (attachment->type) {
    case spAttachmentType::Region:
        region = static_cast<spRegionAttachment*>(attachment)->region;
        break;
    case spAttachmentType::Mesh:
        region = static_cast<spMeshAttachment*>(attachment)->region;
        break;
    case spAttachmentType::WeightedMesh:
        region = static_cast<spWeightedMeshAttachment*>(attachment)->region;
        break;
    default:
        return;
    }
    spAtlas* atlas = skeleton->getAtlas();
    if (!atlas || !region) {
        LOGW(kTag, "SpineUtils: slot %s has no atlas region to show %s in", slot.c_str(),
             texture->getPath().c_str());
        return;
    }
    pointRegionAt(*atlas, *region, texture);
    switch (attachment->type) {
    case spAttachmentType::Region:
        static_cast<spRegionAttachment*>(attachment)->setUVs(0.f, 0.f, 1.f, 1.f, false);
        break;
    case spAttachmentType::Mesh: {
        auto* mesh = static_cast<spMeshAttachment*>(attachment);
        mesh->regionU = mesh->regionV = 0.f;
        mesh->regionU2 = mesh->regionV2 = 1.f;
        // Cleared for a plain mesh too: the new page holds the picture upright, and a mesh
        // over a region the atlas stored turned would otherwise show it a quarter turn off.
        mesh->regionRotate = false;
        mesh->updateUVs();
        break;
    }
    default: {
        auto* mesh = static_cast<spWeightedMeshAttachment*>(attachment);
        mesh->regionU = mesh->regionV = 0.f;
        mesh->regionU2 = mesh->regionV2 = 1.f;
        mesh->regionRotate = false;
        mesh->updateUVs();
        break;
    }
    }
}

void SpineUtils::clearDisplayTexs() { heldTextures().clear(); }
