/*
 * Turns touches on a decoration into paint on a ScribblePatternNode. initWithFile builds a hidden
 * display sprite, the canvas, the colour key and the touch listener. A touch-down looks up the
 * key's colour and hands it to the canvas; moves then paint brush segments or, in powder mode,
 * stamp pictures through powderPaint. Stamping at rest uses one scheduled callback, which
 * startStamping and stopStamping keep in step with _stamping, while _powderPoint holds the
 * touch-down point that moves are measured from.
 */
#include "myComponent/ScribblePatternItem.h"

#include "component/scribble/ScribblePatternNode.h"
#include "component/scribble/ScribbleUtil.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "ScribblePatternItem";
const char* kBrush = "content/DIY/color/color_brush.png";
const char* kPowderKey = "powder_schedule";
constexpr float kPowderInterval = 0.5f; // seconds between stamps of a resting finger
constexpr float kPowderStep = 3.f;      // finger travel (canvas units) that counts as a move

std::string displayPath(int pattern)
{
    return ScribblePatternItem::getRootPath() + "/" + std::to_string(pattern) + ".png";
}

std::string keyPath(int pattern)
{
    return ScribblePatternItem::getRootPath() + "/" + std::to_string(pattern) + "a.png";
}

// Bytes become fractions of 1: 255 gives 1.0 and 51 gives 0.2.
Color4F toColour(const Color4B& c)
{
    return Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
}
} // namespace

ScribblePatternItem* ScribblePatternItem::create(const int& pattern)
{
    auto* item = new (std::nothrow) ScribblePatternItem();
    return autoreleaseOrDelete(item, item && item->initWithFile(pattern));
}

ScribblePatternItem::~ScribblePatternItem()
{
    // Balances the retain in loadColourKey; the key is not a node, so the scene tree does not hold
    // it.
    if (_colourKey) _colourKey->release();
}

bool ScribblePatternItem::initWithFile(const int& pattern)
{
    if (!Node::init()) return false;
    _pattern = pattern;
    _display = Sprite::create(displayPath(pattern));
    if (!_display) {
        LOGE(kTag, "ScribblePatternItem: decoration %s could not be loaded", displayPath(pattern).c_str());
        return false;
    }
    const Size size = _display->getContentSize();
    // Though unseen, the sprite stays in the tree because onTouchBegan converts touches into its
    // space and tests them against its size.
    _display->setVisible(false);
    _display->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(_display, 1);
    setContentSize(size);

    _canvas = ScribblePatternNode::create(size);
    if (!_canvas) return false;
    _canvas->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(_canvas, 0);
    _canvas->useBrush(kBrush, 0, 1.f);
    _canvas->setPattern(keyPath(pattern));
    // The result is not checked: without a key the item still exists, but onTouchBegan turns its
    // touches away.
    loadColourKey(keyPath(pattern));

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    // A cancelled touch must end like a lifted one, or the powder timer would run on.
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
    return true;
}

bool ScribblePatternItem::loadColourKey(const std::string& path)
{
    // The old key goes first, so a failed load leaves no key rather than the colours of another
    // decoration.
    if (_colourKey) {
        _colourKey->release();
        _colourKey = nullptr;
    }
    Image* key = Image::create();
    if (!key || !key->initWithImageFile(path)) {
        LOGW(kTag, "ScribblePatternItem: colour key %s could not be loaded; the item paints nothing", path.c_str());
        return false;
    }
    key->retain();
    _colourKey = key;
    return true;
}

// Display, pattern and key change together, because a stroke takes its colour from the key and is
// kept to its area by the pattern. The canvas node itself is kept.
void ScribblePatternItem::changeDisplayAndPattern(const int& pattern)
{
    _pattern = pattern;
    _display->setTexture(displayPath(pattern));
    _canvas->setPattern(keyPath(pattern));
    loadColourKey(keyPath(pattern));
}

// Half the size is added to move the origin from the canvas centre to the picture's corner: on a
// 200 x 100 canvas the node point (-100, -50) becomes (0, 0), and (0, 0) becomes (100, 50).
Vec2 ScribblePatternItem::canvasPoint(const Vec2& location) const
{
    const Size& size = _canvas->getCanvasSize();
    return _canvas->convertToNodeSpace(location) + Vec2(size.width * 0.5f, size.height * 0.5f);
}

