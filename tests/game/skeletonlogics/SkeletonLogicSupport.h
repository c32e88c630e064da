#pragma once
// What the skeleton logic tests share: the pack's heroine skeletons (the make-up table's and
// the spa's) standing in the tool layer as their screens show them, tools whose logic works on
// them, a record of the logic events, finger strokes through the tool manager, and a second
// visit (the scene left and a new one with a new model entered).

#include "game/runtimetool/ToolTestSupport.h"

#include "component/runtimetool/LogicData.h"
#include "component/runtimetool/OperateLogic.h"

#include "engine/base/Rect.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ScribbleSpineNode;

namespace skeletontest {

// Where both models stand (their origin, in world space).
const engine::Vec2 kModelAt(320.f, 320.f);
// Where the fixture puts its first tool.
const engine::Vec2 kToolAt(80.f, 80.f);
const std::string kLipBrush = "content/makeup/brush/lip_brush.png";
// The colours of the pack's shades "makeup/lip/3.png", "makeup/lip/5.png" and "makeup/eyebrow/1.png".
const engine::Color4B kShade3(0xc0, 0x18, 0x5a, 255);
const engine::Color4B kShade5(0x30, 0x50, 0xd0, 255);
const engine::Color4B kBrow(0x50, 0x30, 0x20, 255);

struct Heard {
    std::string event;
    Tool* tool = nullptr;
    std::string name;
};

class SkeletonLogicFixture : public tooltest::ToolFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The heroine model of a screen ("makeup" or "spa") in the tool layer, drawn once.
    engine::SkeletonAnimation* showModel(const std::string& folder);
    // A tool at `at` running `logic` on the model (or on `target`).
    Tool* logicTool(const std::string& logic, const std::string& boneName, const std::string& targetPath,
                    const engine::Vec2& at = kToolAt, engine::Node* target = nullptr,
                    const std::string& particle = "");
    template <typename T>
    T* logicOf(Tool* tool)
    {
        return dynamic_cast<T*>(tool->getLogic());
    }
    // The slot canvas a painter (of either painter family) holds; null for any other logic.
    ScribbleSpineNode* painterCanvas(Tool* tool);
    // Checks a canvas a painter just made: cached under the slot's name, of the target
    // picture's size, standing in the model's parent at z -1000.
    void expectNewSlotCanvas(ScribbleSpineNode* canvas, const std::string& slotName, const engine::Size& size);
    // A logic of that class on no tool, handed `bean` and retained: the test releases it when
    // it wants it gone.
    OperateLogic* heldLogic(const std::string& name, ToolBean* bean);
    // Leaves the scene (its tools and model go) and enters a new one showing the same model.
    void visitAgain();


    engine::spSlot* slot(const std::string& name) const;
    // The centre of the quad the slot was last drawn with (world space: the layer is at the origin).
    engine::Vec2 slotCentre(const std::string& name) const;
    engine::Rect slotRect(const std::string& name) const;
    // Hides a slot's picture (as the screens blank the slots they do not show).
    void blankSlot(const std::string& name);
    std::vector<std::string> namesOf(const std::string& event) const;
    // A stroke through the tool across the slot's middle, left to right, and one frame drawn.
    void strokeAcross(Tool* tool, const std::string& slotName);
    // What the screen shows at the slot's centre.
    engine::Color4B seenAt(const std::string& slotName) { return readDesignPixel(slotCentre(slotName)); }

    engine::SkeletonAnimation* _model = nullptr;
    std::string _modelFolder;
    std::vector<Heard> _heard;
};

bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 12);

} // namespace skeletontest
