/*
 * Puts a question over the current screen and reports the answer once the closing animation has
 * played. The static show functions build the popup, store both answers and add it to a parent;
 * entering the scene then locks the screen while the layout opens. A tap on a named button leads
 * to popClose, which accepts the first answer, plays "out" and, after the delay, calls the
 * matching callback and removes the popup. Touches that miss the buttons end at a veil placed
 * behind the layout.
 */
#include "commonlayer/PopupLayer.h"

#include "manage/GameData.h"
#include "util/QKAudioUtil.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"

#include <cstdio>
#include <new>

using namespace engine;

namespace {
const char* kTag = "PopupLayer";
const char* kQuestionLayout = "studio/popup.csb";
const char* kRateUsLayout = "studio/popup_rate_us.csb";
const char* kClickSound = "sounds/ui/button_common2.mp3";
} // namespace

PopupLayer* PopupLayer::create(const int& type)
{
    auto* layer = new (std::nothrow) PopupLayer();
    if (layer && layer->init(type)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

PopupLayer* PopupLayer::show(const int& type, std::function<void()> yes, std::function<void()> no,
                             Node* parent, int z)
{
    // Both public entry points end here. The answers are stored before addChild, so the popup is
    // complete by the time it enters the scene.
    if (!parent) parent = Director::getInstance()->getRunningScene();
    if (!parent) {
        LOGW(kTag, "PopupLayer: popup %d not shown: no running scene", type);
        return nullptr;
    }
    PopupLayer* popup = create(type);
    if (!popup) return nullptr;
    popup->setYesCallback(std::move(yes));
    popup->setNoCallback(std::move(no));
    parent->addChild(popup, z);
    return popup;
}

PopupLayer* PopupLayer::popShow(const int& type, std::function<void()> yes, std::function<void()> no)
{
    return show(type, std::move(yes), std::move(no), nullptr, 0);
}

PopupLayer* PopupLayer::popShowRateUs(const int& type, std::function<void()> yes, std::function<void()> no,
                                      Node* parent)
{
    // Under a given parent the popup has to rise above that parent's other children; in the
    // running scene it takes z 0, like any other popup.
    return show(type, std::move(yes), std::move(no), parent, parent ? kParentZOrder : 0);
}

PopupLayer::~PopupLayer()
{
    // The listener went with the veil's cleanup; the popup's pictures may go now.
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

bool PopupLayer::init(const int& type)
{
    const char* layout = type == kTypeRateUs ? kRateUsLayout : kQuestionLayout;
    if (!StudioLayer::initWithCSBFile(layout)) return false;
    // A layout that failed to load does not stop the popup: the veil still goes up and swallows
    // touches, but there is no button to close it, so the caller has to use popClose.
    if (!_rootNode) LOGW(kTag, "PopupLayer: %s could not be loaded; popup %d has no buttons", layout, type);
    _type = type;

    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    _veil = LayerColor::create(Color4B(0, 0, 0, 128), visible.width, visible.height);
    if (!_veil) return false;
    _veil->setName("popup_veil");
    _veil->setPosition(origin);
    // The negative z draws the veil behind the layout. Its listener follows the scene graph order,
    // so the buttons in front are offered a touch before the veil claims it.
    addChild(_veil, -1);

    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [](Touch*, Event*) { return true; };
    _veil->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, _veil);

    if (type != kTypeRateUs) {
        if (auto* text = findViewByName<ui::ImageView*>(_rootNode, "text1")) {
            // The question is a picture chosen by type: type 2 loads text2.png. The longest int,
            // 11 characters with its sign, still fits in the 64 bytes. The rate-us layout is left
            // as it is.
            char image[64];
            std::snprintf(image, sizeof image, "studio/studio_ui/popup/text%d.png", type);
            text->loadTexture(image);
        }
    }
    return true;
}

void PopupLayer::playTimeline(const char* name, bool loop)
{
    if (_actionTimeline) _actionTimeline->play(name, loop);
}

void PopupLayer::onEnter()
{
    UtilSet::getInstance()->lockScreen();
    playTimeline("in", false);
    // Taps stay locked out for the 0.6 s of the opening, so a question cannot be answered before
    // it is fully shown.
    runAction(Sequence::create(DelayTime::create(kOpenSeconds), CallFunc::create([this] {
                                   playTimeline("standby", false);
                                   UtilSet::getInstance()->unlockScreen();
                               }),
                               nullptr));
    StudioLayer::onEnter();
}

// Yes and rate-us count as yes, no and not-now as no. The delegate, if set, hears of every
// finished tap on a node, including names not handled here and taps during closing; its result is
// not used.
void PopupLayer::onButtonClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    QKAudioUtil::getInstance()->playEffect(kClickSound, false);
    const std::string& name = node->getName();
    if (name == "btn_yes" || name == "btn_no") {
        popClose(name == "btn_yes");
    } else if (name == "btn_rate_us" || name == "btn_not_now") {
        // Checked before popClose sets the flag, so a tap that comes while the popup is already
        // closing cannot record a rating.
        if (!_closing && name == "btn_rate_us") GameData::getInstance()->setRateUs();
        popClose(name == "btn_rate_us");
    }
    if (_delegate) _delegate(sender, type);
}

// Also works during the closing animation, since popClose looks up the answer when its delay ends:
// the popup then goes away without calling anyone.
void PopupLayer::cleanCallback()
{
    _yesCallback = nullptr;
    _noCallback = nullptr;
}

void PopupLayer::popClose(bool yes)
{
    // The buttons stay live during "out": a second tap must not answer twice.
    if (_closing) return;
    _closing = true;
    playTimeline("out", false);
    runAction(Sequence::create(DelayTime::create(kCloseSeconds), CallFunc::create([this, yes] {
                                   // The copy keeps the function alive while it runs, even if the
                                   // answer calls cleanCallback or sets a new callback on this
                                   // popup. An empty answer simply closes the popup.
                                   std::function<void()> answer = yes ? _yesCallback : _noCallback;
                                   if (answer) answer();
                               }),
                               RemoveSelf::create(true), nullptr));
}
