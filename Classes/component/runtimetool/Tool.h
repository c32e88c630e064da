#pragma once
// A tool of a mini-game (a brush, a sponge, a towel): a node with three pictures (normal,
// select, use), three points on the use picture, the indexes of its five phase effects and of
// its logic in the tool manager's name lists, and the logic object itself. The tool manager
// drives it from the player's touches; its effects move its sprites.
//
// Points are fractions of the use sprite's size. The hit test uses each candidate's unscaled,
// unrotated box: its origin in world space plus its content size.

#include "component/runtimetool/ToolBean.h"

#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <string>

class OperateLogic;

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

class Tool : public engine::Node {
public:
    // Null (and "normal image shold not be nullptr!" logged) when defaultImg is empty. An empty
    // selectImg or useImg leaves that sprite without a picture.
    static Tool* create(const std::string& defaultImg, const std::string& selectImg,
                        const std::string& useImg);
    bool initTool(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg);

    // --- Set up by the table loader ---------------------------------------------------------
    // An empty tag becomes "tag".
    void setToolTag(const std::string& tag);
    // Also the use sprite's anchor: this point of the use sprite sits under the finger.
    void setDragPoint(const engine::Vec2& point);
    // Where the logic's touches are reported; starts at (0.5, 0.5).
    void setResponsePoint(const engine::Vec2& point) { _responsePoint = point; }
    // Where a logic places its particle.
    void setActionPoint(const engine::Vec2& point) { _actionPoint = point; }
    void setDefaultState(int index) { _defaultState = index; }
    void setBeforeState(int index) { _beforeState = index; }
    void setUsingState(int index) { _usingState = index; }
    void setAfterState(int index) { _afterState = index; }
    void setClickState(int index) { _clickState = index; }
    void setLogicCode(int index) { _logicCode = index; }
    // Copies the ToolBean part of the record (a MixToolBean's own cells are not kept) and hands
    // the copy to the logic, when there is one.
    void setLogicData(const ToolBean& bean);
    // Makes the logic of that index in the tool manager's list; when one is made it replaces
    // (and releases) the old one, is bound to this tool and the manager's parent, and gets the
    // record. When none is made the tool keeps what it had.
    void refreshLogic(int code);

    // --- State ----------------------------------------------------------------------------
    engine::Sprite* getNormalSprite() const { return _normalSprite; }
    engine::Sprite* getSelectSprite() const { return _selectSprite; }
    engine::Sprite* getUseSprite() const { return _useSprite; }
    const engine::Vec2& getOriginDefault() const { return _originDefault; }
    const engine::Vec2& getOriginSelect() const { return _originSelect; }
    const engine::Vec2& getOriginUse() const { return _originUse; }
    const std::string& getToolTag() const { return _toolTag; }
    OperateLogic* getLogic() const { return _logic; }
    const ToolBean& getToolBean() const { return _bean; }
    const engine::Vec2& getDragPoint() const { return _dragPoint; }
    const engine::Vec2& getResponsePoint() const { return _responsePoint; }
    const engine::Vec2& getActionPoint() const { return _actionPoint; }
    int getDefaultState() const { return _defaultState; }
    int getBeforeState() const { return _beforeState; }
    int getUsingState() const { return _usingState; }
    int getAfterState() const { return _afterState; }
    int getClickState() const { return _clickState; }
    int getLogicCode() const { return _logicCode; }
    bool isActionLock() const { return _actionLock; }
    // An action-locked or disabled tool refuses touches; effects skip a locked tool.
    void setEnable(bool enabled) { _enabled = enabled; }
    bool isEnable() const { return _enabled; }
    void setActionLock(bool locked) { _actionLock = locked; }
    // The touch that drives the tool (not owned).
    void setCurrentTouch(engine::Touch* touch) { _currentTouch = touch; }
    engine::Touch* getCurrentTouch() const { return _currentTouch; }
    engine::Node* getHitNode() const { return _hitNode; }

    // --- Pictures and placement -------------------------------------------------------------
    void updateSelectImg(const std::string& path);
    void updateUseImg(const std::string& path);
    // Remembers the three sprites' positions (the effects return them there).
    void saveOriginPos();
    // Stops the running actions of the tool and of its three sprites.
    void stopToolAction();
    // With a current touch: the use sprite to the touch location, at once or by a 0.3 s move.
    void moveUseToTouchPos(bool animated);
    void onPressStateChangedToPressed();
    void onPressStateChangedToNormal();
    // Adds a child; with track, the hit test also tries it (by its local z, among the sprites).
    void addSlefChild(engine::Node* node, bool track);
    // World positions of the response and action points on the use sprite.
    engine::Vec2 getReponsePos() const;
    engine::Vec2 getActionPos() const;

    // --- Touch entries of the tool manager -------------------------------------------------
    // The node under the touch, in the fixed order normal, select, use with the tracked
    // children between them by z; it becomes the hit node. False when nothing is hit.
    bool isTouchTool(engine::Touch* touch);
    // False when the tool is locked, disabled or hidden (itself or an ancestor), or not hit.
    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    // The logic's phases at the response point; nothing without a logic.
    void executeLogicDown();
    // p0 with the use sprite at the touch's previous location, p1 at its location.
    void executeLogicMove(engine::Touch* touch);
    void executeLogicUp();
    void executeLogicClick();

protected:
    Tool() = default;
    ~Tool() override;

private:
    bool hitsNode(engine::Node* node, const engine::Vec2& worldPoint) const;
    bool hitsTrackedBetween(int minZ, int maxZ, const engine::Vec2& worldPoint);
    bool hasHiddenAncestor() const;
    void placeUseAt(const engine::Vec2& worldPoint);

    engine::Sprite* _normalSprite = nullptr;
    engine::Sprite* _selectSprite = nullptr;
    engine::Sprite* _useSprite = nullptr;
    engine::Vec2 _originDefault;
    engine::Vec2 _originSelect;
    engine::Vec2 _originUse;
    engine::Vector<engine::Node*> _trackedChildren;
    engine::Node* _hitNode = nullptr;
    engine::Touch* _currentTouch = nullptr;
    bool _enabled = true;
    bool _actionLock = false;
    engine::Vec2 _dragPoint;
    engine::Vec2 _responsePoint{0.5f, 0.5f};
    engine::Vec2 _actionPoint;
    std::string _toolTag;
    int _defaultState = 0;
    int _beforeState = 0;
    int _usingState = 0;
    int _afterState = 0;
    int _clickState = 0;
    int _logicCode = 0;
    OperateLogic* _logic = nullptr;
    ToolBean _bean;
};
