/*
 * Lays out pages side by side, slides them together and sorts touches into item taps and page
 * drags. Adding items or choosing a page only marks the layout dirty; visit() runs doLayout()
 * before drawing, which puts the current page at x 0. A touch starts as a press if it hits an item
 * and becomes a drag after a large enough step. On release, startPageScroll() sets a distance and
 * speed that update() uses up frame by frame through autoScroll(). _pages and _pageItems run in
 * parallel, so both must grow together.
 */
#include "myComponent/PageViewer.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include <new>

using namespace engine;

namespace {
const char* kTag = "PageViewer";
// Seconds a swipe's page turn (or snap back) takes.
constexpr float kTurnDuration = 0.2f;
// A single move event of more than this (design units, horizontally) ends an item press.
constexpr float kPressSlide = 10.f;
constexpr uint8_t kPressedOpacity = 127;
constexpr float kDotGap = 20.f;
// Stacking order: pages lowest, the overlay above them, the dots on top.
constexpr int kPageZ = 0;
constexpr int kOverlayZ = 10;
constexpr int kDotZ = 100;
} // namespace

PageViewer* PageViewer::create(float height)
{
    auto* pager = new (std::nothrow) PageViewer();
    return autoreleaseOrDelete(pager, pager && pager->initPages(height));
}

bool PageViewer::initPages(float height)
{
    // Alpha 0 makes the background colour invisible.
    if (!LayerColor::initWithColor(Color4B(255, 255, 0, 0))) return false;
    const Size size(Director::getInstance()->getVisibleSize().width, height);
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Makes setPosition() place the pager's centre, in line with the anchor set above.
    setIgnoreAnchorPointForPosition(false);
    _overlay = Layer::create();
    _overlay->setContentSize(size);
    _overlay->setPosition(Vec2::ZERO);
    addChild(_overlay, kOverlayZ);
    auto* listener = EventListenerTouchOneByOne::create();
    // A touch claimed by maskTouchBegin() does not travel on to listeners behind the pager.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return maskTouchBegin(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { maskTouchMove(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { maskTouchEnd(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { maskTouchCancel(t, e); };
    if (EventDispatcher* dispatcher = getEventDispatcher()) {
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    }
    return true;
}

void PageViewer::onEnter()
{
    LayerColor::onEnter();
    // update() is what moves a running scroll; without scheduling it, startPageScroll() would only
    // set state.
    scheduleUpdate();
}

// --- Items and pages --------------------------------------------------------------------------

Layer* PageViewer::createPage()
{
    Layer* page = Layer::create();
    page->setContentSize(getContentSize());
    addChild(page, kPageZ);
    // Does nothing until setIndicate() has succeeded, which then makes the dots for the pages
    // already there.
    addDot();
    return page;
}

void PageViewer::addItem(Node* item, int page)
{
    if (!item) return;
    // Page numbers come from the screens' tables: one below 1 opens a new page too.
    if (page >= 1 && page <= getPageCount()) {
        addItemToPage(item, _pages.at(size_t(page - 1)));
    } else {
        addItem(item);
    }
}

void PageViewer::addItem(Node* item)
{
    if (!item) return;
    Layer* page = createPage();
    // The page and its empty item list must both be in place first: addItemToPage() looks up the
    // page's index and uses it in _pageItems.
    _pages.pushBack(page);
    _pageItems.emplace_back();
    addItemToPage(item, page);
}

void PageViewer::addItemToPage(Node* item, Layer* page)
{
    const long pageIndex = _pages.getIndex(page);
    if (!item || pageIndex < 0) return;
    // The pager decides what a touch on the page means.
    if (auto* widget = dynamic_cast<ui::Widget*>(item)) widget->setTouchEnabled(false);
    page->addChild(item);
    _items.pushBack(item);
    _pageItems[size_t(pageIndex)].pushBack(item);
    const auto& children = page->getChildren();
    const float n = float(children.size());
    const float width = page->getContentSize().width;
    // Each addition changes the spacing, so all children are placed again, each centred in an
    // equal slot. On a width of 640, two items stand at 160 and 480; a third moves them to about
    // 107, 320 and 533.
    for (size_t i = 0; i < children.size(); ++i) {
        Node* child = children.at(i);
        child->setIgnoreAnchorPointForPosition(false);
        child->setAnchorPoint(Vec2(0.5f, 0.f));
        child->setPosition(Vec2((2.f * float(i) + 1.f) * width / (2.f * n), _itemBaseline));
    }
    // A lone page cannot be dragged; the second page unlocks turning.
    if (_pages.size() > 1) _canTurn = true;
    _layoutDirty = true;
}

