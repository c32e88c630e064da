/*
 * Gives bones a canvas to paint on and clears away the nodes that logics leave on screen. canvasOf
 * looks at the display a bone shows now, and makeBoneCanvas makes its new canvas that display, so
 * a later canvasOf on the bone finds it. wipeBubbles and fadeAwayAll start an action ending in
 * RemoveSelf and drop the node from the caller's list at once, so a departing node is not picked
 * from that list again.
 */
#include "component/runtimetool/LogicKit.h"

#include "component/runtimetool/ToolBean.h"
#include "component/scribble/ScribbleArmatureNode.h"

#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace logickit {

namespace {
const char* const kTag = "OperateLogic";
} // namespace

Armature* armatureOf(const ToolBean* bean)
{
    // A null bean and a null target both end as a null armature here, so they get the same log
    // line as a target of another kind.
    Armature* armature = bean ? dynamic_cast<Armature*>(bean->target) : nullptr;
    if (!armature) LOGE(kTag, "传入数据与逻辑处理类所需数据不符...");
    return armature;
}

ScribbleArmatureNode* canvasOf(Bone* bone)
{
    return bone ? dynamic_cast<ScribbleArmatureNode*>(bone->getDisplayRenderNode()) : nullptr;
}

void prefillCanvas(ScribbleArmatureNode* canvas, Armature* armature, const std::string& targetPath)
{
    // This leaves the target picture set as the brush, so the caller must choose the painting
    // brush afterwards, as makeBoneCanvas does.
    canvas->useBrush(targetPath, 0, 1.f);
    canvas->paint(armature->convertToWorldSpaceAR(Vec2::ZERO));
}

ScribbleArmatureNode* makeBoneCanvas(Armature* armature, Bone* bone, const std::string& targetPath, bool prefill,
                                     const std::string& brushPath, int brushType, float brushScale)
{
    // Loaded here for its size; a failure returns before the bone's displays are touched.
    Texture2D* target = Director::getInstance()->getTextureCache()->addImage(targetPath);
    if (!target) {
        LOGE(kTag, "target picture %s does not load; no canvas on bone %s", targetPath.c_str(),
             bone->getBoneData() ? bone->getBoneData()->name.c_str() : "?");
        return nullptr;
    }
    ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(target->getContentSize());
    if (!canvas) return nullptr;
    canvas->setBone(bone);
    canvas->disable();
    canvas->useTarget(targetPath);
    if (prefill) prefillCanvas(canvas, armature, targetPath);
    canvas->useBrush(brushPath, brushType, brushScale);
    canvas->setArmatureTransform(armature->getNodeToWorldAffineTransform());
    if (RenderTexture* picture = canvas->getCanvas()) {
        if (picture->getSprite() && picture->getSprite()->getTexture()) {
            picture->getSprite()->getTexture()->setAntiAliasTexParameters();
        }
    }
    bone->addDisplay(canvas, 0);
    bone->changeDisplayWithIndex(0, true);
    return canvas;
}

Rect worldRect(const Node* node) { return Rect(node->convertToWorldSpace(Vec2::ZERO), node->getContentSize()); }

Vec2 worldAnchor(const Node* node)
{
    const Node* parent = node->getParent();
    // A node's position is expressed in its parent's space, so the parent converts it; without a
    // parent it is used as it is.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void holdCanvas(ScribbleArmatureNode*& slot, ScribbleArmatureNode* canvas)
{
    // Retained before the old one is released, so passing the canvas already in the slot cannot
    // destroy it. Passing null just empties the slot.
    if (canvas) canvas->retain();
    if (slot) slot->release();
    slot = canvas;
}

void wipeBubbles(Vector<Node*>& bubbles, int limit, float seconds, const std::function<bool(Node*)>& hit)
{
    int removed = 0;
    for (size_t i = 0; i < bubbles.size() && removed < limit;) {
        Node* bubble = bubbles.at(i);
        if (!hit(bubble)) {
            ++i;
            continue;
        }
        bubble->runAction(Sequence::create(ScaleTo::create(seconds, 0.1f), RemoveSelf::create()));
        // The next bubble slides into index i, so i does not advance here; stepping on would skip
        // that bubble.
        bubbles.erase(i);
        ++removed;
    }
}

bool segmentHits(Node* bubble, const Vec2& from, const Vec2& to, int samples)
{
    const Rect box(worldAnchor(bubble), bubble->getContentSize());
    // k starts at 1, so `from` itself is not tested. With 4 samples from x 0 to x 100, the points
    // are 25, 50, 75 and 100; a box lying wholly between two of them is missed.
    for (int k = 1; k <= samples; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(samples);
        if (box.containsPoint(from + (to - from) * t)) return true;
    }
    return false;
}

void fadeAwayAll(Vector<Node*>& nodes, float seconds)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes.at(i)->runAction(Sequence::create(FadeOut::create(seconds), RemoveSelf::create()));
    }
    nodes.clear();
}

void adopt(Vector<Node*>& results, const Vector<Node*>& nodes)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node* node = nodes.at(i);
        if (node && !results.contains(node)) results.pushBack(node);
    }
}

} // namespace logickit
