// NailPresetScene: opening a nail, taking its design back, the camera and the next button.
#include "scene/NailPresetScene.h"

#include "nailsalon/NailDesignLayer.h"
#include "nailsalon/NailSalonUI.h"

#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/RuntimePermissionManager.h"
#include "manage/GameController.h"
#include "manage/GameHelper.h"
#include "util/QKAudioUtil.h"

#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

using namespace engine;
using namespace nailui;

namespace {
constexpr const char* kTag = "NailPresetScene";
constexpr const char* kCameraSound = "sounds/ui/button_camera.mp3";

// Puts n in place of the pattern's one %d. The buffer has room for 127 characters and the
// terminator, and snprintf cuts off what is longer, so patterns must stay short.
std::string numbered(const char* pattern, int n)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Which save a pending timeout belongs to: a later save is not freed by an earlier timeout.
unsigned s_saveSerial = 0;
} // namespace

// An index of 0 falls back to picture 1: _bgIndex 0 gives ch_bg/1.png and 4 gives ch_bg/4.png.
std::string NailPresetScene::designBackground() const
{
    return numbered("content/nailpreset/ch_bg/%d.png", _bgIndex != 0 ? _bgIndex : 1);
}

void NailPresetScene::nailClick(const NodeKit::_EventParams& params)
{
    auto* proxy = params.getRef<Node>();
    if (!params.isTouchEnded() || !proxy) return;
    // One design screen at a time: a second nail (or the same one again) waits until it closes.
    if (_designLayer) return;
    const std::string& name = proxy->getName();
    // The nail number is the last character of the node's name: a name ending in 3 gives 3, an
    // empty name gives 0 and a letter gives a value above 5, so the range check below turns the
    // last two away.
    const int d = name.empty() ? 0 : name.back() - '0';
    if (d < 1 || d > 5) {
        LOGW(kTag, "NailPresetScene: \"%s\" names no nail", name.c_str());
        return;
    }
    QKAudioUtil::getInstance()->playEffect(kButtonSound);
    _uiLayer->removeChildByName(numbered("nail_tips_%d", d));

    // Finger types count from 0 and nails from 1, so nail 3 opens type 2; applyNailPicture adds
    // the 1 back when it looks for the bone.
    NailDesignLayer* layer = NailDesignLayer::create(FingerLayer::FingerType(d - 1));
    if (!layer) {
        LOGE(kTag, "NailPresetScene: the design screen for nail %d could not be made", d);
        return;
    }
    layer->setBackground(designBackground());
    layer->setDelegate([this](FingerLayer::FingerType finger, RenderTexture* picture, bool all) {
        nailDesignCallBack(finger, picture, all);
    });
    _designLayer = layer;
    addToUILayer(layer, kDesignZ);
}

// Receives the result of a design screen opened by nailClick or by "next" in uiClick. The pointer
// is cleared first, so a new design screen can open even when applyNailPicture returns early.
void NailPresetScene::nailDesignCallBack(FingerLayer::FingerType finger, RenderTexture* picture, bool all)
{
    // The design screen closes right after handing its nail over.
    _designLayer = nullptr;
    applyNailPicture(finger, picture, all, true);
}

// Applies a picture like nailDesignCallBack does, but leaves the nail_tips marks and _designLayer
// as they are.
void NailPresetScene::nailDesignInitUse(FingerLayer::FingerType finger, RenderTexture* picture, bool all)
{
    applyNailPicture(finger, picture, all, false);
}

// Puts the picture on the sprite shown by bone f_nail_<d>, for one nail or, with all set, for
// nails 1 to 5. Finger 2 without all skips each d except 3. Nothing changes without a hand or a
// picture that has a sprite. A bone that is missing or shows something other than a Sprite is
// passed over, yet its mark is still removed when removeMarks is set.
void NailPresetScene::applyNailPicture(FingerLayer::FingerType finger, RenderTexture* picture, bool all,
                                       bool removeMarks)
{
    if (!_hand || !picture || !picture->getSprite()) return;
    Sprite* sprite = Sprite::createWithSpriteFrame(picture->getSprite()->getSpriteFrame());
    if (!sprite) return;
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    for (int d = 1; d <= 5; ++d) {
        if (!all && d != int(finger) + 1) continue;
        Bone* bone = _hand->getBone(numbered("f_nail_%d", d));
        if (bone) {
            if (auto* skin = dynamic_cast<Sprite*>(bone->getDisplayRenderNode())) {
                if (finger == FingerLayer::kFingerNone) {
                    // The render's rows are bottom-up: the skin shows them flipped, and later
                    // pictures (same size) keep that rect and flip.
                    skin->setSpriteFrame(sprite->getSpriteFrame());
                    skin->setFlippedY(true);
                } else {
                    skin->setTexture(sprite->getTexture());
                }
            }
        }
        if (removeMarks) _uiLayer->removeChildByName(numbered("nail_tips_%d", d));
    }
}

