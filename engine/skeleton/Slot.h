#pragma once
// A slot of a skeleton instance: what one bone shows now (attachment and colour), plus the
// renderer's records: a flip flag and the quad the slot was last drawn with.

#include "engine/skeleton/SkeletonTypes.h"

namespace engine {

class spBone;
struct spAttachment;

class spSlot {
public:
    spSlot(const spSlotData& data, spBone& bone);

    const spSlotData* data; // data->index is the slot's index, data->name its name
    spBone* bone;
    // Unclamped: values outside 0..1 are kept and only clamped into vertex colours.
    spColor color;
    spAttachment* attachment = nullptr; // owned by a skin of the skeleton's data

    // Non-zero: the region is drawn upside down (its corners swapped, texture kept).
    int flipY = 0;
    // The last region quad drawn, as (x, y) pairs: top-left, bottom-left, top-right,
    // bottom-right; skeleton space plus the node's position. All zero until drawn.
    float quad[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Set once the renderer has written `quad` (a drawn quad may well sum to zero).
    bool quadRecorded = false;

    void setToSetupPose();
};

} // namespace engine
