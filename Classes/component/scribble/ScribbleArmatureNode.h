#pragma once
// A canvas shown as the display of an armature bone: it takes bone-to-armature x its skin
// transform whenever the bone updates its display, mirrors that transform in its own position
// and rotation when drawn (so stamps land where it is drawn), and maps painted points into the
// armature's space by undoing the armature's translation and per-axis scale (not its rotation).
// Its listener lets touches through to the scene.

#include "component/scribble/ScribbleTouchNode.h"

#include "engine/armature/ArmatureData.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Mat4.h"

namespace engine {
class Bone;
} // namespace engine

class ScribbleArmatureNode : public ScribbleTouchNode {
public:
    static ScribbleArmatureNode* create(const engine::Size& size);
    bool init(const engine::Size& size) override;

    virtual void setSkinData(const engine::TransformData& skinData);
    virtual const engine::TransformData& getSkinData() const { return _skinData; }
    // Null is reported and ignored.
    virtual void setBone(engine::Bone* bone);
    virtual engine::Bone* getBone() const { return _bone; }

    void setArmatureTransform(const engine::AffineTransform& transform) { _armatureTransform = transform; }
    const engine::AffineTransform& getArmatureTransform() const { return _armatureTransform; }
    // The transform becomes bone-to-armature x skin; what is passed in is not used.
    void setAdditionalTransform(const engine::Mat4* additional) override;
    void updateArmatureTransform();
    // Position and rotation from the current transform; hidden, the canvas shrinks to nothing
    // and gets its scale back when shown again.
    void updateTransform() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    using ScribbleTouchNode::paint;
    void paint(const engine::Vec2& point) override;
    void paint(const engine::Vec2& from, const engine::Vec2& to) override;
    void paint(const std::vector<engine::Vec2>& points) override;
    // World point into the armature's space: ((x - tx) / a, (y - ty) / d).
    engine::Vec2 toArmatureSpace(const engine::Vec2& point) const;

protected:
    ScribbleArmatureNode() = default;

private:
    engine::AffineTransform _armatureTransform = engine::AffineTransform::IDENTITY;
    engine::TransformData _skinData;
    engine::Bone* _bone = nullptr;
    engine::Mat4 _skinTransform = engine::Mat4::IDENTITY;
    bool _hiddenScale = false;
    float _shownScaleX = 1.f;
    float _shownScaleY = 1.f;
};
