// NailPresetScene: the categories, their item panel and what an item does to the hand.
#include "scene/NailPresetScene.h"

#include "nailsalon/NailController.h"
#include "nailsalon/NailSalonUI.h"
#include "nailsalon/NailIconHop.h"

#include "component/gridview/GridView.h"
#include "manage/GameData.h"
#include "myComponent/IAPAdapterExt.h"
#include "util/FileUtility.h"
#include "util/QKAudioUtil.h"

#include "engine/action/Actions.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

using namespace engine;
using namespace nailui;

namespace {
// Turns a tapped category into a panel of icons, and a tapped icon into a change of background,
// nail form, ring or hand. The category's name travels with the data: showItemPanel hands it to
// prepareItemData, which stores it in the adapter, and itemClick reads it back to choose the
// branch. The item's index is also the number in the picture's file name. Two flags hold back
// category taps while the panel moves, and a third spaces out the spoken praise. A picture that is
// missing is mostly logged or skipped, not treated as an error.
constexpr const char* kTag = "NailPresetScene";

bool exists(const std::string& path) { return FileUtils::getInstance()->isFileExist(path); }

// The sprite frame of a picture, or null when it does not load.
SpriteFrame* frameOf(const std::string& path)
{
    // The sprite is made just to get at its frame and is not kept; callers put the frame on a bone
    // at once.
    Sprite* sprite = exists(path) ? Sprite::create(path) : nullptr;
    return sprite ? sprite->getSpriteFrame() : nullptr;
}

void showFrameOnBone(Bone* bone, SpriteFrame* frame)
{
    // A bone hidden with index -1 has no display node to give, so its first display is brought
    // back before the node is read.
    bone->changeDisplayWithIndex(0, true);
    if (auto* display = dynamic_cast<Sprite*>(bone->getDisplayRenderNode())) display->setSpriteFrame(frame);
}
} // namespace

void NailPresetScene::toolTouchCallBack(Ref* sender, TouchEventType type)
{
    auto* box = dynamic_cast<ui::CheckBox*>(sender);
    if (type != TouchEventType::ENDED || !box) return;
    // The tap toggled the box; the chosen look is put back below (or stays, when ignored).
    box->setSelected(true);
    // The panel is busy for 0.45 seconds and taps are held back for 0.5, so a second tap cannot
    // start another opening in the middle of the first.
    if (_panelMoving || !_categoryTapAllowed) return;
    QKAudioUtil::getInstance()->playEffect(kSelectSound);
    markChosen(box);
    showItemPanel(box->getName());
    _categoryTapAllowed = false;
    runAction(Sequence::create(DelayTime::create(kCategoryPause), CallFunc::create([this] { _categoryTapAllowed = true; }),
                               nullptr));
}

void NailPresetScene::showItemPanel(const std::string& category)
{
    _panelMoving = true;
    // The category is captured by value, because this runs a quarter of a second after the call,
    // when the caller's string may be gone. The panel counts as moving for 0.2 seconds more after
    // the data is in.
    runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([this, category] {
                                   if (_actionTimeline) _actionTimeline->play("in_2", false);
                                   prepareItemData(category);
                                   _panelShown = true;
                               }),
                               DelayTime::create(0.2f), CallFunc::create([this] { _panelMoving = false; }), nullptr));
}

void NailPresetScene::hideItemPanel()
{
    if (_actionTimeline) _actionTimeline->play("out_2", false);
    _panelShown = false;
}

void NailPresetScene::prepareItemData(const std::string& category)
{
    if (!_grid || !_adapter) return;
    const std::string folder = std::string(kRoot) + "/" + category + "/icon";
    const int count = FileUtility::getImgFileCount(folder);
    Vector<Node*> icons;
    // Icons are expected to be numbered from 1 without a gap: the loop ends at the number of
    // pictures in the folder, so a file numbered higher is not reached.
    for (int i = 1; i <= count; ++i) {
        const std::string path = folder + "/" + std::to_string(i) + ".png";
        if (!exists(path)) continue;
        if (Sprite* icon = Sprite::create(path)) icons.pushBack(icon);
    }
    playIconAnimation(icons);
    // The category goes in with the icons; itemClick and changeNailFormsAndHandColor rely on it to
    // know what the grid is showing.
    _adapter->setData(icons, category);
    _grid->refresh();
}

void NailPresetScene::playIconAnimation(const Vector<Node*>& icons)
{
    // Every icon hops, from the last to the first.
    NailIconHop().play(this, _grid, icons, 0);
}

void NailPresetScene::itemClick(GridView*, long index)
{
    if (index <= 0 || !_adapter) return;
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playEffect(kButtonSound);
    _adapter->setChoose(index);
    // A tap at 0 seconds speaks, one at 2 seconds stays silent, and one after 4 seconds speaks
    // again.
    if (_voiceReady) {
        audio->playRandomEffect(_voiceLines);
        _voiceReady = false;
    }
    runAction(Sequence::create(DelayTime::create(kVoicePause), CallFunc::create([this] { _voiceReady = true; }),
                               nullptr));

    const std::string& category = _adapter->getType();
    if (category == "nail_file") {
        _nailForm = int(index);
        changeNailFormsAndHandColor();
    } else if (category == "ch_bg") {
        _bgIndex = int(index);
        changeBackGround();
    } else if (category == "ring") {
        changeRing(index);
    } else if (category == "ch_color") {
        _handColour = int(index);
        GameData::getInstance()->setFingerId(int(index));
        changeClothes(_hand, "hand", index, true);
    }
}

