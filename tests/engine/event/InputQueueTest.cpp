// The raw input queue: filled from any thread, emptied by the frame.
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/InputQueue.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(InputQueueTest, PushesFromManyThreadsAreAllTakenInOrderPerThread)
{
    InputQueue* queue = InputQueue::getInstance();
    // The queue is shared by the whole process, so events left by other tests would upset the
    // count.
    queue->clear();
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([queue, t] {
            for (int i = 0; i < kEach; ++i) {
                InputEvent e;
                e.kind = InputEvent::Kind::TouchMoved;
                e.id = t;
                // The id already names the thread, so the key code serves as a running number
                // within it.
                e.keyCode = i;
                queue->push(e);
            }
        });
    }
    std::vector<InputEvent> taken;
    // Takes while the threads are still pushing, until all 4 x 2000 = 8000 events have arrived; an
    // empty take yields so that the pushers can run.
    while (taken.size() < size_t(kThreads * kEach)) {
        auto some = queue->takeAll();
        taken.insert(taken.end(), some.begin(), some.end());
        if (some.empty()) std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    // Nothing is left after the last thread has ended, so no event was queued twice.
    EXPECT_TRUE(queue->takeAll().empty());
    std::vector<int> next(kThreads, 0);
    for (const InputEvent& e : taken) {
        // Each thread's numbers must come as 0, 1, 2 and so on; how the threads mix is left open.
        EXPECT_EQ(e.keyCode, next[e.id]++);
    }
}

TEST(InputQueueTest, TheDirectorsFrameDeliversQueuedTouches)
{
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->step(1.f / 60.f);

    std::vector<Vec2> began;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) { began.push_back(t->getLocation()); return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    InputEvent e;
    e.kind = InputEvent::Kind::TouchBegan;
    e.location = Vec2(320.f, 480.f);
    InputQueue::getInstance()->push(e);
    EXPECT_TRUE(began.empty());
    // The frame takes the queued touch and delivers it, with the location unchanged.
    director->step(1.f / 60.f);
    EXPECT_EQ(began, (std::vector<Vec2>{Vec2(320.f, 480.f)}));
    // Takes down the scene, whose listener refers to the local list, before that list goes away.
    director->reset();
}

} // namespace
} // namespace engine
