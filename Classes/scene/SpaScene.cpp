/*
 * Runs a makeover screen on which a tool's effect depends on its place in the pager. init builds
 * the screen and resets the shared tool manager before the tools are loaded. toolBegin and toolEnd
 * then set the eyelids and the water and blotch slots around each use, while the logic events
 * change the face: logicDone hands cleanser foam to the rinse tool, and logicMove treats the slot
 * named in the event. Pimple states, mask flags and _cleansed carry progress between tools.
 * pageChange clears leftover masks and blotches, and toolClick leaves for the make-up scene.
 */
#include "scene/SpaScene.h"

#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "component/runtimetool/LogicData.h"
#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolPageControl.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/SceneController.h"
#include "module/ToolScreenKit.h"
#include "myeffect/MyLogic_2.h"
#include "myeffect/SpineLogic_Rect.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/ActionTimeline.h"

#include <algorithm>
#include <cstdio>
#include <new>

using namespace engine;

namespace {
const char* kTag = "SpaScene";
const char* kBlank = "content/public_skin.png";
const char* kCloseEyes = "close_eyes";
const char* kWaterDrop = "water_drop";
const char* kBlotted = "blotted";
const char* kFacialMask = "facial_mask";
const char* kEyeMaskSlots[] = {"eye_mask_1", "eye_mask_2"};
const char* kBrowSound = "sounds/tools/eyebrowclip_use.mp3";
// The tags of the two slot fades' actions on the scene.
constexpr int kBlottedFadeTag = 0x5a01;
// Separate tags let one slot's fade be stopped while the other runs on.
constexpr int kWaterFadeTag = 0x5a02;
// The two masks an eye-mask tool carries.
constexpr int kMaskChildTags[] = {1, 2};
constexpr int kEyeMaskPage = 5;
constexpr int kEyeMaskTools = 3;

// The slot the event names and its last character read as a number (-1 when not a digit).
int trailingDigit(const std::string& name)
{
    // back() on an empty string is undefined, so this test must come first.
    if (name.empty()) return -1;
    const char last = name.back();
    // Only the last character counts: "eye_mask_2" gives 2, and a name ending in 12 would also
    // give 2.
    return last >= '0' && last <= '9' ? last - '0' : -1;
}

// The cast is unchecked: senders of these events must store a LogicData as user data. A missing
// event gives null, on which both handlers return.
LogicData* logicDataOf(EventCustom* event)
{
    return event ? static_cast<LogicData*>(event->getUserData()) : nullptr;
}
} // namespace

Scene* SpaScene::scene()
{
    Scene* scene = Scene::create();
    if (SpaScene* layer = SpaScene::create()) scene->addChild(layer);
    return scene;
}

