// The node's geometry: its transform to the parent and the world, point conversions, the
// bounding box, and the displayed opacity and colour that cascade down the tree.
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/base/MathConstants.h"
#include "engine/scene/TransformedBounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Like the other geometry setters, this only marks the matrix as stale. getNodeToParentTransform()
// rebuilds it on the next request, so several changes in a row cost one rebuild.
void Node::setPosition(const Vec2& position)
{
    if (position == _position) return;
    _position = position;
    _transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == _anchorPoint) return;
    _anchorPoint = anchor;
    _transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size)
{
    if (size == _contentSize) return;
    _contentSize = size;
    // The size feeds the anchor in points, so resizing moves the content around the anchor: with
    // anchor (0.5, 0.5), growing from 100 to 200 wide shifts the anchor from x 50 to x 100.
    _transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (ignore == _ignoreAnchorPointForPosition) return;
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
    _transformDirty = true;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

float Node::getScale() const
{
    ENGINE_ASSERT(_scaleX == _scaleY, "Node: getScale with different x and y scales");
    return _scaleX;
}

void Node::setRotation(float degrees)
{
    // A plain rotation is stored as two equal rotation-skews, so a later setRotationSkewX() or
    // setRotationSkewY() changes just one half of it.
    _rotationSkewX = degrees;
    _rotationSkewY = degrees;
    _transformDirty = true;
}

void Node::setRotationSkewX(float degrees)
{
    _rotationSkewX = degrees;
    _transformDirty = true;
}

void Node::setRotationSkewY(float degrees)
{
    _rotationSkewY = degrees;
    _transformDirty = true;
}

void Node::setSkewX(float degrees)
{
    _skewX = degrees;
    _transformDirty = true;
}

void Node::setSkewY(float degrees)
{
    _skewY = degrees;
    _transformDirty = true;
}

Mat4 Node::getNodeToParentTransform() const
{
    if (!_transformDirty) return _transform;
    // parent = position [+ anchor when the position names the corner]
    //          + rotate(skew(scale(p - anchor)))
    Vec2 anchor = getAnchorPointInPoints();
    // `translate` is where the anchor lands in the parent. With the ignore flag the anchor goes to
    // position + anchor, which puts the corner on the position when the node is neither scaled,
    // rotated nor skewed.
    Vec2 translate = _position;
    if (_ignoreAnchorPointForPosition) {
        translate += anchor;
    }
    // Clockwise degrees on screen are a negative angle in the y-up maths. The x axis turns by
    // the y rotation-skew and the y axis by the x one; equal angles are a plain rotation.
    float radiansX = -_rotationSkewX * kDegToRad;
    // At 90 degrees with scale 1 and no skew, both sines are -1 and both cosines 0, giving a = 0,
    // b = -1, cc = 1, d = 0: the x axis points down, a clockwise quarter turn.
    float radiansY = -_rotationSkewY * kDegToRad;
    float cX = std::cos(radiansX), sX = std::sin(radiansX);
    float cY = std::cos(radiansY), sY = std::sin(radiansY);
    float tanX = std::tan(_skewX * kDegToRad);
    float tanY = std::tan(_skewY * kDegToRad);
    // Linear part: column x = R(y) * K * (scaleX, 0), column y = R(x) * K * (0, scaleY),
    // with the shear K = [[1, tanX], [tanY, 1]].
    float a = _scaleX * (cY - sY * tanY);
    float b = _scaleX * (sY + cY * tanY);
    float cc = _scaleY * (cX * tanX - sX);
    float d = _scaleY * (sX * tanX + cX);
    Mat4 t;
    t.m[0] = a;
    t.m[1] = b;
    t.m[4] = cc;
    t.m[5] = d;
    // Subtracting the transformed anchor pins it to `translate`. For position (200, 100), scale 2
    // and anchor (50, 25) in points, this gives 200 - 100 = 100 and 100 - 50 = 50, so the corner
    // lands at (100, 50) and the anchor at (200, 100).
    t.m[12] = translate.x - (a * anchor.x + cc * anchor.y);
    t.m[13] = translate.y - (b * anchor.x + d * anchor.y);
    // The additional transform stands on the right, so it acts on the node's points first, before
    // scale, rotation and position.
    _transform = _useAdditionalTransform ? t * _additionalTransform : t;
    _transformDirty = false;
    return _transform;
}

// Writes straight into the cached matrix and leaves position, scale and the rest untouched. The
// override lasts until something marks the transform dirty; the next rebuild then replaces it with
// one computed from those fields.
void Node::setNodeToParentTransform(const Mat4& transform)
{
    _transform = transform;
    _transformDirty = false;
}

void Node::setAdditionalTransform(const Mat4* additional)
{
    // The matrix is copied, so the caller's object needn't outlive the call. Null switches the
    // extra step off.
    _useAdditionalTransform = additional != nullptr;
    _additionalTransform = additional ? *additional : Mat4::IDENTITY;
    _transformDirty = true;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

Mat4 Node::getNodeToWorldTransform() const
{
    Mat4 t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the node's own transform
    // first and the root's last. The walk follows transform parents, which lets a linked node that
    // is nobody's child still reach the world.
    for (const Node* p = getTransformParent(); p; p = p->getTransformParent()) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

// The parent is stored without a reference, so it must unlink this node before it is destroyed.
void Node::linkTransformParent(Node* parent)
{
    _transformParent = parent;
    _transformLinked = true;
}

void Node::unlinkTransformParent()
{
    _transformParent = nullptr;
    _transformLinked = false;
}

AffineTransform Node::getNodeToParentAffineTransform() const
{
    return AffineTransform::fromMat4(getNodeToParentTransform());
}

AffineTransform Node::getNodeToWorldAffineTransform() const
{
    return AffineTransform::fromMat4(getNodeToWorldTransform());
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // The result is measured from the anchor instead of the corner: with the anchor at (50, 25),
    // the node point (60, 25) comes back as (10, 0). convertToWorldSpaceAR() adds the anchor
    // before transforming, as the inverse.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's space and covers the content size only; children reaching outside
    // it are not counted.
    return transformedBounds(getNodeToParentTransform(), _contentSize);
}

// --- Display ------------------------------------------------------------------------------

void Node::setVisible(bool visible) { _visible = visible; }

// Keeps the node's own value in _realOpacity and derives the displayed one from it, so a parent's
// fade can be undone without losing what was set here.
void Node::setOpacity(uint8_t opacity)
{
    _realOpacity = opacity;
    bool inherit = _parent && _parent->isCascadeOpacityEnabled();
    updateDisplayedOpacity(inherit ? _parent->getDisplayedOpacity() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // Integer scaling that rounds down: own 200 under a parent at 128 gives 200 * 128 / 255 = 100.
    // A parent value of 255 leaves the opacity unchanged.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    updateColor();
    // The descent stops at a node that doesn't cascade, so its subtree keeps the opacity it had.
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (enabled == _cascadeOpacityEnabled) return;
    _cascadeOpacityEnabled = enabled;
    for (Node* child : _children) {
        // Switching off refreshes the children as if under a fully opaque parent; otherwise they
        // would keep the last inherited fade.
        child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
    }
}

void Node::setColor(const Color3B& color)
{
    _realColor = color;
    bool inherit = _parent && _parent->isCascadeColorEnabled();
    updateDisplayedColor(inherit ? _parent->getDisplayedColor() : Color3B::WHITE);
}

// Same scheme as the opacity, applied per channel, with white as the neutral parent: own red 255
// under a parent red of 100 shows as 100.
void Node::updateDisplayedColor(const Color3B& parentColor)
{
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    updateColor();
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (enabled == _cascadeColorEnabled) return;
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) {
        // White undoes the tint the children had inherited when the cascade is turned off.
        child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
    }
}

} // namespace engine
