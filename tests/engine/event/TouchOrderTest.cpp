// Who is asked first among overlapping listeners, and where a swallowed touch stops.
#include "EventTestSupport.h"

#include <functional>

namespace engine::test {
namespace {

class TouchOrderTest : public EventTest {
public:
    // Every listener claims without swallowing, so the began order shows the whole order.
    Lines beganOrder()
    {
        // The first take drops lines left from setup. The up then frees id 0 for the next call,
        // and the last take drops its ended lines, so each call starts and ends with an empty
        // record.
        take();
        down(0);
        Lines began = take();
        up(0);
        take();
        return began;
    }
};

// One arrangement of listeners and the order in which they must be asked. build gets a scene
// without children and a dispatcher without listeners.
struct OrderCase {
    const char* what;
    std::function<void(TouchOrderTest&, Scene*)> build;
    Lines expected;
};

TEST_F(TouchOrderTest, SceneGraphOrderIsTheReverseOfDrawOrder)
{
    const std::vector<OrderCase> cases = {
        {"higher local z first",
         [](TouchOrderTest& t, Scene* s) {
             // Nodes are drawn from low z to high, and the one drawn last lies on top. Touches run
             // the other way: 5, 2, -1.
             t.recordOn(t.addNode(s, 2), "z2", false);
             t.recordOn(t.addNode(s, 5), "z5", false);
             t.recordOn(t.addNode(s, -1), "z-1", false);
         },
         {"z5:began:0", "z2:began:0", "z-1:began:0"}},
        {"equal z: the later arrival first",
         [](TouchOrderTest& t, Scene* s) {
             // With equal z the child added later is drawn over the earlier one, so it is asked
             // first.
             t.recordOn(t.addNode(s, 1), "first", false);
             t.recordOn(t.addNode(s, 1), "second", false);
         },
         {"second:began:0", "first:began:0"}},
        {"reorderChild makes a node the last among equals",
         [](TouchOrderTest& t, Scene* s) {
             Node* a = t.addNode(s, 1);
             t.recordOn(a, "a", false);
             t.recordOn(t.addNode(s, 1), "b", false);
             // The z stays 1, so only the place among equals changes: a moves behind b in draw
             // order and is therefore asked before it.
             s->reorderChild(a, 1);
         },
         {"a:began:0", "b:began:0"}},
        {"a parent is drawn after its negative children and before the others",
         [](TouchOrderTest& t, Scene* s) {
             // A child's z is measured against its parent: -1 is drawn beneath the parent and 1
             // above it, which puts the parent between the two.
             Node* parent = t.addNode(s, 0);
             t.recordOn(parent, "parent", false);
             t.recordOn(t.addNode(parent, -1), "below", false);
             t.recordOn(t.addNode(parent, 1), "above", false);
         },
         {"above:began:0", "parent:began:0", "below:began:0"}},
        {"a subtree drawn later beats a deep child of an earlier one",
         [](TouchOrderTest& t, Scene* s) {
             Node* low = t.addNode(s, 1);
             // Local z counts among siblings only. The two 100s stay inside low's subtree, and at
             // scene level it is low's 1 against 2, so the whole subtree lies behind.
             t.recordOn(t.addNode(t.addNode(low, 100), 100), "deep", false);
             t.recordOn(t.addNode(s, 2), "later", false);
         },
         {"later:began:0", "deep:began:0"}},
        {"global z beats tree order",
         [](TouchOrderTest& t, Scene* s) {
             // The local values alone would give sunk (9), top (5), lifted (-5). The global values
             // 10 and -1 override that, and top, which sets none, falls between them.
             Node* lifted = t.addNode(s, -5);
             lifted->setGlobalZOrder(10.f);
             t.recordOn(lifted, "lifted", false);
             t.recordOn(t.addNode(s, 5), "top", false);
             Node* sunk = t.addNode(s, 9);
             sunk->setGlobalZOrder(-1.f);
             t.recordOn(sunk, "sunk", false);
         },
         {"lifted:began:0", "top:began:0", "sunk:began:0"}},
        {"one node's listeners in registration order",
         [](TouchOrderTest& t, Scene* s) {
             // Listeners on one node are not reversed as sibling nodes are: the first to register
             // is the first asked.
             Node* n = t.addNode(s, 0);
             t.recordOn(n, "one", false);
             t.recordOn(n, "two", false);
         },
         {"one:began:0", "two:began:0"}},
        {"the scene is behind its children from z 0 on",
         [](TouchOrderTest& t, Scene* s) {
             t.recordOn(s, "scene", false);
             t.recordOn(t.addNode(s, 0), "child", false);
         },
         {"child:began:0", "scene:began:0"}},
        {"fixed priorities: negative before the scene graph, positive after, lower first",
         [](TouchOrderTest& t, Scene* s) {
             // Registration is deliberately out of order, so sorting has to produce the result.
             // Only p1 and p1b share a priority, and they keep the order in which they registered.
             t.dispatcher->addEventListenerWithFixedPriority(t.record("p2", false), 2);
             t.dispatcher->addEventListenerWithFixedPriority(t.record("p1", false), 1);
             t.recordOn(t.addNode(s, 0), "node", false);
             t.dispatcher->addEventListenerWithFixedPriority(t.record("m1", false), -1);
             t.dispatcher->addEventListenerWithFixedPriority(t.record("m5", false), -5);
             t.dispatcher->addEventListenerWithFixedPriority(t.record("p1b", false), 1);
         },
         {"m5:began:0", "m1:began:0", "node:began:0", "p1:began:0", "p1b:began:0", "p2:began:0"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the children is not enough, because one case puts a listener on the scene
        // itself, and fixed listeners belong to no node.
        dispatcher->removeAllEventListeners();
        scene->removeAllChildren();
        c.build(*this, scene);
        EXPECT_EQ(beganOrder(), c.expected);
    }
}

TEST_F(TouchOrderTest, SwallowedTouchStopsAtTheClaimingListener)
{
    Node* back = addNode(scene, 1);
    Node* front = addNode(scene, 2);
    recordOn(back, "back");
    auto* frontListener = recordOn(front, "front", true);
    // A positive fixed priority is asked after the scene graph, so this listener shows that a
    // swallowed touch stops there too and not only among nodes.
    dispatcher->addEventListenerWithFixedPriority(record("after"), 1);

    down(0);
    move(0);
    up(0);
    EXPECT_EQ(take(), (Lines{"front:began:0", "front:moved:0", "front:ended:0"}));

    // Swallowing can be switched off between touches; everyone behind now claims too.
    frontListener->setSwallowTouches(false);
    down(1);
    up(1);
    EXPECT_EQ(take(), (Lines{"front:began:1", "back:began:1", "front:ended:1", "back:ended:1"}));
}

TEST_F(TouchOrderTest, AListenerThatDoesNotClaimLetsTheTouchThrough)
{
    recordOn(addNode(scene, 1), "back");
    // This listener is set to swallow but refuses the touch. Swallowing needs a claim, so back is
    // still asked, and front hears nothing after began.
    recordOn(addNode(scene, 2), "front", true, /*claims=*/false);
    down(0);
    move(0);
    up(0);
    EXPECT_EQ(take(), (Lines{"front:began:0", "back:began:0", "back:moved:0", "back:ended:0"}));
}

TEST_F(TouchOrderTest, SetPriorityMovesAFixedListener)
{
    auto* late = record("late", false);
    dispatcher->addEventListenerWithFixedPriority(late, 5);
    dispatcher->addEventListenerWithFixedPriority(record("early", false), 3);
    // The move from 5 to 1 has to re-sort a listener that is already registered: it passes the one
    // at 3.
    dispatcher->setPriority(late, 1);
    EXPECT_EQ(beganOrder(), (Lines{"late:began:0", "early:began:0"}));
}

TEST_F(TouchOrderTest, InvisibleNodesAreStillAsked)
{
    Node* hidden = addNode(scene, 1);
    // Visibility does not filter listeners, so a handler that cares about it has to check for
    // itself.
    hidden->setVisible(false);
    recordOn(hidden, "hidden");
    tap();
    EXPECT_EQ(take(), (Lines{"hidden:began:0", "hidden:ended:0"}));
}

TEST_F(TouchOrderTest, RefusedRegistrationsAreLoggedNotCrashing)
{
    auto* listener = record("twice");
    // These refused calls must leave no trace on the listener, or the valid registration further
    // down would be turned away as a repeat.
    dispatcher->addEventListenerWithFixedPriority(listener, 0);  // 0 is the scene graph's
    dispatcher->addEventListenerWithSceneGraphPriority(listener, nullptr);
    dispatcher->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_FALSE(listener->isRegistered());
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    dispatcher->addEventListenerWithFixedPriority(listener, 2);  // already registered
    // Without an onTouchBegan handler this listener has no way to claim a touch, so the
    // registration is refused.
    auto* noBegan = EventListenerTouchOneByOne::create();
    dispatcher->addEventListenerWithFixedPriority(noBegan, 1);
    EXPECT_FALSE(noBegan->isRegistered());
    dispatcher->removeEventListener(nullptr);
    tap();
    // A single pair of lines shows that the second registration was not added beside the first.
    EXPECT_EQ(take(), (Lines{"twice:began:0", "twice:ended:0"}));
}

} // namespace
} // namespace engine::test
