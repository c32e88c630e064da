/*
 * Builds a row of tool pages with indicator dots and moves it sideways, either at once or in a
 * timed glide. Adding tools, setting a page or turning on the dots only marks the layout dirty;
 * the next visible visit() places everything around _currentPage, whose page stands at x 0. A
 * glide starts in startAutoScroll(), which fixes distance and speed, and update() uses them up
 * frame by frame through scrollPages(), which holds the row at its ends. Pages, per-page tool
 * lists and dots share one order, so an index means the same page in each.
 */
#include "component/runtimetool/ToolPageControl.h"

#include "component/runtimetool/Tool.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
const char* const kTag = "ToolPageControl";
constexpr float kPageSeconds = 0.2f;
// Above the pages, which are added at the default z, so the dots are drawn over the tools.
constexpr int kDotZ = 100;
constexpr int kSelectedDotTag = 1001;
constexpr float kDotGap = 20.f;
} // namespace

ToolPageControl* ToolPageControl::create(float height)
{
    auto* pager = new ToolPageControl();
    return autoreleaseOrDelete(pager, pager->initWithHeight(height));
}

bool ToolPageControl::initWithHeight(float height)
{
    float width = Director::getInstance()->getVisibleSize().width;
    if (!LayerColor::initWithColor(Color4B(255, 255, 0, 0), width, height)) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Makes the position mean the pager's centre, matching the middle anchor.
    setIgnoreAnchorPointForPosition(false);

    auto* mask = EventListenerTouchOneByOne::create();
    mask->setSwallowTouches(true);
    mask->onTouchBegan = [this](Touch* touch, Event* event) { return maskTouchBegin(touch, event); };
    mask->onTouchMoved = [this](Touch* touch, Event* event) { maskTouchMove(touch, event); };
    // Release and cancel share one handler; the flag tells them apart.
    mask->onTouchEnded = [this](Touch* touch, Event* event) { maskTouchEnd(touch, event, false); };
    mask->onTouchCancelled = [this](Touch* touch, Event* event) { maskTouchEnd(touch, event, true); };
    if (_eventDispatcher) _eventDispatcher->addEventListenerWithSceneGraphPriority(mask, this);
    return true;
}

void ToolPageControl::onEnter()
{
    LayerColor::onEnter();
    scheduleUpdate();
}

void ToolPageControl::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Layout waits for drawing, so several addTool() calls in one frame cost one pass. A hidden
    // pager stays dirty and is laid out when it is next shown.
    if (isVisible() && _layoutDirty) doLayout();
    LayerColor::visit(renderer, parentTransform, parentFlags);
}

// --- Pages and tools ---------------------------------------------------------------------------

Layer* ToolPageControl::addPage()
{
    Layer* page = Layer::create();
    page->setContentSize(getContentSize());
    addChild(page);
    _pages.pushBack(page);
    // Must grow together with _pages: tools are looked up by page index.
    _toolsPerPage.emplace_back();
    if (_indicatorOn) addDot();
    return page;
}

void ToolPageControl::addTool(Tool* tool, int pageIndex)
{
    if (!tool) return;
    if (pageIndex < 0) pageIndex = 0;
    size_t index = static_cast<size_t>(pageIndex);
    // However far past the end the index is, just one page is appended: with 2 pages, index 7
    // lands on index 2.
    if (_pages.empty() || index >= _pages.size()) {
        addPage();
        index = _pages.size() - 1;
    }
    Layer* page = _pages.at(index);
    page->addChild(tool);
    _tools.pushBack(tool);
    _toolsPerPage[index].pushBack(tool);
    layoutPage(page);
    _pagingEnabled = _pages.size() > 1;
    _layoutDirty = true;
}

// The page count is one past the last 0-based index, so this always takes the new-page branch.
void ToolPageControl::addTool(Tool* tool) { addTool(tool, getPageCount()); }

// Gives each child an equal slot and centres it there: 3 tools on a page 900 wide stand at x 150,
// 450 and 750. It counts the page's children, so a tool must be added to the page before this
// runs, and earlier tools shift when one joins.
void ToolPageControl::layoutPage(Layer* page)
{
    const auto& children = page->getChildren();
    const float n = static_cast<float>(children.size());
    const float width = page->getContentSize().width;
    float i = 0.f;
    for (Node* child : children) {
        child->setAnchorPoint(Vec2(0.5f, 0.f));
        child->setIgnoreAnchorPointForPosition(false);
        child->setPosition(Vec2((2.f * i + 1.f) * width / (2.f * n), _marginBottom));
        i += 1.f;
    }
}

