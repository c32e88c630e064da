// NodeKit: draggable markers that log positions, rects and scales while debug mode is on.
#include "commonlayer/NodeKit.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
constexpr const char* kTag = "NodeKit";
const Color4B kMarker(255, 255, 0, 160);
} // namespace

// Without a parent the marker goes to the running scene, so r is then in scene coordinates. The
// rect is logged when a drag ends, not while it moves, and in the parent's coordinates, so the
// line can be used as the new r.
void NodeKit::debugRect(const Rect& r, Node* parent)
{
    if (!_debugMode) return;
    if (!parent) parent = Director::getInstance()->getRunningScene();
    if (!parent) return;
    LayerColor* marker = LayerColor::create(kMarker, r.size.width, r.size.height);
    // Layers ignore their anchor point by default. Turning that off makes the anchor set next
    // decide which point of the marker lies on the given position: here the lower left corner, to
    // match the rect's origin.
    marker->setIgnoreAnchorPointForPosition(false);
    marker->setAnchorPoint(Vec2(0.f, 0.f));
    marker->setPosition(r.origin);
    parent->addChild(marker, kLockZOrder);
    addNodeMoveEvent(marker, [](_EventParams e) {
        if (!e.isTouchEnded()) return;
        const Rect box = e.getRef<Node>()->getBoundingBox();
        LOGD(kTag, "Rect(%.01f, %.01f, %.01f, %.01f);", box.origin.x, box.origin.y, box.size.width, box.size.height);
    });
}

// Unlike debugRect, this needs a parent and does nothing without one. The handler keeps its own
// copy of fn, which may be empty.
void NodeKit::debugEnter(Vec2 p, Node* parent, std::function<void()> fn)
{
    if (!_debugMode || !parent) return;
    LayerColor* marker = LayerColor::create(kMarker, 100.f, 100.f);
    marker->setIgnoreAnchorPointForPosition(false);
    marker->setAnchorPoint(Vec2(0.5f, 0.5f));
    marker->setPosition(p);
    parent->addChild(marker, kLockZOrder);
    addNodeEvent(marker, [fn](_EventParams e) {
        if (e.isTouchEnded() && fn) fn();
    });
}

void NodeKit::debugPosition(Node* node, const Vec2& start)
{
    if (!_debugMode || !node) return;
    addNodeMoveEvent(node, [start](_EventParams e) {
        if (!e.isTouchEnded()) return;
        Node* n = e.getRef<Node>();
        // Logged as an offset from start, not as a position: with start (100, 50), a node dropped
        // at (130, 40) logs Vec2(30.00f, -10.00f).
        const Vec2 p = n->getPosition() - start;
        LOGD(kTag, "%s: Vec2(%.2ff, %.2ff)", n->getName().c_str(), p.x, p.y);
    });
}

void NodeKit::debugScale(Node* node, float step)
{
    if (!_debugMode || !node) return;
    const Size s = node->getContentSize();
    for (int side = -1; side <= 1; side += 2) {
        LayerColor* marker = LayerColor::create(kMarker, 50.f, 50.f);
        marker->setIgnoreAnchorPointForPosition(false);
        marker->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The left marker (side -1) shrinks the node and the right one (side 1) enlarges it. In a
        // node 200 wide they are centred at x 65 and 135, which leaves a gap of 20 between the two
        // 50-wide squares.
        marker->setPosition(Vec2(s.width / 2.f + side * 35.f, s.height / 2.f));
        node->addChild(marker, kLockZOrder);
        addNodeEvent(marker, [node, step, side](_EventParams e) {
            if (!e.isTouchEnded()) return;
            // The step is added to both axes, not multiplied: with step 0.1, scales of 1 and 2
            // become 1.1 and 2.1, which changes their ratio.
            node->setScale(node->getScaleX() + side * step, node->getScaleY() + side * step);
            LOGD(kTag, "scaleX:%f, scaleY:%f", node->getScaleX(), node->getScaleY());
        });
    }
}
