// The tool pager's touches: every touch inside the pager is claimed and handed to the tool
// manager; the first move past 10 units decides between dragging the tool and turning the pages.
#include "component/runtimetool/ToolPageControl.h"

#include "component/runtimetool/ToolManager.h"

#include "engine/base/Rect.h"
#include "engine/event/Touch.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// Movement, in design units, after which a forwarded touch is either a tool drag or a swipe.
constexpr float kDecideDistance = 10.f;
// Upward movement during a swipe that hands the touch back to the tool.
constexpr float kHandBackRise = 30.f;
// A release that leaves the current page a page width / this from its place turns the page.
constexpr float kTurnDivisor = 10.f;
} // namespace

bool ToolPageControl::hasHiddenAncestor() const
{
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) return true;
    }
    return false;
}

bool ToolPageControl::maskTouchBegin(Touch* touch, Event* event)
{
    if (!isVisible() || _touchLock || hasHiddenAncestor()) return false;
    // One finger at a time: the gesture state below belongs to one touch.
    if (_touchId >= 0) return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(local)) return false;
    _touchId = touch->getID();
    _toolMode = false;
    _swipeDy = 0.f;
    _moveSum = 0.f;
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolInScroll(true);
    _forwarded = manager->toolTouchBegin(touch, event);
    // Claimed whether or not a tool took it: the pages follow a touch no tool took.
    return true;
}

bool ToolPageControl::canDragTool(const Vec2& delta) const
{
    // Steeper than 45 degrees drags the tool; exactly 45 turns the page.
    return !_pagingEnabled || delta.x == 0.f || std::fabs(delta.y) > std::fabs(delta.x);
}

void ToolPageControl::maskTouchMove(Touch* touch, Event* event)
{
    ToolManager* manager = ToolManager::getInstance();
    if (!_forwarded) {
        manager->setToolInScroll(false);
        if (_pagingEnabled) handleMoveLogic(touch);
        return;
    }
    const Vec2 delta = touch->getDelta();
    if (_moveSum > kDecideDistance) {
        manager->toolTouchMove(touch, event);
        if (_pagingEnabled && !_toolMode) {
            handleMoveLogic(touch);
            _swipeDy += delta.y;
            if (_swipeDy >= kHandBackRise) {
                _toolMode = true;
                manager->setToolInScroll(false);
                manager->toolEnterUse();
                handleReleaseLogic(touch, false);
            }
        }
        return;
    }
    _moveSum += delta.length();
    if (_moveSum <= kDecideDistance) {
        manager->toolTouchMove(touch, event);
        return;
    }
    if (manager->isExecuteMove() || canDragTool(delta)) {
        _toolMode = true;
        manager->setToolInScroll(false);
        manager->toolTouchMove(touch, event);
    } else {
        _toolMode = false;
        manager->toolExitUse();
    }
    // Only cancels the hold: a drag that already started using stays started.
    manager->stopExecuteMoveEffect(false);
}

void ToolPageControl::maskTouchEnd(Touch* touch, Event* event, bool cancelled)
{
    _touchId = -1;
    ToolManager* manager = ToolManager::getInstance();
    // Cleared at every end, so a tap on an empty spot leaves no scroll state behind.
    manager->setToolInScroll(false);
    if (!_forwarded) {
        handleReleaseLogic(touch, true);
        return;
    }
    if (cancelled) {
        manager->toolTouchCancel(touch, event);
    } else {
        manager->toolTouchEnd(touch, event);
    }
    _forwarded = false;
    if (!_toolMode) handleReleaseLogic(touch, true);
}

void ToolPageControl::handleMoveLogic(Touch* touch)
{
    float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    if (dx < 0.f) {
        _dragDirection = kLeft;
    } else if (dx > 0.f) {
        _dragDirection = kRight;
    }
    scrollPages(dx);
}

void ToolPageControl::handleReleaseLogic(Touch* touch, bool allowTurn)
{
    if (_pages.empty()) return;
    // A page set past the last one is clamped here as at the next layout.
    _currentPage = std::clamp(_currentPage, 0, getPageCount() - 1);
    const float width = getContentSize().width;
    const float x = _pages.at(static_cast<size_t>(_currentPage))->getPositionX();
    const int page = _currentPage + 1; // 1-based
    if (allowTurn && x <= -width / kTurnDivisor) {
        if (page < getPageCount()) {
            scrollToPage(page + 1, true);
        } else {
            scrollToPage(page, false);
        }
    } else if (allowTurn && x >= width / kTurnDivisor) {
        if (page > 1) {
            scrollToPage(page - 1, true);
        } else {
            scrollToPage(page, false);
        }
    } else {
        scrollToPage(page, false);
    }
}
