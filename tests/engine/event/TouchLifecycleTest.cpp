// Listeners and nodes that come and go: cancels for held touches, pausing off stage, and
// changes made from inside a handler.
#include "EventTestSupport.h"

#include <algorithm>

namespace engine::test {
namespace {

class TouchLifecycleTest : public EventTest {};

TEST_F(TouchLifecycleTest, AHeldTouchIsCancelledWhenItsNodeLeavesTheStage)
{
    struct Case {
        const char* what;
        std::function<void(Node*)> leave;
    };
    // Each entry takes the node out of play while it holds a touch. The last one leaves it in the
    // tree and only pauses it, which has to cancel just the same.
    const std::vector<Case> cases = {
        {"removed with cleanup", [](Node* n) { n->removeFromParent(); }},
        {"removed without cleanup", [](Node* n) { n->removeFromParentAndCleanup(false); }},
        {"its parent removed", [](Node* n) { n->getParent()->removeFromParent(); }},
        {"paused", [](Node* n) { n->pause(); }},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra level gives the third case an ancestor to remove that is not the scene itself.
        Node* parent = addNode(scene);
        Node* node = addNode(parent);
        recordOn(node, "n");
        down(id);
        c.leave(node);
        // The claim is gone after the cancel, so neither the move nor the up may add a line.
        move(id);
        up(id);
        const std::string tag = std::to_string(id);
        EXPECT_EQ(take(), (Lines{"n:began:" + tag, "n:cancelled:" + tag}));
        ++id;
    }
}

TEST_F(TouchLifecycleTest, AHeldTouchIsCancelledWhenItsListenerIsRemoved)
{
    Node* node = addNode(scene);
    auto* first = recordOn(node, "first", false);
    recordOn(node, "second", false);
    down(0);
    // Only the removed listener is cancelled. The second one on the same node keeps its claim
    // until the call for the whole target below.
    dispatcher->removeEventListener(first);
    EXPECT_EQ(take(), (Lines{"first:began:0", "second:began:0", "first:cancelled:0"}));
    dispatcher->removeEventListenersForTarget(node);
    EXPECT_EQ(take(), (Lines{"second:cancelled:0"}));
    up(0);
    EXPECT_TRUE(take().empty());
    dispatcher->removeEventListener(first);  // twice: harmless
}

TEST_F(TouchLifecycleTest, ListenersOfNodesOffStageAreNotCalled)
{
    Node* node = Node::create();
    recordOn(node, "n");
    tap(0);
    EXPECT_TRUE(take().empty());

    scene->addChild(node);
    tap(1);
    EXPECT_EQ(take(), (Lines{"n:began:1", "n:ended:1"}));

    // Once the node leaves the scene no parent holds it, so this reference keeps it alive until it
    // is added again.
    RefPtr<Node> keep(node);
    // Without cleanup the node keeps its listeners, only silenced. Adding it back is enough to
    // make them work, with no new registration.
    node->removeFromParentAndCleanup(false);
    tap(2);
    EXPECT_TRUE(take().empty());
    scene->addChild(node);
    tap(3);
    EXPECT_EQ(take(), (Lines{"n:began:3", "n:ended:3"}));

    // A node in a scene that is not running is off stage too.
    Scene* other = Scene::create();
    recordOn(addNode(other), "elsewhere");
    dispatcher->addEventListenerWithFixedPriority(record("fixed"), 1);
    // With the node gone again, the fixed listener is the only one left that may answer. The
    // listener in the other scene must stay silent because that scene was never run.
    node->removeFromParent();
    tap(4);
    EXPECT_EQ(take(), (Lines{"fixed:began:4", "fixed:ended:4"}));  // fixed ones ignore the stage
}

TEST_F(TouchLifecycleTest, RemovingTheListenerInsideItsOwnHandlerIsSafe)
{
    // One row per phase in which the listener removes itself, with all the lines it may write,
    // including those of the extra tap afterwards.
    struct Case {
        const char* phase;
        Lines expected;
    };
    // Removal during began leaves no claim behind, so no cancel follows. During moved the touch is
    // still held and has to be cancelled. During ended the gesture is already closing, so a cancel
    // would be a second ending.
    const std::vector<Case> cases = {
        {"began", {"n:began:0"}},
        {"moved", {"n:began:0", "n:moved:0", "n:cancelled:0"}},
        {"ended", {"n:began:0", "n:moved:0", "n:ended:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        Node* node = addNode(scene);
        auto* listener = recordOn(node, "n");
        std::string phase = c.phase;
        // The line is noted before the removal, so a cancel sent from inside removeEventListener
        // comes after it. Everything the handlers need is captured by value, as each of them holds
        // its own copy.
        auto selfRemove = [this, listener, phase](const std::string& now, Touch* t) {
            note("n", now, t);
            if (now == phase) dispatcher->removeEventListener(listener);
        };
        listener->onTouchBegan = [selfRemove](Touch* t, Event*) { selfRemove("began", t); return true; };
        listener->onTouchMoved = [selfRemove](Touch* t, Event*) { selfRemove("moved", t); };
        listener->onTouchEnded = [selfRemove](Touch* t, Event*) { selfRemove("ended", t); };
        down(0);
        move(0);
        up(0);
        // A complete new touch shows that the removed listener is not asked again.
        tap(0);
        EXPECT_EQ(take(), c.expected);
        node->removeFromParent();
    }
}

TEST_F(TouchLifecycleTest, RemovingTheNodeInsideItsOwnHandlerKeepsItAliveUntilTheCallReturns)
{
    for (const std::string phase : {"began", "moved", "ended"}) {
        SCOPED_TRACE(phase);
        Node* node = addNode(scene);
        auto* listener = recordOn(node, "n");
        bool aliveAfterRemoval = false;
        // node is captured by value because it is read again after its removal. The flag is
        // captured by reference so that the loop body can see the result.
        auto removeSelf = [&, node, phase](const std::string& now, Touch* t) {
            note("n", now, t);
            if (now != phase) return;
            node->removeFromParent();
            // The pool is drained as at a frame's end: only the dispatcher holds the node now.
            PoolManager::getInstance()->getCurrentPool()->clear();
            // Reading the node here is valid only while something still owns it. Its parent and
            // the pool have let go, so the dispatcher has to keep it for the length of the call.
            aliveAfterRemoval = node->getReferenceCount() > 0 && node->getParent() == nullptr;
        };
        listener->onTouchBegan = [removeSelf](Touch* t, Event*) { removeSelf("began", t); return true; };
        listener->onTouchMoved = [removeSelf](Touch* t, Event*) { removeSelf("moved", t); };
        listener->onTouchEnded = [removeSelf](Touch* t, Event*) { removeSelf("ended", t); };
        // The count is taken while the node and its listener exist, so a lower number at the end
        // proves that they were freed.
        long before = Ref::liveObjectCount();
        down(0);
        move(0);
        up(0);
        EXPECT_TRUE(aliveAfterRemoval);
        // The lines grow with the phase: a node removed in began gets nothing more, one removed in
        // moved is cancelled, and one removed in ended has its normal end.
        Lines expected = {"n:began:0"};
        if (phase != "began") expected.push_back("n:moved:0");
        if (phase == "moved") expected.push_back("n:cancelled:0");
        if (phase == "ended") expected.push_back("n:ended:0");
        EXPECT_EQ(take(), expected);
        // Objects released to the pool during the gesture die only when it is drained, so this has
        // to come before the count.
        PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_LT(Ref::liveObjectCount(), before);  // the node and its listener are gone
        EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    }
}

TEST_F(TouchLifecycleTest, ListenersAddedInsideAHandlerWaitForTheNextEvent)
{
    Node* front = addNode(scene, 2);
    Node* back = addNode(scene, 1);
    auto* adder = recordOn(back, "back", false);
    bool added = false;
    adder->onTouchBegan = [&](Touch* t, Event*) {
        note("back", "began", t);
        // back is asked about both fingers. Without the flag the second one would add the
        // listeners again.
        if (!added) {
            added = true;
            // This node is already on stage in front of back, yet its listener misses the touch
            // under way. The second finger then finds the new listeners in their usual order: z 3,
            // z 2, z 1.
            recordOn(front, "front", false);
            Node* fresh = addNode(scene, 3);
            recordOn(fresh, "fresh", false);
        }
        return true;
    };
    down(0);
    EXPECT_EQ(take(), (Lines{"back:began:0"}));
    down(1);
    EXPECT_EQ(take(), (Lines{"fresh:began:1", "front:began:1", "back:began:1"}));
    up(0);
    up(1);
}

TEST_F(TouchLifecycleTest, ADisabledDispatcherIgnoresTouchesAndCancelsHeldOnes)
{
    recordOn(addNode(scene), "n");
    down(0);
    // The held touch is cancelled right here, so the move and up that follow have no claimant even
    // after the dispatcher is enabled again.
    dispatcher->setEnabled(false);
    EXPECT_FALSE(dispatcher->isEnabled());
    move(0);
    up(0);
    tap(1);
    down(2);
    dispatcher->setEnabled(true);
    up(2);  // began while disabled: not followed
    tap(3);
    EXPECT_EQ(take(), (Lines{"n:began:0", "n:cancelled:0", "n:began:3", "n:ended:3"}));
}

TEST_F(TouchLifecycleTest, ADisabledListenerIsSkipped)
{
    auto* listener = recordOn(addNode(scene), "n");
    // A disabled listener stays registered, so switching it on again needs no new call to the
    // dispatcher.
    listener->setEnabled(false);
    tap(0);
    listener->setEnabled(true);
    tap(1);
    EXPECT_EQ(take(), (Lines{"n:began:1", "n:ended:1"}));
}

TEST_F(TouchLifecycleTest, RecursivePauseAndResumeCoverTheSubtree)
{
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    recordOn(child, "child");
    // The parent has no listener of its own. The flag carries the call down to the child, and the
    // same holds for the resume and the removal below.
    dispatcher->pauseEventListenersForTarget(parent, true);
    tap(0);
    dispatcher->resumeEventListenersForTarget(parent, true);
    tap(1);
    dispatcher->removeEventListenersForTarget(parent, true);
    tap(2);
    EXPECT_EQ(take(), (Lines{"child:began:1", "child:ended:1"}));
}

TEST_F(TouchLifecycleTest, ANodeDestroyedOffStageTakesItsListenersAlong)
{
    Node* node = Node::create();
    recordOn(node, "gone");
    // Registration works for a node outside any scene, and the listener is counted from then on
    // although it cannot be called yet.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    PoolManager::getInstance()->getCurrentPool()->clear();  // nobody kept the node
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    recordOn(addNode(scene), "live");
    tap(0);
    EXPECT_EQ(take(), (Lines{"live:began:0", "live:ended:0"}));
}

TEST_F(TouchLifecycleTest, RemovingEveryListenerCancelsEveryHeldTouch)
{
    recordOn(addNode(scene), "node", false);
    dispatcher->addEventListenerWithFixedPriority(record("fixed", false), 1);
    down(0);
    down(1);
    // Throws the began lines away so that the next take holds cancels only.
    take();
    dispatcher->removeAllEventListeners();
    Lines cancelled = take();
    // The order in which the cancels arrive is not part of what is tested, so the lines are sorted
    // before they are compared.
    std::sort(cancelled.begin(), cancelled.end());
    EXPECT_EQ(cancelled, (Lines{"fixed:cancelled:0", "fixed:cancelled:1", "node:cancelled:0",
                                "node:cancelled:1"}));
    up(0);
    up(1);
    EXPECT_TRUE(take().empty());
}

} // namespace
} // namespace engine::test
