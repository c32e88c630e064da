/*
 * Covers the visible area with a colour layer that claims touches while it is visible, and
 * animates it in and out in two ways: scaling about its centre, or sliding up from the bottom
 * edge. Both ways of hiding end by removing the layer from its parent, so a caller that wants to
 * show it again must keep it alive and add it back. The two ways place the anchor point
 * differently, so each show method sets anchor and position itself before its action starts. The
 * slide alone is guarded by a flag, cleared when it starts and set again when the slide-out ends.
 */
#include "commonlayer/PopLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "PopLayer";
}

PopLayer* PopLayer::create(const Color4B& color)
{
    auto* layer = new (std::nothrow) PopLayer();
    if (layer && layer->init(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool PopLayer::init(const Color4B& color)
{
    if (!LayerColor::initWithColor(color)) return false;
    _size = Director::getInstance()->getVisibleSize();
    setContentSize(_size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(Vec2(_size.width / 2.f, _size.height / 2.f));
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return touchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

bool PopLayer::touchBegan(Touch*, Event*)
{
    if (_touchCallback) _touchCallback(this);
    LOGD(kTag, ".......................popLayer touch began.......................");
    // The result decides whether the touch is claimed and so swallowed: a hidden layer lets it
    // through to whatever lies below.
    return isVisible();
}

void PopLayer::showWithScale(float duration)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(Vec2(_size.width / 2.f, _size.height / 2.f));
    setVisible(true);
    setScale(0.f);
    runAction(ScaleTo::create(duration, 1.f));
}

void PopLayer::HideWithScale(float duration)
{
    runAction(Sequence::create(ScaleTo::create(duration, 0.f), Hide::create(), RemoveSelf::create(true), nullptr));
}

void PopLayer::showWithMove(float duration)
{
    if (!_canShow) return;
    _canShow = false;
    // With the top left corner on the parent's origin, the layer lies just below the bottom edge;
    // moving up by its own height brings it fully into view.
    setAnchorPoint(Vec2(0.f, 1.f));
    setPosition(Vec2(0.f, 0.f));
    setVisible(true);
    runAction(MoveBy::create(duration, Vec2(0.f, getContentSize().height)));
}

void PopLayer::HideWithMove(float duration)
{
    runAction(Sequence::create(MoveBy::create(duration, Vec2(0.f, -getContentSize().height)),
                               CallFunc::create([this] { _canShow = true; }), Hide::create(),
                               RemoveSelf::create(true), nullptr));
}
