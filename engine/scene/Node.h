#pragma once
// The scene graph's node: a transform (position, anchor, size, scale, rotation, skew), a
// local z with arrival order and a global z, visibility, opacity and colour with optional
// cascading, identity (tag, name, user data), components, actions, schedules and stage hooks.
//
// Children are retained by their parent. A node is "running" while it is on the stage (its
// scene runs); off stage its actions, schedules and event listeners are paused. `cleanup`
// stops them for good. Every hook is safe to call twice.

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Action;
class ActionManager;
class Component;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // --- Hierarchy ------------------------------------------------------------------------
    // Adding a node that already has a parent is refused with an assertion log.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    // Depth-first, first match, this node included.
    Node* findNodeByName(const std::string& name);
    virtual const Vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent) { _parent = parent; }

    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Sets the child's z and makes it the last among equals.
    virtual void reorderChild(Node* child, int localZOrder);
    // Orders children by (local z, arrival); done lazily before a visit.
    virtual void sortAllChildren();

    // --- Draw order -----------------------------------------------------------------------
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    // Nodes with a higher global z are drawn after (and touched before) lower ones, wherever
    // they are in the tree; this also lifts them out of their ancestors' clipping.
    virtual void setGlobalZOrder(float globalZOrder);
    float getGlobalZOrder() const { return _globalZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }
    void updateOrderOfArrival();

    // --- Transform (design units; rotation in degrees, clockwise positive) -----------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (assertion log when x and y differ).
    float getScale() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Sets both rotation-skews: a plain rotation.
    virtual void setRotation(float degrees);
    // The rotation (the x rotation-skew when the two differ).
    float getRotation() const { return _rotationSkewX; }
    // Turns only the node's y axis (x) or only its x axis (y), clockwise degrees; with both
    // equal the node is rotated as by setRotation.
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return _rotationSkewX; }
    float getRotationSkewY() const { return _rotationSkewY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    virtual Mat4 getNodeToParentTransform() const;
    // Replaces the computed transform until a transform field (position, scale, ...) changes.
    virtual void setNodeToParentTransform(const Mat4& transform);
    // An extra transform applied on top of the computed one (bone displays); null removes it.
    virtual void setAdditionalTransform(const Mat4* additional);
    // Hook for nodes whose transform follows something outside the tree (a bone display):
    // whoever drives them calls it to refresh. The base does nothing.
    virtual void updateTransform() {}
    Mat4 getParentToNodeTransform() const;
    // Walks the transform parents (the tree parent unless a link replaces it) up to the world.
    Mat4 getNodeToWorldTransform() const;
    // The same transforms in the 2-D form (a, b, c, d, tx, ty).
    AffineTransform getNodeToParentAffineTransform() const;
    AffineTransform getNodeToWorldAffineTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Point conversions of this node go through `parent`'s space instead of the tree parent's
    // (a render texture's sprite through the render texture); null makes this node's parent
    // space the world (a display a bone draws in its armature's space). Drawing, stage and
    // ownership still follow the tree. Not retained: whoever links clears the link before
    // `parent` goes. Becoming a child ends a link to a node (the tree parent takes over); a
    // null link stays.
    void linkTransformParent(Node* parent);
    void unlinkTransformParent();
    // The node whose space this node's parent space is, for conversions.
    Node* getTransformParent() const { return _transformLinked ? _transformParent : _parent; }
    bool isTransformParentLinked() const { return _transformLinked; }
    // The content rectangle in the parent's space (axis-aligned around a rotated node).
    virtual Rect getBoundingBox() const;

    // --- Display --------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // --- Identity -------------------------------------------------------------------------
    int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    Ref* getUserObject() const { return _userObject; }
    // Retains the object.
    void setUserObject(Ref* object);

    // --- Stage ----------------------------------------------------------------------------
    // Subclasses call the base version; each is safe when called twice.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and event listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // The scene this node is in, or null.
    Scene* getScene() const;
    // Called every frame after `scheduleUpdate`, with seconds of game time.
    virtual void update(float dt);

    // --- Rendering ------------------------------------------------------------------------
    // Queues this subtree's draw commands (children below 0 first, then itself, then the rest).
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Visits under the director's renderer with this node's parent-to-world transform.
    void visit();
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    // Retains the state; null selects the node's default program.
    virtual void setGLProgramState(GLProgramState* state);
    // The program's one shared state (GLProgramState::getOrCreateWithGLProgram): uniforms set
    // there reach every node drawn with the program. Null selects the default program.
    virtual void setGLProgram(GLProgram* program);

    // --- Actions --------------------------------------------------------------------------
    // Runs an action on this node (paused while the node is off stage). Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    ActionManager* getActionManager() const { return _actionManager; }

    // --- Schedules (keys are per node; scheduling a key again updates it) --------------------
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    // repeat: extra runs after the first (0 = once); kRepeatForever runs until unscheduled.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pause and resume this node's actions, schedules and listeners.
    virtual void pause();
    virtual void resume();
    Scheduler* getScheduler() const { return _scheduler; }

    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // --- Components (found by name; retained) ---------------------------------------------
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);
    void removeAllComponents();