Tool* ToolPageControl::getTool(int page, int index) const
{
    if (page < 1 || page > getPageCount()) return nullptr;
    const auto& tools = _toolsPerPage[static_cast<size_t>(page - 1)];
    if (index < 1 || index > static_cast<int>(tools.size())) return nullptr;
    return tools.at(static_cast<size_t>(index - 1));
}

Tool* ToolPageControl::getTool(int page, const std::string& tag) const
{
    if (page < 1 || page > getPageCount()) return nullptr;
    for (Tool* tool : _toolsPerPage[static_cast<size_t>(page - 1)]) {
        if (tool->getToolTag() == tag) return tool;
    }
    return nullptr;
}

Tool* ToolPageControl::getTool(const std::string& tag) const
{
    for (int page = 1; page <= getPageCount(); ++page) {
        if (Tool* tool = getTool(page, tag)) return tool;
    }
    return nullptr;
}

// With page 1 current and a width of 900, page 0 stands at -900 and page 2 at 900.
float ToolPageControl::getPositionXByIndex(int index) const
{
    return static_cast<float>(index - _currentPage) * getContentSize().width;
}

// --- Layout ------------------------------------------------------------------------------------

void ToolPageControl::doLayout()
{
    const int count = getPageCount();
    // setPage() stores its number unchecked, and this is where it is brought into range:
    // setPage(9) with 3 pages ends at index 2. Zero pages are handled apart because clamp needs an
    // upper bound that is not below the lower one.
    _currentPage = count == 0 ? 0 : std::clamp(_currentPage, 0, count - 1);
    for (int i = 0; i < count; ++i) {
        Layer* page = _pages.at(static_cast<size_t>(i));
        page->setPosition(Vec2(getPositionXByIndex(i), 0.f));
        page->setContentSize(getContentSize());
    }
    // scrollPages() measures the ends of the row on these two, so they must follow every added
    // page.
    _firstPage = _pages.front();
    _lastPage = _pages.back();
    layoutDots();
    setSelected(_currentPage);
    _layoutDirty = false;
}

void ToolPageControl::setPage(int page)
{
    _currentPage = page - 1;
    // A glide still under way would carry the pages off the page just set.
    _autoScrolling = false;
    _layoutDirty = true;
}

// --- Dots --------------------------------------------------------------------------------------

void ToolPageControl::setIndicate(const std::string& normalImage, const std::string& selectedImage)
{
    // Loaded first to test the image and take its size, which spaces all the dots. On failure the
    // existing dots stay as they were.
    Sprite* probe = Sprite::create(normalImage);
    if (!probe) {
        LOGE(kTag, "not found img:%s", normalImage.c_str());
        return;
    }
    _dotWidth = probe->getContentSize().width;
    _dotHeight = probe->getContentSize().height;
    _normalDot = normalImage;
    _selectedDot = selectedImage;
    for (Sprite* dot : _dots) dot->removeFromParent();
    _dots.clear();
    _indicatorOn = true;
    // Covers the pages that already exist; addPage() adds the dot for each later one.
    for (int i = 0; i < getPageCount(); ++i) addDot();
    _layoutDirty = true;
}

void ToolPageControl::addDot()
{
    Sprite* dot = Sprite::create(_normalDot);
    if (!dot) {
        LOGE(kTag, "not found img:%s", _normalDot.c_str());
        // An empty sprite stands in for a missing image, so dot i still belongs to page i.
        dot = Sprite::create();
    }
    Sprite* selected = Sprite::create(_selectedDot);
    if (!selected) {
        LOGE(kTag, "not found img:%s", _selectedDot.c_str());
        selected = Sprite::create();
    }
    selected->setPosition(Vec2(dot->getContentSize().width / 2.f, dot->getContentSize().height / 2.f));
    dot->addChild(selected, 0, kSelectedDotTag);
    addChild(dot, kDotZ);
    _dots.pushBack(dot);
}

