// Features of the make-up table that no step of the screen calls: a camera button with a photo
// panel that captures the table and saves the picture to the album, a thumbnail panel, and
// the two routines that dress the model's hair from the hair records.
#include "scene/MakeUpScene.h"

#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/RuntimePermissionManager.h"
#include "manage/GameData.h"
#include "manage/GameHelper.h"
#include "manage/HairDataContral.h"
#include "util/ImageColorShift.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"
#include "util/SpineUtils.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "MakeUpScene";
const char* kCommonSound = "sounds/ui/button_common2.mp3";
// Sent with the permission request and compared in onPermissionGrantedResult, so that answers to
// other requests are passed over.
constexpr int kPhotoRequest = 1;
constexpr long kPhotoPermission = 0x800000;

// A second request while the first runs is ignored.
bool s_taking = false;
// Shared by all instances, and not reset in leaveExtras: the album may answer after the screen has
// gone, and the callback that clears this flag needs nothing from the screen.
bool s_saving = false;

// A layout loaded as a panel: sized to the visible area, laid out, its widgets wired to the
// screen's handlers, its own timeline run on it. Null (one log line) when the file is missing.
Node* loadPanel(MakeUpScene* screen, const std::string& file, ActionTimeline** timeline)
{
    // On this failure *timeline is left untouched; past it, *timeline may still be null when the
    // layout has no timeline. Callers therefore test the panel and the timeline separately.
    Node* panel = CSLoader::createNode(file);
    if (!panel) {
        LOGE(kTag, "MakeUpScene: the panel layout %s does not load; the panel is left out", file.c_str());
        return nullptr;
    }
    // The size is set before doLayout, because the layout pass places the children by the panel's
    // current size.
    panel->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(panel);
    // The handlers keep a plain pointer to the screen, so the panel has to be hung under that
    // screen and must not outlive it.
    screen->setClickForBtns(panel, [screen](Ref* sender, TouchEventType type) { screen->onButtonClick(sender, type); });
    screen->setClickForCheckBoxs(panel,
                                 [screen](Ref* sender, CheckBoxEventType type) { screen->onCheckBoxClick(sender, type); });
    *timeline = CSLoader::createTimeline(file);
    // The timeline runs as an action of the panel, so a later play call on it moves this panel's
    // widgets.
    if (*timeline) panel->runAction(*timeline);
    return panel;
}

// Fills up to four integers into a format; a format with fewer places ignores the rest, so
// pattern("juanfa3_%d_1", 2) gives "juanfa3_2_1". The format may hold integer places and nothing
// else, and a result over 511 characters is cut off.
std::string pattern(const char* format, int a, int b = 0, int c = 0, int d = 0)
{
    char path[512];
    std::snprintf(path, sizeof(path), format, a, b, c, d);
    return path;
}
} // namespace

bool MakeUpScene::isTakingPhoto() { return s_taking; }

// Called from onExit. The listener is removed here but not released: the pointer keeps its
// reference until the destructor.
void MakeUpScene::leaveExtras()
{
    if (_photoListener && getEventDispatcher()) getEventDispatcher()->removeEventListener(_photoListener);
    // Only the answer this screen asked for: the next screen may already wait for its own.
    if (_askedPermission) RuntimePermissionManager::getInstance()->onRuntimePermissionResult = nullptr;
    _askedPermission = false;
    // The delayed end of a capture dies with the screen's actions; its flag must not outlive it.
    s_taking = false;
}

// --- Camera and photo panel -----------------------------------------------------------------

