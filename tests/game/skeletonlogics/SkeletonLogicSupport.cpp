/*
 * Puts a skeleton model on stage, runs tool logics on it with a simulated finger and records the
 * events they send. A test shows a model first, since the tools, the slot lookups and a second
 * visit all work from the stored model and its folder. Slot positions come from the quads of the
 * last draw, so a frame has to pass after a change before they or the screen's pixels are read.
 * Canvases are cached statically by slot name, which is why the cache is emptied around each test.
 */
#include "SkeletonLogicSupport.h"

#include "component/runtimetool/ToolBean.h"
#include "myeffect/SpineLogic.h"
#include "myeffect/SpineLogic_Ext.h"
#include "myeffect/SpineLogic_Ext1.h"
#include "util/ScribbleSpineNode.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Slot.h"

#include <cstdlib>

using namespace engine;

namespace skeletontest {

// Compares red, green and blue and ignores alpha. The tolerance is inclusive: at 12, a red of 204
// still matches 192 and 205 does not.
bool near(const Color4B& a, const Color4B& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void SkeletonLogicFixture::SetUp()
{
    ToolFixture::SetUp();
    ASSERT_TRUE(TestApp::hasGL());
    // A canvas left under the same slot name would be found instead of a new one being made, so
    // each test starts with an empty cache.
    ScribbleSpineNode::clearScribbleNodeInCache();
    for (const char* path : {"content/", "studio/", "animation/", "sounds/"}) {
        FileUtils::getInstance()->addSearchPath(path);
    }
    for (const char* event : {"logic_begin", "logic_move", "logic_done", "logic_click"}) {
        // The event name is captured as a pointer, which is fine because string literals outlive
        // the listener. The tool is recorded as a plain pointer that does not keep it alive.
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(event, [this, event](EventCustom* e) {
            auto* data = static_cast<LogicData*>(e->getUserData());
            _heard.push_back(Heard{event, data->tool, data->name});
        });
    }
}

void SkeletonLogicFixture::TearDown()
{
    // The manager goes first, while the scene and the cached canvases its logics work with still
    // exist.
    ToolManager::releaseManager();
    ScribbleSpineNode::clearScribbleNodeInCache();
    ToolFixture::TearDown();
}

// A failed load is reported and returns null, leaving the model null and the folder unchanged. The
// folder is remembered so that visitAgain() can load the same model.
SkeletonAnimation* SkeletonLogicFixture::showModel(const std::string& folder)
{
    const std::string base = "animation/" + folder + "/skeleton";
    _model = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
    EXPECT_NE(_model, nullptr) << base;
    if (!_model) return nullptr;
    _modelFolder = folder;
    _model->setPosition(kModelAt);
    // At z -1 the model is drawn beneath the tools placed in the same layer.
    _toolLayer->addChild(_model, -1);
    // Drawing fills in the slots' quads, which slotCentre() and slotRect() read.
    stepFrames(1);
    return _model;
}

Tool* SkeletonLogicFixture::logicTool(const std::string& logic, const std::string& boneName,
                                      const std::string& targetPath, const Vec2& at, Node* target,
                                      const std::string& particle)
{
    Tool* tool = placeTool(logic, at, tooltest::logicToolNames(logic));
    if (!tool) return nullptr;
    ToolBean bean;
    bean.target = target ? target : _model;
    bean.boneName = boneName;
    bean.brushPath = kLipBrush;
    bean.targetPath = targetPath;
    bean.particle = particle;
    tool->setLogicData(bean);
    return tool;
}

ScribbleSpineNode* SkeletonLogicFixture::painterCanvas(Tool* tool)
{
    // The painter classes are not related to one another, so each is tried in turn. A tool without
    // a logic falls through to null as well, since casting null gives null.
    if (auto* painter = logicOf<SpineLogic>(tool)) return painter->getCanvas();
    if (auto* painter = logicOf<SpineLogic_Ext>(tool)) return painter->getCanvas();
    if (auto* painter = logicOf<SpineLogic_Ext1>(tool)) return painter->getCanvas();
    return nullptr;
}

// The canvas is used without a check, so callers must make sure it is not null.
void SkeletonLogicFixture::expectNewSlotCanvas(ScribbleSpineNode* canvas, const std::string& slotName,
                                               const Size& size)
{
    EXPECT_EQ(canvas, ScribbleSpineNode::getScribbleNodeIncache(slotName));
    EXPECT_EQ(canvas->getCanvasSize(), size) << "the target picture's size";
    EXPECT_EQ(canvas->getParent(), _model->getParent());
    EXPECT_EQ(canvas->getLocalZOrder(), -1000);
}

OperateLogic* SkeletonLogicFixture::heldLogic(const std::string& name, ToolBean* bean)
{
    OperateLogic* logic = _manager->getLogic(_manager->addLogic(name));
    if (!logic) return nullptr;
    // No tool holds this logic, so the extra reference keeps it alive across frames until the test
    // calls release().
    logic->retain();
    logic->setData(bean);
    return logic;
}

// The canvas cache and the recorded events survive the visit. A test that wants new canvases has
// to clear the cache itself.
void SkeletonLogicFixture::visitAgain()
{
    ToolManager::releaseManager();
    // The new layers are built before showModel() runs, because it adds the model to the current
    // tool layer.
    _scene = Scene::create();
    _content = Layer::create();
    _scene->addChild(_content);
    _toolLayer = Layer::create();
    _content->addChild(_toolLayer, 0);
    Director::getInstance()->replaceScene(_scene);
    stepFrames(2); // the old scene, its tools and its model go
    // The old manager was released above, so the stored pointer has to be renewed before anything
    // uses it.
    _manager = ToolManager::getInstance();
    _manager->clear(true);
    _manager->clearToolfnCall();
    _manager->registerManager(_content, 49);
    showModel(_modelFolder);
}

spSlot* SkeletonLogicFixture::slot(const std::string& name) const { return _model ? _model->findSlot(name) : nullptr; }

// Averages the four corners, x at the even indexes and y at the odd ones, so it also holds for a
// turned slot. An unknown slot gives (0, 0).
Vec2 SkeletonLogicFixture::slotCentre(const std::string& name) const
{
    const spSlot* s = slot(name);
    if (!s) return Vec2::ZERO;
    const float* q = s->quad;
    return Vec2((q[0] + q[2] + q[4] + q[6]) / 4.f, (q[1] + q[3] + q[5] + q[7]) / 4.f);
}

Rect SkeletonLogicFixture::slotRect(const std::string& name) const
{
    const spSlot* s = slot(name);
    if (!s) return Rect();
    const float* q = s->quad;
    // Corner 1 is taken as the lower left, corner 0 as the upper left and corner 3 as a right one,
    // which holds only for an upright slot. Corners 0 at (10, 50), 1 at (10, 20) and 3 at x 70
    // give origin (10, 20) and size 60 x 30.
    return Rect(q[2], q[3], q[6] - q[2], q[1] - q[3]);
}

void SkeletonLogicFixture::blankSlot(const std::string& name)
{
    if (spSlot* s = slot(name)) s->color.a = 0.f;
}

// Names come back in the order the events were heard, with repeats kept.
std::vector<std::string> SkeletonLogicFixture::namesOf(const std::string& event) const
{
    std::vector<std::string> names;
    for (const Heard& heard : _heard) {
        if (heard.event == event) names.push_back(heard.name);
    }
    return names;
}

void SkeletonLogicFixture::strokeAcross(Tool* tool, const std::string& slotName)
{
    const Rect box = slotRect(slotName);
    const Vec2 left(box.getMinX() + 6.f, box.getMidY());
    startUsing(tool, left);
    for (int i = 1; i <= 8; ++i) {
        // The stroke stays 6 units inside both edges. On a slot 100 wide it covers 88 units in 8
        // moves of 11, from 6 to 94.
        _finger = left + Vec2((box.size.width - 12.f) * float(i) / 8.f, 0.f);
        touchMoved(_finger);
    }
    lift();
    stepFrames(1);
}

} // namespace skeletontest
