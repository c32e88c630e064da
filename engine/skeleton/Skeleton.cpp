/*
 * Builds the live bones and slots from shared setup data, then poses and dresses them. The data is
 * only pointed at, so it must outlive the skeleton. Live lists run parallel to the data lists,
 * which lets an index found in the data address either one. Bone changes reach the world
 * transforms only through updateWorldTransform, while slot, skin and draw order changes need no
 * such step.
 */
#include "engine/skeleton/Skeleton.h"

namespace engine {

spSkeleton::spSkeleton(const spSkeletonData& skeletonData) : data(&skeletonData)
{
    // Parents must come before children in the data: a parent is fetched from the bones already
    // built, so its index has to be below the current size.
    for (const auto& boneData : data->bones) {
        spBone* parent = boneData->parent ? bones[size_t(boneData->parent->index)].get() : nullptr;
        bones.push_back(std::make_unique<spBone>(*boneData, *this, parent));
    }
    for (const auto& slotData : data->slots) {
        slots.push_back(std::make_unique<spSlot>(*slotData, *bones[size_t(slotData->boneData->index)]));
    }
    setSlotsToSetupPose();
}

void spSkeleton::updateWorldTransform()
{
    // List order puts each parent ahead of its children, so a child is never updated before its
    // parent.
    for (auto& bone : bones) bone->updateWorldTransform();
}

void spSkeleton::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void spSkeleton::setBonesToSetupPose()
{
    for (auto& bone : bones) bone->setToSetupPose();
}

void spSkeleton::setSlotsToSetupPose()
{
    // Rebuilt from nothing, so any reordering is dropped and each slot appears exactly once.
    drawOrder.clear();
    for (auto& slot : slots) {
        drawOrder.push_back(slot.get());
        slot->setToSetupPose();
    }
}

spBone* spSkeleton::findBone(const std::string& name) const
{
    for (const auto& bone : bones) {
        if (bone->data->name == name) return bone.get();
    }
    return nullptr;
}

spSlot* spSkeleton::findSlot(const std::string& name) const
{
    for (const auto& slot : slots) {
        if (slot->data->name == name) return slot.get();
    }
    return nullptr;
}

int spSkeleton::findSlotIndex(const std::string& name) const { return data->findSlotIndex(name); }

bool spSkeleton::setSkin(const std::string& skinName)
{
    if (skinName.empty()) {
        setSkin(static_cast<spSkin*>(nullptr));
        return true;
    }
    spSkin* found = data->findSkin(skinName);
    if (!found) return false;
    setSkin(found);
    return true;
}

// A null skin changes only the skin pointer; slots keep what they show. When one skin replaces
// another, a slot showing "sword" gets the new skin's "sword" for that slot index, or keeps its
// current one if there is none.
void spSkeleton::setSkin(spSkin* newSkin)
{
    if (newSkin && skin) {
        for (auto& slot : slots) {
            if (!slot->attachment) continue;
            spAttachment* swapped = newSkin->getAttachment(slot->data->index, slot->attachment->name);
            if (swapped) slot->attachment = swapped;
        }
    } else if (newSkin) {
        // From no skin: every slot takes its setup attachment where the new skin has it.
        for (auto& slot : slots) {
            if (slot->data->attachmentName.empty()) continue;
            spAttachment* a = newSkin->getAttachment(slot->data->index, slot->data->attachmentName);
            if (a) slot->attachment = a;
        }
    }
    skin = newSkin;
}

spAttachment* spSkeleton::getAttachment(int slotIndex, const std::string& attachmentName) const
{
    if (skin) {
        if (spAttachment* a = skin->getAttachment(slotIndex, attachmentName)) return a;
    }
    return data->defaultSkin ? data->defaultSkin->getAttachment(slotIndex, attachmentName) : nullptr;
}

spAttachment* spSkeleton::getAttachment(const std::string& slotName, const std::string& attachmentName) const
{
    int index = findSlotIndex(slotName);
    return index < 0 ? nullptr : getAttachment(index, attachmentName);
}

bool spSkeleton::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    spSlot* slot = findSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->attachment = nullptr;
        return true;
    }
    // Looked up before the slot is touched, so an unknown name leaves the shown attachment in
    // place.
    spAttachment* a = getAttachment(slot->data->index, attachmentName);
    if (!a) return false;
    slot->attachment = a;
    return true;
}

} // namespace engine
