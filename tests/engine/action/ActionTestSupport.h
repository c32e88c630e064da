#pragma once
// Shared set-up of the action tests: a running scene on a director stepped by hand.

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace actiontest {

constexpr float kFrame = 1.f / 60.f;

class StageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        _scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(_scene);
        engine::Director::getInstance()->step(0.f);
        ASSERT_TRUE(_scene->isRunning());
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    // A node on the stage (held by the scene).
    engine::Node* addNode()
    {
        engine::Node* node = engine::Node::create();
        _scene->addChild(node);
        return node;
    }
    static void stepFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(kFrame);
    }
    static void stepSeconds(float seconds) { engine::Director::getInstance()->step(seconds); }

    engine::Scene* _scene = nullptr;
};

} // namespace actiontest
