// Look-ups over the read armature data and the editor transform as a matrix.
#include "engine/armature/ArmatureData.h"

#include <cmath>

namespace engine {

namespace {
// Every list of the data is small and looked up by name.
template <typename T>
const T* findNamed(const std::vector<T>& list, const std::string& name)
{
    for (const T& item : list) {
        // The scan stops at the first match, so a later item with the same name is not reached.
        // The result points into the vector and is valid until that vector changes or its owner
        // goes.
        if (item.name == name) return &item;
    }
    return nullptr;
}
} // namespace

Mat4 TransformData::toMatrix() const
{
    Mat4 m;
    // Column-major, with the translation in 12 and 13. With both skews at pi/2 and scales of 1,
    // entries 0, 1, 4 and 5 become 0, 1, -1 and 0, so the x axis turns onto y.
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
    return findNamed(bones, boneName);
}

const MovementBoneData* MovementData::getBoneData(const std::string& boneName) const
{
    return findNamed(bones, boneName);
}

const MovementData* AnimationData::getMovement(const std::string& movementName) const
{
    return findNamed(movements, movementName);
}

ArmatureFile* ArmatureFile::create(const std::string& path)
{
    ArmatureFile* file = new ArmatureFile();
    file->_path = path;
    // The pool now holds the first reference, so a caller that keeps the file must take its own.
    file->autorelease();
    return file;
}

const ArmatureData* ArmatureFile::getArmatureData(const std::string& name) const
{
    return findNamed(armatures, name);
}

const AnimationData* ArmatureFile::getAnimationData(const std::string& name) const
{
    return findNamed(animations, name);
}

const TextureData* ArmatureFile::getTextureData(const std::string& name) const
{
    return findNamed(textures, name);
}

} // namespace engine
