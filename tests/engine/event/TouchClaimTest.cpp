// Fingers: one Touch per id across its gesture, claims per finger, several fingers at once,
// and stopping an event's propagation.
#include "EventTestSupport.h"

namespace engine::test {
namespace {

class TouchClaimTest : public EventTest {};

// A swallowing listener that claims only touches beginning left (or right) of x = 100.
EventListenerTouchOneByOne* claimSide(TouchClaimTest& t, Node* node, const std::string& name, bool left)
{
    // recordOn supplies the handlers for moved, ended and cancelled, so only the began handler is
    // replaced here. The claim decides which of the later lines this listener writes.
    auto* listener = t.recordOn(node, name, true);
    // The handler runs long after this function has returned, so name and left are captured by
    // value. The fixture is captured by reference and has to outlive the listener.
    listener->onTouchBegan = [&t, name, left](Touch* touch, Event*) {
        // Comparing the two booleans gives each x exactly one side: at x = 50 the left listener
        // claims and the right one refuses, and x = 100 itself belongs to the right. A refusal
        // writes no line, so the expected output shows claims only.
        bool mine = (touch->getLocation().x < 100.f) == left;
        if (mine) t.note(name, "began", touch);
        return mine;
    };
    return listener;
}

TEST_F(TouchClaimTest, TwoFingersAreClaimedByTwoListeners)
{
    claimSide(*this, addNode(scene, 1), "left", true);
    claimSide(*this, addNode(scene, 2), "right", false);
    size_t touchesInBegan = 0;
    auto* watcher = record("watcher", false, false);
    // The watcher looks at the whole event and returns false, so it takes no claim and gets no
    // later phase of either finger.
    watcher->onTouchBegan = [&](Touch*, Event* e) {
        touchesInBegan = static_cast<EventTouch*>(e)->getTouches().size();
        return false;
    };
    // A negative fixed priority is asked before scene graph listeners. Behind them, the swallowing
    // claimants would keep both touches from the watcher.
    dispatcher->addEventListenerWithFixedPriority(watcher, -1);

    // Both fingers come down in the same frame: one event carrying both touches.
    InputEvent a{InputEvent::Kind::TouchBegan, 0, Vec2(50.f, 10.f)};
    InputEvent b{InputEvent::Kind::TouchBegan, 1, Vec2(300.f, 10.f)};
    dispatcher->dispatchInput({a, b});
    EXPECT_EQ(touchesInBegan, 2u);
    // From here on each finger goes straight to the listener that claimed its id. The moves are
    // sent in the order 1, 0 to show that delivery follows input order, and finger 1 stays claimed
    // after finger 0 has ended.
    move(1, 310.f, 20.f);
    move(0, 60.f, 20.f);
    up(0, 60.f, 20.f);
    move(1, 320.f, 20.f);
    up(1, 320.f, 20.f);
    EXPECT_EQ(take(), (Lines{"left:began:0", "right:began:1", "right:moved:1", "left:moved:0",
                             "left:ended:0", "right:moved:1", "right:ended:1"}));
}

TEST_F(TouchClaimTest, ASwallowedFingerDoesNotKeepASecondFingerFromOthers)
{
    recordOn(addNode(scene, 1), "back");
    claimSide(*this, addNode(scene, 2), "front", true);
    down(0, 50.f, 10.f);   // front takes it
    down(1, 300.f, 10.f);  // front refuses it; back gets it
    up(1, 300.f, 10.f);
    up(0, 50.f, 10.f);
    EXPECT_EQ(take(), (Lines{"front:began:0", "back:began:1", "back:ended:1", "front:ended:0"}));
}

TEST_F(TouchClaimTest, ATouchKeepsItsObjectAndLocationsAcrossTheGesture)
{
    std::vector<RefPtr<Touch>> seen;
    std::vector<Vec2> previous, delta, start;
    auto* listener = EventListenerTouchOneByOne::create();
    auto keep = [&](Touch* t) {
        // The RefPtr keeps the first Touch alive after its gesture. Without it the allocator could
        // reuse the address for the next gesture, and the pointer comparison at the end would mean
        // nothing.
        seen.emplace_back(t);
        // These values are copied at the time of the call because the same Touch is updated in
        // place by each later phase.
        previous.push_back(t->getPreviousLocation());
        delta.push_back(t->getDelta());
        start.push_back(t->getStartLocation());
    };
    listener->onTouchBegan = [&](Touch* t, Event*) { keep(t); return true; };
    listener->onTouchMoved = [&](Touch* t, Event*) { keep(t); };
    listener->onTouchEnded = [&](Touch* t, Event*) { keep(t); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, addNode(scene));

    down(7, 10.f, 10.f);
    move(7, 15.f, 30.f);
    move(3, 99.f, 99.f);  // a finger that never began: ignored
    up(3, 99.f, 99.f);
    up(7, 20.f, 25.f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].get(), seen[1].get());
    EXPECT_EQ(seen[1].get(), seen[2].get());
    EXPECT_EQ(seen[2]->getID(), 7);
    // The entries of seen share one object, so even the first of them would now report this last
    // location.
    EXPECT_EQ(seen[2]->getLocation(), Vec2(20.f, 25.f));
    // At began there is no earlier point, so the previous location equals the start and the delta
    // is zero. Afterwards delta is location minus previous: the end at (20, 25) after (15, 30)
    // gives (5, -5).
    EXPECT_EQ(previous, (std::vector<Vec2>{Vec2(10.f, 10.f), Vec2(10.f, 10.f), Vec2(15.f, 30.f)}));
    EXPECT_EQ(delta, (std::vector<Vec2>{Vec2(0.f, 0.f), Vec2(5.f, 20.f), Vec2(5.f, -5.f)}));
    EXPECT_EQ(start, (std::vector<Vec2>{Vec2(10.f, 10.f), Vec2(10.f, 10.f), Vec2(10.f, 10.f)}));

