// The mix tool screen base: tools of a CSV table put on the placeholders of the layout's level
// nodes, found again by level and row, a table naming what the layout lacks, and the bone
// re-skinning of its armature model.
#include "game/runtimetool/ToolTestSupport.h"
#include "game/SpineTestModel.h"

#include "module/MixLayer.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/Create.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "component/runtimetool/LogicData.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// A screen whose layout holds levels "a" and "b" with two placeholders each, and which shows
// the face armature as its model when asked to.
class TestMixLayer : public MixLayer {
public:
    // The flag goes in through the constructor because initModel(), which reads it, has run by the
    // time create() returns.
    static TestMixLayer* create(bool withModel)
    {
        auto* layer = new TestMixLayer(withModel);
        return autoreleaseOrDelete(layer, layer->initWithNoFile());
    }
    Node* level(const std::string& name) const { return getRootNode()->getChildByName(name); }
    int logicEvents = 0;

protected:
    explicit TestMixLayer(bool withModel) : _withModel(withModel) {}
    // Builds the layout in code. Placeholders lie at x 100 and 250, level a at y 300 and b at y
    // 600, so each of the four has its own position and a wrongly placed tool shows.
    void initModel() override
    {
        Node* root = Node::create();
        for (const char* name : {"a", "b"}) {
            Node* level = Node::create();
            for (int i = 0; i < 2; ++i) {
                Node* spot = Node::create();
                spot->setPosition(Vec2(100.f + 150.f * i, name[0] == 'a' ? 300.f : 600.f));
                level->addChild(spot);
            }
            root->addChild(level, 0, name);
        }
        addChild(root);
        _rootNode = root;
        if (_withModel) {
            _model = Armature::create("face");
            addChild(_model);
        }
    }
    void replaceModel() override {}
    void preHideModel() override {}
    void logicDone(EventCustom*) override { ++logicEvents; }

private:
    bool _withModel;
};

// Nineteen columns. The rows in writeTable() fill them by position, so a column added or moved
// here must be matched there.
const char* kHeader = "defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,"
                      "logic,particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,"
                      "animationName,changeBoneName,level";

class MixLayerTest : public tooltest::ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("fixtures/armature/face.ExportJson"));
    }
    void TearDown() override
    {
        ToolManager::releaseManager();
        ArmatureDataManager::getInstance()->removeAll();
        ToolFixture::TearDown();
    }

    // A table of one row a level (CR row ends unless `rowEnd` says otherwise).
    std::string writeTable(const std::vector<std::string>& levels, const std::string& rowEnd = "\r")
    {
        const std::string path = tempDir() + "mix/mixDrink.csv";
        std::string text = std::string(kHeader) + rowEnd;
        int row = 1;
        for (const std::string& level : levels) {
            // Fields go by position: six commas after the bone name leave five columns empty, up
            // to animationName. The bone name carries the row number from 1, so a tool can be
            // traced to its row.
            text += "tools/normal.png,tools/select.png,tools/use.png,none,none,none,none,none,SpyLogic,,lip_" +
                    std::to_string(row++) + ",,,,,,pour,cup," + level + rowEnd;
        }
        spinetest::writeText(path, text);
        return path;
    }

    TestMixLayer* showLayer(bool withModel = false)
    {
        TestMixLayer* layer = TestMixLayer::create(withModel);
        EXPECT_NE(layer, nullptr);
        _toolLayer->addChild(layer);
        return layer;
    }
};

TEST_F(MixLayerTest, RowsTakeTheirLevelsPlaceholdersInTurnAndARevisitedLevelStartsAgain)
{
    TestMixLayer* layer = showLayer();
    layer->loadTools(writeTable({"a", "a", "b", "a"}));
    ASSERT_EQ(layer->getTools().size(), 4u);
    Node* a = layer->level("a");
    Node* b = layer->level("b");
    // A level is listed each time the table switches to it.
    ASSERT_EQ(layer->getLevels().size(), 3u);
    EXPECT_EQ(layer->getLevels().at(0), a);
    EXPECT_EQ(layer->getLevels().at(1), b);
    EXPECT_EQ(layer->getLevels().at(2), a);

    struct Placed {
        int row;
        Node* level;
        int placeholder;
    };
    // Rows 1 and 2 take both places of a, row 3 the first of b, and row 4, back on a, the first
    // place again, on the same spot as row 1.
    for (const Placed& p : {Placed{1, a, 0}, Placed{2, a, 1}, Placed{3, b, 0}, Placed{4, a, 0}}) {
        Tool* tool = layer->getTools().at(p.row - 1);
        EXPECT_EQ(tool->getParent(), p.level) << "row " << p.row;
        EXPECT_EQ(tool->getTag(), p.row);
        // The spots were added to the level before the tools, so they are still its children 0 and
        // 1.
        Node* spot = p.level->getChildren().at(p.placeholder);
        EXPECT_EQ(tool->getPosition(), spot->getPosition()) << "row " << p.row;
        EXPECT_FALSE(spot->isVisible());
        EXPECT_EQ(tool->getLogic()->getData()->boneName, "lip_" + std::to_string(p.row));
    }
    // The first number is the position in the level list counted from 1, the second the row number
    // kept as the tool's tag.
    EXPECT_EQ(layer->getTool(1, 2), layer->getTools().at(1));
    EXPECT_EQ(layer->getTool(2, 3), layer->getTools().at(2));
    EXPECT_EQ(layer->getTool(2, 1), nullptr) << "row 1 is not on level b";
    EXPECT_EQ(layer->getTool(4, 1), nullptr);
    EXPECT_EQ(layer->getToolLevelIndex(layer->getTools().at(2)), 2);
    // Row 4 hangs on node a, which is listed as level 1 and as level 3; the search stops at the
    // first, while toolIsInLevel() accepts the other too.
    EXPECT_EQ(layer->getToolLevelIndex(layer->getTools().at(3)), 1) << "the first level holding it";
    EXPECT_TRUE(layer->toolIsInLevel(layer->getTools().at(3), 3));
    Tool* foreign = placeTool("foreign", Vec2(500.f, 100.f));
    // 0 stands for no level; real levels start at 1.
    EXPECT_EQ(layer->getToolLevelIndex(foreign), 0);
}

