/*
 * Looks up setup data by name with a linear scan that returns the first match. Pointers handed out
 * stay owned by the data object, and an unknown name gives null, or -1 from the index lookups.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {
template <typename T>
T* findByName(const std::vector<std::unique_ptr<T>>& list, const std::string& name)
{
    for (const auto& item : list) {
        if (item->name == name) return item.get();
    }
    return nullptr;
}
} // namespace

spBoneData* spSkeletonData::findBone(const std::string& name) const { return findByName(bones, name); }

int spSkeletonData::findBoneIndex(const std::string& name) const
{
    spBoneData* bone = findBone(name);
    // The stored index is returned rather than a position counted here, so it must match the
    // item's place in its list.
    return bone ? bone->index : -1;
}

spSlotData* spSkeletonData::findSlot(const std::string& name) const { return findByName(slots, name); }

int spSkeletonData::findSlotIndex(const std::string& name) const
{
    spSlotData* slot = findSlot(name);
    return slot ? slot->index : -1;
}

spSkin* spSkeletonData::findSkin(const std::string& name) const { return findByName(skins, name); }
spEventData* spSkeletonData::findEvent(const std::string& name) const { return findByName(events, name); }
spAnimation* spSkeletonData::findAnimation(const std::string& name) const
{
    return findByName(animations, name);
}

} // namespace engine