// Construction and init are separate so that a failed init can be answered with null. The returned
// layer is autoreleased, so the caller must add it to a parent or retain it.
SpaScene* SpaScene::create()
{
    auto* layer = new (std::nothrow) SpaScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

SpaScene::~SpaScene()
{
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

// The layout comes first because the pager is placed on its root node; if it fails, nothing else
// is set up.
bool SpaScene::init()
{
    if (!SpaLayer::initWithCSBFile(kLayout)) return false;
    setName("SpaScene");
    setBackground("content/bg/spa_bg.jpg");

    toolscreen::resetToolManager(getContentLayer());
    _pager = loadTools(kToolTable, 200.f, 20.f);
    toolscreen::placePagerOnTable(_pager, _rootNode, 1, "SpaScene", kLayout);
    // The callback holds a bare this, so it is good only while the scene lives.
    ToolManager::getInstance()->setToolClickCallback([this](Tool* tool) { toolClick(tool); });

    _buttonBar = UIButtonLayer::create("studio/btn.csb", true);
    if (_buttonBar) addToUILayer(_buttonBar, 100, 0);

    if (_actionTimeline) _actionTimeline->play("in", false);
    if (_buttonBar) _buttonBar->playEnterAction();

    GameData::getInstance()->setInModeule();
    SceneController::getInstance()->setCurrentModule(kModuleSpa);
    return true;
}

// On failure _model stays null, and the pimple and mask steps test for it before looking up a
// slot.
void SpaScene::initModel()
{
    _model = SkeletonAnimation::createWithJsonFile("animation/spa/skeleton.json", "animation/spa/skeleton.atlas", 1.f);
    if (!_model) {
        LOGE(kTag, "SpaScene: the heroine animation/spa/skeleton.json cannot be read; the spa shows no face");
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    _model->setName("model");
    _model->setPosition(Vec2(visible.width / 2.f, visible.height / 3.f));
    addToContentLayer(_model, 0, 0);
}

// Sets the face's starting state: no drops, open eyes, and the blank picture in both mask slots so
// that no mask shows before one is laid.
void SpaScene::preHideModel()
{
    setSlotAlpha(kWaterDrop, 0.f);
    openEye();
    for (const char* slot : kEyeMaskSlots) changeBoneSkin(slot, kBlank);
}

void SpaScene::onEnter()
{
    SpaLayer::onEnter();
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic(kMusic);
    audio->playEffect("sounds/guide/spa guide.mp3");
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    // The full-screen ad comes only on arrival from the map, half a second after entering.
    if (SceneController::getInstance()->getPreModule() == kModuleMap) {
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] {
                                       AdsManager::getInstance()->showAds(kTypeInterstitialAds);
                                   }),
                                   nullptr));
    }
    LOGI(kTag, "what !!!!!!!!");
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [] { QVTInternalLibManager::getInstance()->rateUs(); },
                                  [] {}, getUILayer());
    }
    Analytics::getInstance()->sendScreenEvent(kScreenEvent);
}

void SpaScene::onExit()
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->setBgMusicName("");
    audio->stopBackGroundMusic();
    audio->stopAllEffect();
    SpaLayer::onExit();
}

// Compares pointers with the tool standing at that place. The test of tool matters: a null tool
// must not match a place for which getTool gives null.
bool SpaScene::isTool(Tool* tool, int page, int index) const
{
    return tool && _pager && _pager->getTool(page, index) == tool;
}

bool SpaScene::isToolIn(Tool* tool, int page, int first, int last) const
{
    for (int index = first; index <= last; ++index) {
        if (isTool(tool, page, index)) return true;
    }
    return false;
}

int SpaScene::getPimpleState(int pimple) const
{
    return pimple >= 1 && pimple <= kPimples ? _pimpleStates[pimple - 1] : 0;
}

void SpaScene::openEye()
{
    if (slotAlpha(kCloseEyes) >= 0.5f) setSlotAlpha(kCloseEyes, 0.f);
}

void SpaScene::closeEye() { setSlotAlpha(kCloseEyes, 1.f); }

// Wet tools are (1,4), (2,2) and (4,2). The eyes close for these and for the other face tools
// listed below; pages 3 and 6 leave them as they are.
void SpaScene::toolBegin(Tool* tool)
{
    SpaLayer::toolBegin(tool);
    const bool wets = isTool(tool, 1, 4) || isTool(tool, 2, 2) || isTool(tool, 4, 2);
    if (wets) {
        // Fresh drops: a fade still running from the last rinse must not eat into them.
        stopSlotFade(kWaterDrop);
        setSlotAlpha(kWaterDrop, 1.f);
    }
    if (isToolIn(tool, 1, 1, 4) || isToolIn(tool, 2, 1, 2) || isToolIn(tool, 4, 1, 2) ||
        isToolIn(tool, kEyeMaskPage, 1, kEyeMaskTools) || isTool(tool, 7, 1)) {
        closeEye();
    }
    if (isTool(tool, 7, 1)) setSlotAlpha(kFacialMask, 1.f);
}

