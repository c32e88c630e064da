// The story map's touches: a drag of the strip stops the auto-scroll, a tap on a place zooms
// into it and enters its screen.

#include "scene/MapScene.h"

#include "commonlayer/NodeKit.h"
#include "myComponent/CycleScrollView.h"
#include "util/QKAudioUtil.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace engine;

// The listener hangs on a fully transparent layer as large as the visible area, so it takes its
// turn by that layer's place in the scene graph and goes away with it. If the layer can't be made,
// the map has no touch listener and _listener stays null.
void MapScene::addEventListener()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    _touchLayer = LayerColor::create(Color4B(255, 0, 0, 0), visible.width, visible.height);
    if (!_touchLayer) return;
    _touchLayer->setName("map_touch_layer");
    NodeKit::getInstance()->setLayerColorCenterOfScreen(_touchLayer);
    addToUILayer(_touchLayer, 0);

    _listener = EventListenerTouchOneByOne::create();
    // Touches are watched here, not consumed: the same finger still reaches nodes below this
    // layer, such as the strip.
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    _touchLayer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, _touchLayer);
}

bool MapScene::onTouchBegan(Touch*, Event*)
{
    // A touch the map does not claim gets no end: it must not stop the auto-scroll for good.
    if (!NodeKit::isAncestorsVisible(_touchLayer)) return false;
    _notTouching = false;
    _dragging = false;
    return true;
}

void MapScene::onTouchMoved(Touch* touch, Event*)
{
    // The delta runs from the previous move event, not from where the finger went down. Moves of 3
    // and 4 units leave the touch a tap; a single one of 6 makes it a drag, and it stays one until
    // the next touch begins.
    if (!_dragging) _dragging = std::fabs(touch->getDelta().x) > kDragThreshold;
}

void MapScene::onTouchEnded(Touch* touch, Event*)
{
    // Cleared before the drag check, so a drag also counts as the finger leaving the map.
    _notTouching = true;
    if (_dragging) return;
    // The tap is taken into the container's space because the place rectangles are measured there,
    // whatever the strip's current offset.
    const Vec2 point = _strip->getContainer()->convertToNodeSpace(touch->getLocation());
    for (SkeletonAnimation* place : _places) {
        // The loop goes on after a hit. Where places overlap, the first in _places wins, since
        // modelClick takes one tap only; a further hit just adds another particle.
        if (!getSkeletonBoundingBox(place).containsPoint(point)) continue;
        modelClick(place, TouchEventType::ENDED);
        playParticle(point);
        // Undoes the release noted above: after a hit the map keeps counting as touched while it
        // zooms.
        _notTouching = false;
    }
}

// A cancelled touch (the scene changing, the listener going) is an end without the tap.
void MapScene::onTouchCancelled(Touch*, Event*) { _notTouching = true; }

// Each quad holds four x,y pairs, and the result spans the extremes of all recorded ones. The
// start values are inverted so that the first corner replaces them. With nothing recorded they
// remain, and the width is -32768 - 32767 = -65535, which is why no point can hit.
Rect MapScene::getSkeletonBoundingBox(SkeletonAnimation* skeleton) const
{
    float minX = 32767.f, minY = 32767.f, maxX = -32768.f, maxY = -32768.f;
    spSkeleton* model = skeleton ? skeleton->getSkeleton() : nullptr;
    if (model) {
        for (const std::unique_ptr<spSlot>& slot : model->slots) {
            // A slot drawn with a quad whose corners happen to sum to zero still counts.
            if (!slot->quadRecorded) continue;
            for (int corner = 0; corner < 4; ++corner) {
                minX = std::min(minX, slot->quad[corner * 2]);
                maxX = std::max(maxX, slot->quad[corner * 2]);
                minY = std::min(minY, slot->quad[corner * 2 + 1]);
                maxY = std::max(maxY, slot->quad[corner * 2 + 1]);
            }
        }
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// _tapped lets one tap through and is not cleared here, so a second tap during the zoom can't
// enter another screen. The row comes from the node's name, so the names must stay the row
// numbers.
void MapScene::modelClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED || _tapped) return;
    auto* place = dynamic_cast<Node*>(sender);
    if (!place) return;
    _tapped = true;
    gotoOtherScene(std::atoi(place->getName().c_str()));
}

void MapScene::gotoOtherScene(int row)
{
    const std::vector<_ModelInfo>& infos = modelInfos();
    if (row < 0 || row >= static_cast<int>(infos.size())) return;
    const _ModelInfo& info = infos[static_cast<size_t>(row)];
    QKAudioUtil::getInstance()->playEffect(("sounds/map/" + info.sound).c_str());
    NodeKit::getInstance()->lockScreen();
    ContainerScrollView* view = _strip->getScrollView();
    // Saved before the zoom touches the container, so the map can later reopen at the same spot.
    _vScrollOffset = view->getContentOffset();

    LayerColor* container = _strip->getContainer();
    SkeletonAnimation* place = _places[static_cast<size_t>(row)];
    const Size size = container->getContentSize();
    // The anchor is moved onto the place so that scaling grows around it. In a 2000 by 640
    // container, a place at (500, 320) gives (0.25, 0.5). A zero side falls back to 0 instead of
    // dividing by it.
    container->setAnchorPoint(Vec2(size.width > 0.f ? place->getPositionX() / size.width : 0.f,
                                   size.height > 0.f ? place->getPositionY() / size.height : 0.f));

    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 world = container->convertToWorldSpace(place->getPosition());
    // The shift brings the place to the middle of the screen. On 960 by 640, a place at (700, 400)
    // moves by (-220, -80). One at or below half height moves sideways only.
    Vec2 move(visible.width / 2.f - world.x, visible.height / 2.f - world.y);
    if (world.y <= visible.height / 2.f) move.y = 0.f;

    // Without cascading, the fade would not reach the places, which are children of the container.
    container->setCascadeOpacityEnabled(true);
    std::function<void()> action = info.action;
    // All four parts start together. The action runs after 0.2 s, while the 0.65 s zoom and fade
    // are still going, and an empty action is skipped.
    container->runAction(Spawn::create(ScaleTo::create(kZoomSeconds, kZoomScale), MoveBy::create(kZoomSeconds, move),
                                       FadeOut::create(kZoomSeconds),
                                       Sequence::create(DelayTime::create(kEnterDelay), CallFunc::create([action] {
                                                            if (action) action();
                                                        }),
                                                        nullptr),
                                       nullptr));
}

// The point must be in the container's space. As a child of the container, the effect moves and
// scales with the zoom.
void MapScene::playParticle(const Vec2& point)
{
    ParticleSystemQuad* particle = ParticleSystemQuad::create("particle/mini1_cleaned1.plist");
    if (!particle) return; // the particle system logged the missing file
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(point);
    _strip->getContainer()->addChild(particle, 100);
}
