#include "component/scribble/ScribbleArmatureNode.h"

#include "engine/armature/Bone.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include <cmath>

using namespace engine;

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

ScribbleArmatureNode* ScribbleArmatureNode::create(const Size& size)
{
    auto* node = new ScribbleArmatureNode();
    return autoreleaseOrDelete(node, node->init(size));
}

bool ScribbleArmatureNode::init(const Size& size)
{
    if (!ScribbleTouchNode::init(size)) return false;
    getTouchListener()->setSwallowTouches(false);
    // Painted points arrive in the armature's space (see toArmatureSpace), so conversions
    // through this canvas end there instead of going on to the world.
    linkTransformParent(nullptr);
    return true;
}

void ScribbleArmatureNode::setSkinData(const TransformData& skinData)
{
    _skinData = skinData;
    setScaleX(skinData.scaleX);
    setScaleY(skinData.scaleY);
    // Skews are counter-clockwise radians (the x axis turns by skew y, the y axis by skew x);
    // node rotation-skews are clockwise degrees.
    setRotationSkewX(-skinData.skewX * kDegreesPerRadian);
    setRotationSkewY(-skinData.skewY * kDegreesPerRadian);
    setPosition(Vec2(skinData.x, skinData.y));
    _skinTransform = getNodeToParentTransform();
    updateArmatureTransform();
}

void ScribbleArmatureNode::setBone(Bone* bone)
{
    ENGINE_ASSERT(bone != nullptr, "bone can not be null");
    if (bone) _bone = bone;
}

void ScribbleArmatureNode::setAdditionalTransform(const Mat4*) { updateArmatureTransform(); }

void ScribbleArmatureNode::updateArmatureTransform()
{
    ENGINE_ASSERT(_bone != nullptr, "bone can not be null");
    if (!_bone) return;
    setNodeToParentTransform(_bone->getNodeToArmatureTransform() * _skinTransform);
}

void ScribbleArmatureNode::updateTransform()
{
    if (!isVisible()) {
        if (!_hiddenScale) {
            _shownScaleX = getScaleX();
            _shownScaleY = getScaleY();
            _hiddenScale = true;
        }
        setScale(0.f);
        return;
    }
    const Mat4 m = getNodeToParentTransform();
    if (_hiddenScale) {
        setScaleX(_shownScaleX);
        setScaleY(_shownScaleY);
        _hiddenScale = false;
    }
    setPosition(Vec2(m.m[12], m.m[13]));
    // The x axis's angle, counter-clockwise in y-up maths, as clockwise node degrees; atan2
    // keeps bones turned past a quarter turn on the right side.
    setRotation(-std::atan2(m.m[1], m.m[0]) * kDegreesPerRadian);
}

void ScribbleArmatureNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible()) return;
    _modelViewTransform = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    size_t i = 0;
    for (; i < _children.size(); ++i) {
        Node* child = _children.at(i);
        if (child->getLocalZOrder() >= 0) break;
        child->visit(renderer, _modelViewTransform, parentFlags);
    }
    draw(renderer, _modelViewTransform, parentFlags);
    // The canvas is drawn with the bone's transform; stamps convert through the node's own
    // position and rotation, refreshed here from it.
    updateTransform();
    for (; i < _children.size(); ++i) {
        _children.at(i)->visit(renderer, _modelViewTransform, parentFlags);
    }
}

Vec2 ScribbleArmatureNode::toArmatureSpace(const Vec2& point) const
{
    return Vec2((point.x - _armatureTransform.tx) / _armatureTransform.a,
                (point.y - _armatureTransform.ty) / _armatureTransform.d);
}

void ScribbleArmatureNode::paint(const Vec2& point) { ScribbleTouchNode::paint(toArmatureSpace(point)); }

void ScribbleArmatureNode::paint(const Vec2& from, const Vec2& to)
{
    ScribbleTouchNode::paint(toArmatureSpace(from), toArmatureSpace(to));
}

void ScribbleArmatureNode::paint(const std::vector<Vec2>& points)
{
    std::vector<Vec2> mapped;
    mapped.reserve(points.size());
    for (const Vec2& point : points) mapped.push_back(toArmatureSpace(point));
    ScribbleTouchNode::paint(mapped);
}