    // The id is free again: a new gesture gets a new Touch.
    down(7, 1.f, 1.f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NE(seen[3].get(), seen[0].get());
    EXPECT_EQ(seen[3]->getStartLocation(), Vec2(1.f, 1.f));
    up(7);
}

TEST_F(TouchClaimTest, StopPropagationEndsOneTouchsTripOnly)
{
    Node* back = addNode(scene, 1);
    Node* front = addNode(scene, 2);
    recordOn(back, "back", false);
    auto* stopper = recordOn(front, "front", false);
    Node* target = nullptr;
    stopper->onTouchBegan = [&](Touch* t, Event* e) {
        note("front", "began", t);
        target = e->getCurrentTarget();
        // Neither listener swallows, so only this call can keep finger 0 from back. Finger 1
        // travels in the same event but makes its own trip from the front, and still reaches back.
        if (t->getID() == 0) e->stopPropagation();
        return true;
    };
    InputEvent a{InputEvent::Kind::TouchBegan, 0, Vec2(1.f, 1.f)};
    InputEvent b{InputEvent::Kind::TouchBegan, 1, Vec2(2.f, 2.f)};
    dispatcher->dispatchInput({a, b});
    EXPECT_EQ(target, front);
    EXPECT_EQ(take(), (Lines{"front:began:0", "front:began:1", "back:began:1"}));
    // back never claimed finger 0, so it gets no ended line for it.
    up(0);
    up(1);
    EXPECT_EQ(take(), (Lines{"front:ended:0", "front:ended:1", "back:ended:1"}));
}

TEST_F(TouchClaimTest, AStoppedEndCancelsTheOtherClaimants)
{
    auto* front = recordOn(addNode(scene, 2), "front", false);
    recordOn(addNode(scene, 1), "back", false);
    // Both listeners hold the touch by the time it ends. Stopping the event here keeps the ended
    // phase from back, which is told cancelled instead so that its gesture still closes.
    front->onTouchEnded = [&](Touch* t, Event* e) {
        note("front", "ended", t);
        e->stopPropagation();
    };
    down(0);
    move(0);
    up(0);
    // Nobody is left holding a touch that is gone.
    EXPECT_EQ(take(), (Lines{"front:began:0", "back:began:0", "front:moved:0", "back:moved:0",
                             "front:ended:0", "back:cancelled:0"}));
}

TEST_F(TouchClaimTest, SwallowTurnedOnMidGestureStillEndsEveryClaim)
{
    auto* front = recordOn(addNode(scene, 2), "front", false);
    recordOn(addNode(scene, 1), "back", false);
    down(0);
    // Swallowing takes effect when a touch is claimed. back already holds its claim, so it still
    // gets ended although front is now a swallower.
    front->setSwallowTouches(true);
    up(0);
    EXPECT_EQ(take(), (Lines{"front:began:0", "back:began:0", "front:ended:0", "back:ended:0"}));
}

TEST_F(TouchClaimTest, ABeganAgainForAHeldIdCancelsTheOldGesture)
{
    recordOn(addNode(scene), "n");
    down(0);
    // No up came in between, so the old gesture is closed with a cancel before the id is offered
    // again as a new touch.
    down(0);
    up(0);
    EXPECT_EQ(take(), (Lines{"n:began:0", "n:cancelled:0", "n:began:0", "n:ended:0"}));
}

TEST_F(TouchClaimTest, CancelledInputReachesTheClaimant)
{
    recordOn(addNode(scene), "n");
    down(4);
    input(InputEvent::Kind::TouchCancelled, 4, 0.f, 0.f);
    // The cancel has already closed the gesture, so this up finds no touch with id 4 and writes
    // nothing.
    up(4);
    EXPECT_EQ(take(), (Lines{"n:began:4", "n:cancelled:4"}));
}

} // namespace
} // namespace engine::test
