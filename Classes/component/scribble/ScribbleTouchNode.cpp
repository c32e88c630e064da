/*
 * Turns the touches of one finger into brush strokes. init registers a listener whose callbacks
 * forward to the virtual touch handlers, and these call paint with the touch's location, so a
 * subclass can change the painting by overriding a handler. The callbacks capture a raw this, so
 * the destructor has to unregister the listener before the node is gone.
 */
#include "component/scribble/ScribbleTouchNode.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"

using namespace engine;

ScribbleTouchNode* ScribbleTouchNode::create(const Size& size)
{
    auto* node = new ScribbleTouchNode();
    return autoreleaseOrDelete(node, node->init(size));
}

ScribbleTouchNode::ScribbleTouchNode(std::unique_ptr<Scribble> scribble)
    : ScribbleNode(std::move(scribble))
{
}

ScribbleTouchNode::~ScribbleTouchNode()
{
    // Still null when init was not called or the base init failed; then nothing was registered.
    if (!_touchListener) return;
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) {
        dispatcher->removeEventListener(_touchListener);
    }
    _touchListener->release();
}

bool ScribbleTouchNode::init(const Size& size)
{
    if (!ScribbleNode::init(size)) return false;
    _touchListener = EventListenerTouchOneByOne::create();
    // The node's own reference, paired with the release in the destructor; it keeps the pointer
    // valid whatever the dispatcher does with the listener.
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return touchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { touchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { touchEnded(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener, 1);
    return true;
}

bool ScribbleTouchNode::touchBegan(Touch* touch, Event*)
{
    // Returning false declines the touch, so its moves and its end do not come here. The later
    // handlers do not test the flag.
    if (!_enabled) return false;
    if (_paintOnBegan) paint(touch->getLocation());
    return true;
}

void ScribbleTouchNode::touchMoved(Touch* touch, Event*)
{
    if (_paintOnMoved) paint(touch->getLocation(), touch->getPreviousLocation());
}

void ScribbleTouchNode::touchEnded(Touch* touch, Event*)
{
    if (_paintOnEnded) paint(touch->getLocation());
}
