/*
 * Steps a running scene by hand and checks how being on or off the stage governs a node's hooks,
 * scheduled callbacks, actions, input listeners and lifetime. Each test begins with runScene,
 * which steps one frame so that the scene is already entered and a node added later enters inside
 * addChild. Plain counters and the fixture's journal record what ran, and each frames(n) call
 * moves time on by n steps of 1/60 s. Nodes are autoreleased, so one that has to outlive a frame
 * without a parent is held in a RefPtr.
 */
#include "SceneTestSupport.h"

#include <algorithm>
#include <functional>

#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/InputQueue.h"

using namespace engine;
using scenetest::JournalNode;
using Lines = std::vector<std::string>;

namespace {

class NodeStage : public scenetest::LogicTest {};

// Counts its updates; runs for `duration` seconds.
class TickAction : public ActionInterval {
public:
    // The new action belongs to the autorelease pool, so it lives past the frame only if something
    // such as runAction keeps it. The counter is borrowed, not owned.
    static TickAction* create(float duration, int* ticks)
    {
        auto* action = new TickAction();
        action->_ticks = ticks;
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    // The progress argument is ignored, so the count is the number of updates and can be compared
    // directly with the number of frames stepped.
    void update(float) override { ++*_ticks; }
    // A clone counts into the same variable as its source.
    TickAction* clone() const override { return create(_duration, _ticks); }

private:
    int* _ticks = nullptr;
};

TEST_F(NodeStage, HooksReachTheSubtreeOnceEach)
{
    Scene* scene = runScene();
    Node* parent = JournalNode::create("p", &journal);
    parent->addChild(JournalNode::create("c", &journal));
    scene->addChild(parent);
    // Children come before their parent because JournalNode writes its line after the base call,
    // and that call is what walks the children. The whole subtree enters before any node gets its
    // finish hook.
    EXPECT_EQ(journal.lines(), (Lines{"c:enter", "p:enter", "c:finish", "p:finish"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren().at(0)->isRunning());

    // Called again by a careless subclass: nothing happens twice.
    journal.clear();
    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    // Only the child's lines are counted: the parent's override writes its own line on every call,
    // even when the base has nothing left to do.
    EXPECT_EQ(journal.count("c:enter"), 0);
    EXPECT_EQ(journal.count("c:finish"), 0);

    RefPtr<Node> keep(parent);
    journal.clear();
    parent->removeFromParent();
    // Three full passes over the subtree, child first in each: exitStart, then exit, then cleanup.
    // No node is cleaned up while another is still waiting for its exit.
    EXPECT_EQ(journal.lines(), (Lines{"c:exitStart", "p:exitStart", "c:exit", "p:exit", "c:cleanup", "p:cleanup"}));
    EXPECT_FALSE(parent->isRunning());

    journal.clear();
    parent->onExit();
    parent->onExitTransitionDidStart();
    EXPECT_EQ(journal.count("c:exit"), 0);
    EXPECT_EQ(journal.count("c:exitStart"), 0);
}

TEST_F(NodeStage, NodeIsItsScenesAndKnowsIt)
{
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    // Having a parent is not enough: the top of this tree is a plain node, so there is no scene to
    // report yet.
    EXPECT_EQ(b->getScene(), nullptr);
    scene->addChild(a);
    EXPECT_EQ(b->getScene(), scene);
    EXPECT_EQ(scene->getScene(), scene);
}

TEST_F(NodeStage, SchedulesAndActionsWaitWhileTheNodeIsOffStage)
{
    Scene* scene = runScene();
    // Three frames pass before the node gets a parent, and the pool would free it at the end of
    // the first one without this reference.
    RefPtr<Node> node(Node::create());
    int calls = 0, ticks = 0;
    node->schedule([&calls](float) { ++calls; }, "tick");
    node->runAction(TickAction::create(10.f, &ticks));
    frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ticks, 0);
    // A held schedule still counts as scheduled; only its calls are withheld.
    EXPECT_TRUE(node->isScheduled("tick"));

    scene->addChild(node.get());
    frames(3);
    // Three frames on stage give three calls, not six: the frames spent waiting are not made up.
    // The 10 s action spans 600 frames, so it cannot end within this test.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ticks, 3);

    // Off the stage without cleanup: paused, not forgotten.
    node->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ticks, 3);
    scene->addChild(node.get());
    frames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(ticks, 4);
}

TEST_F(NodeStage, CleanupStopsActionsSchedulesAndListenersOfTheSubtree)
{
    Scene* scene = runScene();
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent.get());
    int calls = 0, ticks = 0, keys = 0;
    // At 1/60 s a frame, 0.1 s is about six frames and 0.5 s about thirty. The single frame before
    // the removal is too short for either, so `calls` must still be 0 at the end.
    child->schedule([&calls](float) { ++calls; }, 0.1f, "later");
    child->scheduleOnce([&calls](float) { ++calls; }, 0.5f, "once");
    child->runAction(TickAction::create(5.f, &ticks));
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&keys](EventKeyboard::KeyCode, Event*) { ++keys; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    frames(1);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);