void SpaScene::toolEnd(Tool* tool)
{
    // Eye-mask tools keep the eyes shut after use; resetEyeMask or a page change opens them.
    if (!isToolIn(tool, kEyeMaskPage, 1, kEyeMaskTools)) openEye();
    if (isTool(tool, 1, 4)) {
        // The rinse clears the blotches only once a cleanser has finished; rinsing first removes
        // just the water.
        if (_cleansed && slotAlpha(kBlotted) > 0.1f) {
            // Nothing here lowers this flag again, so pageChange will not start a second fade of
            // the blotches.
            _blottedFading = true;
            fadeSlotAway(kBlotted);
        }
        if (slotAlpha(kWaterDrop) > 0.1f) fadeSlotAway(kWaterDrop);
    } else if (isTool(tool, 2, 2) || isTool(tool, 4, 2)) {
        if (slotAlpha(kWaterDrop) > 0.1f) fadeSlotAway(kWaterDrop);
    } else if (isTool(tool, 7, 1)) {
        if (OperateLogic* logic = tool->getLogic()) logic->clearResults();
    }
}

// Ten steps of 0.05 s take 0.5 s. From alpha 1 the slot reaches about 0 at the last step; from
// 0.35 it goes 0.25, 0.15, 0.05, 0 and stays there.
void SpaScene::fadeSlotAway(const std::string& slot)
{
    stopSlotFade(slot);
    // The slot name is captured by value, since the steps run after this call has returned.
    auto step = [this, slot] { setSlotAlpha(slot, std::max(0.f, slotAlpha(slot) - 0.1f)); };
    Action* fade = Repeat::create(
        Sequence::create(DelayTime::create(kSlotFadeStepSeconds), CallFunc::create(step), nullptr), kSlotFadeSteps);
    // Every slot but "blotted" gets the water tag, so a third fading slot would need a tag of its
    // own here and in stopSlotFade.
    fade->setTag(slot == kBlotted ? kBlottedFadeTag : kWaterFadeTag);
    runAction(fade);
}

void SpaScene::stopSlotFade(const std::string& slot)
{
    stopActionByTag(slot == kBlotted ? kBlottedFadeTag : kWaterFadeTag);
}

// Acts only for the cleansers at (1,1) to (1,3). _cleansed is set even when there is no sponge to
// take the foam.
void SpaScene::logicDone(EventCustom* event)
{
    LogicData* data = logicDataOf(event);
    if (!data) return;
    LOGI(kTag, "=====%s", data->name.c_str());
    Tool* reporter = data->tool;
    if (!isToolIn(reporter, 1, 1, 3)) return;
    Tool* rinse = _pager ? _pager->getTool(1, 4) : nullptr;
    // The cast gives null when the rinse tool has another kind of logic; the foam then stays with
    // the cleanser.
    auto* sponge = rinse ? dynamic_cast<MyLogic_2_Rect*>(rinse->getLogic()) : nullptr;
    if (sponge && reporter->getLogic()) {
        // The rinse wipes this foam from now on; the cleanser forgets it.
        sponge->addNode(reporter->getLogic()->getLogicResults());
        reporter->getLogic()->forceClearResult();
    }
    _cleansed = true;
}

// Chooses the treatment by the tool's place. The event's name is the slot touched, and its last
// digit is the pimple or eye number.
void SpaScene::logicMove(EventCustom* event)
{
    LogicData* data = logicDataOf(event);
    if (!data) return;
    LOGI(kTag, "=====%s", data->name.c_str());
    Tool* tool = data->tool;
    const std::string& slot = data->name;
    const int number = trailingDigit(slot);
    if (isTool(tool, 3, 1)) {
        squeezePimple(slot, number);
    } else if (isTool(tool, 3, 2)) {
        creamPimple(slot, number);
    } else if (isToolIn(tool, kEyeMaskPage, 1, kEyeMaskTools)) {
        // The loop must end, because isToolIn has just found the tool at one of these indices. The
        // second mask tool gives kind 2.
        int kind = 1;
        while (!isTool(tool, kEyeMaskPage, kind)) ++kind;
        layEyeMask(tool, kind, slot, number);
    } else if (isTool(tool, 6, 2)) {
        pluckBrow(tool, slot);
    }
}

