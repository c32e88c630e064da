// The wardrobe's model: building it with the saved look, putting items on it part by part with
// the dress-or-separates rule, the sparkles, and the praise lines.
#include "scene/DressUpScene.h"

#include "manage/GameData.h"
#include "myComponent/IapRewardAdapter.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"
#include "util/SpineUtils.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

using namespace engine;

namespace {
const char* kTag = "DressUpScene";
constexpr float kVoiceCheckDelay = 1.f;
// Names the timer in the scheduler; _voiceReady keeps a second one from being started while it is
// pending.
const char* kVoiceCheckKey = "DressUpScene.voiceCheck";

void playSound(const char* path) { QKAudioUtil::getInstance()->playEffect(path, false); }
} // namespace

// Builds the skeleton, records dress 1 as the current choice and blanks the listed slots. It has
// to run before replaceModel, which works on the same _model.
void DressUpScene::initModel()
{
    _model = SkeletonAnimation::createWithJsonFile("animation/dress/skeleton.json", "animation/dress/skeleton.atlas",
                                                   1.f);
    _model->setName("model");
    QKVisibleRect::setPosition(_model, 300.f, 510.f, kBorderCenter, kBorderCenter);
    addToContentLayer(_model, 0);

    // Every entry starts from the dress.
    GameData* data = GameData::getInstance();
    data->setMakeUpData("dress", 1);
    data->setUseDress(true);
    // Hair, dress and shoes are not in this list, so their slots keep what the skeleton shows
    // until something else changes them.
    for (const char* category : {"contact_lens", "headwear", "earrings", "necklace", "jacket", "pants"}) {
        blankParts(category);
    }
}

void DressUpScene::replaceModel()
{
    GameData* data = GameData::getInstance();
    auto* face = dynamic_cast<Sprite*>(data->getMakeUpSprite());
    // A sprite without a texture is treated like no sprite. With a painted face its texture goes
    // on the makeup slot and eyebrow1_2 is blanked; otherwise only makeup is blanked.
    if (face && face->getTexture()) {
        SpineUtils::changeDisplay(_model, "makeup", face->getTexture());
        SpineUtils::changeDisplay(_model, "eyebrow1_2", kBlank);
    } else {
        SpineUtils::changeDisplay(_model, "makeup", kBlank);
    }
    data->initMakeToDressSpine(_model, "content/makeup");
}

// Passes the index unchanged to the adapter, to GameData and to the picture paths, so all three
// must number the items alike.
void DressUpScene::itemClick(GridView*, long index)
{
    if (!_hasGridData || !_itemAdapter) return;
    playSound("sounds/tools/tweezers_pick.mp3");
    const std::string category = _itemAdapter->getType();
    playSound("sounds/ui/magic.mp3");
    _itemAdapter->setChoose(index);
    GameData::getInstance()->setMakeUpData(category, index);
    ++_changeCount;
    // The first click starts a one-second timer and clicks during that second only raise the
    // count. Four clicks within it bring a praise line; after three the count stays at 3, and the
    // next click starts a new second that ends with a line.
    if (_voiceReady) {
        _voiceReady = false;
        scheduleOnce([this](float dt) { delayPlayEffect(dt); }, kVoiceCheckDelay, kVoiceCheckKey);
    }
    myChangeClothes(category, index);
}

void DressUpScene::delayPlayEffect(float)
{
    // At most one line a second, and only after four items or more since the last one.
    if (_changeCount > 3) {
        _changeCount = 0;
        QKAudioUtil::getInstance()->playRandomEffect(_voiceLines);
    }
    // Opened again whether or not a line was played, otherwise no later click could start the
    // timer.
    _voiceReady = true;
}

std::vector<std::string> DressUpScene::partSlots(const std::string& category) const
{
    std::vector<std::string> slots;
    if (!_model) return slots;
    for (int part = 1;; ++part) {
        const std::string slot = part == 1 ? category : category + "_" + std::to_string(part);
        // The first gap ends the search: with dress, dress_2 and dress_4 in the skeleton only the
        // first two are found, and without a plain dress slot the result is empty.
        if (!_model->findSlot(slot)) break;
        slots.push_back(slot);
    }
    return slots;
}