    // Only the parent is removed, yet the checks below are on the child: cleanup has to travel
    // down the subtree.
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("later"));
    EXPECT_FALSE(child->isScheduled("once"));

    // Back on stage, nothing comes back to life.
    int ticksBefore = ticks;
    scene->addChild(parent.get());
    InputEvent key;
    key.kind = InputEvent::Kind::KeyReleased;
    key.keyCode = 6;
    InputQueue::getInstance()->push(key);
    // A full second is longer than both delays, so a surviving schedule, action or listener would
    // have had time to show itself.
    frames(60);
    EXPECT_EQ(calls, 0);
    // Compared with a snapshot and not with 0, because the action was running during the frame
    // before the removal.
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(keys, 0);
}

TEST_F(NodeStage, APausedNodeHoldsNewActionsUntilResumed)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    // The pause comes before anything is attached, so what is added later has to take on the
    // paused state of a node that is itself on stage.
    node->pause();
    int ticks = 0, calls = 0;
    node->runAction(TickAction::create(5.f, &ticks));
    node->schedule([&calls](float) { ++calls; }, "tick");
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(calls, 0);
    node->resume();
    frames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(calls, 2);
}

TEST_F(NodeStage, StopActionsByTagAndAll)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int a = 0, b = 0;
    // runAction hands the action back, so the tag can be set once it is already running. The
    // second action stays untagged and has to survive stopActionByTag(3).
    node->runAction(TickAction::create(5.f, &a))->setTag(3);
    node->runAction(TickAction::create(5.f, &b));
    EXPECT_NE(node->getActionByTag(3), nullptr);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(2);
    // No frame ran between starting and stopping, so a single update of either action would show
    // up in the sum.
    EXPECT_EQ(a + b, 0);
}

TEST_F(NodeStage, PerFrameUpdateGetsTheFrameTime)
{
    class Updater : public Node {
    public:
        float total = 0.f;
        int calls = 0;
        void update(float dt) override { total += dt; ++calls; }
        static Updater* create()
        {
            auto* node = new Updater();
            node->init();
            node->autorelease();
            return node;
        }
    };
    Scene* scene = runScene();
    Updater* node = Updater::create();
    scene->addChild(node);
    node->scheduleUpdate();
    frames(30);
    EXPECT_EQ(node->calls, 30);
    // 30 frames of 1/60 s add up to 0.5 s; the tolerance absorbs the rounding of thirty float
    // additions.
    EXPECT_NEAR(node->total, 0.5f, 1e-4f);
    node->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(node->calls, 30);
}

// A node that runs a hook first thing in its exit or cleanup and writes those to the journal.
class HookNode : public Node {
public:
    static HookNode* create(const std::string& name, scenetest::Journal* journal)
    {
        auto* node = new HookNode();
        node->_journal = journal;
        node->setName(name);
        node->autorelease();
        return node;
    }
    std::function<void()> atExit, atCleanup;
    void onExit() override
    {
        // The hook moves into a local before it is called, so what runs is not the member itself;
        // an unset hook is skipped. It runs before the base call, while the parent's walk stands
        // at this child.
        if (auto hook = std::move(atExit)) hook();
        Node::onExit();
        _journal->add(getName() + ":exit");
    }
    void cleanup() override
    {
        if (auto hook = std::move(atCleanup)) hook();
        Node::cleanup();
        _journal->add(getName() + ":cleanup");
    }

private:
    scenetest::Journal* _journal = nullptr;
};

