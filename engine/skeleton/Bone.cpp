/*
 * Turns a bone's local pose into a world matrix and position in skeleton space. A root takes the
 * skeleton's position and flips; other bones multiply their local matrix by the parent's, so flips
 * reach them through the chain. The queries at the end read the stored matrix and are only as
 * current as the last updateWorldTransform.
 */
#include "engine/skeleton/Bone.h"

#include "engine/base/MathConstants.h"
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

spBone::spBone(const spBoneData& boneData, spSkeleton& owner, spBone* parentBone)
    : data(&boneData), skeleton(&owner), parent(parentBone)
{
    setToSetupPose();
}

// Resets the local pose only; the world transform keeps its old values until the next update.
void spBone::setToSetupPose()
{
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

void spBone::updateWorldTransform()
{
    const float rx = (rotation + shearX) * kDegToRad;
    // The y axis has its own angle, 90 degrees ahead of x, so unequal shears skew the bone.
    // Rotation 90 with scales 2 and 1 gives la 0, lc 2, lb -1, ld 0.
    const float ry = (rotation + 90.f + shearY) * kDegToRad;
    const float la = std::cos(rx) * scaleX, lb = std::cos(ry) * scaleY;
    const float lc = std::sin(rx) * scaleX, ld = std::sin(ry) * scaleY;
    if (!parent) {
        a = la;
        b = lb;
        c = lc;
        d = ld;
        worldX = x + skeleton->x;
        worldY = y + skeleton->y;
        if (skeleton->flipX) {
            a = -a;
            b = -b;
            // Mirrors around the skeleton's position: skeleton x 100 and bone x 10 give 90.
            worldX = skeleton->x - x;
        }
        if (skeleton->flipY) {
            c = -c;
            d = -d;
            worldY = skeleton->y - y;
        }
        return;
    }
    float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    // Uses the parent's full matrix, before the rebuild below, so position follows the parent even
    // when rotation or scale is not inherited.
    worldX = pa * x + pb * y + parent->worldX;
    worldY = pc * x + pd * y + parent->worldY;
    if (!data->inheritRotation || !data->inheritScale) {
        // Rebuild the parent's basis from its world rotation and scale, leaving out what this
        // bone does not inherit.
        const float rot = data->inheritRotation ? std::atan2(pc, pa) : 0.f;
        const float sx = data->inheritScale ? std::sqrt(pa * pa + pc * pc) : 1.f;
        const float sy = data->inheritScale ? std::sqrt(pb * pb + pd * pd) : 1.f;
        const float cosR = std::cos(rot), sinR = std::sin(rot);
        pa = cosR * sx;
        pb = -sinR * sy;
        pc = sinR * sx;
        pd = cosR * sy;
    }
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
}

float spBone::getWorldRotationX() const { return std::atan2(c, a) * kRadToDeg; }
// Length of the transformed x axis, so it is never negative, even for a mirrored bone.
float spBone::getWorldScaleX() const { return std::sqrt(a * a + c * c); }
float spBone::getWorldScaleY() const { return std::sqrt(b * b + d * d); }

void spBone::localToWorld(float localX, float localY, float& outX, float& outY) const
{
    outX = a * localX + b * localY + worldX;
    outY = c * localX + d * localY + worldY;
}

} // namespace engine
