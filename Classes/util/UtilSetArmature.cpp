// UtilSet: bone-armature helpers.
#include "util/UtilSet.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

using namespace engine;

// Prepares the bone's display node so that the bounding-box test behind addNodeEvent fits it, then
// registers it there. A missing display node ends the call without a listener.
void UtilSet::addBoneEvent(Armature* armature, const std::string& boneName, EventDispatcher* dispatcher,
                           NodeTouchCallback fn)
{
    Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    ENGINE_ASSERT(bone, "The Bone is nullptr");
    if (!bone) return;
    Node* display = bone->getDisplayRenderNode();
    if (!display) return;
    Node* parent = display->getParent();
    const Vec2 world = display->convertToWorldSpace(Vec2(0.f, 0.f));
    // The node's own origin goes to world space and back into the parent's space, and becomes its
    // position.
    display->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    const Size size = display->getContentSize();
    const BoneData* data = bone->getBoneData();
    const float sx = data ? data->scaleX : 1.f, sy = data ? data->scaleY : 1.f;
    // The touch area is 70% of the picture at the bone's own scale: 100 x 50 at scale 1 becomes 70
    // x 35.
    display->setContentSize(Size(size.width * sx * 0.7f, size.height * sy * 0.7f));
    addNodeEvent(display, dispatcher, std::move(fn));
}

void UtilSet::setBonesBlendFuncAlpha(Armature* armature)
{
    if (!armature) return;
    for (Bone* bone : armature->getBones()) bone->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
}

Armature* UtilSet::createArmature(const std::string& file, const std::string& name)
{
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // Dropping data already loaded for this file first makes the next call read it again.
    manager->removeArmatureFileInfo(file);
    if (!manager->addArmatureFileInfo(file)) {
        LOGE("UtilSet", "UtilSet: armature file %s could not be read", file.c_str());
        return nullptr;
    }
    Armature* armature = Armature::create(name);
    // Has to follow Armature::create, which looks the armature up by name in the data just loaded.
    manager->removeArmatureFileInfo(file);
    return armature;
}
