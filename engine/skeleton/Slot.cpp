/*
 * Ties a slot to its data and bone, and restores its setup colour and attachment, looking the
 * latter up through the bone's skeleton.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

spSlot::spSlot(const spSlotData& slotData, spBone& slotBone) : data(&slotData), bone(&slotBone) {}

void spSlot::setToSetupPose()
{
    color = data->color;
    attachment = nullptr;
    if (!data->attachmentName.empty()) {
        attachment = bone->skeleton->getAttachment(data->index, data->attachmentName);
    }
}

} // namespace engine
