/*
 * Builds a tool out of three stacked sprites and turns touches into hit tests, sprite moves and
 * calls on its logic. The tool manager asks toolTouchBegin() whether the tool is hit, then moves
 * the use sprite with the finger and forwards the phases through the executeLogic methods. The
 * logic is told the response point, which is computed from the use sprite's current transform, so
 * the sprite has to be placed before a phase is reported. The logic itself is made by the manager
 * from an index and kept here with a retain.
 */
#include "component/runtimetool/Tool.h"

#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/ToolManager.h"

#include "engine/action/MoveTo.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
const char* const kTag = "Tool";
// Local z of the three sprites; tracked children are tried between them by their own z.
constexpr int kNormalZ = 10;
constexpr int kSelectZ = 20;
constexpr int kUseZ = 30;
// Tracked children from above the use sprite up to this z are tried last.
constexpr int kTopZ = 1000;
constexpr float kUseMoveSeconds = 0.3f;
} // namespace

Tool* Tool::create(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg)
{
    auto* tool = new Tool();
    return autoreleaseOrDelete(tool, tool->initTool(defaultImg, selectImg, useImg));
}

// The steps depend on each other: the normal picture sets the tool's content size, and that size
// gives the centre where all three sprites go. A 100 by 60 picture puts them at (50, 30).
bool Tool::initTool(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg)
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _responsePoint = Vec2(0.5f, 0.5f);

    _normalSprite = Sprite::create();
    _selectSprite = Sprite::create();
    _useSprite = Sprite::create();
    if (defaultImg.empty()) {
        LOGE(kTag, "normal image shold not be nullptr!");
        return false;
    }
    _normalSprite->setTexture(defaultImg);
    setContentSize(_normalSprite->getContentSize());
    if (!selectImg.empty()) _selectSprite->setTexture(selectImg);
    if (!useImg.empty()) _useSprite->setTexture(useImg);
    // The drag point still has its initial value here; setDragPoint() moves the anchor later and
    // needs the sprite to exist.
    _useSprite->setAnchorPoint(_dragPoint);

    const Vec2 centre(getContentSize().width / 2.f, getContentSize().height / 2.f);
    _normalSprite->setPosition(centre);
    _selectSprite->setPosition(centre);
    _useSprite->setPosition(centre);
    addChild(_normalSprite, kNormalZ);
    addChild(_selectSprite, kSelectZ);
    addChild(_useSprite, kUseZ);
    // hitsNode() rejects invisible nodes, so of the three sprites just the normal one can be hit
    // until the pressed state shows the others.
    _selectSprite->setVisible(false);
    _useSprite->setVisible(false);
    return true;
}

Tool::~Tool()
{
    // Pairs with the retain in refreshLogic().
    if (_logic) _logic->release();
}

void Tool::setToolTag(const std::string& tag) { _toolTag = tag.empty() ? "tag" : tag; }

void Tool::setDragPoint(const Vec2& point)
{
    _dragPoint = point;
    _useSprite->setAnchorPoint(point);
}

void Tool::setLogicData(const ToolBean& bean)
{
    _bean = bean; // slices a MixToolBean down to the record's seven members
    // The logic gets the address of the tool's own copy, not of the caller's argument, which may
    // be gone after this call.
    if (_logic) _logic->setData(&_bean);
}

void Tool::refreshLogic(int code)
{
    ToolManager* manager = ToolManager::getInstance();
    OperateLogic* logic = manager->getLogic(code);
    if (!logic) return;
    // getLogic() hands over an autoreleased object, so the tool must retain it to keep it. The old
    // logic is released after the new one is known to exist, and the new one is bound to its tool
    // and parent before it receives the record.
    logic->retain();
    if (_logic) _logic->release();
    _logic = logic;
    _logic->setToolAndNode(this, manager->getParent());
    _logic->setData(&_bean);
}

void Tool::updateSelectImg(const std::string& path) { _selectSprite->setTexture(path); }

void Tool::updateUseImg(const std::string& path) { _useSprite->setTexture(path); }

void Tool::saveOriginPos()
{
    // These are positions in the tool's own space, so they stay valid when the tool itself is
    // moved.
    _originDefault = _normalSprite->getPosition();
    _originSelect = _selectSprite->getPosition();
    _originUse = _useSprite->getPosition();
}

void Tool::stopToolAction()
{
    stopAllActions();
    // Actions run on the sprites themselves, such as the MoveTo started by moveUseToTouchPos(), so
    // stopping those of the tool alone would not end them.
    _normalSprite->stopAllActions();
    _selectSprite->stopAllActions();
    _useSprite->stopAllActions();
}

void Tool::moveUseToTouchPos(bool animated)
{
    if (!_currentTouch) return;
    // The use sprite is a child of the tool, hence the conversion from world space. The target is
    // fixed at this moment: an animated move heads for where the finger was when it started.
    Vec2 target = convertToNodeSpace(_currentTouch->getLocation());
    if (animated) {
        _useSprite->runAction(MoveTo::create(kUseMoveSeconds, target));
    } else {
        _useSprite->setPosition(target);
    }
}

