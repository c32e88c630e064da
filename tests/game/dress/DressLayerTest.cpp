// The dress-up base on a mannequin: icons from a numbered folder the host counts (gaps close up,
// each category loaded once), the part-by-part dressing with its whole-picture and fallback
// rules, the missing adapter and model, and the scaled copy of a picture.
#include "support/TestApp.h"

#include "module/DressLayer.h"
#include "util/SpineAtlasPages.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <new>
#include <string>

using namespace engine;

namespace {

// A dress-up screen over the fixtures folder, with the mannequin as its model and no grid.
class Mannequin : public DressLayer {
public:
    // The constructor only stores the flag; initWithNoFile() does the rest. On success the layer
    // is autoreleased, so the caller has to give it a parent before the pool drains, as onStage()
    // does. A failed initialisation gives null.
    static Mannequin* create(bool withModel)
    {
        auto* layer = new (std::nothrow) Mannequin(withModel);
        if (layer && layer->initWithNoFile()) {
            layer->autorelease();
            return layer;
        }
        // Also reached when the allocation itself gave null; deleting null does nothing.
        delete layer;
        return nullptr;
    }

    std::string getDressRootPath() override { return "fixtures/dress"; }
    void initModel() override
    {
        // Leaves _model unset on purpose, for the test of a layer without a model. shown() reads
        // _model directly and may only be used on a mannequin created with one.
        if (!_withModel) return;
        _model = SkeletonAnimation::createWithJsonFile("fixtures/dress/mannequin.json", "fixtures/dress/mannequin.atlas");
        addToContentLayer(_model);
    }
    void replaceModel() override {}
    // With this hook empty no item adapter is created here, whichever flag the mannequin has;
    // changeGridData() and itemClick() then run into the missing-adapter assert.
    void initGridAndAdapter() override {}
    void showGrid() override {}
    void hideGrid() override {}

    // The pack path of the picture on the slot.
    std::string shown(const std::string& slot) const
    {
        // Follows slot, attachment, atlas region, page and texture. A gap anywhere in that chain
        // gives "", so an unknown slot and a slot without a picture look the same to the caller.
        spSlot* found = _model->findSlot(slot);
        spAtlasRegion* region = found ? spine_pages::regionOf(found->attachment) : nullptr;
        if (!region || !region->page || !region->page->texture) return "";
        const std::string path = region->page->texture->getPath();
        const std::string root = TestApp::assetRoot();
        // Cuts the asset root off so that expectations can be written relative to it: with root
        // "/a/", "/a/fixtures/dress/top/1.png" becomes "fixtures/dress/top/1.png". A path outside
        // the root comes back whole.
        return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
    }

private:
    explicit Mannequin(bool withModel) : _withModel(withModel) {}
    bool _withModel;
};

class DressLayerTest : public AppFixture {
protected:
    bool withHost() const override { return true; }
    void SetUp() override
    {
        AppFixture::SetUp();
        // onStage() adds its layer to the running scene, so an empty one has to be running before
        // a test body starts.
        Director::getInstance()->runWithScene(Scene::create());
        stepFrames(1);
    }

