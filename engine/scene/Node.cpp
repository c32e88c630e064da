/*
 * Keeps a tree of nodes, moves it on and off the stage and queues it for drawing. Adding a child
 * links it, passes down the displayed colour and opacity, and enters it at once if the parent is
 * running; removal undoes this in reverse, exit hooks first. Stage hooks travel from parent to
 * children and may change the tree on the way, so walks go through forEachChildNow() and code that
 * alters the child list calls keepChildrenForWalk() first. Sorting is deferred: changes set a
 * dirty flag that the next visit() settles.
 */
#include "engine/scene/Node.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Arrival order breaks ties between children of equal local z; it only ever grows.
uint64_t g_nextOrderOfArrival = 1;
} // namespace

Node::Node() { attachToServices(); }

Node::~Node()
{
    // Children and components held elsewhere can outlive this node, so their back pointers are
    // cleared before the lists let go of them.
    for (Node* child : _children) {
        child->setParent(nullptr);
    }
    _children.clear();
    for (Component* component : _components) {
        component->setOwner(nullptr);
    }
    _components.clear();
    if (_userObject) {
        _userObject->release();
        _userObject = nullptr;
    }
    detachFromServices();
}

Node* Node::create()
{
    auto* node = new Node();
    return autoreleaseOrDelete(node, node->init());
}

bool Node::init() { return true; }

// --- Hierarchy ----------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // Checked before the tag is written, so a refused child keeps its old tag.
    if (!acceptsChild(child)) return;
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!acceptsChild(child)) return;
    child->_name = name;
    insertChild(child, localZOrder);
}

bool Node::acceptsChild(const Node* child) const
{
    ENGINE_ASSERT(child != nullptr, "Node: addChild of a null child");
    // The tests repeat the assertions because an assertion may only log; the refusal itself comes
    // from the return value.
    if (!child) return false;
    ENGINE_ASSERT(child->_parent == nullptr, "Node: addChild refused, the child already has a parent");
    if (child->_parent) return false;
    ENGINE_ASSERT(child != this, "Node: addChild refused, a node cannot be its own child");
    return child != this;
}

