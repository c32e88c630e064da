/*
 * Checks the node tree without drawing real pixels: who is whose child, the order of a visit, who
 * holds references, and what happens when callbacks change the tree halfway through. Recording
 * nodes write their events to a shared journal, which the draw-order tests read back. New nodes
 * belong to the autorelease pool until the director steps, so tests that compare reference counts
 * step once first. Small helper classes supply an exit hook, a draw that removes a node, and a
 * component that counts its callbacks.
 */
#include "SceneTestSupport.h"

#include "engine/scene/Component.h"

using namespace engine;
using scenetest::JournalNode;

namespace {

class NodeHierarchy : public scenetest::LogicTest {
protected:
    // Names of the children in the order a visit draws them.
    std::vector<std::string> drawOrder(Node* parent)
    {
        // Earlier events are cleared so that the journal holds just this visit. The renderer
        // passed is null, so nodes visited through here must not use it.
        journal.clear();
        parent->visit(nullptr, Mat4::IDENTITY, 0);
        std::vector<std::string> names;
        // A line has the form "name:event", so "b:draw" gives "b". Names used in these tests must
        // not contain a colon.
        for (const std::string& line : journal.lines()) names.push_back(line.substr(0, line.find(':')));
        return names;
    }
};

TEST_F(NodeHierarchy, AddingANodeThatHasAParentIsRefusedWithALog)
{
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // The refusal must come before any change: the child keeps its first parent, and the tag 7 is
    // not stored either. The assertion is logged and the program goes on, which is why the state
    // can be checked afterwards.
    second->addChild(child, 3, 7);

    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(child->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(logCount("Assert failed: Node: addChild refused, the child already has a parent"), 1);

    first->addChild(first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(logCount("Assert failed: Node: addChild refused, a node cannot be its own child"), 1);
}

TEST_F(NodeHierarchy, ChildrenDrawByLocalZThenArrival)
{
    Node* parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("a", &journal), 1);
    parent->addChild(JournalNode::create("b", &journal), 0);
    parent->addChild(JournalNode::create("c", &journal), 1);
    parent->addChild(JournalNode::create("d", &journal), -1);
    // Children with negative z draw before their parent, the others after it. With d at -1, b at
    // 0, and a and c both at 1, the equal pair keeps the order in which it was added.
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"d", "parent", "b", "a", "c"}));

    // Reordering to the same z puts the child last among its equals.
    parent->reorderChild(parent->getChildByName("a"), 1);
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"d", "parent", "b", "c", "a"}));

    parent->getChildByName("d")->setLocalZOrder(5);
    parent->getChildByName("b")->setLocalZOrder(-2);
    // After the changes b is at -2 and d at 5, while c and a stay at 1 in their latest order. The
    // child list itself is sorted too, as the check on its first entry after the visit shows.
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"b", "parent", "c", "a", "d"}));
    EXPECT_EQ(parent->getChildren().at(0)->getName(), "b");
}

TEST_F(NodeHierarchy, InvisibleNodesAndTheirChildrenAreNotDrawn)
{
    Node* parent = JournalNode::create("parent", &journal);
    Node* hidden = JournalNode::create("hidden", &journal);
    hidden->addChild(JournalNode::create("inner", &journal));
    parent->addChild(hidden);
    parent->addChild(JournalNode::create("shown", &journal));
    // Only the outer node is hidden; the inner one is still marked visible but must be skipped
    // along with it.
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"parent", "shown"}));
}

TEST_F(NodeHierarchy, LookupsByTagAndNameAndDepthFirstSearch)
{
    Node* root = Node::create();
    root->setName("root");
    Node* left = Node::create();
    Node* deep = Node::create();
    Node* right = Node::create();
    // The third argument is a name when it is a string and a tag when it is an integer. Two nodes
    // end up called "target", one a grandchild and one a direct child, to tell the two searches
    // apart.
    root->addChild(left, 0, "left");
    left->addChild(deep, 0, "target");
    root->addChild(right, 0, 1001);
    right->setName("target");

    EXPECT_EQ(root->getChildByTag(1001), right);
    EXPECT_EQ(root->getChildByTag(5), nullptr);
    EXPECT_EQ(root->getChildByName("left"), left);
    // This lookup stops at direct children, so it passes over the grandchild of the same name. The
    // search by findNodeByName goes deeper and also tests the node it starts from.
    EXPECT_EQ(root->getChildByName("target"), right);
    EXPECT_EQ(root->findNodeByName("target"), deep);  // depth first: left's subtree comes first
    EXPECT_EQ(root->findNodeByName("root"), root);
    EXPECT_EQ(root->findNodeByName("nobody"), nullptr);
}

TEST_F(NodeHierarchy, RemovalDetachesAndReleases)
{
    Node* parent = Node::create();
    // Stepping the director drains the pool, which would destroy this parent, as it has no parent
    // of its own; the release at the end balances this.
    parent->retain();
    RefPtr<Node> kept(Node::create());
    parent->addChild(kept.get(), 0, 4);
    parent->addChild(Node::create(), 0, "named");
    parent->addChild(Node::create());
    director()->step(scenetest::kFrame);  // drains the pool: the parent now holds its children

    parent->removeChildByTag(4);
    EXPECT_EQ(kept->getParent(), nullptr);
    // The kept node had references from the pool, the smart pointer and the parent. The step took
    // the first and the removal the third, leaving one.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    parent->removeChildByName("named");
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // Re-adding a removed node works.
    parent->addChild(kept.get());
    EXPECT_EQ(kept->getParent(), parent);
    kept->removeFromParent();
    EXPECT_EQ(kept->getParent(), nullptr);
    parent->release();
}