    // Every call adds one more mannequin to the same scene. The scene holds the layer, so the
    // returned pointer is good only until the layer is removed.
    Mannequin* onStage(bool withModel = true)
    {
        Mannequin* layer = Mannequin::create(withModel);
        Director::getInstance()->getRunningScene()->addChild(layer);
        stepFrames(1);
        return layer;
    }
};

TEST_F(DressLayerTest, IconsSkipAMissingNumberAndAreLoadedOncePerCategory)
{
    Mannequin* layer = onStage();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isIconLoaded("gap"));
    DressLayer::IconList icons = layer->getIconData("gap");
    EXPECT_TRUE(logContains("icon count = 4"));
    ASSERT_EQ(icons.size(), 3u) << "of a folder the host counts as 4, icon 3 does not load";
    // The list closes up over the missing number: position 2 holds icon 4, so a position plus one
    // is not always the icon's number.
    const char* expected[] = {"fixtures/dress/gap/icon/1.png", "fixtures/dress/gap/icon/2.png",
                              "fixtures/dress/gap/icon/4.png"};
    for (size_t i = 0; i < icons.size(); ++i) {
        auto* sprite = dynamic_cast<Sprite*>(icons.at(i));
        ASSERT_NE(sprite, nullptr);
        const std::string path = sprite->getTexture()->getPath();
        // A search instead of a comparison, because the texture's path may carry the asset root in
        // front.
        EXPECT_NE(path.find(expected[i]), std::string::npos) << path;
    }
    EXPECT_TRUE(layer->isIconLoaded("gap"));
    // Without this the count logged by the first call would still be there and the check below
    // would fail.
    clearLog();
    DressLayer::IconList again = layer->getIconData("gap");
    EXPECT_FALSE(logContains("icon count")) << "the second call reads the cache";
    ASSERT_EQ(again.size(), icons.size());
    // Compares pointers: the cache has to hand out the very same nodes, not fresh ones with equal
    // pictures.
    for (size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(again.at(i), icons.at(i));
    // A folder the host does not know gives an empty entry, which counts as loaded.
    EXPECT_TRUE(layer->getIconData("nothing").empty());
    EXPECT_TRUE(layer->isIconLoaded("nothing"));
}

TEST_F(DressLayerTest, DressingPutsPartPicturesWholePicturesAndTheFallbackOnTheSlots)
{
    // The index is the item's number in the "top" folder, an empty fallback means none is given,
    // and part1 and part2 are the pictures expected on slots top_1 and top_2.
    struct Case {
        const char* name;
        long index;
        const char* fallback;
        const char* part1;
        const char* part2;
    };
    const Case cases[] = {
        {"both part pictures", 2, "", "fixtures/dress/top/2_1.png", "fixtures/dress/top/2_2.png"},
        {"a whole picture keeps part 2", 1, "", "fixtures/dress/top/1.png", "fixtures/dress/mannequin.png"},
        {"a whole picture with a fallback", 1, "fixtures/dress/fallback.png", "fixtures/dress/top/1.png",
         "fixtures/dress/fallback.png"},
        {"no picture at all with a fallback", 9, "fixtures/dress/fallback.png", "fixtures/dress/fallback.png",
         "fixtures/dress/fallback.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mannequin for each case, because the second one expects top_2 to show the
        // mannequin's own picture and would otherwise find 2_2.png left by the first.
        Mannequin* layer = onStage();
        ASSERT_NE(layer, nullptr);
        layer->changeClothes("top", c.index, c.fallback);
        EXPECT_EQ(layer->shown("top_1"), c.part1);
        EXPECT_EQ(layer->shown("top_2"), c.part2);
        stepFrames(1);
        // Pictures on the model survive the cache's sweep of unused textures.
        EXPECT_EQ(layer->shown("top_1"), c.part1);
        layer->removeFromParent();
    }
}

TEST_F(DressLayerTest, ACategoryWithoutItsFirstPartSlotIsNotDressed)
{
    Mannequin* layer = onStage();
    ASSERT_NE(layer, nullptr);
    // The fallback is passed so that there is a picture to put on; solo_2 still keeps the
    // mannequin's own, so the category is given up before its later parts are looked at.
    layer->changeClothes("solo", 1, "fixtures/dress/fallback.png");
    EXPECT_EQ(layer->shown("solo_2"), "fixtures/dress/mannequin.png");
}

TEST_F(DressLayerTest, WithoutAnAdapterOrAModelTheOperationsOnlyAssert)
{
    Mannequin* layer = onStage(false);
    ASSERT_NE(layer, nullptr);
    layer->changeGridData("gap");
    layer->itemClick(nullptr, 1);
    // One message from each of the two calls. The test gets this far because the assert logs and
    // lets the caller go on.
    EXPECT_EQ(logCount("Assert failed: 数据适配器Apdapter未初始化"), 2);
    layer->changeClothes("top", 1, "");
    EXPECT_TRUE(logContains("Assert failed: 没有初始化dress界面的模特..."));
    layer->changeMakeUps({{"lip", nullptr}}, 1.f);
    EXPECT_TRUE(logContains("dress model 未初始化..."));
    // Building paths needs neither adapter nor model, so both getters answer normally on this bare
    // layer.
    EXPECT_EQ(layer->getIconPath("top"), "fixtures/dress/top/icon");
    EXPECT_EQ(layer->getIconName("top", 3), "dress/top/icon/3.png");
}

TEST_F(DressLayerTest, AScaledCopyIsDrawnAtItsScaleAndAMissingOrEmptyOneIsNull)
{
    Mannequin* layer = onStage();
    ASSERT_NE(layer, nullptr);
    Sprite* half = layer->getScaleSprite("fixtures/dress/scale.png", 0.5f);
    ASSERT_NE(half, nullptr);
    // Measured on the texture, not on the node, so a full-size picture with a node scale of 0.5
    // would not pass. 20 pixels at 0.5 means a 40-pixel source.
    EXPECT_EQ(half->getTexture()->getPixelsWide(), 20);
    EXPECT_EQ(half->getTexture()->getPixelsHigh(), 20);
    EXPECT_NE(layer->getScaleSkin("fixtures/dress/scale.png", 2.f), nullptr);

    EXPECT_EQ(layer->getScaleSprite("fixtures/dress/absent.png", 1.f), nullptr);
    EXPECT_TRUE(logContains("Assert failed"));
    // 40 pixels at 0.01 are 0.4 of a pixel, which leaves no whole pixel to draw.
    EXPECT_EQ(layer->getScaleSprite("fixtures/dress/scale.png", 0.01f), nullptr);
    EXPECT_EQ(layer->getScaleSkin("fixtures/dress/absent.png", 1.f), nullptr);
}

} // namespace