void MakeUpScene::initNextButton()
{
    _cameraButton = ui::Button::create("studio/studio_ui/public/btn_canmera.png");
    if (!_cameraButton) return;
    _cameraButton->setAnchorPoint(Vec2(0.5f, 0.5f));
    // onButtonClick tells its buttons apart by name, so this name must match the one tested there.
    _cameraButton->setName("btn_photo");
    _cameraButton->addTouchEventListener([this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
    QKVisibleRect::setPosition(_cameraButton, 15.f, 110.f, kBorderRight, kBorderTop);
    addToUILayer(_cameraButton, 0, 0);
    _cameraButton->setVisible(true);
}

// Builds the panel once and leaves it hidden; takePhoto shows it when a picture is ready.
// takePhoto needs it, since it looks for "photo_box" inside and gives up without it.
void MakeUpScene::initPhotoShowWidget()
{
    if (_photoPanel) return;
    _photoPanel = loadPanel(this, "studio/take_photo.csb", &_photoTimeline);
    if (!_photoPanel) return;
    addToUILayer(_photoPanel, 110, 0);
    _photoPanel->setVisible(false);

    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 128));
    // The panel then exists without a listener, which is why the code that switches swallowing
    // tests _photoListener first.
    if (!shade) return;
    _photoListener = EventListenerTouchOneByOne::create();
    _photoListener->retain();
    // The listener claims each touch that reaches it, even while the panel is hidden, so
    // swallowing must be off at those times or the table beneath would get no touches. takePhoto
    // switches it on when the panel shows, and the close button switches it off again.
    _photoListener->setSwallowTouches(false);
    _photoListener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Tied to the shade, the listener takes its turn by the shade's place in the drawing order:
    // widgets drawn above the shade are asked first.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_photoListener, shade);
    // A negative order puts the shade behind the panel's own widgets.
    _photoPanel->addChild(shade, -1);
}

// One handler for the camera button and the panel's buttons, chosen by node name. It acts when the
// touch ends on the button; other touch phases and unknown names do nothing.
void MakeUpScene::onButtonClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string& name = node->getName();
    if (name == "btn_photo") {
        RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
        // The callback and _askedPermission are set before the request, so an answer given at once
        // still arrives, and leaveExtras knows that the callback to clear is this screen's.
        permissions->onRuntimePermissionResult = [this](int code, bool granted) {
            onPermissionGrantedResult(code, granted);
        };
        _askedPermission = true;
        permissions->requestRuntimePermissions(kPhotoRequest, kPhotoPermission);
    } else if (name == "btn_downlod") {
        QKAudioUtil::getInstance()->playEffect(kCommonSound);
        // Before the first photo there is no picture, and the button gives just its sound.
        if (_photoTexture) saveToPhotoAlbum(_photoTexture);
    } else if (name == "btn_close" && _photoPanel) {
        // Input is locked for the half second that "out" plays, so the button cannot be pressed
        // twice. The delayed step unlocks it, lets touches through to the table again and hides
        // the panel.
        UtilSet::getInstance()->lockScreen();
        if (_photoTimeline) _photoTimeline->play("out", false);
        Node* panel = _photoPanel;
        EventListenerTouchOneByOne* listener = _photoListener;
        panel->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([panel, listener] {
                                              UtilSet::getInstance()->unlockScreen();
                                              if (listener) listener->setSwallowTouches(false);
                                              panel->setVisible(false);
                                          }),
                                          nullptr));
        QKAudioUtil::getInstance()->playEffect(kCommonSound);
    }
}

void MakeUpScene::onPermissionGrantedResult(int requestCode, bool granted)
{
    if (requestCode != kPhotoRequest || !granted) return;
    LOGD(kTag, "screen shot granted-------->");
    // As an action of the scene, even with no delay, the capture runs in the scene's update and
    // not inside the permission callback.
    runAction(Sequence::create(DelayTime::create(0.f), CallFunc::create([this] {
                                   QKAudioUtil::getInstance()->playEffect("sounds/ui/button_camera.mp3");
                                   takePhoto();
                               }),
                               nullptr));
}