// A node whose exit hook changes its parent's children.
class Meddler : public Node {
public:
    static Meddler* create(std::function<void(Meddler*)> onExitDo)
    {
        auto* node = new Meddler();
        // The hook is stored before init, so the node is complete when it reaches the pool and the
        // caller.
        node->_onExitDo = std::move(onExitDo);
        node->init();
        node->autorelease();
        return node;
    }
    void onExit() override
    {
        // The base class finishes its own exit first, so the hook sees a node that has already
        // left the stage.
        Node::onExit();
        if (_onExitDo) _onExitDo(this);
    }

private:
    std::function<void(Meddler*)> _onExitDo;
};

TEST_F(NodeHierarchy, ChildrenMayChangeTheTreeWhileTheyAreRemoved)
{
    Scene* scene = runScene();
    Node* sibling = Node::create();
    // Removes a sibling, removes itself again and adds a newcomer, all from its exit hook.
    Node* meddler = Meddler::create([sibling](Meddler* self) {
        Node* parent = sibling->getParent();
        // Removing the node from inside its exit hook could run the hook again. By then the
        // sibling has no parent, so a second run ends here and adds no second newcomer.
        if (!parent) return;
        parent->removeChild(sibling);
        self->removeFromParent();
        parent->addChild(Node::create(), 0, "newcomer");
    });
    scene->addChild(meddler);
    scene->addChild(sibling);

    scene->removeAllChildren();
    // A removal that walked the live list could skip entries or wipe out the newcomer. The child
    // added during the removal must survive, and since the scene is on stage it must be running
    // too.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().at(0)->getName(), "newcomer");
    EXPECT_TRUE(scene->getChildren().at(0)->isRunning());

    Node* again = Meddler::create([](Meddler* self) { self->removeFromParent(); });
    scene->addChild(again);
    // The hook asks for the removal that is already under way; the nested call must do no harm,
    // and the newcomer remains the single child.
    scene->removeChild(again);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Removes a sibling (or itself) when drawn.
class Remover : public Node {
public:
    static Remover* create(Node* victim)
    {
        auto* node = new Remover();
        node->_victim = victim;
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override
    {
        // The pointer does not own its victim, which may be destroyed once it is removed. Clearing
        // it afterwards makes the removal happen once and keeps later draws away from a dead node.
        if (_victim) _victim->removeFromParent();
        _victim = nullptr;
    }

private:
    Node* _victim = nullptr;
};

TEST_F(NodeHierarchy, ADrawThatRemovesNodesDoesNotBreakTheVisit)
{
    Node* parent = JournalNode::create("parent", &journal);
    Node* last = JournalNode::create("last", &journal);
    Node* self = Node::create();
    parent->addChild(JournalNode::create("first", &journal));
    parent->addChild(Remover::create(last));
    parent->addChild(last);
    parent->addChild(self);
    parent->addChild(Remover::create(self));
    // The first remover takes out a sibling still waiting to be drawn, so the visit must skip it.
    // The second takes out a node already passed, which must not make the visit repeat or miss
    // others. Of five children, three remain.
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(parent->getChildrenCount(), 3u);  // first and the two removers
    EXPECT_EQ(journal.count("first:draw"), 1);
    EXPECT_EQ(journal.count("last:draw"), 0);
}

TEST_F(NodeHierarchy, UserObjectIsRetainedUntilReplaced)
{
    Node* node = Node::create();
    node->retain();
    RefPtr<Node> object(Node::create());
    director()->step(scenetest::kFrame);
    node->setUserObject(object.get());
    // After the step the smart pointer holds the sole reference, so the node's own makes two.
    EXPECT_EQ(object->getReferenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    node->setUserObject(object.get());
    // The pool has let go of the node, so this release destroys it. Its destructor must give back
    // the user object, bringing the count to one again.
    node->release();
    EXPECT_EQ(object->getReferenceCount(), 1u);
}

class CountingComponent : public Component {
public:
    static CountingComponent* create(const std::string& name)
    {
        auto* c = new CountingComponent();
        c->setName(name);
        c->autorelease();
        return c;
    }
    // The counters are public so that a test can check that a callback ran exactly once, not
    // merely that it ran.
    int added = 0, removed = 0, entered = 0, exited = 0;
    void onAdd() override { ++added; }
    void onRemove() override { ++removed; }
    void onEnter() override { ++entered; }
    void onExit() override { ++exited; }
};

TEST_F(NodeHierarchy, ComponentsAreFoundByNameAndFollowTheStage)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    auto* audio = CountingComponent::create("play_Audio");
    EXPECT_TRUE(node->addComponent(audio));
    // A name may be used once per node. The second component is turned away, and the lookup still
    // returns the first.
    EXPECT_FALSE(node->addComponent(CountingComponent::create("play_Audio")));
    EXPECT_EQ(node->getComponent("play_Audio"), audio);
    EXPECT_EQ(audio->getOwner(), node);
    EXPECT_EQ(audio->added, 1);

    // The component was attached while the node was off stage, so its enter callback arrives now,
    // together with the node's own.
    scene->addChild(node);
    EXPECT_EQ(audio->entered, 1);
    // Leaving the stage without cleanup calls the exit callback but leaves the component attached,
    // so it can still be removed by name below.
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(audio->exited, 1);

    // Removing the component drops the node's hold on it; this reference keeps it alive so that
    // its counter and owner can be read afterwards.
    RefPtr<CountingComponent> keep(audio);
    EXPECT_TRUE(node->removeComponent("play_Audio"));
    EXPECT_FALSE(node->removeComponent("play_Audio"));
    EXPECT_EQ(audio->removed, 1);
    EXPECT_EQ(audio->getOwner(), nullptr);
    EXPECT_EQ(node->getComponent("play_Audio"), nullptr);
}

} // namespace