// Handles a touch only when it ends on a named node. "btn_photo" takes no picture here: it asks
// for the permission, and onPermissionGrantedResult goes on from there.
void NailPresetScene::buttonClick(Ref* sender, TouchEventType type)
{
    auto* widget = dynamic_cast<Node*>(sender);
    if (type != TouchEventType::ENDED || !widget || widget->getName().empty()) return;
    const std::string& name = widget->getName();
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    if (name == "btn_photo") {
        audio->playEffect("sounds/ui/public/button_camera.mp3");
        RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
        // Cleared by this screen's destructor, so a late answer reaches no screen that is gone.
        permissions->onRuntimePermissionResult = [this](int code, bool granted) {
            onPermissionGrantedResult(code, granted);
        };
        // The callback is set before the request goes out, so that an answer given at once still
        // finds it.
        permissions->requestRuntimePermissions(kPermissionCode, kPermissionMask);
    } else if (name == "btn_next") {
        audio->playEffect("sounds/ui/button_next.mp3");
        GameController::getInstance()->enterPhotoScene(true);
    }
}

void NailPresetScene::uiClick(Ref* sender, TouchEventType type)
{
    auto* widget = dynamic_cast<Node*>(sender);
    if (type != TouchEventType::ENDED || !widget) return;
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playEffect(kButtonSound);
    const std::string& name = widget->getName();
    if (name == "next") {
        // Shares the one-screen rule with nailClick: while either has a design screen open, this
        // button opens no second one.
        if (_designLayer) return;
        NailDesignLayer* layer = NailDesignLayer::create(FingerLayer::kFinger4);
        if (!layer) return;
        // Index 3 shows length/3.png; index 0 has no numbered picture here and shows bg.jpg
        // instead.
        layer->setBackground(_bgIndex != 0 ? numbered("content/nailpreset/length/%d.png", _bgIndex)
                                           : std::string("content/nailpreset/bg.jpg"));
        layer->setDelegate([this](FingerLayer::FingerType finger, RenderTexture* picture, bool all) {
            nailDesignCallBack(finger, picture, all);
        });
        _designLayer = layer;
        addToUILayer(layer, 100);
    } else if (name == "btn_photo") {
        audio->playEffect(kCameraSound);
        takePicture();
    } else if (name == "btn_next") {
        audio->playEffect("sounds/ui/button_next.mp3");
        GameController::getInstance()->enterPhotoScene(true);
    }
}

void NailPresetScene::onPermissionGrantedResult(int code, bool granted)
{
    // Answers to other permission requests carry another code and are dropped, as is a refusal.
    if (code != kPermissionCode || !granted) return;
    LOGD(kTag, "screen shot granted-------->");
    // The picture is taken from an action of this screen, not inside the host's callback.
    runAction(CallFunc::create([this] {
        QKAudioUtil::getInstance()->playEffect(kCameraSound);
        takePicture();
    }));
}

// Captures the background and content layers and hands the image to the album. s_saving blocks a
// second save until done runs, which happens on a failed capture, on the album's answer or after
// kSaveTimeout, whichever comes first.
void NailPresetScene::takePicture()
{
    if (s_saving) return;
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playEffect(kCameraSound);
    audio->playEffect("sounds/nail/photodone.mp3");
    s_saving = true;
    const unsigned serial = ++s_saveSerial;
    // Static, not bound to the screen: the result may come after the screen has gone.
    auto done = [serial](Image* image, bool ok) {
        if (image) image->release();
        // If save 1 times out and save 2 is running, a late answer to save 1 releases its own
        // image and stops here, because 1 is not 2: no dialog appears and save 2 keeps its guard.
        if (serial != s_saveSerial || !s_saving) return;
        QVTInternalLibManager::getInstance()->popAlertDialog(ok ? "Save Successfully!" : "Save Failed!");
        s_saving = false;
    };

    const Size visible = Director::getInstance()->getVisibleSize();
    RenderTexture* shot = NodeKit::getInstance()->captureScreen({_bgLayer, _contentLayer}, visible, true);
    Image* image = shot ? shot->newImage(true) : nullptr;
    if (!image) {
        LOGE(kTag, "NailPresetScene: the picture of the hand could not be taken");
        done(nullptr, false);
        return;
    }
    // This reference keeps the image alive while the album works. The album's answer passes the
    // image to done, which releases it; the timeout passes null, since the album may still be
    // reading the image.
    image->retain();
    NodeKit::getInstance()->delayInvoked(kSaveTimeout, [serial, done] {
        // A save that was answered, or followed by a newer one, ends here without a warning.
        if (serial != s_saveSerial || !s_saving) return;
        LOGW(kTag, "NailPresetScene: the album gave no answer in %.0f s; the camera is free again", kSaveTimeout);
        done(nullptr, false);
    });
    QVTInternalLibManager::getInstance()->saveToAlbum(image, [image, done](bool ok) { done(image, ok); },
                                                      GameHelper::appTitle());
}