Node* PageViewer::getItem(int page, int index) const
{
    if (page < 1 || page > getPageCount()) return nullptr;
    const Vector<Node*>& items = _pageItems[size_t(page - 1)];
    if (index < 1 || index > int(items.size())) return nullptr;
    return items.at(size_t(index - 1));
}

void PageViewer::loadItemConfig(const std::string&, Vector<Node*>& items)
{
    items.clear();
}

// --- Dots ---------------------------------------------------------------------------------

void PageViewer::setIndicate(const std::string& normal, const std::string& selected)
{
    // Loaded to prove the picture exists and to measure it, before any setting is changed.
    Sprite* probe = Sprite::create(normal);
    if (!probe) {
        LOGW(kTag, "not found img:%s", normal.c_str());
        return;
    }
    _normalDot = normal;
    _selectedDot = selected;
    _dotWidth = probe->getContentSize().width;
    _dotHeight = probe->getContentSize().height;
    if (_indicatorOn) {
        _dots.clear();
        while (Node* dot = getChildByTag(kDotTag)) removeChild(dot, true);
    }
    // Must be set before the loop, because addDot() returns early while it is false.
    _indicatorOn = true;
    for (int i = 0; i < getPageCount(); ++i) addDot();
}

void PageViewer::addDot()
{
    if (!_indicatorOn) return;
    Sprite* dot = Sprite::create(_normalDot);
    if (!dot) {
        LOGW(kTag, "not found img:%s", _normalDot.c_str());
        return;
    }
    Sprite* selected = Sprite::create(_selectedDot);
    if (!selected) {
        LOGW(kTag, "not found img:%s", _selectedDot.c_str());
        // An empty sprite stands in, so the dot still has a child under kSelectedDotTag.
        selected = Sprite::create();
    }
    selected->setPosition(Vec2(_dotWidth / 2.f, _dotHeight / 2.f));
    dot->addChild(selected, 0, kSelectedDotTag);
    addChild(dot, kDotZ, kDotTag);
    _dots.pushBack(dot);
    // The next layout centres the row again and hides the selected picture on all but the current
    // dot.
    _layoutDirty = true;
}

void PageViewer::setSelected(int index)
{
    for (size_t i = 0; i < _dots.size(); ++i) {
        if (Node* selected = _dots.at(i)->getChildByTag(kSelectedDotTag)) selected->setVisible(int(i) == index);
    }
}

void PageViewer::pageTurningEvent()
{
    setSelected(_curPage);
}

// --- Paging -------------------------------------------------------------------------------

void PageViewer::setPage(int page)
{
    if (page < 1 || page > getPageCount()) {
        LOGW(kTag, "PageViewer: page %d of %d asked; ignored", page, getPageCount());
        return;
    }
    // Only the index changes now; the pages move at the next layout, and pageChangeCallback is not
    // called.
    _curPage = page - 1;
    _layoutDirty = true;
}

float PageViewer::getPositionXByIndex(int index) const
{
    // With a width of 640 and current index 1, index 0 rests at -640 and index 2 at 640.
    return getContentSize().width * float(index - _curPage);
}

float PageViewer::getLeftBoundary(Layer* page) const
{
    // The anchor's share of the width is taken off: x 0, anchor 0.5 and width 640 give -320.
    return page->getPositionX() - page->getAnchorPoint().x * page->getContentSize().width;
}

float PageViewer::getRightBoundary(Layer* page) const
{
    return getLeftBoundary(page) + page->getContentSize().width;
}

