#pragma once
// What the logic tests share: the pack's face armature (bones "face", "lip", "cheek_l",
// "cheek_r", "foam") standing in the tool layer, tools whose logic works on it, a record of
// the logic events, and finger paths that rub a part of the face through the tool manager.
//
// Tools stand at the bottom of the screen; a finger that lands on one and moves more than 10
// units starts using it, and from then on the logic hears every move at the finger (the tool's
// drag and response points are both the use picture's centre).

#include "game/runtimetool/ToolTestSupport.h"

#include "component/runtimetool/LogicData.h"
#include "component/runtimetool/OperateLogic.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace logictest {

// Where the armature stands (its origin, in world space).
const engine::Vec2 kFaceAt(320.f, 500.f);
// Where the fixture puts its first tool.
const engine::Vec2 kToolAt(100.f, 120.f);

// One logic event as a listener saw it.
struct Heard {
    std::string event;
    Tool* tool = nullptr;
    std::string name;
};

class LogicFixture : public tooltest::ToolFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A tool at `at` running `logic` on the target (the face when null) with the bean's other
    // cells as given.
    Tool* logicTool(const std::string& logic, const std::string& boneName, const engine::Vec2& at = kToolAt,
                    const std::string& targetPath = "fixtures/logic/lip_target.png", engine::Node* target = nullptr);
    // The tool's logic as the class the test expects.
    template <typename T>
    T* logicOf(Tool* tool)
    {
        return dynamic_cast<T*>(tool->getLogic());
    }
    // The centre of a bone's display in world space.
    engine::Vec2 centreOf(const std::string& bone) const;
    engine::Node* displayOf(const std::string& bone) const;
    // The names the heard events of one kind carried.
    std::vector<std::string> namesOf(const std::string& event) const;

    engine::Armature* _face = nullptr;
    std::vector<Heard> _heard;
};

} // namespace logictest