void Tool::onPressStateChangedToPressed()
{
    _normalSprite->setVisible(false);
    _selectSprite->setVisible(true);
    _useSprite->setVisible(true);
}

void Tool::onPressStateChangedToNormal()
{
    _normalSprite->setVisible(true);
    _selectSprite->setVisible(false);
    _useSprite->setVisible(false);
}

void Tool::addSlefChild(Node* node, bool track)
{
    if (!node) return;
    addChild(node);
    // The node becomes a child in either case; tracking just adds it to the hit test, and the
    // contains check keeps it from being listed twice.
    if (track && !_trackedChildren.contains(node)) _trackedChildren.pushBack(node);
}

Vec2 Tool::getReponsePos() const
{
    const Size& size = _useSprite->getContentSize();
    // The fraction becomes a point in the sprite's own space, then a world point that follows its
    // position, scale and rotation. On an 80 by 40 picture (0.5, 0.5) is the local point (40, 20).
    return _useSprite->convertToWorldSpace(Vec2(_responsePoint.x * size.width, _responsePoint.y * size.height));
}

Vec2 Tool::getActionPos() const
{
    const Size& size = _useSprite->getContentSize();
    return _useSprite->convertToWorldSpace(Vec2(_actionPoint.x * size.width, _actionPoint.y * size.height));
}

bool Tool::hitsNode(Node* node, const Vec2& worldPoint) const
{
    // This looks at the node's own flag; hidden ancestors are checked separately in
    // toolTouchBegin().
    if (!node || !node->isVisible()) return false;
    // Deliberately the unscaled, unrotated box: origin in world space plus content size.
    Rect box(node->convertToWorldSpace(Vec2::ZERO), node->getContentSize());
    return box.containsPoint(worldPoint);
}

// Both bounds are exclusive. A child at z 15 is tried between the normal and select sprites, while
// one at exactly 10, 20 or 30 falls in no band. Within a band the order of tracking decides, not
// z.
bool Tool::hitsTrackedBetween(int minZ, int maxZ, const Vec2& worldPoint)
{
    for (Node* child : _trackedChildren) {
        int z = child->getLocalZOrder();
        if (z > minZ && z < maxZ && hitsNode(child, worldPoint)) {
            _hitNode = child;
            return true;
        }
    }
    return false;
}

bool Tool::isTouchTool(Touch* touch)
{
    const Vec2 point = touch->getLocation();
    auto hitSprite = [&](Node* sprite) {
        if (!hitsNode(sprite, point)) return false;
        _hitNode = sprite;
        return true;
    };
    // The first hit wins and the short-circuit stops later tests from replacing _hitNode. A miss
    // leaves _hitNode as it was.
    if (hitsTrackedBetween(-1, kNormalZ, point) || hitSprite(_normalSprite)) return true;
    if (hitsTrackedBetween(kNormalZ, kSelectZ, point) || hitSprite(_selectSprite)) return true;
    if (hitsTrackedBetween(kSelectZ, kUseZ, point)) return true;
    // The latched active tool is not picked up again by its use picture.
    if (!ToolManager::getInstance()->isActive(this) && hitSprite(_useSprite)) return true;
    return hitsTrackedBetween(kUseZ, kTopZ, point);
}

bool Tool::hasHiddenAncestor() const
{
    // Starts at the parent because the caller has already checked the tool itself.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) return true;
    }
    return false;
}

bool Tool::toolTouchBegin(Touch* touch, Event* event)
{
    // A refusal here leaves the current touch alone, whereas a miss below clears it. A hit does
    // not store the touch; toolTouchMove() or setCurrentTouch() does.
    if (_actionLock || !_enabled || !isVisible() || hasHiddenAncestor()) return false;
    if (isTouchTool(touch)) return true;
    _currentTouch = nullptr;
    return false;
}

void Tool::toolTouchMove(Touch* touch, Event* event)
{
    // Must come first, since moveUseToTouchPos() reads the stored touch.
    _currentTouch = touch;
    moveUseToTouchPos(false);
}

void Tool::toolTouchEnd(Touch* touch, Event* event)
{
    _currentTouch = touch;
    _hitNode = nullptr;
}

void Tool::placeUseAt(const Vec2& worldPoint) { _useSprite->setPosition(convertToNodeSpace(worldPoint)); }

void Tool::executeLogicDown()
{
    if (_logic) _logic->touchDown(getReponsePos());
}

void Tool::executeLogicMove(Touch* touch)
{
    if (!_logic || !touch) return;
    // The response point can only be read where the sprite stands, so the sprite is put at the old
    // location, then at the new one, where it stays. With an unscaled 100 by 100 picture, drag
    // point (0, 0) and response point (0.5, 0.5), a finger going from (200, 300) to (210, 300)
    // reports (250, 350) to (260, 350).
    placeUseAt(touch->getPreviousLocation());
    Vec2 from = getReponsePos();
    placeUseAt(touch->getLocation());
    Vec2 to = getReponsePos();
    _logic->touchMove(from, to);
}

void Tool::executeLogicUp()
{
    if (_logic) _logic->touchEnd(getReponsePos());
}

void Tool::executeLogicClick()
{
    if (_logic) _logic->touchClick(getReponsePos());
}
