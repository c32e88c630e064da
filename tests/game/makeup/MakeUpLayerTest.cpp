// The make-up module's base on the pack's heroine: icons loaded from a numbered folder the host
// counts, the grid owner's taps and uses, items dressed part by part, and the copies of painted
// canvases.
#include "game/SpineTestModel.h"
#include "game/makeup/MakeUpTestSupport.h"

#include "module/MakeUpLayer.h"

#include "engine/base/Map.h"

#include "host/jvm/HostControl.h"

#include <new>

using namespace engine;
using namespace makeuptest;

namespace {

// The base with its hooks recorded: the heroine as its model, pictures under the test's folder.
class ProbeLayer : public MakeUpLayer {
public:
    static ProbeLayer* create(const std::string& root)
    {
        auto* layer = new (std::nothrow) ProbeLayer(root);
        if (layer && layer->initWithNoFile()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }

    void initModel() override
    {
        _model = SkeletonAnimation::createWithJsonFile("animation/makeup/skeleton.json",
                                                       "animation/makeup/skeleton.atlas", 1.f);
        _model->setPosition(Vec2(320.f, 320.f));
        addToContentLayer(_model);
        hooks.push_back("initModel");
    }
    void replaceModel() override { hooks.push_back("replaceModel"); }
    void initSaveBoneNames(std::vector<std::string>* names) override
    {
        names->push_back("lipstick");
        names->push_back("nothing_painted");
        setMakeUpSizeAndScale(Size(300.f, 200.f), 0.5f);
        hooks.push_back("initSaveBoneNames");
    }
    void initGridAndAdapter() override { hooks.push_back("initGridAndAdapter"); }
    void showGrid() override { hooks.push_back("show"); }
    void hideGrid() override { hooks.push_back("hide"); }
    void changeGridData(const std::string& type) override { hooks.push_back("fill " + type); }
    std::string getMakeUpRootPath() override { return _root; }

    std::vector<std::string> hooks;

private:
    explicit ProbeLayer(std::string root) : _root(std::move(root)) {}
    std::string _root;
};

// A tool with an item type (its ToolBean's targetPath), or none.
Tool* typedTool(const std::string& type)
{
    Tool* tool = Tool::create("content/public_skin.png", "", "");
    ToolBean bean;
    bean.targetPath = type;
    tool->setLogicData(bean);
    return tool;
}

class MakeUpLayerTest : public MakeUpFixture {
protected:
    ProbeLayer* show()
    {
        _layer = ProbeLayer::create(tempDir() + "items");
        if (!_layer) return nullptr;
        Scene* scene = Scene::create();
        scene->addChild(_layer);
        Director::getInstance()->runWithScene(scene);
        // The brows lie under the two brow painters' slots, which this base paints nothing into.
        for (const char* slot : {"eyebrow", "eyebrow1"}) _layer->getModel()->findSlot(slot)->color.a = 0.f;
        stepFrames(2);
        return _layer;
    }
    Vec2 slotCentreOf(const std::string& name) const { return centreOf(_layer->getModel(), name); }
    ProbeLayer* _layer = nullptr;
};

TEST_F(MakeUpLayerTest, ItBuildsInOrderAndInstallsTheToolCallbacksOnEntry)
{
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(_layer->hooks, (std::vector<std::string>{"initModel", "replaceModel", "initSaveBoneNames",
                                                        "initGridAndAdapter"}));
    EXPECT_EQ(_layer->getSaveBoneNames(), (std::vector<std::string>{"lipstick", "nothing_painted"}));
    EXPECT_TRUE(_layer->onBackKeyDown()) << "the back key is taken";
}

TEST_F(MakeUpLayerTest, IconsOneTwoAndFourOfACountOfFourGiveThreeIconsInOrderAndAreCachedOnce)
{
    ASSERT_NE(show(), nullptr);
    const std::string folder = tempDir() + "items/ring/icon/";
    spinetest::writePicture(folder + "1.png", hex(0xff0000), hex(0xff0000), 10, 10);
    spinetest::writePicture(folder + "2.png", hex(0x00ff00), hex(0x00ff00), 20, 20);
    spinetest::writePicture(folder + "4.png", hex(0x0000ff), hex(0x0000ff), 40, 40);
    // The host counts the folder's pictures; an absolute folder is asked as it is.
    host::setSetting("assets.root", "");
    spinetest::writePicture(folder + "extra.png", hex(0), hex(0), 2, 2);

    EXPECT_FALSE(_layer->isIconLoaded("ring"));
    Vector<Node*> icons = _layer->getIconData("ring");
    ASSERT_EQ(icons.size(), 3u) << "four pictures counted, the number 3 missing";
    EXPECT_FLOAT_EQ(icons.at(0)->getContentSize().width, 10.f);
    EXPECT_FLOAT_EQ(icons.at(1)->getContentSize().width, 20.f);
    EXPECT_FLOAT_EQ(icons.at(2)->getContentSize().width, 40.f);
    EXPECT_TRUE(logContains("icon count = 4"));

    clearLog();
    Vector<Node*> again = _layer->getIconData("ring");
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again.at(0), icons.at(0)) << "the cached sprites come back";
    EXPECT_FALSE(logContains("icon count"));

