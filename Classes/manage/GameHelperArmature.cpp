// GameHelper: bone-armature skins.
#include "manage/GameHelper.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"

using namespace engine;

void GameHelper::setArmatureBlendFunc(Armature* armature)
{
    if (!armature) return;
    for (Bone* bone : armature->getBones()) bone->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
}

void GameHelper::changeSkinWithScale(Armature* armature, const std::string& boneName, Node* skin, float scale)
{
    if (!armature || !skin) return;
    Bone* bone = armature->getBone(boneName);
    const ArmatureData* data = armature->getArmatureData();
    const BoneData* boneData = data ? data->getBoneData(boneName) : nullptr;
    // Both lookups must succeed before the skin is touched, so an unknown bone name changes
    // nothing.
    if (!bone || !boneData) return;
    // Keeps the bone's own point in place while the skin scales: with x = 100 and scale 0.8 the
    // offset is 20, and 20 + 0.8 x 100 = 100.
    skin->setPosition(Vec2(boneData->x * (1.f - scale), boneData->y * (1.f - scale)));
    skin->setScale(scale);
    bone->addDisplay(skin, 0);
    bone->changeDisplayWithIndex(0, true);
}
