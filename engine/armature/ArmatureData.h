#pragma once
// The data of a bone-armature file (.ExportJson) once read: armatures (bones with their bind
// pose and display lists), animations (movements with per-bone key frames) and texture data.
// Plain values; one ArmatureFile owns them all and armatures hold that file by reference.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A transform as the editor writes it: skews in radians (equal skews are a rotation,
// counter-clockwise with y up), scales as factors.
struct TransformData {
    float x = 0.f;
    float y = 0.f;
    float skewX = 0.f;
    float skewY = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    int zOrder = 0;
    // Colour multipliers, 255 = unchanged.
    Color4B color{255, 255, 255, 255};
    bool hasColor = false;

    // The affine transform (x, y, skews, scales) as a matrix.
    Mat4 toMatrix() const;
};

// A frame easing that holds the frame's values until the next key frame.
constexpr int kNoTweenEasing = 10000;

enum class DisplayType { Sprite = 0, Armature = 1, Particle = 2 };

struct DisplayData {
    DisplayType type = DisplayType::Sprite;
    // Sprite: the frame name; armature: the armature name; particle: the .plist path.
    std::string name;
    TransformData skinData;
};

struct BoneData : TransformData {
    std::string name;
    std::string parentName;
    std::vector<DisplayData> displays;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones; // file order: parents may come after children
    const BoneData* getBoneData(const std::string& boneName) const;
};

// One key frame of a bone. Values are relative to the bone's bind pose: positions and skews
// add, scales multiply.
struct FrameData : TransformData {
    int frameIndex = 0;
    int duration = 1;
    int displayIndex = 0;
    bool hasDisplayIndex = false;
    bool hasZOrder = false;
    int tweenEasing = 0; // see TweenFunction; kNoTween holds the frame until the next one
    std::string event;
};

struct MovementBoneData {
    std::string name;
    std::vector<FrameData> frames; // sorted by frameIndex
    bool hasColor = false;
};

struct MovementData {
    std::string name;
    int duration = 0;   // frames
    int durationTo = 0; // frames of blending into the first frame
    bool loop = false;
    float speedScale = 1.f;
    int tweenEasing = 0;
    std::vector<MovementBoneData> bones;
    const MovementBoneData* getBoneData(const std::string& boneName) const;
};

struct AnimationData {
    std::string name;
    std::vector<MovementData> movements; // file order
    const MovementData* getMovement(const std::string& movementName) const;
};

struct TextureData {
    std::string name;
    float width = 0.f;
    float height = 0.f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

// Everything one file defines. Reference counted so armatures outlive the manager's entry.
class ArmatureFile : public Ref {
public:
    static ArmatureFile* create(const std::string& path);

    const std::string& getPath() const { return _path; }
    const ArmatureData* getArmatureData(const std::string& name) const;
    const AnimationData* getAnimationData(const std::string& name) const;
    const TextureData* getTextureData(const std::string& name) const;

    std::vector<ArmatureData> armatures;
    std::vector<AnimationData> animations;
    std::vector<TextureData> textures;
    // Sprite sheets the file names, resolved against the file's folder.
    std::vector<std::string> spriteSheets;
    float contentScale = 1.f;

private:
    ArmatureFile() = default;
    std::string _path;
};

} // namespace engine
