#pragma once
// The picture a bone shows: a sprite placed in the bone's space by the display's skin data
// (the editor's offset, rotation and scale of the image), drawn through the batcher like any
// sprite. Frame, texture (keeping the rect), flips and blend come from Sprite.

#include "engine/armature/ArmatureData.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace engine {

class Bone;

class Skin : public Sprite {
public:
    static Skin* create();
    // Null (one log line) when the frame is not in the sprite frame cache.
    static Skin* createWithSpriteFrameName(const std::string& frameName);
    static Skin* createWithSpriteFrame(SpriteFrame* frame);

    // Sets position, scale, rotation and skew so the sprite sits as the record says.
    void setSkinData(const TransformData& data);
    const TransformData& getSkinData() const { return _skinData; }

    // The bone showing this skin (not retained), or null.
    Bone* getBone() const { return _bone; }
    void setBone(Bone* bone) { _bone = bone; }

    // The sprite's rectangle in world space (axis aligned around a rotated bone).
    Rect getWorldBoundingBox() const;

    // Places any node by an editor transform record (x, y, skews in radians, scales).
    static void applyTransform(Node* node, const TransformData& data);

protected:
    Skin() = default;

private:
    TransformData _skinData;
    Bone* _bone = nullptr;
};

} // namespace engine