// Centres the row of dots and cuts each x to a whole unit. For 3 dots 20 wide in a width of 900
// the row takes 60 + 40 = 100, so the dot centres are 410, 450 and 490.
void ToolPageControl::layoutDots()
{
    const float n = static_cast<float>(_dots.size());
    const float first = (getContentSize().width - (n * _dotWidth + (n - 1.f) * kDotGap)) / 2.f + _dotWidth / 2.f;
    float i = 0.f;
    for (Sprite* dot : _dots) {
        float x = std::trunc(first + i * (_dotWidth + kDotGap));
        dot->setPosition(Vec2(x, _dotHeight / 2.f));
        i += 1.f;
    }
}

void ToolPageControl::setSelected(int index)
{
    for (size_t i = 0; i < _dots.size(); ++i) {
        if (Node* selected = _dots.at(i)->getChildByTag(kSelectedDotTag)) {
            selected->setVisible(static_cast<int>(i) == index);
        }
    }
}

// --- Scrolling ---------------------------------------------------------------------------------

void ToolPageControl::movePages(float dx)
{
    if (dx == 0.f) return;
    for (Layer* page : _pages) page->setPositionX(page->getPositionX() + dx);
}

// A step that would reach a limit is shortened to end exactly on it, and false is returned. With
// width 900, anchor x 0.5 and right limit 0, a last page at -400 has its measured right edge at
// 50; a dx of -80 becomes -50.
bool ToolPageControl::scrollPages(float dx)
{
    if (_pages.empty() || !_firstPage || !_lastPage) return false;
    // The boundaries count from the pages' anchor although pages stand on their corner, so the
    // pages can be pulled half a page past either end.
    if (dx < 0.f) {
        float width = _lastPage->getContentSize().width;
        float right = _lastPage->getPositionX() - _lastPage->getAnchorPoint().x * width + width;
        if (right + dx <= _rightLimit) {
            movePages(_rightLimit - right);
            return false;
        }
    } else if (dx > 0.f) {
        float width = _firstPage->getContentSize().width;
        float left = _firstPage->getPositionX() - _firstPage->getAnchorPoint().x * width;
        if (left + dx >= _leftLimit) {
            movePages(_leftLimit - left);
            return false;
        }
    }
    movePages(dx);
    return true;
}

// The target page must travel to x 0, so the distance is its negated position: a page at 900 with
// 0.2 s gives -900 at speed 4500, to the left. The duration must be above zero because it divides.
// _currentPage changes now, while the dots change on arrival.
void ToolPageControl::startAutoScroll(int pageIndex, float duration)
{
    _currentPage = pageIndex;
    _remaining = -_pages.at(static_cast<size_t>(pageIndex))->getPositionX();
    _speed = std::fabs(_remaining) / duration;
    _scrollDirection = _remaining > 0.f ? kRight : kLeft;
    _autoScrolling = true;
}

// At speed 4500 and frames of 0.016 s a step is 72; after 12 steps -36 of -900 is left, and the
// last move is exactly that, so the page does not overshoot.
void ToolPageControl::update(float dt)
{
    if (!_autoScrolling) return;
    float step = _speed * dt;
    // Ends once the rest fits in one step, so a glide of no distance ends at once.
    if (std::fabs(_remaining) <= step) {
        scrollPages(_remaining);
        _remaining = 0.f;
        _autoScrolling = false;
        setSelected(_currentPage);
        return;
    }
    float move = _scrollDirection == kRight ? step : -step;
    scrollPages(move);
    // The move is signed, so the rest shrinks towards zero in either direction.
    _remaining -= move;
}

void ToolPageControl::scrollToPage(int page, bool notify)
{
    if (page < 1 || page > getPageCount()) return;
    startAutoScroll(page - 1, kPageSeconds);
    // Runs as the glide starts, with the new page already current.
    if (notify && _pageChange) _pageChange(page);
}

void ToolPageControl::scrollToPage(int page, float duration, const PageCallback& callback)
{
    if (duration < 0.f || page < 1 || page > getPageCount()) return;
    if (duration == 0.f) {
        // The pages themselves move at the next layout, after the callback has run.
        setPage(page);
        if (callback) callback(page);
        return;
    }
    startAutoScroll(page - 1, duration);
    if (callback) {
        // The lambda holds its own copy of the callback, which outlives this call. The delay runs
        // apart from the glide: a later setPage() or scrollToPage() does not cancel it.
        runAction(Sequence::create(DelayTime::create(duration), CallFunc::create([callback, page] { callback(page); })));
    }
}
