// Keys (the back key) and named custom events with a pointer payload.
#include "EventTestSupport.h"

#include "engine/event/EventKeyboard.h"

namespace engine::test {
namespace {

// Adds raw key input to the event fixture; like the touch helpers, it bypasses the queue and
// dispatches at once.
class KeyboardAndCustomTest : public EventTest {
public:
    void key(InputEvent::Kind kind, int code)
    {
        InputEvent e;
        e.kind = kind;
        e.keyCode = code;
        dispatcher->dispatchInput({e});
    }
};

using KeyCode = EventKeyboard::KeyCode;

TEST_F(KeyboardAndCustomTest, TheBackKeyArrivesPressedAndReleasedWithCodeSix)
{
    // The enum has two names for one value, so a listener may test for either. The number is
    // pinned as well, because raw events carry plain integers.
    static_assert(KeyCode::KEY_BACK == KeyCode::KEY_ESCAPE);
    static_assert(static_cast<int>(KeyCode::KEY_BACK) == 6);
    Lines seen;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode code, Event*) { seen.push_back("down " + std::to_string(int(code))); };
    listener->onKeyReleased = [&](KeyCode code, Event* e) {
        seen.push_back(code == KeyCode::KEY_BACK ? "back" : "up " + std::to_string(int(code)));
        EXPECT_EQ(static_cast<EventKeyboard*>(e)->isPressed(), false);
    };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);

    key(InputEvent::Kind::KeyPressed, 6);
    key(InputEvent::Kind::KeyReleased, 6);
    key(InputEvent::Kind::KeyReleased, 10);
    // Code 10 takes the other branch of the release handler, so it is logged by number and not as
    // "back".
    EXPECT_EQ(seen, (Lines{"down 6", "back", "up 10"}));

    dispatcher->removeEventListener(listener);
    key(InputEvent::Kind::KeyReleased, 6);
    // Still the three lines from before: the removed listener did not see the last key.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(KeyboardAndCustomTest, KeysFollowPriorityStopAndTheStage)
{
    Lines seen;
    // Name and flag are copied into the callback because they end with this call, while the list
    // is shared by reference to record the order across listeners.
    auto make = [&](const std::string& name, bool stop) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [&seen, name, stop](KeyCode, Event* e) {
            seen.push_back(name);
            if (stop) e->stopPropagation();
        };
        return l;
    };
    Node* offStage = Node::create();
    // This node is never added to the scene, so its listener must stay silent.
    dispatcher->addEventListenerWithSceneGraphPriority(make("offstage", false), offStage);
    dispatcher->addEventListenerWithFixedPriority(make("second", true), 2);
    dispatcher->addEventListenerWithFixedPriority(make("first", false), 1);
    dispatcher->addEventListenerWithFixedPriority(make("never", false), 3);
    dispatcher->addEventListenerWithSceneGraphPriority(make("node", false), addNode(scene));
    // Touches being off (a transition) leaves the keys alone.
    dispatcher->setEnabled(false);
    key(InputEvent::Kind::KeyReleased, 6);
    // The scene listener comes first, then the fixed priorities upwards from 1. The one at 2 stops
    // the event, so the one at 3 is not reached, even though it was added before the scene
    // listener.
    EXPECT_EQ(seen, (Lines{"node", "first", "second"}));
}

TEST_F(KeyboardAndCustomTest, ACustomEventCarriesItsNameAndPayload)
{
    int payload = 42;
    Lines seen;
    // The returned listener is kept, as it is the handle for removing just this one later.
    auto* begin = dispatcher->addCustomEventListener("logic_begin", [&](EventCustom* e) {
        // The payload travels as an untyped pointer, so sender and listener have to agree on the
        // type behind it; here it is an int that outlives the dispatch.
        seen.push_back(e->getEventName() + " " + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    ASSERT_NE(begin, nullptr);
    dispatcher->addCustomEventListener("logic_done", [&](EventCustom* e) {
        seen.push_back(e->getEventName() + (e->getUserData() ? " data" : " null"));
    });

    dispatcher->dispatchCustomEvent("logic_begin", &payload);
    dispatcher->dispatchCustomEvent("logic_done");
    // An event without listeners passes quietly and adds no line.
    dispatcher->dispatchCustomEvent("nobody_listens", &payload);
    EventCustom event("logic_done");
    event.setUserData(&payload);
    // An event built by hand takes the same route as the named call. It can live on the stack
    // because the listeners run before this returns.
    dispatcher->dispatchEvent(&event);
    EXPECT_EQ(seen, (Lines{"logic_begin 42", "logic_done null", "logic_done data"}));

    seen.clear();
    dispatcher->removeEventListener(begin);
    dispatcher->removeCustomEventListeners("logic_done");
    dispatcher->dispatchCustomEvent("logic_begin", &payload);
    dispatcher->dispatchCustomEvent("logic_done");
    EXPECT_TRUE(seen.empty());
    // One listener was removed by pointer and the other by event name; neither may remain
    // registered.
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(KeyboardAndCustomTest, ACustomListenerMayRemoveItselfAndAddOthersWhileCalled)
{
    Lines seen;
    EventListenerCustom* self = nullptr;
    // The callback refers to the variable itself, which is filled in when this call returns,
    // before the first dispatch uses it.
    self = dispatcher->addCustomEventListener("AfterEffectDone", [&](EventCustom*) {
        seen.push_back("self");
        dispatcher->removeEventListener(self);
        dispatcher->addCustomEventListener("AfterEffectDone", [&](EventCustom*) { seen.push_back("new"); });
    });
    dispatcher->addCustomEventListener("AfterEffectDone", [&](EventCustom*) { seen.push_back("other"); });
    dispatcher->dispatchCustomEvent("AfterEffectDone");
    dispatcher->dispatchCustomEvent("AfterEffectDone");
    // The first dispatch gives "self" and "other"; the listener added during it has to wait. The
    // second gives "other" and then "new", as "self" is gone and the newcomer stands last.
    EXPECT_EQ(seen, (Lines{"self", "other", "other", "new"}));
}

TEST_F(KeyboardAndCustomTest, BadCustomListenersAreRefused)
{
    EXPECT_EQ(EventListenerCustom::create("", [](EventCustom*) {}), nullptr);
    EXPECT_EQ(dispatcher->addCustomEventListener("x", nullptr), nullptr);
    // A refused listener comes back as null and leaves nothing registered.
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

} // namespace
} // namespace engine::test
