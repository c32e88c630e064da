/*
 * Gives the tool tests a running scene, a fresh tool manager, small pictures and spies that record
 * what happens to a tool. Spy effects, spy logic and the recording callbacks all append to one
 * journal, so the order of calls can be compared across them. SetUp registers the spies and writes
 * the pictures before any tool is made, since makeTool finds both by name. makeTool only builds a
 * tool; placeTool also adds it to the scene and registers it with the manager.
 */
#include "ToolTestSupport.h"

#include "component/runtimetool/CreateDynamic.h"

#include "game/SpineTestModel.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

using namespace engine;

namespace tooltest {

// There is one journal for the whole process, so it is emptied in both SetUp and TearDown, or
// entries would leak into the next test.
std::vector<Entry>& journal()
{
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::string> phases()
{
    std::vector<std::string> out;
    for (const Entry& e : journal()) out.push_back(e.what);
    return out;
}

// The entries are copies and stay valid after the journal is emptied.
std::vector<Entry> entriesOf(const std::string& name)
{
    std::vector<Entry> out;
    for (const Entry& e : journal()) {
        if (e.what == name) out.push_back(e);
    }
    return out;
}

namespace {

// Callers fill in only what they know: callbacks give just the tool, and a move is the only entry
// with a second point.
void note(const std::string& what, Tool* tool, bool activeMode = false, Vec2 point = Vec2::ZERO, Vec2 to = Vec2::ZERO)
{
    journal().push_back(Entry{what, tool, activeMode, point, to});
}

// One recording effect per phase; Phase names what it records.
template <int Phase>
class SpyEffect : public Effect {
public:
    RUNTIME_CREATOR(SpyEffect)
    static constexpr const char* kNames[] = {"Default", "Before", "Using", "After", "Click"};
    // Phase indexes kNames, so it must lie between 0 and 4.
    void execute(Tool* tool, bool activeMode) override { note(kNames[Phase], tool, activeMode); }
};

// An effect that keeps its tool active. The first use enters active mode, a use from within active
// mode leaves it on, and an ordinary use of the active tool ends it. It notes "Using" like the
// plain spy, so phase lists read alike.
class SpyLatch : public Effect {
public:
    RUNTIME_CREATOR(SpyLatch)
    void execute(Tool* tool, bool activeMode) override
    {
        note("Using", tool, activeMode);
        ToolManager* manager = ToolManager::getInstance();
        if (manager->isActive(tool)) {
            if (!activeMode) manager->exitActive();
            return;
        }
        manager->enterActive(tool);
    }
};

class SpyLogic : public OperateLogic {
public:
    RUNTIME_CREATOR(SpyLogic)
    void touchDown(const Vec2& p) override { note("touchDown", _tool, false, p); }
    // Both ends of the move are kept, so a test can check that each move starts where the last one
    // ended.
    void touchMove(const Vec2& from, const Vec2& to) override { note("touchMove", _tool, false, from, to); }
    void touchEnd(const Vec2& p) override { note("touchEnd", _tool, false, p); }
    void touchClick(const Vec2& p) override { note("touchClick", _tool, false, p); }
};

} // namespace

void registerSpies()
{
    // SetUp calls this for each test, but the static runs the registration once per process.
    static const bool registered = [] {
        CreateDynamic("SpyDefault", &SpyEffect<0>::createRuntime);
        CreateDynamic("SpyBefore", &SpyEffect<1>::createRuntime);
        CreateDynamic("SpyUsing", &SpyEffect<2>::createRuntime);
        CreateDynamic("SpyAfter", &SpyEffect<3>::createRuntime);
        CreateDynamic("SpyClick", &SpyEffect<4>::createRuntime);
        CreateDynamic("SpyLatch", &SpyLatch::createRuntime);
        CreateDynamic("SpyLogic", &SpyLogic::createRuntime);
        return true;
    }();
    (void)registered;
}

void writeToolPictures(const std::string& folder)
{
    auto write = [&](const char* name, int w, int h, Color4B colour) {
        spinetest::writePicture(folder + name, colour, colour, w, h);
    };
    // The three tool pictures differ in size, so a size tells which one is shown. The layout and
    // dot tests also depend on these numbers.
    write("tools/normal.png", 60, 80, Color4B(200, 40, 40, 255));
    write("tools/select.png", 50, 50, Color4B(40, 200, 40, 255));
    write("tools/use.png", 40, 100, Color4B(40, 40, 200, 255));
    write("tools/dot.png", 12, 10, Color4B(90, 90, 90, 255));
    write("tools/dot_on.png", 12, 10, Color4B(250, 250, 250, 255));
}

Tool* makeTool(const std::string& tag, const ToolNames& names)
{
    Tool* tool = Tool::create("tools/normal.png", "tools/select.png", "tools/use.png");
    if (!tool) return nullptr;
    ToolManager* manager = ToolManager::getInstance();
    tool->setToolTag(tag);
    tool->setDragPoint(Vec2(0.5f, 0.5f));
    // Each add call returns the index of a name within its own phase, and the tool stores only
    // that index. The names must have been registered by then.
    tool->setDefaultState(manager->addDefaultEffect(names.defaultEffect));
    tool->setBeforeState(manager->addBeforeEffect(names.beforeEffect));
    tool->setUsingState(manager->addUsingEffect(names.usingEffect));
    tool->setAfterState(manager->addAfterEffect(names.afterEffect));
    tool->setClickState(manager->addClickEffect(names.clickEffect));
    tool->setLogicCode(manager->addLogic(names.logic));
    return tool;
}

void ToolFixture::SetUp()
{
    AppFixture::SetUp();
    registerSpies();
    journal().clear();
    // A manager left by another test holds that test's director services: start afresh.
    ToolManager::releaseManager();
    writeToolPictures(tempDir());
    // Tools name their pictures by relative path, so the folder has to be searchable before the
    // first tool is created.
    FileUtils::getInstance()->addSearchPath(tempDir());

    _scene = Scene::create();
    _content = Layer::create();
    _scene->addChild(_content);
    _toolLayer = Layer::create();
    _content->addChild(_toolLayer, 0);
    Director::getInstance()->runWithScene(_scene);
    stepFrames(1);

    _manager = ToolManager::getInstance();
    _manager->clear(true);
    _manager->clearToolfnCall();
    _manager->registerManager(_content, 49);
}

void ToolFixture::TearDown()
{
    // The manager goes before the base fixture takes down the director whose services it holds.
    ToolManager::releaseManager();
    journal().clear();
    AppFixture::TearDown();
}

Tool* ToolFixture::placeTool(const std::string& tag, const Vec2& position, const ToolNames& names)
{
    Tool* tool = makeTool(tag, names);
    // A failed expectation does not leave the function, so null is handled separately.
    EXPECT_NE(tool, nullptr);
    if (!tool) return nullptr;
    tool->setPosition(position);
    _toolLayer->addChild(tool);
    _manager->registerTool(tool);
    return tool;
}

// Replaces the five spy effects, so the journal holds no effect phases and the named logic can be
// watched on its own.
ToolNames logicToolNames(const std::string& logic)
{
    ToolNames names;
    names.defaultEffect = "Default_1";
    names.beforeEffect = "none";
    names.usingEffect = "none";
    names.afterEffect = "none";
    names.clickEffect = "none";
    names.logic = logic;
    return names;
}

// The touch starts at the tool's anchor in world space. The last point is kept in _finger, from
// where rub goes on.
void ToolFixture::startUsing(Tool* tool, const Vec2& point)
{
    const Vec2 start = tool->convertToWorldSpaceAR(Vec2::ZERO);
    touchBegan(start);
    touchMoved(start + Vec2(11.f, 0.f)); // past the 10-unit threshold: using starts
    touchMoved(point);
    _finger = point;
}

void ToolFixture::rub(const Vec2& point, int moves)
{
    for (int i = 0; i < moves; ++i) {
        // The finger swings between 2 units to the right and the point itself, so each move has a
        // length. Three moves end at the point plus 2, two moves at the point; zero moves leave
        // the finger where it was.
        _finger = (i % 2 == 0) ? point + Vec2(2.f, 0.f) : point;
        touchMoved(_finger);
    }
}

void ToolFixture::recordCallbacks()
{
    // Callback names are in lower case, so "click" from the manager can be told from the effect's
    // "Click".
    _manager->setToolBeginCallback([](Tool* t) { note("begin", t); });
    _manager->setToolMoveCallback([](Tool* t) { note("move", t); });
    _manager->setToolEndCallback([](Tool* t) { note("end", t); });
    _manager->setToolClickCallback([](Tool* t) { note("click", t); });
    // The flag is read at each call, so a test can change _allowTools halfway. The callback holds
    // the fixture itself, and TearDown releases the manager before the fixture is gone.
    _manager->setTouchToolCallback([this](Tool*) { return _allowTools; });
    _manager->setToolNotUseCallback([](Tool* t) { note("notUse", t); });
}

} // namespace tooltest
