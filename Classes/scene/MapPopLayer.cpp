/*
 * Builds the chooser popup, times its animations and turns button taps into scene changes.
 * mapPopShow makes the layer through create and init and adds it to the running scene; onEnter
 * then holds the screen lock while "in" plays. onButtonClick either closes through popClose or
 * looks up the tapped node's name in kChoices, the table init also uses to dim the origin's
 * button.
 */
#include "scene/MapPopLayer.h"

#include "manage/GameController.h"
#include "manage/GameData.h"
#include "util/QKAudioUtil.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"

#include <new>

using namespace engine;

namespace {
// The module buttons, each with the scene it enters.
struct Choice {
    const char* name;
    void (GameController::*enter)(bool);
};
// Each name has to match both the button's node name in the layout and the moduleName an opener
// passes, since both are compared with it.
const Choice kChoices[] = {
    {"story", &GameController::enterStoryScene},     {"spa", &GameController::enterSpaScene},
    {"make_up", &GameController::enterMakeUpScene},  {"dress_up", &GameController::enterDressupScene},
    {"show", &GameController::enterPhotoScene},
};
} // namespace

MapPopLayer* MapPopLayer::mapPopShow(const std::string& moduleName)
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    MapPopLayer* popup = create(moduleName);
    if (popup) running->addChild(popup);
    return popup;
}

MapPopLayer* MapPopLayer::create(const std::string& moduleName)
{
    auto* layer = new (std::nothrow) MapPopLayer();
    if (layer && layer->init(moduleName)) {
        layer->autorelease();
        return layer;
    }
    // Reached with null after a failed allocation, which delete accepts, or with a layer whose
    // init failed and which was not yet autoreleased.
    delete layer;
    return nullptr;
}

MapPopLayer::~MapPopLayer()
{
    // init registered the listener against _backing, so it is removed by that target. _backing is
    // still null when init stopped at the layout.
    if (_backing) _backing->getEventDispatcher()->removeEventListenersForTarget(_backing);
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

bool MapPopLayer::init(const std::string& moduleName)
{
    if (!StudioLayer::initWithCSBFile(kLayout)) return false;
    setName("MapPopLayer");
    _moduleName = moduleName;

    _backing = LayerColor::create(Color4B(0, 0, 0, 128));
    if (_backing) {
        _backing->setName("map_pop_backing");
        addChild(_backing, -1);
        _listener = EventListenerTouchOneByOne::create();
        // Swallowing takes effect because onTouchBegan claims the touch: one that misses the
        // buttons stops at the backing instead of reaching the scene below.
        _listener->setSwallowTouches(true);
        _listener->onTouchBegan = [](Touch*, Event*) { return true; };
        _backing->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, _backing);
    }

    // Opened from "spa", the spa button goes dim and stops taking touches; opened from "story", no
    // button changes.
    if (moduleName != "story") {
        for (const Choice& choice : kChoices) {
            if (moduleName != choice.name) continue;
            if (auto* button = findViewByName<ui::Button*>(_rootNode, choice.name)) {
                button->setBright(false);
                button->setTouchEnabled(false);
            }
        }
    }
    return true;
}

void MapPopLayer::onEnter()
{
    UtilSet::getInstance()->lockScreen();
    if (_actionTimeline) _actionTimeline->play("in", false);
    // This callback gives back the lock taken above, 0.6 s later, so the two calls must stay
    // paired.
    runAction(Sequence::create(DelayTime::create(kStandbyDelay), CallFunc::create([this] {
                                   if (_actionTimeline) _actionTimeline->play("standby", false);
                                   UtilSet::getInstance()->unlockScreen();
                               }),
                               nullptr));
    StudioLayer::onEnter();
}

void MapPopLayer::onExit() { StudioLayer::onExit(); }

void MapPopLayer::onButtonClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    QKAudioUtil::getInstance()->playEffect("sounds/ui/button_common2.mp3");
    const std::string& name = node->getName();
    if (name == "btn_close") {
        popClose();
        return;
    }
    for (const Choice& choice : kChoices) {
        // The origin's own name is skipped, so that tap runs out of the loop with no effect, as
        // does a name outside the table.
        if (name != choice.name || _moduleName == choice.name) continue;
        GameData::getInstance()->toMapClear();
        (GameController::getInstance()->*choice.enter)(true);
        return;
    }
}

void MapPopLayer::popClose(bool)
{
    if (_actionTimeline) _actionTimeline->play("out", false);
    runAction(Sequence::create(DelayTime::create(kCloseDelay), RemoveSelf::create(), nullptr));
}