void DressUpScene::blankParts(const std::string& category)
{
    for (const std::string& slot : partSlots(category)) SpineUtils::changeDisplay(_model, slot, kBlank);
}

std::vector<std::string> DressUpScene::dressParts(const std::string& category, long index)
{
    std::vector<std::string> dressed;
    const std::vector<std::string> slots = partSlots(category);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Parts count from 1 while the slots count from 0.
        const int part = static_cast<int>(i) + 1;
        Texture2D* picture = loadPicture(itemPartPath(category, index, part));
        // Only the first part may fall back to the unnumbered picture. For item 3 on two slots, a
        // missing 3_1.png leads to 3.png, while a missing 3_2.png leaves the second slot blank.
        if (!picture && part == 1) picture = loadPicture(itemPath(category, index));
        if (picture) {
            SpineUtils::changeDisplay(_model, slots[i], picture);
            dressed.push_back(slots[i]);
        } else {
            // Without this the slot would keep the part of the item worn before.
            SpineUtils::changeDisplay(_model, slots[i], kBlank);
        }
    }
    return dressed;
}

// Clears what cannot be worn with the new item, restores the other separate if needed, then
// dresses the item itself. Categories other than dress, jacket and pants go straight to the last
// step.
void DressUpScene::myChangeClothes(const std::string& category, long index)
{
    if (!_model) {
        ENGINE_ASSERT(false, "没有初始化dress界面的模特...");
        return;
    }
    GameData* data = GameData::getInstance();
    // The dress and the jacket with pants are never worn together: every part of the other
    // garment goes, and the separates come back whole.
    if (category == "dress") {
        blankParts("jacket");
        blankParts("pants");
        data->setUseDress(true);
    } else if (category == "jacket" || category == "pants") {
        blankParts("dress");
        data->setUseDress(false);
        const std::string other = category == "jacket" ? "pants" : "jacket";
        long saved = data->getSaveMakeIndex(other);
        // Nothing chosen yet means item 1, so the model is not left half dressed.
        if (saved == GameData::kNoChoice) saved = 1;
        // The returned slots are ignored on purpose: choosing jacket 4 also puts the saved pants
        // on, but only the jacket sparkles.
        dressParts(other, saved);
    }
    for (const std::string& slot : dressParts(category, index)) playParticleSystem(slot);
    // Comes last, when the replaced pictures are off the model and can be dropped from the cache.
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void DressUpScene::playParticleSystem(const std::string& slot)
{
    ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle);
    if (!sparkle) {
        LOGW(kTag, "DressUpScene: sparkle %s could not be made", kSparkle);
        return;
    }
    // No pointer to the sparkle is kept, so it has to remove itself when it ends.
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setPosition(getTargetPosition(slot));
    addToContentLayer(sparkle, kSparkleZ);
}

Vec2 DressUpScene::getTargetPosition(const std::string& slot)
{
    spSlot* found = _model ? _model->findSlot(slot) : nullptr;
    // An unknown slot gives the origin of the content layer, not an error.
    if (!found) return Vec2::ZERO;
    // The quad of the slot's last draw: top-left, bottom-left, top-right, bottom-right.
    const float* q = found->quad;
    // Taking the extremes of all four corners works for a turned or mirrored quad too: x values
    // 10, 14, 30 and 34 give the centre 22.
    const float minX = std::min({q[0], q[2], q[4], q[6]}), maxX = std::max({q[0], q[2], q[4], q[6]});
    const float minY = std::min({q[1], q[3], q[5], q[7]}), maxY = std::max({q[1], q[3], q[5], q[7]});
    const Vec2 centre((minX + maxX) / 2.f, (minY + maxY) / 2.f);
    return getContentLayer()->convertToNodeSpace(centre);
}
