// The date photo's camera: the permission request, the capture of the background and the
// figures into a picture of the photo box's size, the photo panel that shows it, and the save
// to the album. A capture and a save each run once at a time, for the whole process.

#include "scene/PhotoScene.h"

#include "hostbridge/QVTInternalLibManager.h"
#include "manage/GameHelper.h"
#include "util/QKAudioUtil.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

using namespace engine;

namespace {
const char* kTag = "PhotoScene";
const char* kPanelLayout = "studio/photo.csb";
const char* kRenderSprite = "renderSprite";
// The flash covers the capture; the panel opens this long after it.
constexpr float kShowDelay = 0.2f;
// The time "in" gets before showCapture starts the looping "standby"; a longer "in" animation
// would be cut off.
constexpr float kStandbyDelay = 0.3f;
// Has to cover the "out" animation, because the panel is hidden and the screen unlocked when it
// ends.
constexpr float kCloseSeconds = 0.5f;
} // namespace

// Builds the photo panel once, hidden, with its shade and touch listener. If the layout is
// missing, _photoPanel and _photoListener stay null, and takePhoto stops when it finds no
// photo_box.
void PhotoScene::initPhotoShowWidget()
{
    _photoPanel = CSLoader::createNode(kPanelLayout);
    if (!_photoPanel) {
        LOGE(kTag, "PhotoScene: the photo panel %s is missing; photos are taken but not shown", kPanelLayout);
        return;
    }
    // The size is set before doLayout, which arranges the children according to it.
    _photoPanel->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(_photoPanel);
    setClickForBtns(_photoPanel, nullptr);
    setClickForCheckBoxs(_photoPanel, nullptr);
    if ((_photoTimeline = CSLoader::createTimeline(kPanelLayout))) {
        // Retained because the timeline is played again for each photo; the destructor releases
        // it.
        _photoTimeline->retain();
        _photoPanel->runAction(_photoTimeline);
    }
    addToUILayer(_photoPanel, 110);
    _photoPanel->setVisible(false);

    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 128));
    _photoPanel->addChild(shade, -1);
    _photoListener = EventListenerTouchOneByOne::create();
    _photoListener->retain();
    // The listener claims touches at all times but swallows them only while the panel is up:
    // showCapture switches swallowing on and closePhotoPanel switches it off. Swallowing from the
    // start would let the hidden panel block the screen beneath it.
    _photoListener->setSwallowTouches(false);
    _photoListener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_photoListener, shade);

    Node* box = findViewByName<Node*>(_photoPanel, "photo_box");
    Node* save = findViewByName<Node*>(_photoPanel, "btn_downlod");
    if (box && save) {
        // The box and the button may have different parents, so the position goes through world
        // space. With unscaled parents at world x 100 and 50, a box at x 200 is at world x 300 and
        // the button gets x 250. Only x is taken over; the button keeps its height.
        const Vec2 boxInSaveParent = save->getParent()->convertToNodeSpace(box->getParent()->convertToWorldSpace(box->getPosition()));
        save->setPositionX(boxInSaveParent.x);
    }
    if (Node* next = findViewByName<Node*>(_photoPanel, "btn_next")) next->setVisible(false);
}

void PhotoScene::onPermissionGrantedResult(int code, bool granted)
{
    if (code != 1) return;
    if (!granted) {
        LOGI(kTag, "PhotoScene: the camera permission was refused; no photo is taken");
        return;
    }
    LOGI(kTag, "screen shot granted-------->");
    after(0.f, [this] {
        QKAudioUtil::getInstance()->playEffect("sounds/ui/button_camera.mp3");
        takePhoto();
    });
}

