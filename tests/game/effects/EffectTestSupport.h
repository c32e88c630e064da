#pragma once
// What the effect tests share: a tool-manager fixture whose tools run real effects, and a way
// to run one effect by name on a tool outside the manager's touch phases.

#include "game/runtimetool/ToolTestSupport.h"

#include "component/runtimetool/RuntimeFactory.h"

#include "game/SpineTestModel.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

namespace effecttest {

// The tool's centre, where the fixture puts its tool.
const engine::Vec2 kToolAt(200.f, 500.f);

// A tool whose five effects are the given names and whose logic does nothing.
inline tooltest::ToolNames effects(const std::string& def, const std::string& before, const std::string& use,
                                   const std::string& after, const std::string& click)
{
    tooltest::ToolNames names;
    names.defaultEffect = def;
    names.beforeEffect = before;
    names.usingEffect = use;
    names.afterEffect = after;
    names.clickEffect = click;
    names.logic = "OperateLogic";
    return names;
}

// Eye-mask set n is (10 + n) x 12 pixels (left) and (20 + n) x 12 (right); the gloss shade
// pictures of shade 3 are 7 x 7 (in use) and 9 x 9 (after use); the scissor frames 8 x 8.
inline void writeBeautyPictures(const std::string& folder)
{
    const engine::Color4B pink(240, 120, 160, 255);
    for (int set = 1; set <= 3; ++set) {
        spinetest::writePicture(folder + "spa/eye_mask" + std::to_string(set) + "_s1.png", pink, pink, 10 + set, 12);
        spinetest::writePicture(folder + "spa/eye_mask" + std::to_string(set) + "_s2.png", pink, pink, 20 + set, 12);
    }
    spinetest::writePicture(folder + "makeup/lip_gross/lip_gross3_s_2.png", pink, pink, 7, 7);
    spinetest::writePicture(folder + "makeup/lip_gross/lip_gross3_s1.png", pink, pink, 9, 9);
    spinetest::writePicture(folder + "hair/module_style/scissor_u_1.png", pink, pink, 8, 8);
    spinetest::writePicture(folder + "hair/module_style/scissor_u_2.png", pink, pink, 8, 8);
}

class EffectFixture : public tooltest::ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        writeBeautyPictures(tempDir());
    }

    // Runs the named effect on the tool at once, as the manager would.
    void run(const std::string& name, Tool* tool, bool activeMode = false)
    {
        Effect* effect = RuntimeFactory::getInstance()->getRuntimeByName<Effect>(name);
        ASSERT_NE(effect, nullptr) << name;
        effect->execute(tool, activeMode);
    }

    // Forgets the tools of the previous case of a table (they leave the stage too).
    void nextCase()
    {
        for (Tool* tool : _manager->getTools()) tool->removeFromParent();
        _manager->clear(true);
        _manager->registerManager(_content, 49);
    }

    // A finger down on the tool, then moved by `offset` (far enough to start using).
    void holdAndMove(const engine::Vec2& offset)
    {
        touchBegan(kToolAt);
        touchMoved(kToolAt + offset);
    }
};

} // namespace effecttest
