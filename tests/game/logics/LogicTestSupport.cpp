/*
 * Builds the small world the logic tests run in and records what the logics report. Set-up writes
 * the pictures into the temporary folder, loads the armature data before creating the face from
 * it, and subscribes to four custom events whose contents land in _heard in order of arrival. A
 * test then places a tool with logicTool, moves a finger to points taken from centreOf, and
 * compares _heard and the bone displays with what it expects. The manager is released and the
 * armature data removed before the base fixture is torn down.
 */
#include "LogicTestSupport.h"

#include "component/runtimetool/ToolBean.h"
#include "game/SpineTestModel.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace logictest {

void LogicFixture::SetUp()
{
    ToolFixture::SetUp();
    ASSERT_TRUE(TestApp::hasGL());
    const Color4B berry(200, 30, 90, 255);
    const Color4B foam(230, 240, 255, 255);
    spinetest::writePicture(tempDir() + "fixtures/logic/lip_target.png", berry, berry, 80, 40);
    spinetest::writePicture(tempDir() + "fixtures/logic/bubble.png", foam, foam, 24, 24);
    spinetest::writePicture(tempDir() + "fixtures/logic/brush.png", Color4B(255, 255, 255, 255),
                            Color4B(255, 255, 255, 255), 12, 12);
    for (int shade = 1; shade <= 3; ++shade) {
        spinetest::writePicture(tempDir() + "makeup/lip/" + std::to_string(shade) + ".png", berry, berry, 80, 40);
    }
    spinetest::writePicture(tempDir() + "makeup/lip/3/7.png", berry, berry, 80, 40);

    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("fixtures/armature/face.ExportJson"));
    _face = Armature::create("face");
    ASSERT_NE(_face, nullptr);
    _face->setPosition(kFaceAt);
    // The negative order puts the face behind tools added to the same layer at the default order.
    // The layer owns it; _face is a plain pointer.
    _toolLayer->addChild(_face, -1);
    stepFrames(1);

    for (const char* event : {"logic_begin", "logic_move", "logic_done", "logic_click"}) {
        // The pointer captured by value stays valid because it refers to a string literal. Tool
        // and name are copied out at once, so a record doesn't depend on the event's data living
        // on.
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(event, [this, event](EventCustom* e) {
            auto* data = static_cast<LogicData*>(e->getUserData());
            _heard.push_back(Heard{event, data->tool, data->name});
        });
    }
}

void LogicFixture::TearDown()
{
    ToolManager::releaseManager();
    ArmatureDataManager::getInstance()->removeAll();
    ToolFixture::TearDown();
}

Tool* LogicFixture::logicTool(const std::string& logic, const std::string& boneName, const Vec2& at,
                              const std::string& targetPath, Node* target)
{
    Tool* tool = placeTool(logic, at, tooltest::logicToolNames(logic));
    // A tool that could not be placed comes back as null, and no bean is built for it.
    if (!tool) return nullptr;
    ToolBean bean;
    bean.target = target ? target : _face;
    bean.boneName = boneName;
    bean.brushPath = "fixtures/logic/brush.png";
    bean.targetPath = targetPath;
    tool->setLogicData(bean);
    return tool;
}

Node* LogicFixture::displayOf(const std::string& bone) const
{
    Bone* b = _face->getBone(bone);
    return b ? b->getDisplayRenderNode() : nullptr;
}

Vec2 LogicFixture::centreOf(const std::string& bone) const
{
    Node* display = displayOf(bone);
    if (!display) return Vec2::ZERO;
    const Size& size = display->getContentSize();
    // The middle is taken in the display's own space, (40, 20) for an 80 x 40 picture, and then
    // converted, so the position, scale and rotation of its parents are included.
    return display->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
}

std::vector<std::string> LogicFixture::namesOf(const std::string& event) const
{
    std::vector<std::string> names;
    for (const Heard& h : _heard) {
        if (h.event == event) names.push_back(h.name);
    }
    return names;
}

} // namespace logictest
