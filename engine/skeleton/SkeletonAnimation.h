#pragma once
// Skeleton animations in the Spine JSON + text atlas format, read and played by our own
// runtime: a node that loads a skeleton with its own atlas, plays animations on tracks every
// frame and draws its slots through the renderer's batcher. It records the quad each slot was
// last drawn with (hit boxes, slot-following canvases) and can draw a slot upside down.

#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

class SkeletonAnimation : public Node {
public:
    // Loads `jsonFile` with its own copy of `atlasFile`, at `scale` (1 = as authored). A
    // missing or malformed file logs one line and gives a node that draws what it can (an empty
    // skeleton when the JSON is unusable), never null.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale = 1.f);
    static SkeletonAnimation* createWithFile(const std::string& jsonFile,
                                             const std::string& atlasFile, float scale = 1.f)
    {
        return createWithJsonFile(jsonFile, atlasFile, scale);
    }
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

    // --- The runtime's structures (owned by this node) -------------------------------------
    spSkeleton* getSkeleton() const { return _skeleton.get(); }
    spSkeletonData* getSkeletonData() const { return _data.get(); }
    // Null when the atlas could not be read.
    spAtlas* getAtlas() const { return _atlas.get(); }
    spAnimationState* getState() const { return _state.get(); }

    spSlot* findSlot(const std::string& name) const;
    spBone* findBone(const std::string& name) const;
    spSkin* findSkin(const std::string& name) const;
    bool setSkin(const std::string& skinName);
    spAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // Poses (then world transforms) back to the file's setup pose; tracks keep playing.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    // --- Playback (seconds of game time, from this node's per-frame update) -----------------
    spTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    spTrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.f);
    spTrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    void setTimeScale(float scale);
    float getTimeScale() const;
    void setStartListener(const spAnimationState::TrackListener& listener);
    void setEndListener(const spAnimationState::TrackListener& listener);
    // loopCount: completions so far (1, 2, 3, ... for a looping animation).
    void setCompleteListener(const spAnimationState::CompleteListener& listener);
    void setEventListener(const spAnimationState::EventListener& listener);

    // --- Slot records -----------------------------------------------------------------------
    // Writes the slot's quad from the region vertices just computed (plus the node position).
    void setSlotScreenPos(spSlot* slot);
    // Logs "not find slot named : %s" for an unknown slot.
    void setSlotFlipY(const std::string& slotName, bool flip);
    // Swaps bottom and top corners of the region vertices just computed.
    void flipWorldVertices_Y();

    // --- Sprites drawn on bones (retained), after the slots of that bone ------------------
    void addSpriteToBone(const std::string& boneName, Sprite* sprite);
    Sprite* getSpriteForBone(const std::string& boneName) const;
    void removeBoneSprite(const std::string& boneName);
    void removeAllBoneSprite();
    void drawBoneSprite(spSlot* slot);

    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    SkeletonAnimation() = default;
    ~SkeletonAnimation() override;

private:
    struct BoneSprite {
        RefPtr<Sprite> sprite;
    };

    void drawAttachment(spSlot& slot, Texture2D* texture, const float* uvs, size_t vertexFloats,
                        const uint16_t* indices, size_t indexCount, const spColor& attachmentColor);
    float* worldVertices(size_t floats);

    std::unique_ptr<spAtlas> _atlas;
    std::unique_ptr<spSkeletonData> _data;
    std::unique_ptr<spSkeleton> _skeleton;
    std::unique_ptr<spAnimationState> _state;
    std::vector<float> _worldVertices;
    std::vector<V3F_C4B_T2F> _verts;
    TrianglesCommand _command;
    std::map<std::string, BoneSprite> _boneSprites;
    // Valid while draw runs (drawBoneSprite needs them).
    Renderer* _renderer = nullptr;
    Mat4 _drawTransform;
    uint32_t _drawFlags = 0;
};

} // namespace engine
