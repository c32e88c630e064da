/*
 * Checks how running actions are bound to their nodes: when they advance, when they wait, and when
 * the manager lets go of both. Most tests put a node on a running scene, step the director in
 * frames of 1/60 s and compare position, counts and callback calls with hand-worked values. With
 * one second for 60 units, a node moves one unit per frame, so a coordinate tells how many steps
 * an action took. The tests at the end leave the scene out and call update on an ActionManager
 * directly.
 */
#include "ActionTestSupport.h"

#include "engine/action/ActionManager.h"

#include <string>
#include <vector>

using namespace engine;
using namespace actiontest;

namespace {

// A node that reports its destruction.
class ProbeNode : public Node {
public:
    // The node comes back autoreleased, so a parent or RefPtr has to take it before the pool
    // drains. The bool is written from the destructor and must therefore outlive the node.
    static ProbeNode* create(bool* destroyed)
    {
        auto* node = new ProbeNode();
        node->init();
        node->_destroyed = destroyed;
        node->autorelease();
        return node;
    }
    ~ProbeNode() override
    {
        if (_destroyed) *_destroyed = true;
    }

private:
    bool* _destroyed = nullptr;
};

using ActionManagement = StageTest;

// The 60 frames off stage are twice the length of the move and still leave x at 0. Entering the
// scene starts it from the beginning, so 30 frames, or 0.5 s, bring it to 100.
TEST_F(ActionManagement, NodeOffStageDoesNotAdvanceUntilItEnters)
{
    RefPtr<Node> node(Node::create());
    node->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    stepFrames(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    _scene->addChild(node.get());
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
}

TEST_F(ActionManagement, LeavingTheStagePausesAndReturningResumes)
{
    Node* node = addNode();
    // Removal drops the scene's reference, so this one keeps the node alive until it is added
    // back.
    RefPtr<Node> keep(node);
    node->runAction(MoveTo::create(1.f, Vec2(60, 0)));
    stepFrames(30);
    // Passing false detaches the node without cleanup, so its action survives. The move has done
    // 30 of 60 units here, stands still for 30 frames off stage, and does the other 30 after the
    // return.
    node->removeFromParentAndCleanup(false);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 0.01f);
    _scene->addChild(node);
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
}

// Removal with cleanup ends the sequence for good. The RefPtr keeps the action readable after the
// manager drops it, which shows that its target is cleared rather than left pointing at the node.
// The delay would have ended after 6 frames, so 30 more frames with no call prove that it no
// longer runs.
TEST_F(ActionManagement, CleanupStopsActionsAndTheyForgetTheNode)
{
    Node* node = addNode();
    RefPtr<Node> keep(node);
    int calls = 0;
    RefPtr<Action> sequence(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr));
    node->runAction(sequence.get());
    stepFrames(1);
    EXPECT_EQ(sequence->getTarget(), node);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sequence->getTarget(), nullptr);
    stepFrames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionManagement, FinishedActionForgetsItsNode)
{
    Node* node = addNode();
    // Held here because the manager drops a finished action, and the test still has to ask it for
    // its state and target. At 0.1 s the move ends on the sixth frame.
    RefPtr<Action> move(MoveBy::create(0.1f, Vec2(1, 0)));
    node->runAction(move.get());
    stepFrames(6);
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The node is removed by an action that is itself part of that node's running sequence. The fade
// ends on frame 6 and the removal follows in the same step, so the sequence must cope with being
// stopped, and its node released, while it is still being stepped.
TEST_F(ActionManagement, RemoveSelfAtTheEndOfASequenceDestroysTheNode)
{
    bool destroyed = false;
    ProbeNode* node = ProbeNode::create(&destroyed);
    _scene->addChild(node);
    int after = 0;
    node->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; }),
                                     nullptr));
    stepFrames(6);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0); // cleanup stopped the rest of the sequence
}

TEST_F(ActionManagement, ActionsDoNotKeepANodeAlivePastItsOwner)
{
    bool destroyed = false;
    int calls = 0;
    {
        // The inner block ends the owner's life at its closing brace. The child then has no
        // parent, and its unfinished sequence must neither hold it in memory nor fire its callback
        // later.
        RefPtr<Node> owner(Node::create());
        ProbeNode* child = ProbeNode::create(&destroyed);
        owner->addChild(child);
        child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr));
        _scene->addChild(owner.get());
        stepFrames(1);
        // Detached without cleanup, then dropped by its owner.
        owner->removeFromParentAndCleanup(false);
    }
    stepFrames(30);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(calls, 0);
}