void PageViewer::startPageScroll(int index, float duration)
{
    _curPage = index;
    // The signed distance that brings the target page to x 0. A page at 540 gives -540; over 0.2 s
    // that is a speed of 2700 units per second, direction 0. The duration must be above zero
    // because it divides, and both callers see to that.
    _remaining = -_pages.at(size_t(index))->getPositionX();
    _speed = std::fabs(_remaining) / duration;
    _autoScrollDirection = _remaining > 0.f ? 1 : 0;
    _autoScrolling = true;
}

void PageViewer::scrollToPage(int index, bool notify)
{
    if (index < 0 || index >= getPageCount()) return;
    startPageScroll(index, kTurnDuration);
    // Called as the slide starts, not when it ends.
    if (notify && pageChangeCallback) pageChangeCallback(index + 1);
}

void PageViewer::scrollToPage(int page, float duration, std::function<void(int)> done)
{
    if (page < 1 || page > getPageCount() || duration < 0.f) return;
    // Handled apart because startPageScroll() divides by the duration.
    if (duration == 0.f) {
        setPage(page);
        if (done) done(page);
        return;
    }
    startPageScroll(page - 1, duration);
    // The callback is timed by a separate action of the same length, not by autoScroll()
    // finishing. The lambda copies done and page, since it runs after this call has returned.
    runAction(Sequence::create(DelayTime::create(duration), CallFunc::create([done, page] {
        if (done) done(page);
    })));
}

void PageViewer::movePages(float dx)
{
    for (Layer* page : _pages) page->setPositionX(page->getPositionX() + dx);
}

bool PageViewer::scrollPages(float dx)
{
    if (_pages.empty() || !_firstPage || !_lastPage) return false;
    // A step that would reach or pass a limit is cut to end exactly on it, and false is returned.
    // On the other side, a first page with its left boundary at -5, a limit of 0 and a dx of 12
    // moves by 5.
    if (_dragDirection == 0 && getRightBoundary(_lastPage) + dx <= _rightLimit) {
        movePages(_rightLimit - getRightBoundary(_lastPage));
        return false;
    }
    if (_dragDirection == 1 && _leftLimit <= getLeftBoundary(_firstPage) + dx) {
        movePages(_leftLimit - getLeftBoundary(_firstPage));
        return false;
    }
    movePages(dx);
    return true;
}

void PageViewer::autoScroll(float dt)
{
    const float step = _speed * dt;
    if (_autoScrollDirection == 1) {
        // The last step uses what remains instead of the full step, so a long frame cannot
        // overshoot.
        if (_remaining - step <= 0.f) {
            scrollPages(_remaining);
            _autoScrolling = false;
        } else {
            _remaining -= step;
            scrollPages(step);
        }
    } else {
        // Leftward distances are negative, so the step is added: from -540 with steps of 270, the
        // first frame leaves -270 and the second finishes.
        if (_remaining + step >= 0.f) {
            scrollPages(_remaining);
            _autoScrolling = false;
        } else {
            _remaining += step;
            scrollPages(-step);
        }
    }
    // The dots change only once the slide has ended.
    if (!_autoScrolling) pageTurningEvent();
}

void PageViewer::update(float dt)
{
    if (_autoScrolling) autoScroll(dt);
}

// --- Touches --------------------------------------------------------------------------------

bool PageViewer::maskTouchBegin(Touch* touch, Event*)
{
    if (_touchLocked) return false;
    // A hidden ancestor hides the pager too, so the whole chain is checked before the touch is
    // claimed.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    if (!Rect(0.f, 0.f, size.width, size.height).containsPoint(p)) return false;
    // maskTouchEnd() leaves _pressedItem set after a reported tap, so the next touch arrives here
    // and runs the hook.
    if (_pressedItem && _rePressHook) _rePressHook();
    _pressedItem = nullptr;
    if (_curPage >= 0 && _curPage < getPageCount()) {
        for (Node* item : _pageItems[size_t(_curPage)]) {
            // Where items overlap, the first one added wins.
            if (item->getBoundingBox().containsPoint(p)) {
                _pressedItem = item;
                break;
            }
        }
    }
    if (_pressedItem) _pressedItem->setOpacity(kPressedOpacity);
    // Claimed even when no item was hit, so a drag can start on an empty part of the page.
    return true;
}