TEST_F(MixLayerTest, RowsTheLayoutCannotHoldAreSkippedWithALogLine)
{
    TestMixLayer* layer = showLayer();
    // The third b row finds no place, as placeholders count from 0 and b has 0 and 1, and c is not
    // in the layout. Rows 1, 2 and 5 remain.
    layer->loadTools(writeTable({"b", "b", "b", "c", "a"}));
    EXPECT_TRUE(logContains("has no placeholder 2"));
    EXPECT_TRUE(logContains("names level \"c\""));
    ASSERT_EQ(layer->getTools().size(), 3u);
    // The skipped c takes no number: b is level 1 and a is level 2. Row 5 keeps its tag though it
    // is third in the tool list.
    EXPECT_EQ(layer->getTool(2, 5), layer->getTools().at(2)) << "row 5 on the second level found";
}

TEST_F(MixLayerTest, AMissingOrLineFeedTableGivesNoTools)
{
    TestMixLayer* layer = showLayer();
    layer->loadTools("mix/none.csv");
    EXPECT_TRUE(logContains("==== csv file is wrong ===="));
    // Rows are told apart by the carriage return, so a table with line feeds alone holds none.
    layer->loadTools(writeTable({"a", "b"}, "\n"));
    EXPECT_TRUE(layer->getTools().empty());
}

TEST_F(MixLayerTest, BonesTakeTheNumberedSkinOrTheirPlainPicture)
{
    const Color4B pink(240, 120, 160, 255);
    // The sizes differ, so the texture's size tells which file is shown.
    spinetest::writePicture(tempDir() + "content/mix/lip/2_1.png", pink, pink, 30, 12);
    spinetest::writePicture(tempDir() + "content/mix/lip/3.png", pink, pink, 44, 18);
    TestMixLayer* layer = showLayer(true);
    ASSERT_NE(layer->getModel(), nullptr);
    Bone* lip = layer->getModel()->getBone("lip");
    Node* display = lip->getDisplayList().at(0);
    auto* skin = dynamic_cast<Sprite*>(display);
    ASSERT_NE(skin, nullptr);

    layer->changeBoneSkin("lip", 2L);
    EXPECT_EQ(display->getName(), "content/mix/lip/2_1.png");
    EXPECT_EQ(skin->getTexture()->getContentSize(), Size(30.f, 12.f));
    // No picture is written for nose, and lip in the same list still has to change.
    layer->changeBoneSkinWithList({"lip", "nose"}, 3L);
    EXPECT_EQ(display->getName(), "content/mix/lip/3.png") << "no 3_1: the plain picture";
    EXPECT_EQ(skin->getTexture()->getContentSize(), Size(44.f, 18.f));

    layer->hideBone("lip");
    // Hiding works through opacity, so the bone keeps its display.
    EXPECT_EQ(lip->getDisplayRenderNode()->getOpacity(), 0);
    layer->showBone("lip");
    EXPECT_EQ(lip->getDisplayRenderNode()->getOpacity(), 255);

    // Without a model each call logs one line and returns, hence the count of 2.
    TestMixLayer* bare = showLayer(false);
    clearLog();
    bare->changeBoneSkin("lip", 2L);
    bare->hideBone("lip");
    EXPECT_EQ(logCount("模特未初始化..."), 2);
}

TEST_F(MixLayerTest, EntryInstallsTheToolCallbacksAndTheLogicEventsReachTheScreen)
{
    TestMixLayer* layer = showLayer();
    stepFrames(1);
    EXPECT_TRUE(layer->onBackKeyDown());
    LogicData data;
    EventCustom event("logic_done");
    event.setUserData(&data);
    // The event carries a pointer to a local, which works because the listeners run before
    // dispatchEvent() returns.
    layer->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(layer->logicEvents, 1);
}

} // namespace