// Actions of one node are stepped in the order they were added. On frame 30 the move takes its
// 30th step, then the callback stops everything before the rotation's turn, which leaves 29
// degrees at one degree per frame. The second callback of the same sequence must not run either.
TEST_F(ActionManagement, StopAllActionsFromInsideAnAction)
{
    Node* node = addNode();
    int later = 0;
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++later; }), nullptr));
    node->runAction(RotateBy::create(1.f, 60.f));
    stepFrames(60);
    EXPECT_EQ(later, 0);
    EXPECT_NEAR(node->getPositionX(), 30.f, 0.01f);
    // The rotation comes after the stopping action in the list: it did not take its step.
    EXPECT_NEAR(node->getRotation(), 29.f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The first node's callback changes the manager's targets while the manager is going through them.
// The second node loses its action before its first step and stays at 0, and the third is removed
// and destroyed before its turn comes.
TEST_F(ActionManagement, RemovingOtherNodesActionsDuringTheUpdate)
{
    Node* first = addNode();
    Node* second = addNode();
    bool destroyed = false;
    ProbeNode* third = ProbeNode::create(&destroyed);
    _scene->addChild(third);
    first->runAction(CallFunc::create([&] {
        second->stopAllActions();
        third->removeFromParent();
    }));
    second->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    third->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    stepFrames(2);
    EXPECT_FLOAT_EQ(second->getPositionX(), 0.f);
    EXPECT_TRUE(destroyed);
}

// Actions added during an update wait for the next one, whether they go to the node being stepped
// or to another node. Otherwise the first frame would already record three calls. Only the number
// of calls is compared after the second frame, so the order of the two inner ones is left open.
TEST_F(ActionManagement, ActionRunFromAnActionStartsNextFrame)
{
    Node* node = addNode();
    Node* other = addNode();
    std::vector<std::string> calls;
    node->runAction(CallFunc::create([&] {
        calls.push_back("outer");
        other->runAction(CallFunc::create([&] { calls.push_back("other"); }));
        node->runAction(CallFunc::create([&] { calls.push_back("self"); }));
    }));
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    stepFrames(1);
    EXPECT_EQ(calls.size(), 3u);
}

// The move stops at 30 units and keeps its elapsed time through 60 paused frames. After the
// resume, 30 frames cover the remaining half second of the move and the whole 0.1 s of the
// scaling, which needs 6.
TEST_F(ActionManagement, PauseAndResumeATarget)
{
    Node* node = addNode();
    node->runAction(MoveTo::create(1.f, Vec2(60, 0)));
    stepFrames(30);
    node->pause();
    stepFrames(60);
    EXPECT_NEAR(node->getPositionX(), 30.f, 0.01f);
    node->runAction(ScaleTo::create(0.1f, 2.f));
    stepFrames(10);
    EXPECT_FLOAT_EQ(node->getScale(), 1.f); // added while paused: waits too
    node->resume();
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
    EXPECT_FLOAT_EQ(node->getScale(), 2.f);
}

// A tag that no action carries gives null. Stopping by tag ends just the tagged move, which stays
// at 30 after half its time, while the untagged rotation goes on to its full 60 degrees.
TEST_F(ActionManagement, TagsFindAndStopActions)
{
    Node* node = addNode();
    Action* move = MoveBy::create(1.f, Vec2(60, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(RotateBy::create(1.f, 60.f));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    stepFrames(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 0.01f);
    EXPECT_NEAR(node->getRotation(), 60.f, 0.01f);
}

// Handing over an action that is already running changes nothing, on its own node or on another.
// The counts stay at 1 and 0, and the move ends at 60 after 60 frames in total.
TEST_F(ActionManagement, ARunningActionIsNotRunASecondTime)
{
    Node* node = addNode();
    Node* other = addNode();
    Action* move = MoveBy::create(1.f, Vec2(60, 0));
    node->runAction(move);
    stepFrames(30);
    node->runAction(move);
    other->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0.f);
}

TEST(ActionManagerAlone, StepsNodesItIsGivenAndRemovesSafely)
{
    // There is no fixture here to do this, so the test resets the shared director itself.
    Director::getInstance()->reset();
    RefPtr<ActionManager> manager(new ActionManager());
    manager->release(); // the RefPtr holds the only reference
    RefPtr<Node> node(Node::create());
    manager->addAction(MoveBy::create(1.f, Vec2(10, 0)), node.get(), false);
    // A null action is ignored, which the count of 1 below confirms.
    manager->addAction(nullptr, node.get(), false);
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()), 1u);
    manager->removeAllActionsFromTarget(node.get());
    // The second removal finds nothing left for this node and must be harmless.
    manager->removeAllActionsFromTarget(node.get());
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);
    EXPECT_EQ(node->getReferenceCount(), 2u); // ours and the pool's: the manager let go
}

} // namespace

namespace {

TEST(ActionManagerAlone, TargetsLeaveAndReturnWithoutDisturbingTheOthers)
{
    Director::getInstance()->reset();
    RefPtr<ActionManager> manager(new ActionManager());
    // The new object starts with one reference and the RefPtr adds its own, so this release leaves
    // the RefPtr as sole owner.
    manager->release();
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 5; ++i) {
        nodes.emplace_back(Node::create());
        manager->addAction(MoveBy::create(1.f, Vec2(10, 0)), nodes.back().get(), false);
    }
    manager->removeAllActionsFromTarget(nodes[1].get());
    // No tag was set on these actions, so looking for INVALID_TAG finds the one action of node 3.
    Action* last = manager->getActionByTag(Action::INVALID_TAG, nodes[3].get());
    manager->removeAction(last);
    // Back with a new action before the manager tidied up: it starts afresh.
    manager->addAction(MoveBy::create(1.f, Vec2(0, 20)), nodes[1].get(), false);
    manager->update(0.5f);
    // Half a second gives half of each move: 5 on x for nodes 0, 2 and 4, and 10 on y for node 1,
    // whose first action was removed before it moved. Node 3 has no action and stays at the
    // origin, which leaves four running.
    const std::vector<Vec2> expected{{5, 0}, {0, 10}, {5, 0}, {0, 0}, {5, 0}};
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), expected[i].x) << "node " << i;
        EXPECT_FLOAT_EQ(nodes[i]->getPositionY(), expected[i].y) << "node " << i;
    }
    EXPECT_EQ(manager->getNumberOfRunningActions(), 4u);
    EXPECT_EQ(nodes[3]->getReferenceCount(), 2u); // the manager let go of the idle node
}

} // namespace
