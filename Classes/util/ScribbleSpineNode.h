#pragma once
// A touch canvas glued into a skeleton slot: the slot's attachment shows the canvas texture
// (displaySkin), and every frame on stage the canvas node follows where the slot is drawn
// (position, scale, angle) so touches land on it. Canvases made by name live in a process-wide
// cache, so a painted face survives scene changes; the cache holds a reference to each.
//
// The canvas keeps raw pointers to its skeleton and slot: a cached canvas must be bound to a
// live skeleton and slot again before it goes back on stage or shows its skin.

#include "component/scribble/ScribbleTouchNode.h"

#include "engine/base/Map.h"

#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class spSlot;
struct spAtlasPage;
struct spAtlasRegion;
} // namespace engine

class ScribbleSpineNode : public ScribbleTouchNode {
public:
    static ScribbleSpineNode* create(const engine::Size& size);
    // The cached canvas of that name (its size stays), or a new one put into the cache.
    static ScribbleSpineNode* create(const engine::Size& size, const std::string& name);
    static ScribbleSpineNode* getScribbleNodeIncache(const std::string& name);
    static void removeScribbleNodeInCache(const std::string& name);
    static void clearScribbleNodeInCache();

    // The canvas, a listener that lets touches through to the scene, and the per-frame follow.
    bool init(const engine::Size& size) override;
    void update(float dt) override;

    virtual engine::SkeletonAnimation* getSkeletonAnimation() const { return _skeletonAnimation; }
    virtual void setSkeletonAnimation(engine::SkeletonAnimation* skeleton) { _skeletonAnimation = skeleton; }
    virtual engine::spSlot* getSlot() const { return _slot; }
    virtual void setSlot(engine::spSlot* slot) { _slot = slot; }

    // The bound slot's attachment (region, mesh or weighted mesh) shows the canvas, upright.
    void displaySkin();
    // A new "ScribbleSpineAtlasPage" of the skeleton's atlas showing the canvas texture; null
    // without a skeleton.
    engine::spAtlasPage* createScribbleAtlasPage();
    // The region shows the whole page (the region's previous canvas page is freed).
    void displayScribbleAtlasPage(engine::spAtlasPage* page, engine::spAtlasRegion* region);

    static engine::Map<std::string, ScribbleSpineNode*> _scribbleSpineNodes;

protected:
    ScribbleSpineNode() = default;
    ~ScribbleSpineNode() override;

private:
    void followRegion();
    void followMesh(int vertexFloats);

    // The attachment's world vertices, refilled every frame (x, y pairs).
    std::vector<float> _worldVertices;
    engine::SkeletonAnimation* _skeletonAnimation = nullptr;
    engine::spSlot* _slot = nullptr;
};