protected:
    Node();
    ~Node() override;

    // The checks every addChild makes; each refusal asserts.
    bool acceptsChild(const Node* child) const;
    // Insert without the parent checks (subclasses that hold extra child lists use it).
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    // For subclasses: invalidate the cached transform after changing a transform field.
    void markTransformDirty() { _transformDirty = true; }
    virtual void updateColor() {}
    // Takes (and holds) the director's services at construction.
    void attachToServices();
    // Drops this node's actions, schedules and listeners (the destructor's last words).
    void detachFromServices();
    // Calls `hook` on each child present now, in order, as a walk over a copy of the children
    // would: hooks may add, remove or reorder children (a child removed before its turn is
    // still called, and held while it is; an added one is not). The copy is only made once a
    // hook changes the children, so a walk that changes nothing allocates nothing.
    template <class Hook>
    void forEachChildNow(Hook&& hook);
    // Called before the children change: a walk under way takes its copy from here on.
    void keepChildrenForWalk();

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotationSkewX = 0.f;
    float _rotationSkewY = 0.f;
    float _skewX = 0.f;
    float _skewY = 0.f;
    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    Mat4 _additionalTransform;
    bool _useAdditionalTransform = false;
    Mat4 _modelViewTransform;

    int _localZOrder = 0;
    float _globalZOrder = 0.f;
    uint64_t _orderOfArrival = 0;
    bool _reorderChildDirty = false;

    Vector<Node*> _children;
    // The children as they were when the running forEachChildNow began, once they changed.
    std::unique_ptr<Vector<Node*>> _walkCopy;
    int _walks = 0;
    Node* _parent = nullptr;
    Node* _transformParent = nullptr;
    bool _transformLinked = false;

    bool _visible = true;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    bool _running = false;
    bool _entered = false;
    bool _transitionFinished = false;
    bool _exitTransitionStarted = false;

    GLProgramState* _glProgramState = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Vector<Component*> _components;
};

template <class Hook>
void Node::forEachChildNow(Hook&& hook)
{
    if (_walks > 0) {
        // A walk inside a walk over the same children: a copy of its own keeps both simple.
        for (Node* child : Vector<Node*>(_children)) hook(child);
        return;
    }
    ++_walks;
    size_t i = 0;
    for (; !_walkCopy && i < _children.size(); ++i) {
        RefPtr<Node> keep(_children.at(i));
        hook(keep.get());
    }
    // A hook changed the children: the rest of the walk goes over them as they were.
    if (_walkCopy) {
        for (; i < _walkCopy->size(); ++i) hook(_walkCopy->at(i));
        _walkCopy.reset();
    }
    --_walks;
}

} // namespace engine