// Captures the background and the tools' layer at the size of "photo_box", and 0.2 s later shows
// the picture in the panel. The panel must have been built by initPhotoShowWidget.
void MakeUpScene::takePhoto()
{
    // The capture in flight keeps its picture; a second request changes nothing.
    if (s_taking) return;
    Node* box = _photoPanel ? ui::Helper::seekNodeByName(_photoPanel, "photo_box") : nullptr;
    if (!box) {
        LOGE(kTag, "MakeUpScene: no photo panel with a \"photo_box\"; no photo taken");
        return;
    }
    // Set after the check for the box, so that a missing panel does not block later photos. From
    // here on each way out has to clear it: the failed capture, the delayed step, and leaveExtras
    // when the screen goes first.
    s_taking = true;
    if (ParticleSystemQuad* flash = ParticleSystemQuad::create("particle/photo_photo.plist")) {
        flash->setAutoRemoveOnFinish(true);
        addToContentLayer(flash, 32767);
    }
    RenderTexture* picture = UtilSet::getInstance()->captureScreen({getBackgroundSprite(), getContentLayer()},
                                                                   box->getContentSize());
    if (!picture) {
        s_taking = false;
        return;
    }
    if (_photoTexture) _photoTexture->release();
    _photoTexture = picture;
    // Retained because the picture is used after this method returns: by the delayed step, and by
    // the save button as long as the panel is open.
    _photoTexture->retain();
    _photoTexture->getTexture()->setAntiAliasTexParameters();

    // The step holds a plain pointer to the picture. While s_taking is set no second capture can
    // replace _photoTexture, so its reference keeps the picture alive until then.
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this, box, picture] {
                                   // From the second photo on, the sprite made for the first is
                                   // found by name and just gets the new texture; its flip, place
                                   // and order stay.
                                   auto* shown = dynamic_cast<Sprite*>(box->getChildByName("renderSprite"));
                                   if (shown) {
                                       shown->setTexture(picture->getTexture());
                                   } else if ((shown = Sprite::createWithTexture(picture->getTexture()))) {
                                       shown->setName("renderSprite");
                                       // A render texture keeps its rows bottom up, so the sprite
                                       // is flipped to show the picture upright.
                                       shown->setFlippedY(true);
                                       shown->setAnchorPoint(Vec2(0.5f, 0.5f));
                                       const Size size = box->getContentSize();
                                       shown->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
                                       box->addChild(shown, -1);
                                   }
                                   _photoPanel->setVisible(true);
                                   if (_photoListener) _photoListener->setSwallowTouches(true);
                                   if (_photoTimeline) _photoTimeline->play("in", false);
                                   // "standby" loops from 0.3 s after "in" begins, which is 0.5 s
                                   // after the capture. s_taking is cleared before that, as soon
                                   // as the panel shows.
                                   runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] {
                                                                  if (_photoTimeline) _photoTimeline->play("standby", true);
                                                              }),
                                                              nullptr));
                                   s_taking = false;
                               }),
                               nullptr));
}

// Ignored while an earlier save runs. The flag is raised after the image exists, so a failed
// newImage leaves the next try open.
void MakeUpScene::saveToPhotoAlbum(RenderTexture* texture)
{
    if (s_saving || !texture) return;
    Image* image = texture->newImage(true);
    if (!image) return;
    s_saving = true;
    // Held until the album answers, which may be after this method has returned; the callback
    // gives the reference back.
    image->retain();
    QVTInternalLibManager::getInstance()->saveToAlbum(
        image,
        [image](bool saved) {
            image->release();
            QVTInternalLibManager::getInstance()->popAlertDialog(saved ? "Save Successfully!" : "Save Failed!");
            s_saving = false;
        },
        GameHelper::appTitle());
}

// --- Thumbnails ------------------------------------------------------------------------------

void MakeUpScene::initThumbnails()
{
    if (_thumbnails) return;
    _thumbnails = loadPanel(this, "studio/ui_2/thumbnails.csb", &_thumbnailsTimeline);
    if (!_thumbnails) return;
    addToUILayer(_thumbnails, 90);
    // Hides all eight pictures, "makeup1" to "makeup4" and "dress1" to "dress4", so that just the
    // one chosen below is seen. A name missing from the layout is passed over.
    for (int i = 1; i <= 4; ++i) {
        for (const char* kind : {"makeup%d", "dress%d"}) {
            if (Node* node = ui::Helper::seekNodeByName(_thumbnails, pattern(kind, i))) node->setVisible(false);
        }
    }
    const int model = GameData::getInstance()->getModelId();
    // Model 3 shows "makeup3". A model outside 1 to 4 is not looked up at all, and like a missing
    // node it leaves no picture shown and logs a warning.
    Node* shown = model >= 1 && model <= 4 ? ui::Helper::seekNodeByName(_thumbnails, pattern("makeup%d", model)) : nullptr;
    if (shown) {
        shown->setVisible(true);
    } else {
        LOGW(kTag, "MakeUpScene: no thumbnail for model %d (1-4)", model);
    }
}

// --- Hair ------------------------------------------------------------------------------------

namespace {
// The picture shifted by (hue, saturation, brightness) shows in the slot; a picture that does
// not load or shift leaves the slot as it is.
void showShifted(SkeletonAnimation* model, const std::string& slot, const std::string& path, const Vec3& shift)
{
    if (!model) return;
    Image* source = Image::create();
    if (!source || !source->initWithImageFile(path)) return; // the image logged the file
    // The casts drop the fraction towards zero, so 12.7 becomes 12 and -12.7 becomes -12.
    Image* shifted = ImageColorShift::imageWithHSB(source, static_cast<int>(shift.x), static_cast<int>(shift.y),
                                                   static_cast<int>(shift.z));
    // A failed shift gives no texture either, so one test covers both failures before the slot is
    // touched.
    Texture2D* texture = shifted ? Texture2D::createWithImage(shifted) : nullptr;
    if (!texture) return;
    SpineUtils::changeDisplay(model, slot, texture);
}
} // namespace