void Node::insertChild(Node* child, int localZOrder)
{
    // Must precede the push, so that a walk under way copies the list without the new child.
    keepChildrenForWalk();
    _reorderChildDirty = true;
    _children.pushBack(child);
    child->_localZOrder = localZOrder;
    child->updateOrderOfArrival();
    // The parent is set before the enter hooks run, so they can already reach it, and so can
    // getScene().
    child->setParent(this);
    // A node linked to another for conversions (a render texture's sprite) now has a real
    // parent, which takes over; a link to the world (a display in its armature's space) stays.
    if (child->_transformLinked && child->_transformParent) child->unlinkTransformParent();
    // With cascading off the child receives the neutral values 255 and white, so only its own
    // opacity and colour count.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    if (_running) {
        child->onEnter();
        // If the parent's transition is still going on, the child gets this hook later, from the
        // parent's own walk.
        if (_transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

Node* Node::getChildByTag(int tag) const
{
    // The first match in list order wins; that order follows z only after a sort.
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

Node* Node::findNodeByName(const std::string& name)
{
    if (_name == name) return this;
    for (Node* child : _children) {
        if (Node* found = child->findNodeByName(name)) return found;
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    long index = _children.getIndex(child);
    // A node that is not a direct child is ignored.
    if (index < 0) return;
    detachChild(child, static_cast<size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    ENGINE_ASSERT(tag != INVALID_TAG, "Node: removeChildByTag with the invalid tag");
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, size_t index, bool cleanup)
{
    // The hooks below may remove the child again or drop other references to it.
    RefPtr<Node> guard(child);
    // A child already leaving (its exit hook removed it again) is not sent the hooks twice.
    if (_running && child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The hooks may have shifted the list. With children A, B, C and B leaving from index 1, an
    // exit hook that removes A moves B to index 0, so the position is looked up again.
    long now = _children.at(index) == child ? static_cast<long>(index) : _children.getIndex(child);
    // Not found means a hook already removed the child, and that inner call did the unlinking.
    if (now < 0) return;
    keepChildrenForWalk();
    child->setParent(nullptr);
    // Neutral parent values drop whatever the child had inherited from this node.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    _children.erase(static_cast<size_t>(now));
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Children added by the exit hooks below stay: only the ones present now leave.
    keepChildrenForWalk();
    // The local list holds the references while the hooks run. A hook that calls removeChild() on
    // a leaving child finds it gone from _children and does nothing.
    Vector<Node*> leaving = std::move(_children);
    _children = Vector<Node*>();
    for (Node* child : leaving) {
        if (_running && child->_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->setParent(nullptr);
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    ENGINE_ASSERT(child != nullptr, "Node: reorderChild of a null child");
    if (!child || child->_parent != this) return;
    _reorderChildDirty = true;
    // A fresh arrival number puts the child last among equals: with arrivals 5 and 6 at the same
    // z, reordering the first gives it a later number than 6, so it is drawn after the other.
    child->updateOrderOfArrival();
    child->_localZOrder = localZOrder;
}

void Node::sortAllChildren()
{
    if (!_reorderChildDirty) return;
    // Sorting changes the order too, so a running walk needs its copy before this.
    keepChildrenForWalk();
    _children.stableSort([](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

void Node::setLocalZOrder(int localZOrder)
{
    // Setting the current z again does not move the node behind its equals; reorderChild() does.
    if (localZOrder == _localZOrder) return;
    if (_parent) {
        // Goes through the parent because its dirty flag must be set for the new z to take effect.
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

void Node::setGlobalZOrder(float globalZOrder)
{
    if (globalZOrder == _globalZOrder) return;
    _globalZOrder = globalZOrder;
}

void Node::keepChildrenForWalk()
{
    // Only the first change during a walk takes the copy; a later one must not replace it, as the
    // walk continues by index over the list as it was at the start.
    if (_walks > 0 && !_walkCopy) _walkCopy = std::make_unique<Vector<Node*>>(_children);
}

void Node::updateOrderOfArrival() { _orderOfArrival = g_nextOrderOfArrival++; }

// --- Identity -----------------------------------------------------------------------------

void Node::setUserObject(Ref* object)
{
    if (object == _userObject) return;
    // Retained before the old object is released, in case the old one holds the last reference to
    // the new one.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// --- Stage --------------------------------------------------------------------------------

void Node::onEnter()
{
    if (_running) return;
    // Set first, so children added by the hooks below enter through addChild.
    _running = true;
    _entered = true;
    _transitionFinished = false;
    _exitTransitionStarted = false;
    // Iterates over a copy, since a component's hook may add or remove components.
    for (Component* component : Vector<Component*>(_components)) {
        component->onEnter();
    }
    forEachChildNow([this](Node* child) {
        // The walk still reaches a child that an earlier hook removed; the parent test keeps it
        // from entering.
        if (child->_parent == this) child->onEnter();
    });
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    if (_transitionFinished) return;
    // Set before the walk, so a child added by one of these hooks gets its own call from
    // insertChild().
    _transitionFinished = true;
    forEachChildNow([this](Node* child) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart()
{
    if (_exitTransitionStarted) return;
    _exitTransitionStarted = true;
    forEachChildNow([this](Node* child) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit()
{
    if (!_running) return;
    // Cleared first, so children added by the hooks below do not enter a node that is leaving.
    // Components exit after the children, the reverse of onEnter().
    _running = false;
    _transitionFinished = false;
    pause();
    forEachChildNow([this](Node* child) {
        if (child->_parent == this) child->onExit();
    });
    for (Component* component : Vector<Component*>(_components)) {
        component->onExit();
    }
}

Scene* Node::getScene() const
{
    for (const Node* node = this; node; node = node->_parent) {
        if (auto* scene = dynamic_cast<const Scene*>(node)) {
            return const_cast<Scene*>(scene);
        }
    }
    return nullptr;
}

void Node::update(float dt)
{
    // Components get their frame update from here, so an override that skips the base version
    // leaves them without it.
    for (Component* component : Vector<Component*>(_components)) {
        component->update(dt);
    }
}

// --- Rendering ----------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // A hidden node skips its whole subtree and leaves _modelViewTransform at its last value.
    if (!_visible) return;
    _modelViewTransform = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    // Indexed on purpose: a draw that removes a node must not invalidate the loop.
    size_t i = 0;
    for (; i < _children.size(); ++i) {
        Node* child = _children.at(i);
        // Relies on the sort above: with z values -2, 0 and 3, the loop visits the first child and
        // stops at the second, the node draws itself, and the next loop resumes from the same
        // index with 0 and 3.
        if (child->_localZOrder >= 0) break;
        child->visit(renderer, _modelViewTransform, parentFlags);
    }
    draw(renderer, _modelViewTransform, parentFlags);
    for (; i < _children.size(); ++i) {
        _children.at(i)->visit(renderer, _modelViewTransform, parentFlags);
    }
}

void Node::visit()
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Inside a render texture a node is drawn under the texture's projection alone, wherever
    // it sits in the tree.
    bool intoTarget = renderer && renderer->isRenderingToTarget();
    Mat4 parentToWorld = _parent && !intoTarget ? _parent->getNodeToWorldTransform() : Mat4::IDENTITY;
    visit(renderer, parentToWorld, 0);
}

void Node::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {}

// --- Components ---------------------------------------------------------------------------

bool Node::addComponent(Component* component)
{
    ENGINE_ASSERT(component != nullptr, "Node: addComponent of a null component");
    if (!component) return false;
    ENGINE_ASSERT(component->getOwner() == nullptr, "Node: addComponent refused, the component has an owner");
    if (component->getOwner()) return false;
    // Names act as keys for lookup and removal, so a second component with the same name is
    // refused.
    if (getComponent(component->getName())) {
        LOGW("Node", "Node: a component named \"%s\" is already on node \"%s\"",
             component->getName().c_str(), _name.c_str());
        return false;
    }
    _components.pushBack(component);
    // The owner is set before onAdd(), so the hook can use it.
    component->setOwner(this);
    component->onAdd();
    if (_running) {
        component->onEnter();
    }
    return true;
}

Component* Node::getComponent(const std::string& name) const
{
    for (Component* component : _components) {
        if (component->getName() == name) return component;
    }
    return nullptr;
}

bool Node::removeComponent(const std::string& name)
{
    Component* component = getComponent(name);
    if (!component) return false;
    // Keeps the component alive through its hooks and the erase, which may drop the last other
    // reference. The owner stays set until both hooks have run.
    RefPtr<Component> guard(component);
    if (_running) {
        component->onExit();
    }
    component->onRemove();
    component->setOwner(nullptr);
    _components.eraseObject(component);
    return true;
}

void Node::removeAllComponents()
{
    // Tests the list afresh each round, because the removal hooks may change it.
    while (!_components.empty()) {
        removeComponent(_components.back()->getName());
    }
}

} // namespace engine