void NailPresetScene::changeBackGround()
{
    char path[128];
    std::snprintf(path, sizeof path, "%s/ch_bg/%d.png", kRoot, _bgIndex);
    // Loaded before the old background is touched, so a failed load leaves the screen as it was.
    Sprite* picture = Sprite::create(path);
    if (!picture) {
        LOGW(kTag, "NailPresetScene: background \"%s\" could not be loaded; the old one stays", path);
        return;
    }
    // One chosen background at a time: the new one replaces the last.
    if (_background) _background->removeFromParent();
    // A plain pointer: the background layer keeps the sprite alive, and the pointer serves to
    // remove it at the next change.
    _background = picture;
    const Size visible = Director::getInstance()->getVisibleSize();
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(Vec2(visible.width / 2.f, visible.height / 2.f));
    addToBgLayer(picture, 0);
}

void NailPresetScene::changeNailFormsAndHandColor()
{
    // _nailForm means something only while the grid shows nail forms, so a call under another
    // category is turned away.
    if (!_adapter || _adapter->getType() != "nail_file") {
        LOGE(kTag, "==== ERROR! ===== Invalid Type ====");
        return;
    }
    // The outline's second number is always 1; the chosen background stays as it is.
    char outline[128];
    // Form 3 gives content/nailpreset/nail_file/3_1.png.
    std::snprintf(outline, sizeof outline, "%s/nail_file/%d_%d.png", kRoot, _nailForm, 1);
    if (!exists(outline)) {
        LOGW(kTag, "NailPresetScene: nail form \"%s\" is missing; the nails keep their outline", outline);
        return;
    }
    NailController* keeper = NailController::getInstance();
    // The outline has to be with the keeper before the designs are rendered again below, or they
    // would come out in the old form. It is set even when there is no hand to show them.
    keeper->setFingersStencil(outline);
    if (!_hand) return;
    char bone[32];
    for (const auto& entry : keeper->renderAllDesignNail()) {
        // Fingers count from 0 and bones from 1, so finger 0 goes on f_nail_1.
        std::snprintf(bone, sizeof bone, "f_nail_%d", int(entry.first) + 1);
        Bone* nailBone = _hand->getBone(bone);
        auto* skin = nailBone ? dynamic_cast<Sprite*>(nailBone->getDisplayRenderNode()) : nullptr;
        if (skin && entry.second && entry.second->getSprite()) skin->setTexture(entry.second->getSprite()->getTexture());
    }
}

void NailPresetScene::changeRing(long index)
{
    Bone* bone = _hand ? _hand->getBone("ring_2") : nullptr;
    if (!bone) return;
    // The ring bone may have been hidden when the screen was set up; without this the check for a
    // sprite below would find nothing and return.
    bone->changeDisplayWithIndex(0, true);
    char path[128];
    std::snprintf(path, sizeof path, "%s/ring/%ld.png", kRoot, index);
    if (!dynamic_cast<Sprite*>(bone->getDisplayRenderNode())) return;
    if (SpriteFrame* frame = frameOf(path)) {
        showFrameOnBone(bone, frame);
    } else {
        LOGW(kTag, "NailPresetScene: ring \"%s\" is missing; the ring stays as it was", path);
    }
}

void NailPresetScene::changeClothes(Armature* armature, const std::string& name, long index, bool hideMissing)
{
    ENGINE_ASSERT(armature, "没有初始化dress界面的模特...");
    if (!armature) return;
    char bone[64];
    char path[160];
    // Parts are walked upwards from 1 until a bone is not found, so an armature's part bones must
    // be numbered without a gap.
    for (int part = 1;; ++part) {
        std::snprintf(bone, sizeof bone, "%s_%d", name.c_str(), part);
        Bone* partBone = armature->getBone(bone);
        if (!partBone) break;
        std::snprintf(path, sizeof path, "%s/%s/%ld_%d.png", kRoot, name.c_str(), index, part);
        SpriteFrame* frame = frameOf(path);
        // Only the first part has a second place to look: for "hand" with index 3 it tries
        // hand/3_1.png, then ch_color/hand_3.png.
        if (!frame && part == 1) {
            std::snprintf(path, sizeof path, "%s/ch_color/%s_%ld.png", kRoot, name.c_str(), index);
            frame = frameOf(path);
            // The first part keeps what it showed when neither picture is there.
            if (!frame) continue;
        }
        if (frame) {
            showFrameOnBone(partBone, frame);
        } else if (hideMissing) {
            // Index -1 shows no display at all, so a part the new choice lacks does not keep the
            // old choice's picture.
            partBone->changeDisplayWithIndex(-1, true);
        }
    }
    // Done after the loop, when the replaced pictures have been let go by their bones and can
    // leave the cache.
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}