// Captures the background and the content layer at the size of photo_box; the UI layer is not in
// the list. s_capturing is set once the box has been checked, and is cleared by a failed capture,
// by showCapture or by onExit.
void PhotoScene::takePhoto()
{
    if (s_capturing) return;
    Node* box = _photoPanel ? findViewByName<Node*>(_photoPanel, "photo_box") : nullptr;
    if (!box || box->getContentSize().width < 1.f || box->getContentSize().height < 1.f) {
        LOGE(kTag, "PhotoScene: %s has no sized \"photo_box\"; nothing to capture into", kPanelLayout);
        return;
    }
    s_capturing = true;

    if (ParticleSystem* flash = ParticleSystemQuad::create("particle/photo_photo.plist")) {
        flash->setAutoRemoveOnFinish(true);
        addToContentLayer(flash, 32767);
    }
    RenderTexture* capture = UtilSet::getInstance()->captureScreen({_bgSprite, _contentLayer}, box->getContentSize());
    if (!capture) {
        s_capturing = false;
        return;
    }
    // The earlier photo is released only when a new capture exists, so a failed attempt leaves the
    // last photo available for saving.
    if (_photo) _photo->release();
    _photo = capture;
    _photo->retain();
    _photo->getSprite()->getTexture()->setAntiAliasTexParameters();
    after(kShowDelay, [this] { showCapture(); });
}

// Shows _photo in the panel. It runs from takePhoto, which has already found photo_box, so the
// panel and its listener exist by now.
void PhotoScene::showCapture()
{
    Node* box = findViewByName<Node*>(_photoPanel, "photo_box");
    Texture2D* texture = _photo ? _photo->getSprite()->getTexture() : nullptr;
    if (box && texture) {
        // From the second photo on, the sprite is reused and only its texture changes, keeping its
        // flip and position. Captures have the box's size, so its rectangle still fits.
        if (auto* shown = dynamic_cast<Sprite*>(box->getChildByName(kRenderSprite))) {
            shown->setTexture(texture);
        } else if (Sprite* sprite = Sprite::createWithTexture(texture)) {
            sprite->setName(kRenderSprite);
            sprite->setFlippedY(true);
            sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
            const Size size = box->getContentSize();
            sprite->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
            box->addChild(sprite, -1);
        }
    }
    _photoPanel->setVisible(true);
    _photoListener->setSwallowTouches(true);
    if (_photoTimeline) {
        _photoTimeline->play("in", false);
        after(kStandbyDelay, [this] {
            if (_photoTimeline) _photoTimeline->play("standby", true);
        });
    }
    // The camera is free again only now, so presses during the flash delay start no second
    // capture.
    s_capturing = false;
}

// Touches stay swallowed and the screen locked while "out" plays. Without a timeline the panel
// still closes, after the same delay.
void PhotoScene::closePhotoPanel()
{
    if (!_photoPanel) return;
    UtilSet::getInstance()->lockScreen();
    if (_photoTimeline) _photoTimeline->play("out", false);
    after(kCloseSeconds, [this] {
        UtilSet::getInstance()->unlockScreen();
        _photoListener->setSwallowTouches(false);
        _photoPanel->setVisible(false);
    });
}

// Reads the photo back and passes it to the album. The guard is set only after the image exists,
// so a failed read leaves saving open.
void PhotoScene::saveToPhotoAlbum(RenderTexture* photo)
{
    if (s_saving || !photo) return;
    Image* image = photo->newImage(true);
    if (!image) {
        LOGE(kTag, "PhotoScene: the photo could not be read back; nothing saved");
        QVTInternalLibManager::getInstance()->popAlertDialog("Save Failed!");
        return;
    }
    // Held until the album has it (the completion lets go).
    image->retain();
    s_saving = true;
    const int number = ++s_saveNumber;
    // No completion at all would keep the album closed for good: free it after a while.
    runAction(Sequence::create(DelayTime::create(kSaveTimeoutSeconds), CallFunc::create([number] {
                                   // If save 4 is answered after 2 s and save 5 begins at 5 s, the
                                   // timer of save 4 fires at 10 s, sees number 5 and leaves the
                                   // guard alone.
                                   if (s_saving && s_saveNumber == number) {
                                       LOGW(kTag, "PhotoScene: the album never answered; saving is possible again");
                                       s_saving = false;
                                   }
                               }),
                               nullptr));
    // The completion touches no screen: it may come after the screen has gone.
    QVTInternalLibManager::getInstance()->saveToAlbum(
        image,
        [image, number](bool ok) {
            // Pairs with the retain above and runs for late answers too; the number check below
            // concerns only the guard.
            image->release();
            QVTInternalLibManager::getInstance()->popAlertDialog(ok ? "Save Successfully!" : "Save Failed!");
            if (s_saveNumber == number) s_saving = false;
        },
        GameHelper::appTitle());
}