void PageViewer::maskTouchMove(Touch* touch, Event*)
{
    if (!_pressedItem) {
        if (_canTurn) handleMoveLogic(touch);
        return;
    }
    // Each move is judged alone: small steps never add up to a drag.
    if (std::fabs(touch->getDelta().x) > kPressSlide) {
        _pressedItem->setOpacity(255);
        // With the press dropped, later moves go straight to dragging and the release can no
        // longer count as a tap. A step of exactly 10 keeps the press.
        _pressedItem = nullptr;
        if (_canTurn) handleMoveLogic(touch);
    }
}

void PageViewer::maskTouchEnd(Touch* touch, Event*)
{
    if (_pressedItem && _itemClickDelegate) {
        _pressedItem->setOpacity(255);
        // Gives -1 when the pressed item is not on the current page.
        const long index = _curPage < getPageCount() ? _pageItems[size_t(_curPage)].getIndex(_pressedItem) : -1;
        _itemClickDelegate(_pressedItem, _curPage, int(index));
        return;
    }
    handleReleaseLogic(touch, true);
}

void PageViewer::maskTouchCancel(Touch*, Event*)
{
    // Taken away from the player (an interruption): no tap and no page turn.
    if (_pressedItem) {
        _pressedItem->setOpacity(255);
        _pressedItem = nullptr;
    }
    // Slides dragged pages back without a callback; with no pages, the range check makes it a
    // no-op.
    scrollToPage(_curPage, false);
}

void PageViewer::handleMoveLogic(Touch* touch)
{
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    // A purely vertical move has dx 0 and keeps the previous direction.
    if (dx < 0.f) {
        _dragDirection = 0;
    } else if (dx > 0.f) {
        _dragDirection = 1;
    }
    scrollPages(dx);
}

void PageViewer::handleReleaseLogic(Touch*, bool released)
{
    if (_curPage < 0 || _curPage >= getPageCount()) return;
    const float w = getContentSize().width;
    const float x = _pages.at(size_t(_curPage))->getPositionX();
    // The current page rests at x 0, so x is how far it was dragged. At a width of 640 the
    // threshold is 64: -64 turns to the next page, -63 slides back. At either end of the list the
    // page slides back as well.
    if (x <= -w / 10.f && released) {
        if (_curPage + 1 < getPageCount()) {
            scrollToPage(_curPage + 1, true);
        } else {
            scrollToPage(_curPage, false);
        }
    } else if (x >= w / 10.f && released) {
        if (_curPage - 1 >= 0) {
            scrollToPage(_curPage - 1, true);
        } else {
            scrollToPage(_curPage, false);
        }
    } else {
        scrollToPage(_curPage, false);
    }
}

// --- Layout ---------------------------------------------------------------------------------

void PageViewer::doLayout()
{
    _layoutDirty = false;
    const int count = getPageCount();
    if (count == 0) _curPage = 0;
    // Keeps the index on an existing page before positions are worked out from it.
    if (_curPage > count - 1 && count > 0) _curPage = count - 1;
    const Size& size = getContentSize();
    for (int i = 0; i < count; ++i) {
        Layer* page = _pages.at(size_t(i));
        page->setPosition(Vec2(size.width * float(i - _curPage), 0.f));
        page->setContentSize(size);
    }
    _firstPage = _pages.front();
    _lastPage = _pages.back();
    if (_indicatorOn) {
        const float n = float(_dots.size());
        // Centres the row: three dots 20 wide with gaps of 20 take 100, so on a width of 640 their
        // centres are 280, 320 and 360.
        float x = (size.width - (_dotWidth * n + kDotGap * (n - 1.f))) / 2.f + _dotWidth / 2.f;
        for (Sprite* dot : _dots) {
            dot->setPosition(Vec2(x, _dotHeight / 2.f));
            x += _dotWidth + kDotGap;
        }
        setSelected(_curPage);
    }
}

void PageViewer::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Runs before the children are drawn, so they appear in their new places. Several changes
    // between two draws cost one layout, and a hidden pager keeps the flag until it is shown.
    if (_visible && _layoutDirty) doLayout();
    LayerColor::visit(renderer, parentTransform, parentFlags);
}
