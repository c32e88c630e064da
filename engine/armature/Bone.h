#pragma once
// A bone of an armature: its bind pose (the bone data), the pose the animation gives it, its
// transform to the armature and the world, and its display list (pictures from the file or
// any node the game adds). The current display is drawn as a child of the armature at the
// bone's z; index -1 shows nothing.
//
// Coordinate space of a display: its parent space is the armature's space (the bone pushes
// bone-to-armature into it through setAdditionalTransform on every display update), and its
// point conversions go on through the armature to the world, like any child. A display that is
// handed points already in the armature's space (a painting canvas whose caller undoes the
// armature's transform first) unlinks itself with `linkTransformParent(nullptr)`: its
// conversions, and those of its subtree, then end in the armature's space, so the armature's
// transform is never applied twice.

#include "engine/armature/ArmatureData.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Armature;

class Bone : public Node {
public:
    static Bone* create(const BoneData* data, Armature* armature);

    // The bind pose read from the file (x, y, skews, scales, z, displays).
    const BoneData* getBoneData() const { return _data; }
    Armature* getArmature() const { return _armature; }
    Bone* getParentBone() const { return _parentBone; }
    const Vector<Bone*>& getChildBones() const { return _childBones; }

    // --- Displays -------------------------------------------------------------------------
    // Puts `display` at `index` (replacing what was there; past the end appends). Any node:
    // a sprite, a canvas, another armature.
    void addDisplay(Node* display, int index);
    // Shows display `index`; -1 hides the bone. An index out of range logs and changes nothing.
    // Without `force`, asking for the index already shown does nothing.
    void changeDisplayWithIndex(int index, bool force);
    // By the name of the display data (the frame or armature name).
    void changeDisplayWithName(const std::string& name, bool force);
    void removeDisplay(int index);
    int getDisplayIndex() const { return _displayIndex; }
    const Vector<Node*>& getDisplayList() const { return _displays; }
    // The node drawn now, or null when hidden.
    Node* getDisplayRenderNode() const;

    // Blending of the bone's sprite displays (those added later too).
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blend; }

    // --- Pose -----------------------------------------------------------------------------
    // The bone's transform into the armature's space, as of the last pose update.
    const Mat4& getNodeToArmatureTransform() const { return _armatureTransform; }
    // The bone's space is the armature's bone transform (the bone is not itself drawn).
    Mat4 getNodeToParentTransform() const override { return _armatureTransform; }
    // The z the display is drawn at (bind z, or the current frame's).
    int getBoneZOrder() const { return _zOrder; }

    // Animation state, written by ArmatureAnimation. Offsets to the bind pose: positions
    // and skews add, scales multiply; colour multiplies the display.
    TransformData& tween() { return _tween; }
    void setFrameZOrder(int z, bool fromFrame);
    void setColorEnabled(bool enabled) { _colorFromFrames = enabled; }

    // Recomputes this bone's armature transform from its parent's and the current pose.
    void updatePose();
    // Pushes the transform (and the frame colour) into the current display.
    void updateDisplay();

protected:
    Bone() = default;
    ~Bone() override;
    bool initWithData(const BoneData* data, Armature* armature);

private:
    friend class Armature;
    void attachDisplay(Node* display);
    void detachDisplay(Node* display);

    // Keeps the data alive for a bone somebody holds past its armature.
    RefPtr<ArmatureFile> _file;
    const BoneData* _data = nullptr;
    Armature* _armature = nullptr;
    Bone* _parentBone = nullptr;
    Vector<Bone*> _childBones;
    Vector<Node*> _displays;
    int _displayIndex = -1;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendSet = false;
    TransformData _tween;
    bool _colorFromFrames = false;
    int _zOrder = 0;
    Mat4 _armatureTransform;
};

} // namespace engine