void SpaScene::squeezePimple(const std::string& slot, int pimple)
{
    // Slot names must end in the pimple's number; any other name has no pimple to squeeze.
    if (pimple < 1 || pimple > kPimples || _pimpleStates[pimple - 1] != 0) return;
    // The state moves on before the slot is looked up, so repeated move events squeeze a pimple
    // once, and a missing slot still counts as squeezed.
    _pimpleStates[pimple - 1] = 1;
    spSlot* found = _model ? _model->findSlot(slot) : nullptr;
    if (!found) return;
    if (Sprite* pus = Sprite::create("content/spa/pus.png")) {
        // The centre of the slot's last drawn quad, as the renderer recorded it.
        const float* q = found->quad;
        // Even entries are x, odd ones y. Corners at x 10 and 30 and y 40 and 60 give the centre
        // (20, 50), whatever order the corners come in.
        const float minX = std::min({q[0], q[2], q[4], q[6]});
        const float maxX = std::max({q[0], q[2], q[4], q[6]});
        const float minY = std::min({q[1], q[3], q[5], q[7]});
        const float maxY = std::max({q[1], q[3], q[5], q[7]});
        pus->setPosition(Vec2((minX + maxX) / 2.f, (minY + maxY) / 2.f));
        pus->setScale(0.1f);
        addToContentLayer(pus, 100);
        // The drop grows for 0.3 s, fades for 0.6 s and then removes itself, so nobody has to keep
        // its pointer.
        pus->runAction(Sequence::create(ScaleTo::create(0.3f, 1.2f), FadeOut::create(0.6f), RemoveSelf::create(),
                                        nullptr));
    }
    changeBoneSkin(slot, "content/spa/pimple_marks.png");
}

// Only a squeezed pimple (state 1) takes cream; an untouched or already creamed one is left alone.
void SpaScene::creamPimple(const std::string& slot, int pimple)
{
    if (pimple < 1 || pimple > kPimples || _pimpleStates[pimple - 1] != 1) return;
    _pimpleStates[pimple - 1] = 2;
    fadeBoneSkinIn(slot, 0.3f);
}

// kind picks the tool's picture and eye the side: kind 2 on eye 1 loads eye_mask2_1.png. An eye
// that already has a mask is skipped until resetEyeMask clears its flag.
void SpaScene::layEyeMask(Tool* tool, int kind, const std::string& slot, int eye)
{
    if (eye < 1 || eye > kEyes || _eyeMaskOn[eye - 1]) return;
    _eyeMaskOn[eye - 1] = true;
    if (_model && _model->findSlot(slot)) {
        char image[64];
        std::snprintf(image, sizeof(image), "content/spa/eye_mask%d_%d.png", kind, eye);
        changeBoneSkin(slot, image);
        setSlotAlpha(slot, 1.f);
    }
    // The used mask is hidden before the tool's use is ended. The check for both eyes comes last,
    // when this eye's flag and picture are set.
    hideEyeMaskDrag(tool);
    ToolManager* manager = ToolManager::getInstance();
    manager->toolExitUse();
    manager->executeEffect(tool, tool->getAfterState(), manager->getAfterNames(), true);
    eyeMaskCheckFade();
}

// Each move event over a visible brow takes 0.1 off its alpha, so a full brow needs about ten.
// Once it is gone, the slot is passed to the tweezers' logic instead.
void SpaScene::pluckBrow(Tool* tool, const std::string& slot)
{
    if (slotAlpha(slot) > 0.f) {
        QKAudioUtil::getInstance()->playEffect(kBrowSound);
        subMixBrowAlpha(slot);
    } else if (auto* tweezers = dynamic_cast<SpineLogic_8*>(tool->getLogic())) {
        tweezers->setLogicUse(slot);
    }
}

