#pragma once
// Pointing a slot's attachment at a picture of our own: a page of the skeleton's atlas made for
// a texture, the attachment's region pointed at it, and the attachment's texture coordinates
// set over the whole page. Shared by SpineUtils (item pictures) and ScribbleSpineNode (canvases).

#include <string>

namespace engine {
class Texture2D;
class spAtlas;
struct spAtlasPage;
struct spAtlasRegion;
struct spAttachment;
} // namespace engine

namespace spine_pages {

// A new page named `name` showing the whole texture, sampled like the atlas's first page.
engine::spAtlasPage* createPage(engine::spAtlas& atlas, engine::Texture2D* texture, const std::string& name);
// The region shows the whole page, untrimmed and unrotated. Its previous page goes when it has
// the new page's name (our own earlier picture); the file's pages stay.
void pointRegionAt(engine::spAtlas& atlas, engine::spAtlasRegion& region, engine::spAtlasPage* page);
// Region, mesh and weighted-mesh attachments show a picture; bounding boxes do not.
bool showsPicture(const engine::spAttachment* attachment);
// The region a region, mesh or weighted-mesh attachment draws from; null for other kinds.
engine::spAtlasRegion* regionOf(engine::spAttachment* attachment);
// Texture coordinates from (u, v) to (u2, v2), not rotated; meshes recompute theirs.
void setWholeUVs(engine::spAttachment* attachment, float u, float v, float u2, float v2);

} // namespace spine_pages
