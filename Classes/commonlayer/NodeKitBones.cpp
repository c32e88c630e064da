// NodeKit: bone-armature bones as touch targets, their skins and animation chains.
#include "commonlayer/NodeKit.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kTag = "NodeKit";
}

void NodeKit::addBoneEvent(Node* parent, Armature* armature, const std::string& boneName, EventCallback fn)
{
    Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    ENGINE_ASSERT(bone, "The Bone is nullptr");
    // Also returns where the assertion above doesn't stop the program.
    if (!bone || !parent) return;
    Node* display = bone->getDisplayRenderNode();
    if (!display) {
        LOGW(kTag, "NodeKit: bone %s shows nothing to touch", boneName.c_str());
        return;
    }
    const Size size = display->getContentSize();
    // The middle of the display in its own space, taken to the world: a picture of 80 by 40 gives
    // the local point (40, 20).
    const Vec2 world = display->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));

    Node* proxy = Node::create();
    // The callback's target is this node, so its name tells a shared callback which bone was
    // touched.
    proxy->setName(boneName);
    proxy->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The world point itself, taken as a position in `parent`: the screens give a parent that
    // sits unscaled at the world origin, where the two agree.
    proxy->setPosition(world);
    proxy->setContentSize(size);
    // The touch test uses the bounding box, so the scale from the bone's data sizes the target:
    // 100 wide at scaleX 0.5 takes touches over 50. The display's own current scale isn't read.
    if (const BoneData* data = bone->getBoneData()) proxy->setScale(data->scaleX, data->scaleY);
    parent->addChild(proxy);
    setNodeEvent(proxy, false, std::move(fn), true);
}

void NodeKit::changeBoneSkin(Armature* armature, const std::string& bone, const std::string& image)
{
    Sprite* sprite = Sprite::create(image);
    if (!sprite) {
        LOGE(kTag, "NodeKit: skin picture %s for bone %s could not be loaded", image.c_str(), bone.c_str());
        return;
    }
    changeBoneSkin(armature, bone, sprite);
}

// Puts the sprite in as display 0 when the bone has none. Otherwise the existing skin stays in
// place and takes over only the sprite's frame, so the sprite itself isn't attached to the bone.
void NodeKit::changeBoneSkin(Armature* armature, const std::string& boneName, Sprite* sprite)
{
    ENGINE_ASSERT(armature, "The Armature is nullptr");
    if (!armature) return;
    Bone* bone = armature->getBone(boneName);
    if (!bone) return;
    if (bone->getDisplayList().size() == 0) {
        // Nothing to show without a sprite.
        if (!sprite) return;
        bone->addDisplay(sprite, 0);
        bone->changeDisplayWithIndex(0, true);
        return;
    }
    // Done before the sprite is looked at, so a null sprite still switches the bone back to
    // display 0.
    bone->changeDisplayWithIndex(0, true);
    auto* skin = dynamic_cast<Skin*>(bone->getDisplayList().at(0));
    // If display 0 isn't a Skin, its picture stays as it was.
    if (skin && sprite) {
        if (SpriteFrame* frame = sprite->getSpriteFrame()) skin->setSpriteFrame(frame);
    }
}

namespace {
// Acts on the node the bone shows at this moment; if the bone later switches to another display,
// that node has its own opacity. A missing bone or display is passed over silently.
void setBoneOpacity(Armature* armature, const std::string& boneName, uint8_t opacity)
{
    if (!armature) {
        LOGE(kTag, "Armature can not be nullptr!");
        return;
    }
    Bone* bone = armature->getBone(boneName);
    Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (display) display->setOpacity(opacity);
}
} // namespace

void NodeKit::hideBone(Armature* armature, const std::string& bone)
{
    // The bone stays in the armature and only its display becomes transparent, so showBone can
    // bring it back.
    setBoneOpacity(armature, bone, 0);
}

void NodeKit::showBone(Armature* armature, const std::string& bone)
{
    setBoneOpacity(armature, bone, 255);
}

void NodeKit::setBonesBlendFuncAlpha(Armature* armature)
{
    if (!armature) return;
    // Suits pictures whose colours are already multiplied by their alpha; blending doesn't
    // multiply them a second time.
    for (Bone* bone : armature->getBones()) bone->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
}

void NodeKit::changeSkinWithScale(Armature* armature, const std::string& boneName, Node* display, float scale)
{
    if (!armature || !display) return;
    Bone* bone = armature->getBone(boneName);
    const ArmatureData* data = armature->getArmatureData();
    const BoneData* boneData = data ? data->getBoneData(boneName) : nullptr;
    if (!bone || !boneData) return;
    // Makes up for the shift that scaling about the origin causes: at x = 100 and scale 0.8 the
    // point lands on 80, and the offset of 20 brings it back to 100. The display's own scale isn't
    // set here.
    display->setPosition(Vec2(boneData->x * (1.f - scale), boneData->y * (1.f - scale)));
    bone->addDisplay(display, 0);
    bone->changeDisplayWithIndex(0, true);
}

void NodeKit::sequenceAnimations(Armature* armature, std::vector<std::string> names)
{
    // An empty list returns before the callback is replaced, so a chain already running carries
    // on.
    if (!armature || !armature->getAnimation() || names.empty()) return;
    ArmatureAnimation* animation = armature->getAnimation();
    AnimationChain& chain = chainFor(armature);
    // Set before the chain starts, since play may report the first movement at once. The chain is
    // looked up by armature on each event, so after dropChain an event meets a new, empty chain.
    animation->setMovementEventCallFunc([this](Armature* a, MovementEventType type, const std::string& movement) {
        chainFor(a).onMovementEvent(static_cast<int>(type), movement);
    });
    chain.start(
        std::move(names), [animation](const std::string& name) { animation->play(name); },
        [animation] { animation->setMovementEventCallFunc(nullptr); });
}
