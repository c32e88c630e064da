/*
 * Ties one skeleton, its data, its atlas and its animation state to a scene node. Loading fills
 * these in dependency order, and from then on the methods use the skeleton and state without null
 * checks. Each update advances the tracks, applies them to the pose and recomputes world
 * transforms, which drawing then reads. Calls that can fire listeners first take a reference to
 * the node, so it survives until they return.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile, float scale)
{
    auto* node = new SkeletonAnimation();
    return autoreleaseOrDelete(node, node->initWithJsonFile(jsonFile, atlasFile, scale));
}

SkeletonAnimation::~SkeletonAnimation() = default;

// The atlas is loaded first because the reader is handed it, and the data next because skeleton
// and state are both built on it. Members are declared in the same order, so destruction runs
// backwards and the skeleton goes before the data it points at.
bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale)
{
    if (!Node::init()) return false;
    _atlas = spAtlas::createFromFile(atlasFile);
    SkeletonJson reader(_atlas.get(), scale);
    _data = reader.readFile(jsonFile);
    if (!_data) _data = std::make_unique<spSkeletonData>(); // draws nothing; lookups find nothing
    _skeleton = std::make_unique<spSkeleton>(*_data);
    _state = std::make_unique<spAnimationState>(*_data);
    // Gives the bones world transforms straight away, so they can be read before the first update.
    _skeleton->updateWorldTransform();
    // Labels and armatures hung on the model fade and tint with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    scheduleUpdate();
    return true;
}

spSlot* SkeletonAnimation::findSlot(const std::string& name) const { return _skeleton->findSlot(name); }
spBone* SkeletonAnimation::findBone(const std::string& name) const { return _skeleton->findBone(name); }
spSkin* SkeletonAnimation::findSkin(const std::string& name) const { return _data->findSkin(name); }

bool SkeletonAnimation::setSkin(const std::string& skinName)
{
    // An empty name clears the skin and counts as success, so only an unknown name is logged.
    if (_skeleton->setSkin(skinName)) return true;
    LOGE("skeleton", "skeleton: no skin named \"%s\"", skinName.c_str());
    return false;
}

spAttachment* SkeletonAnimation::getAttachment(const std::string& slotName,
                                               const std::string& attachmentName) const
{
    return _skeleton->getAttachment(slotName, attachmentName);
}

bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    return _skeleton->setAttachment(slotName, attachmentName);
}

void SkeletonAnimation::setToSetupPose()
{
    _skeleton->setToSetupPose();
    // Resetting the bones changes their local pose only; without this step, world transforms would
    // stay at the old pose until the next update.
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose()
{
    _skeleton->setBonesToSetupPose();
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() { _skeleton->setSlotsToSetupPose(); }
void SkeletonAnimation::updateWorldTransform() { _skeleton->updateWorldTransform(); }

spTrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    // A listener may drop the last reference to this node.
    RefPtr<SkeletonAnimation> keep(this);
    return _state->setAnimation(trackIndex, name, loop);
}

spTrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay)
{
    RefPtr<SkeletonAnimation> keep(this);
    return _state->addAnimation(trackIndex, name, loop, delay);
}

spTrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const { return _state->getCurrent(trackIndex); }

void SkeletonAnimation::clearTracks()
{
    RefPtr<SkeletonAnimation> keep(this);
    _state->clearTracks();
}

void SkeletonAnimation::clearTrack(int trackIndex)
{
    RefPtr<SkeletonAnimation> keep(this);
    _state->clearTrack(trackIndex);
}

void SkeletonAnimation::setTimeScale(float scale) { _state->timeScale = scale; }
float SkeletonAnimation::getTimeScale() const { return _state->timeScale; }

void SkeletonAnimation::setStartListener(const spAnimationState::TrackListener& listener)
{
    // One listener is held per kind, so setting another replaces it.
    _state->startListener = listener;
}

void SkeletonAnimation::setEndListener(const spAnimationState::TrackListener& listener)
{
    _state->endListener = listener;
}

void SkeletonAnimation::setCompleteListener(const spAnimationState::CompleteListener& listener)
{
    _state->completeListener = listener;
}

void SkeletonAnimation::setEventListener(const spAnimationState::EventListener& listener)
{
    _state->eventListener = listener;
}

void SkeletonAnimation::update(float dt)
{
    // Needed for the whole body: a listener run by the state may release the node, and the
    // skeleton is still used after that.
    RefPtr<SkeletonAnimation> keep(this);
    Node::update(dt);
    _state->update(dt);
    // The order matters: time moves first, then the pose is taken at the new time, then world
    // transforms follow from that pose. Swapping the last two would draw bones one frame late.
    _state->apply(*_skeleton);
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setSlotFlipY(const std::string& slotName, bool flip)
{
    spSlot* slot = findSlot(slotName);
    if (!slot) {
        LOGE("skeleton", "not find slot named : %s", slotName.c_str());
        return;
    }
    // Only a mark on the slot; the vertices are swapped when a region attachment is drawn, so
    // meshes are unaffected.
    slot->flipY = flip ? 1 : 0;
}

void SkeletonAnimation::addSpriteToBone(const std::string& boneName, Sprite* sprite)
{
    if (!sprite) return;
    // Keyed by name without checking that the bone exists. A second sprite for the same bone
    // replaces the first, and the reference held here keeps the sprite alive until it is removed.
    _boneSprites[boneName].sprite = sprite;
}

Sprite* SkeletonAnimation::getSpriteForBone(const std::string& boneName) const
{
    // Uses find rather than the index operator, which would add an empty entry for an unknown
    // bone.
    auto it = _boneSprites.find(boneName);
    return it == _boneSprites.end() ? nullptr : it->second.sprite.get();
}

void SkeletonAnimation::removeBoneSprite(const std::string& boneName) { _boneSprites.erase(boneName); }
void SkeletonAnimation::removeAllBoneSprite() { _boneSprites.clear(); }

} // namespace engine
