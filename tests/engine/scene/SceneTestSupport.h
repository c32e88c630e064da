#pragma once
// Pure-logic scene and director tests: no GL view, the director reset around every test,
// frames stepped by hand, the log captured, and nodes that write their hooks to a journal.

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scenetest {

constexpr float kFrame = 1.f / 60.f;

// One line per hook: "<name>:<hook>", with the game time it ran at.
struct Journal {
    struct Entry {
        std::string what;
        double time;
    };
    std::vector<Entry> entries;

    void add(const std::string& what) { entries.push_back({what, engine::Clock::now()}); }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }
    // Game time of the first entry naming `what`, or -1.
    double timeOf(const std::string& what) const
    {
        for (const Entry& e : entries) {
            if (e.what == what) return e.time;
        }
        return -1.0;
    }
    int count(const std::string& what) const
    {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }
    void clear() { entries.clear(); }
};

template <typename Base>
class Journaled : public Base {
public:
    static Journaled* create(const std::string& name, Journal* journal)
    {
        auto* node = new Journaled();
        node->_journal = journal;
        if (!node->init()) {
            delete node;
            return nullptr;
        }
        node->setName(name);
        node->autorelease();
        return node;
    }
    void onEnter() override { Base::onEnter(); note("enter"); }
    void onEnterTransitionDidFinish() override { Base::onEnterTransitionDidFinish(); note("finish"); }
    void onExitTransitionDidStart() override { Base::onExitTransitionDidStart(); note("exitStart"); }
    void onExit() override { Base::onExit(); note("exit"); }
    void cleanup() override { Base::cleanup(); note("cleanup"); }
    void draw(engine::Renderer*, const engine::Mat4&, uint32_t) override { note("draw"); }
    ~Journaled() override { note("destroyed"); }

private:
    void note(const std::string& hook)
    {
        if (_journal) _journal->add(this->getName() + ":" + hook);
    }
    Journal* _journal = nullptr;
};

using JournalNode = Journaled<engine::Node>;
using JournalScene = Journaled<engine::Scene>;

class LogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A GL test earlier in the same binary may have left its view on the director.
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::Director::getInstance()->reset();
        engine::Clock::reset(0);
        auto lines = _lines;
        engine::log::setSink([lines](const engine::LogLine& line) { lines->push_back(line); });
    }
    void TearDown() override
    {
        engine::Director::getInstance()->reset();
        engine::log::setSink(nullptr);
    }

    engine::Director* director() const { return engine::Director::getInstance(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) director()->step(kFrame);
    }
    int logCount(const std::string& text) const
    {
        int n = 0;
        for (const engine::LogLine& line : *_lines) {
            n += line.message.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // A scene run by the director and entered (one frame stepped).
    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        frames(1);
        return scene;
    }

    // Outlives every node of the test (they are freed by the reset in TearDown at the latest).
    Journal journal;
    std::shared_ptr<std::vector<engine::LogLine>> _lines =
        std::make_shared<std::vector<engine::LogLine>>();
};

} // namespace scenetest
