#pragma once
// What the tool framework's tests share: tool pictures written into the test's folder, effect
// and logic classes that record each phase they run (registered in the runtime registry under
// "Spy..." names), and a fixture with a running scene whose content layer holds the tool
// manager at z 49, as the tool scenes register it.

#include "component/runtimetool/Effect.h"
#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"

#include "support/TestApp.h"

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace tooltest {

// One recorded phase: what ran ("Before", "touchDown", "begin", ...), on which tool, and the
// effect's active mode or the logic's point(s).
struct Entry {
    std::string what;
    Tool* tool = nullptr;
    bool activeMode = false;
    engine::Vec2 point;
    engine::Vec2 to;
};

// The record of the current test (emptied by the fixture).
std::vector<Entry>& journal();
// The `what` of every entry, in order.
std::vector<std::string> phases();
// The entries whose `what` is `name`.
std::vector<Entry> entriesOf(const std::string& name);

// Registers the spy classes once per process:
//   effects "SpyDefault", "SpyBefore", "SpyUsing", "SpyAfter", "SpyClick" record their phase;
//   "SpyLatch" (a Using effect) latches its tool as the active tool, or, on the active tool with
//   activeMode false, unlatches it (as the effects that hold a tool do);
//   logic "SpyLogic" records touchDown, touchMove, touchEnd and touchClick with their points.
void registerSpies();

// Pictures of distinct sizes: normal 60 x 80, select 50 x 50, use 40 x 100.
constexpr float kNormalWidth = 60.f;
constexpr float kNormalHeight = 80.f;
constexpr float kUseWidth = 40.f;
constexpr float kUseHeight = 100.f;
// Writes "tools/normal.png", "tools/select.png", "tools/use.png" and the dots "tools/dot.png"
// (12 x 10) and "tools/dot_on.png" under `folder`.
void writeToolPictures(const std::string& folder);

// A tool with the three pictures and the spy effects and logic (or the given names).
struct ToolNames {
    std::string defaultEffect = "SpyDefault";
    std::string beforeEffect = "SpyBefore";
    std::string usingEffect = "SpyUsing";
    std::string afterEffect = "SpyAfter";
    std::string clickEffect = "SpyClick";
    std::string logic = "SpyLogic";
};
Tool* makeTool(const std::string& tag, const ToolNames& names = ToolNames());
// A tool that runs the named logic and no effect but the default one: the use picture simply
// follows the finger.
ToolNames logicToolNames(const std::string& logic);

class ToolFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the tool to the tool layer at `position` (its centre) and registers it.
    Tool* placeTool(const std::string& tag, const engine::Vec2& position, const ToolNames& names = ToolNames());
    // Records the six callbacks as "begin", "move", "end", "click", "notUse" (and "touchTool"
    // answers `_allowTools`).
    void recordCallbacks();
    // Lands on the tool and slides to `point`: using starts on the way, so the logic's
    // touch-down comes at the tool.
    void startUsing(Tool* tool, const engine::Vec2& point);
    // `moves` moves that start at `point`, alternating between it and 2 units to its right.
    void rub(const engine::Vec2& point, int moves);
    void lift() { touchEnded(_finger); }

    engine::Scene* _scene = nullptr;
    // The layer the tool manager is registered in.
    engine::Layer* _content = nullptr;
    // Where placeTool puts tools (below the manager).
    engine::Layer* _toolLayer = nullptr;
    ToolManager* _manager = nullptr;
    bool _allowTools = true;
    // Where the finger is, while it is down.
    engine::Vec2 _finger;
};

} // namespace tooltest
