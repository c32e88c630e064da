/*
 * Supplies the steps for showing a texture through an existing attachment. Callers check the
 * attachment with showsPicture() and regionOf(), then run createPage(), pointRegionAt() and
 * setWholeUVs() in that order. The last step is needed because the attachment has texture
 * coordinates of its own, apart from those in the region.
 */
#include "util/SpineAtlasPages.h"

#include "engine/render/Texture2D.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"

using namespace engine;

namespace spine_pages {

spAtlasPage* createPage(spAtlas& atlas, Texture2D* texture, const std::string& name)
{
    spAtlasPage* page = atlas.createPage(name);
    // In an atlas that had no pages the new one may itself be the first, and then there are no
    // settings to copy.
    if (spAtlasPage* first = atlas.getFirstPage(); first && first != page) {
        page->format = first->format;
        page->minFilter = first->minFilter;
        page->magFilter = first->magFilter;
        page->uWrap = first->uWrap;
        page->vWrap = first->vWrap;
    }
    page->texture = texture;
    // The texture is read here, so callers must pass one that is not null.
    page->width = static_cast<int>(texture->getContentSize().width);
    page->height = static_cast<int>(texture->getContentSize().height);
    return page;
}

void pointRegionAt(spAtlas& atlas, spAtlasRegion& region, spAtlasPage* page)
{
    // The pointer comparison keeps a page that is set twice from being freed while still in use.
    // The old page is freed before region.page is overwritten, which is the last place here that
    // still refers to it.
    if (region.page && region.page != page && region.page->name == page->name) {
        atlas.freePage(region.page);
    }
    region.page = page;
    // Equal packed and original sizes with zero offsets mean nothing was trimmed: a 256 by 128
    // page gives width and originalWidth 256, height and originalHeight 128.
    region.width = region.originalWidth = page->width;
    region.height = region.originalHeight = page->height;
    region.offsetX = region.offsetY = 0;
    region.rotate = false;
    region.u = region.v = 0.f;
    region.u2 = region.v2 = 1.f;
}

bool showsPicture(const spAttachment* attachment)
{
    return attachment && (attachment->type == spAttachmentType::Region ||
                          attachment->type == spAttachmentType::Mesh ||
                          attachment->type == spAttachmentType::WeightedMesh);
}

spAtlasRegion* regionOf(spAttachment* attachment)
{
    if (!attachment) return nullptr;
    switch (attachment->type) {
    case spAttachmentType::Region: return static_cast<spRegionAttachment*>(attachment)->region;
    case spAttachmentType::Mesh: return static_cast<spMeshAttachment*>(attachment)->region;
    case spAttachmentType::WeightedMesh: return static_cast<spWeightedMeshAttachment*>(attachment)->region;
    default: return nullptr;
    }
}

namespace {
// A template because the two mesh types are handled as separate classes that merely share these
// field names.
template <typename Mesh>
void setMeshUVs(Mesh* mesh, float u, float v, float u2, float v2)
{
    mesh->regionU = u;
    mesh->regionV = v;
    mesh->regionU2 = u2;
    mesh->regionV2 = v2;
    // The new page holds the picture upright, whatever the old region did.
    mesh->regionRotate = false;
    // Comes last, since the mesh works out its vertex coordinates from the region fields set
    // above.
    mesh->updateUVs();
}
} // namespace

void setWholeUVs(spAttachment* attachment, float u, float v, float u2, float v2)
{
    if (!attachment) return;
    switch (attachment->type) {
    case spAttachmentType::Region:
        static_cast<spRegionAttachment*>(attachment)->setUVs(u, v, u2, v2, false);
        break;
    case spAttachmentType::Mesh:
        setMeshUVs(static_cast<spMeshAttachment*>(attachment), u, v, u2, v2);
        break;
    case spAttachmentType::WeightedMesh:
        setMeshUVs(static_cast<spWeightedMeshAttachment*>(attachment), u, v, u2, v2);
        break;
    default:
        break;
    }
}

} // namespace spine_pages
