#pragma once
// A bone of a skeleton instance: its local pose (what animations change) and its world
// transform in the skeleton's space, computed parent first.

#include "engine/skeleton/SkeletonTypes.h"

namespace engine {

class spSkeleton;

class spBone {
public:
    spBone(const spBoneData& data, spSkeleton& skeleton, spBone* parent);

    const spBoneData* data;
    spSkeleton* skeleton;
    spBone* parent;
    // Local pose; rotation in degrees counter-clockwise.
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f, shearX = 0.f, shearY = 0.f;
    // World transform: (a b; c d) maps bone space into skeleton space, then + (worldX, worldY).
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float worldX = 0.f, worldY = 0.f;

    void setToSetupPose();
    // The parent must be up to date (the skeleton walks bones in file order, parents first).
    void updateWorldTransform();
    float getWorldRotationX() const; // degrees
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    // A point in this bone's space to skeleton space.
    void localToWorld(float localX, float localY, float& outX, float& outY) const;
};

} // namespace engine