bool ScribblePatternItem::insideCanvas(const Vec2& point) const
{
    const Size& size = _canvas->getCanvasSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(point);
}

// --- Touch ----------------------------------------------------------------------------------

bool ScribblePatternItem::onTouchBegan(Touch* touch)
{
    const Vec2 location = touch->getLocation();
    const Vec2 onDisplay = _display->convertToNodeSpace(location);
    const Size& size = _display->getContentSize();
    // Only touches on the item are its own; without a key there is no colour to paint.
    if (!Rect(0.f, 0.f, size.width, size.height).containsPoint(onDisplay) || !_colourKey) return false;
    // The key's colour picks both the area the stroke may paint and the colour it paints.
    const Color4F colour = toColour(ScribbleUtil::getInstance()->getColor(_colourKey, onDisplay));
    _canvas->setPatternColor(colour);
    _canvas->useTarget(colour);
    if (_mode == BRUSH) {
        _canvas->paint(location);
        return true;
    }
    _powderPoint = canvasPoint(location);
    // Tested before startStamping because a declined touch brings no end event, so nothing would
    // stop the timer.
    if (!insideCanvas(_powderPoint)) return false;
    startStamping(_powderPoint);
    powderPaint(_powderPoint);
    return true;
}

// Brush mode paints the segment between the last two touch points. In powder mode, being more than
// 3 units from the touch-down point ends the stamping under way, and a single step of 3 or more
// stamps at once. After a touch at (50, 50), a move to (52, 50) changes nothing; the next, to (54,
// 50), is 4 from the start, so the timer stops, and its step of 2 starts a new one at (54, 50).
// Out there each further short step restarts the 0.5 s wait.
void ScribblePatternItem::onTouchMoved(Touch* touch)
{
    if (_mode == BRUSH) {
        _canvas->paint(touch->getPreviousLocation(), touch->getLocation());
        return;
    }
    const Vec2 p = canvasPoint(touch->getLocation());
    if (p.distance(_powderPoint) > kPowderStep) stopStamping();
    const float step = canvasPoint(touch->getPreviousLocation()).distance(p);
    if (step >= kPowderStep) {
        stopStamping();
        if (insideCanvas(p)) powderPaint(p);
    } else if (!_stamping) {
        startStamping(p);
    }
}

// Serves both modes: stopStamping does nothing when no timer runs, and still stops one if the mode
// was changed during the touch.
void ScribblePatternItem::onTouchEnded()
{
    stopStamping();
    _powderPoint = Vec2::ZERO;
}

// --- Powder ---------------------------------------------------------------------------------

bool ScribblePatternItem::isStamping() const
{
    return _stamping;
}

// The point is captured by value, so the stamps stay on this spot until the timer is stopped and
// started anew. stopStamping relies on the same key to find the callback.
void ScribblePatternItem::startStamping(const Vec2& point)
{
    _stamping = true;
    schedule([this, point](float dt) { updatePowderPaint(dt, point); }, kPowderInterval, kPowderKey);
}

void ScribblePatternItem::stopStamping()
{
    if (!_stamping) return;
    _stamping = false;
    unschedule(kPowderKey);
}

void ScribblePatternItem::updatePowderPaint(float, const Vec2& point)
{
    powderPaint(point);
}

void ScribblePatternItem::powderPaint(const Vec2& point)
{
    if (_powderPicture.empty()) {
        LOGW(kTag, "ScribblePatternItem: no powder picture set; nothing stamped");
        return;
    }
    Sprite* powder = Sprite::create(_powderPicture);
    if (!powder) return; // the sprite loader has logged the missing picture
    // Whole degrees below a full turn, so repeated stamps on one spot vary.
    powder->setRotation(float(Random::nextLong() % 360));
    powder->setPosition(point);
    // The sprite has no parent. Visiting it between begin and end draws it into the canvas
    // picture, where the stamp stays after the sprite is gone.
    _canvas->getCanvas()->begin();
    powder->visit();
    _canvas->getCanvas()->end();
    Director::getInstance()->getRenderer()->flush();
}