TEST_F(NodeStage, HooksThatChangeTheChildrenWalkTheChildrenAsTheyWere)
{
    Scene* scene = runScene();
    RefPtr<Node> parent(JournalNode::create("p", &journal));
    Node* a = JournalNode::create("a", &journal);
    HookNode* b = HookNode::create("b", &journal);
    Node* c = JournalNode::create("c", &journal);
    HookNode* d = HookNode::create("d", &journal);
    // The list type is spelled out because Node* and HookNode* mixed in plain braces would give no
    // common type to deduce.
    for (Node* child : std::initializer_list<Node*>{a, b, c, d}) parent->addChild(child);
    scene->addChild(parent.get());
    // Held here because e has no parent during the coming frame, and loses its parent again in d's
    // cleanup.
    RefPtr<Node> e(JournalNode::create("e", &journal));
    // b's exit takes away a sibling already walked and one still to come (only the parent
    // holds it), and adds a new one; d's cleanup takes e away without cleaning it.
    b->atExit = [&] {
        parent->removeChild(a, false);
        parent->removeChild(c, true);
        parent->addChild(e.get());
    };
    d->atCleanup = [&] { parent->removeChild(e.get(), false); };
    frames(1); // the autorelease pool lets go: the parent alone holds its children

    journal.clear();
    parent->removeFromParent();
    const Lines lines = journal.lines();
    auto exits = [&] {
        Lines out;
        for (const std::string& line : lines) {
            // The length check keeps size() - 5 from wrapping around. "b:exit" matches from index
            // 1, while "b:exitStart" ends in "Start" and is left out.
            if (line.size() > 5 && line.compare(line.size() - 5, 5, ":exit") == 0) out.push_back(line);
        }
        return out;
    };
    // The exit walk: a before the change, then d from the children as they were; c had left
    // before its turn and e came after the walk began.
    EXPECT_EQ(exits(), (Lines{"a:exit", "b:exit", "d:exit", "p:exit"}));
    // c lived until the walk that held it ended, after b's exit had returned.
    auto at = [&](const std::string& what) {
        return std::find(lines.begin(), lines.end(), what) - lines.begin();
    };
    // Checked before the order below, since a missing line would give at() the end position and
    // pass as later than b's exit.
    EXPECT_EQ(journal.count("c:destroyed"), 1);
    EXPECT_GT(at("c:destroyed"), at("b:exit"));
    // The cleanup walk started over b, d and e: e, taken away by d's cleanup, still gets its
    // cleanup from the walk; a had left before the walk began.
    EXPECT_EQ(journal.count("e:cleanup"), 1);
    EXPECT_EQ(journal.count("a:cleanup"), 0);
    EXPECT_EQ(journal.count("d:cleanup"), 1);
    // Four children, less a and c, plus e, less e again.
    EXPECT_EQ(parent->getChildrenCount(), 2u); // b and d
}

TEST_F(NodeStage, ANodeRemovingItselfInsideItsOwnCallbackStaysAliveUntilItReturns)
{
    Scene* scene = runScene();
    Node* node = JournalNode::create("self", &journal);
    scene->addChild(node);
    bool parentGoneInside = false;
    node->scheduleOnce(
        [node, &parentGoneInside](float) {
            node->removeFromParent();
            // Still a live object here: its name and state can be read.
            parentGoneInside = node->getParent() == nullptr && node->getName() == "self";
        },
        0.f, "bye");
    // With a delay of 0 the callback is due at once; the frames also give the pool time to drop
    // what it still holds, so the destruction can be counted.
    frames(2);
    EXPECT_TRUE(parentGoneInside);
    EXPECT_EQ(journal.count("self:destroyed"), 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeStage, AnUnretainedNodeDiesAtTheEndOfTheFrameAndAChildSurvives)
{
    Scene* scene = runScene();
    // Nothing keeps the result, so the pool's reference is the only one. The next node gets a
    // second reference from the scene, which carries it over the frame.
    JournalNode::create("loose", &journal);
    scene->addChild(JournalNode::create("child", &journal));
    EXPECT_EQ(journal.count("loose:destroyed"), 0);
    frames(1);
    EXPECT_EQ(journal.count("loose:destroyed"), 1);
    EXPECT_EQ(journal.count("child:destroyed"), 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    scene->removeAllChildren();
    // No frame is needed this time: the scene held the last reference, so the removal itself
    // destroys the child.
    EXPECT_EQ(journal.count("child:destroyed"), 1);
}

} // namespace
