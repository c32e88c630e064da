#pragma once
// Everything a skeleton file holds: bones, slots, skins, events and animations in the setup
// pose, at the load scale. Read by SkeletonJson; one instance per skeleton node, so its
// attachments (and the atlas regions they draw) can be changed per model.

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SkeletonTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class spSkeletonData {
public:
    std::string hash, version;
    float width = 0.f, height = 0.f;
    std::vector<std::unique_ptr<spBoneData>> bones;   // parents before children
    std::vector<std::unique_ptr<spSlotData>> slots;   // setup draw order
    std::vector<std::unique_ptr<spSkin>> skins;
    spSkin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<spEventData>> events;
    std::vector<std::unique_ptr<spAnimation>> animations;

    spBoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    spSlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    spSkin* findSkin(const std::string& name) const;
    spEventData* findEvent(const std::string& name) const;
    spAnimation* findAnimation(const std::string& name) const;
};

} // namespace engine
