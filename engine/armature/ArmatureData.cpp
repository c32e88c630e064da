// Look-ups over the read armature data and the editor transform as a matrix.
#include "engine/armature/ArmatureData.h"

#include <cmath>

namespace engine {

Mat4 TransformData::toMatrix() const
{
    Mat4 m;
    m.m[0] = scaleX * std::cos(skewY);
    m.m[1] = scaleX * std::sin(skewY);
    m.m[4] = -scaleY * std::sin(skewX);
    m.m[5] = scaleY * std::cos(skewX);
    m.m[12] = x;
    m.m[13] = y;
    return m;
}

const BoneData* ArmatureData::getBoneData(const std::string& boneName) const
{
    for (const BoneData& bone : bones) {
        if (bone.name == boneName) return &bone;
    }
    return nullptr;
}

const MovementBoneData* MovementData::getBoneData(const std::string& boneName) const
{
    for (const MovementBoneData& bone : bones) {
        if (bone.name == boneName) return &bone;
    }
    return nullptr;
}

const MovementData* AnimationData::getMovement(const std::string& movementName) const
{
    for (const MovementData& movement : movements) {
        if (movement.name == movementName) return &movement;
    }
    return nullptr;
}

ArmatureFile* ArmatureFile::create(const std::string& path)
{
    ArmatureFile* file = new ArmatureFile();
    file->_path = path;
    file->autorelease();
    return file;
}

const ArmatureData* ArmatureFile::getArmatureData(const std::string& name) const
{
    for (const ArmatureData& data : armatures) {
        if (data.name == name) return &data;
    }
    return nullptr;
}

const AnimationData* ArmatureFile::getAnimationData(const std::string& name) const
{
    for (const AnimationData& data : animations) {
        if (data.name == name) return &data;
    }
    return nullptr;
}

const TextureData* ArmatureFile::getTextureData(const std::string& name) const
{
    for (const TextureData& data : textures) {
        if (data.name == name) return &data;
    }
    return nullptr;
}

} // namespace engine
