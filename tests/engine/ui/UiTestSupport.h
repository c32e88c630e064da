#pragma once
// Helpers of the UI tests: layout files and pictures written into the test's own folder, a
// running scene to put layouts on, and the game's screen fit (design widened to the frame).

#include "support/TestApp.h"

#include "engine/base/Types.h"

#include <string>

namespace engine {
class Node;
class Scene;
}

namespace uitest {

// Writes text to dir + name (folders made as needed).
void writeText(const std::string& dir, const std::string& name, const std::string& text);
// A w x h PNG of one colour at dir + name.
void writePng(const std::string& dir, const std::string& name, int w, int h,
              const engine::Color4B& color = engine::Color4B(255, 255, 255, 255));
// Makes dir the first search path so layouts name their files relative to it.
void useFolder(const std::string& dir);
// A scene run by the director and stepped one frame so it is on stage.
engine::Scene* runScene(TestApp& app);
// As the game fits its 640 x 960 design to the frame: the design resolution takes the
// frame's aspect, so the whole frame is visible from (0, 0).
void fitDesignToFrame();

// For EXPECT_TRUE: points or sizes equal within a hundredth of a unit.
::testing::AssertionResult near(const engine::Vec2& actual, const engine::Vec2& expected);

} // namespace uitest