    // An empty folder counts as loaded too.
    EXPECT_TRUE(_layer->getIconData("nothing").empty());
    EXPECT_TRUE(_layer->isIconLoaded("nothing"));
}

TEST_F(MakeUpLayerTest, TheGridBelongsToTheToolTappedOrUsedAndAPageTurnForgetsIt)
{
    ASSERT_NE(show(), nullptr);
    Tool* ring = typedTool("ring");
    Tool* crown = typedTool("crown");
    Tool* plain = typedTool("");
    _layer->toolClick(ring);
    EXPECT_EQ(_layer->getCurrentTool(), ring);
    _layer->toolBegin(ring); // its own grid: not filled again
    _layer->toolClick(crown);
    EXPECT_EQ(_layer->getCurrentTool(), crown);
    _layer->toolClick(crown); // a second tap closes it
    EXPECT_EQ(_layer->getCurrentTool(), nullptr);
    _layer->toolBegin(ring);
    _layer->toolClick(plain);
    _layer->pageChange(2);
    EXPECT_EQ(_layer->getCurrentTool(), nullptr);
    const std::vector<std::string> expected{"initModel", "replaceModel", "initSaveBoneNames", "initGridAndAdapter",
                                            "fill ring", "show", "fill crown", "show", "hide", "fill ring",
                                            "show", "hide", "hide"};
    EXPECT_EQ(_layer->hooks, expected);
}

TEST_F(MakeUpLayerTest, ChangeClothesDressesEachPartAndFallsBackToTheWholeItemForPartOne)
{
    ASSERT_NE(show(), nullptr);
    // Item 3 of the brows exists only whole: it shows in brow_1, brow_2 keeps its picture.
    spinetest::writePicture(tempDir() + "items/brow/3.png", hex(0x00ff00), hex(0x00ff00));
    const Vec2 brow1 = slotCentreOf("brow_1"), brow2 = slotCentreOf("brow_2");
    const Color4B brow2Before = readDesignPixel(brow2);
    EXPECT_TRUE(_layer->changeClothes("brow", 3));
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(brow1), hex(0x00ff00)));
    EXPECT_TRUE(near(readDesignPixel(brow2), brow2Before));
    // Parts are taken part by part when they exist.
    spinetest::writePicture(tempDir() + "items/brow/4_1.png", hex(0xff0000), hex(0xff0000));
    spinetest::writePicture(tempDir() + "items/brow/4_2.png", hex(0x0000ff), hex(0x0000ff));
    EXPECT_TRUE(_layer->changeClothes("brow", 4));
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(brow1), hex(0xff0000)));
    EXPECT_TRUE(near(readDesignPixel(brow2), hex(0x0000ff)));
    // A type without a part-1 slot changes nothing.
    EXPECT_FALSE(_layer->changeClothes("juanfa3", 1));
}

TEST_F(MakeUpLayerTest, CopiesOfPaintedPartsAreSpritesEvenWithoutACanvas)
{
    ASSERT_NE(show(), nullptr);
    Sprite* none = _layer->getMakeUpSprite("nothing_painted");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getTexture(), nullptr);

    Map<std::string, Sprite*> sprites;
    _layer->saveMakeUpInMap(&sprites, true);
    EXPECT_EQ(sprites.size(), 2u);
    EXPECT_NE(sprites.at("nothing_painted"), nullptr);

    // A capture size that is not a power of two: the assertion is logged, the picture is made
    // with plain linear sampling (mipmaps of such a size would sample black).
    Sprite* capture = _layer->saveMakeUpSprite(0.f, 0.f);
    ASSERT_NE(capture, nullptr);
    ASSERT_NE(capture->getTexture(), nullptr);
    EXPECT_TRUE(logContains("Mipmap texture only works in POT textures"));
    EXPECT_EQ(capture->getTexture()->getPixelsWide(), 300);
    EXPECT_FALSE(capture->getTexture()->hasMipmaps());
    EXPECT_EQ(capture->getTexture()->getTexParameters().minFilter, static_cast<GLuint>(GL_LINEAR));
}

TEST_F(MakeUpLayerTest, AnItemClickWithoutAnAdapterDressesTheModelAndMarksNothing)
{
    ASSERT_NE(show(), nullptr);
    spinetest::writePicture(tempDir() + "items/brow/2.png", hex(0xff00ff), hex(0xff00ff));
    _layer->toolClick(typedTool("brow"));
    _layer->itemClick(nullptr, 2);
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(slotCentreOf("brow_1")), hex(0xff00ff)));
}

} // namespace