void SpaScene::subMixBrowAlpha(std::string slot)
{
    const float alpha = slotAlpha(slot);
    if (alpha > 0.f) setSlotAlpha(slot, alpha - 0.1f);
}

// Opacity 0 marks a mask that has been used up; resetEyeMask gives back both opacity and
// visibility.
void SpaScene::hideEyeMaskDrag(Tool* tool)
{
    if (!tool) return;
    Node* first = tool->getChildByTag(kMaskChildTags[0]);
    Node* second = tool->getChildByTag(kMaskChildTags[1]);
    if (first && first->getOpacity() == 0) {
        first->setVisible(false);
    } else if (second && second->getOpacity() == 0) {
        second->setVisible(false);
    }
}

// Does nothing until both eyes are covered. The lock set here is lifted by resetEyeMask 2 s later,
// so that call must stay at the end of the sequence.
void SpaScene::eyeMaskCheckFade()
{
    if (!_eyeMaskOn[0] || !_eyeMaskOn[1]) return;
    UtilSet::getInstance()->lockScreen();
    runAction(Sequence::create(DelayTime::create(kEyeMaskSeconds), CallFunc::create([this] { resetEyeMask(); }),
                               nullptr));
}

// Reached from the 2 s timer, or from pageChange when the page turns with a mask still on.
void SpaScene::resetEyeMask()
{
    for (const char* slot : kEyeMaskSlots) fadeBoneSkinIn(slot, 0.3f);
    // All three tools are restored, because the two masks may come from different ones, such as
    // tool 1 for one eye and tool 3 for the other.
    for (int index = 1; index <= kEyeMaskTools; ++index) {
        Tool* tool = _pager ? _pager->getTool(kEyeMaskPage, index) : nullptr;
        if (!tool) continue;
        for (int tag : kMaskChildTags) {
            if (Node* mask = tool->getChildByTag(tag)) {
                mask->setOpacity(255);
                mask->setVisible(true);
            }
        }
    }
    // With the flags down, layEyeMask accepts both eyes again.
    _eyeMaskOn[0] = _eyeMaskOn[1] = false;
    openEye();
    UtilSet::getInstance()->unlockScreen();
}

void SpaScene::pageChange(long page)
{
    SpaLayer::pageChange(page);
    if (_eyeMaskOn[0] || _eyeMaskOn[1]) resetEyeMask();
    openEye();
    // Unlike the rinse, turning the page fades the blotches whether or not a cleanser was used.
    if (!_blottedFading && slotAlpha(kBlotted) > 0.1f) {
        _blottedFading = true;
        fadeSlotAway(kBlotted);
    }
}

// Only the tool at (7,3) leaves the scene. _finishing is raised before the change is requested, so
// a quick second tap cannot ask for it again.
void SpaScene::toolClick(Tool* tool)
{
    if (!isTool(tool, 7, 3) || _finishing) return;
    _finishing = true;
    QKAudioUtil::getInstance()->playEffect("sounds/ui/Notification_blip.mp3");
    GameController::getInstance()->enterMakeUpScene(false);
}

void SpaScene::playBrowToolAction(Tool* tool)
{
    QKAudioUtil::getInstance()->playEffect(kBrowSound);
    Sprite* use = tool ? tool->getUseSprite() : nullptr;
    if (!use) return;
    Animation* pinch = Animation::create();
    pinch->addSpriteFrameWithFile("content/spa/tweezers_u.png");
    pinch->addSpriteFrameWithFile("content/spa/tweezers_u2.png");
    pinch->setDelayPerUnit(0.06f);
    // Two pictures of 0.06 s played twice last 0.24 s; then the sprite gets its former picture
    // back.
    pinch->setLoops(2);
    pinch->setRestoreOriginalFrame(true);
    use->runAction(Animate::create(pinch));
}
