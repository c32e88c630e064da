#pragma once
// A posed skeleton instance over its data: bones with world transforms, slots with what they
// show, the draw order and the active skin.

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class spSkeleton {
public:
    explicit spSkeleton(const spSkeletonData& data);
    spSkeleton(const spSkeleton&) = delete;
    spSkeleton& operator=(const spSkeleton&) = delete;

    const spSkeletonData* data;
    std::vector<std::unique_ptr<spBone>> bones; // same order as data->bones
    std::vector<std::unique_ptr<spSlot>> slots; // same order as data->slots
    std::vector<spSlot*> drawOrder;
    spSkin* skin = nullptr;
    spColor color;
    float x = 0.f, y = 0.f;
    bool flipX = false, flipY = false;

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    // Setup attachments and colours, and the setup draw order.
    void setSlotsToSetupPose();

    spBone* getRootBone() const { return bones.empty() ? nullptr : bones.front().get(); }
    spBone* findBone(const std::string& name) const;
    spSlot* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;

    // Switches skin; slots showing an attachment of the old skin take the new skin's
    // attachment of the same name. False (nothing changed) for an unknown name; "" = none.
    bool setSkin(const std::string& skinName);
    void setSkin(spSkin* newSkin);
    // The active skin first, then the default skin.
    spAttachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    spAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // "" clears the slot. False when the slot or the attachment does not exist.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
};

} // namespace engine
