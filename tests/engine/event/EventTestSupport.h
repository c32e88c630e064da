/*
 * Sets up a stage for event tests and gives them short calls to play input on it. Input goes
 * straight to the dispatcher, past the queue, so its effect can be checked right after the call
 * without stepping a frame. Recording listeners write to a shared journal, which a test takes and
 * compares as a list of lines.
 */
#pragma once
// A running scene with the director's dispatcher, fingers that press and drag, and a journal
// of what every listener saw ("name:phase:id").

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

using Lines = std::vector<std::string>;

class EventTest : public ::testing::Test {
public:
    void SetUp() override
    {
        director = Director::getInstance();
        // Clears whatever an earlier test left in the shared director.
        director->reset();
        scene = Scene::create();
        director->runWithScene(scene);
        // The scene goes on stage with the next frame, not with the call above, so one step is
        // needed before listeners on it can be tested.
        director->step(1.f / 60.f);
        dispatcher = director->getEventDispatcher();
        ASSERT_EQ(director->getRunningScene(), scene);
    }

    void TearDown() override
    {
        director->reset();
        // Comes after the reset, to drop autoreleased objects that a test made but never attached,
        // so they do not live on into the next test.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    void input(InputEvent::Kind kind, int id, float x, float y)
    {
        InputEvent e;
        e.kind = kind;
        e.id = id;
        e.location = Vec2(x, y);
        // A batch of one, so each call is dispatched on its own and in the order written.
        dispatcher->dispatchInput({e});
    }
    void down(int id, float x = 10.f, float y = 10.f) { input(InputEvent::Kind::TouchBegan, id, x, y); }
    void move(int id, float x = 20.f, float y = 20.f) { input(InputEvent::Kind::TouchMoved, id, x, y); }
    void up(int id, float x = 20.f, float y = 20.f) { input(InputEvent::Kind::TouchEnded, id, x, y); }
    // By default the press is at (10, 10) and the release at (20, 20), with no move in between.
    void tap(int id = 0) { down(id); up(id); }

    Node* addNode(Node* parent, int z = 0)
    {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // A one-by-one listener that writes every call to the journal; it claims when `claims`.
    EventListenerTouchOneByOne* record(const std::string& name, bool swallow = true, bool claims = true)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name and the claim flag are copied because the listener outlives this call. It also
        // holds the fixture's pointer, so it must not be called after the test.
        listener->onTouchBegan = [this, name, claims](Touch* t, Event*) {
            // Written before the claim is answered, so a press that the listener turns down still
            // shows in the journal.
            note(name, "began", t);
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch* t, Event*) { note(name, "moved", t); };
        listener->onTouchEnded = [this, name](Touch* t, Event*) { note(name, "ended", t); };
        listener->onTouchCancelled = [this, name](Touch* t, Event*) { note(name, "cancelled", t); };
        return listener;
    }
    EventListenerTouchOneByOne* recordOn(Node* node, const std::string& name, bool swallow = true,
                                         bool claims = true)
    {
        auto* listener = record(name, swallow, claims);
        // Ties the listener to the node, whose place in the scene decides its turn and whether it
        // is called.
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    void note(const std::string& name, const std::string& phase, const Touch* t)
    {
        // For example, a press by finger 0 on listener "a" gives "a:began:0".
        journal.push_back(name + ":" + phase + ":" + std::to_string(t->getID()));
    }
    // The journal so far, emptied.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        // Swapping with an empty list hands over the lines and clears the journal in one step, so
        // the next take() returns just what came later.
        out.swap(journal);
        return out;
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> journal;
};

} // namespace engine::test