// Dresses the model from the fixed-hair record. The colour fields count from 1, and 0 means not
// chosen. A pure colour wins over a grade colour, that over a colourful one, and with none of them
// the plain style shows.
void MakeUpScene::initHairFix()
{
    HairDataContral* hair = HairDataContral::getInstance();
    const FixHair fix = hair->getFixHairData();
    const std::string style = pattern("content/hair/module_style/fixed_hair/%d.png", fix.style);
    if (fix.pureColor < 1) {
        if (fix.gradeColor >= 1) {
            // These dyes have a ready picture for each style: grade colour 2 with style 5 takes
            // "gradeColor/2/fix_5.png".
            changeBoneSkin("hair", pattern("content/hair/module_dye/gradeColor/%d/fix_%d.png", fix.gradeColor, fix.style));
        } else if (fix.colorful >= 1) {
            changeBoneSkin("hair", pattern("content/hair/module_dye/colorful/%d/fix_%d.png", fix.colorful, fix.style));
        } else {
            changeBoneSkin("hair", style);
        }
    } else {
        // A pure colour has no picture of its own; the plain style picture is shifted instead. The
        // colour table counts from 0, so colour 3 reads entry 2.
        showShifted(_model, "hair", style, hair->getPureColorOne(fix.pureColor - 1));
    }
    // The pick colour is independent of the choice above and goes into a separate slot, so it can
    // be combined with any of the base colours.
    if (fix.pickColor > 0) {
        showShifted(_model, "t", pattern("content/hair/module_dye/pickColor/fix/fix_%d.png", fix.style),
                    hair->getPickColorOne(fix.pickColor - 1));
    }
    changeBoneSkin("g", pattern("content/hair/module_style/fixed_hair_light/%d.png", fix.style));
}

// Dresses one hair piece by the same order of colours as initHairFix. The piece counts from 0 in
// the record lookup and the slot names, but from 1 in the picture names.
void MakeUpScene::initHair5Piece(const int& piece)
{
    HairDataContral* hair = HairDataContral::getInstance();
    const HairPiece record = hair->getOnePieceHair(piece);
    // Styles from 4 up are curls, with pictures numbered from 1 again. For piece 0 and length 2,
    // style 2 gives "zhifa2_1_2.png" and style 5 gives "juanfa2_1_2.png".
    const bool curled = record.style >= 4;
    const int number = curled ? record.style - 3 : record.style;
    // "<folder>zhifa<style>_<piece>_<length>.png", or "juanfa" numbered from 1 for curls.
    auto picture = [&](const std::string& folder) {
        return folder + pattern(curled ? "juanfa%d_%d_%d.png" : "zhifa%d_%d_%d.png", number, piece + 1, record.length);
    };
    // The slot name is the same for straight and curled hair; just the picture put into it
    // differs.
    const std::string slot = pattern("juanfa3_%d_1", piece);
    const std::string style = picture("content/hair/module_style/5_ piece/");
    if (record.pureColor < 1) {
        if (record.gradeColor >= 1) {
            changeBoneSkin(slot, picture(pattern("content/hair/module_dye/gradeColor/%d/", record.gradeColor)));
        } else if (record.colorful >= 1) {
            changeBoneSkin(slot, picture(pattern("content/hair/module_dye/colorful/%d/", record.colorful)));
        } else {
            changeBoneSkin(slot, style);
        }
    } else {
        showShifted(_model, slot, style, hair->getPureColorOne(record.pureColor - 1));
    }
    // Built outside the condition because straight pieces need this path below even when no pick
    // colour is chosen.
    const std::string pick = picture("content/hair/module_dye/pickColor/piece/");
    if (record.pickColor > 0) {
        showShifted(_model, pattern("tjuanfa3_%d_1", piece), pick, hair->getPickColorOne(record.pickColor - 1));
    }
    // Straight pieces have no light picture of their own: they show the pick-colour picture.
    changeBoneSkin(pattern("gjuanfa3_%d_1", piece),
                   curled ? picture("content/hair/module_style/5_piece_light/") : pick);
}
