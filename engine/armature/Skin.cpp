// Bone pictures: editor transform records turned into node fields.
#include "engine/armature/Skin.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransformedBounds.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kRadiansToDegrees = 57.29577951308232f;
} // namespace

Skin* Skin::create()
{
    Skin* skin = new Skin();
    return autoreleaseOrDelete(skin, skin->init());
}

Skin* Skin::createWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return nullptr;
    return createWithSpriteFrame(frame);
}

Skin* Skin::createWithSpriteFrame(SpriteFrame* frame)
{
    Skin* skin = new Skin();
    return autoreleaseOrDelete(skin, frame && skin->initWithSpriteFrame(frame));
}

void Skin::setSkinData(const TransformData& data)
{
    _skinData = data;
    applyTransform(this, data);
}

// The record's linear part [a c; b d] is split as rotation * shear-x * scale, which is how a
// node builds its own transform (with no y shear).
void Skin::applyTransform(Node* node, const TransformData& data)
{
    Mat4 m = data.toMatrix();
    float a = m.m[0], b = m.m[1], c = m.m[4], d = m.m[5];
    float sx = std::sqrt(a * a + b * b);
    float angle = sx > 0.f ? std::atan2(b, a) : 0.f;
    float cs = std::cos(angle), sn = std::sin(angle);
    // Undo the rotation: R^-1 * [c; d] = [sy * tanX; sy].
    float shear = cs * c + sn * d;
    float sy = -sn * c + cs * d;
    float skew = sy != 0.f ? std::atan(shear / sy) * kRadiansToDegrees : 0.f;
    node->setPosition(data.x, data.y);
    node->setScale(sx, sy);
    node->setRotation(-angle * kRadiansToDegrees);
    node->setSkewX(skew);
    node->setSkewY(0.f);
}

Rect Skin::getWorldBoundingBox() const
{
    return transformedBounds(getNodeToWorldTransform(), getContentSize());
}

} // namespace engine
