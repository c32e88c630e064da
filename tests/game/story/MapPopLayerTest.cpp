// The module popup over the title screen: what it dims for the module it was opened from, a
// choice that resets the makeover and changes scene, the close button, the lock while it opens
// and the back key it lets through.
#include "game/story/StoryMapFixture.h"

#include "manage/GameData.h"
#include "scene/MapPopLayer.h"
#include "util/UtilSet.h"

#include "engine/ui/Button.h"

using namespace engine;

namespace {

class MapPopLayerTest : public StoryMapFixture {
protected:
    static ui::Button* button(const std::string& name) { return dynamic_cast<ui::Button*>(findNodeOnStage(name)); }
    static Node* findNodeOnStage(const std::string& name)
    {
        Scene* running = Director::getInstance()->getRunningScene();
        return running ? running->findNodeByName(name) : nullptr;
    }
    static bool locked()
    {
        Scene* running = Director::getInstance()->getRunningScene();
        return running && running->getChildByTag(UtilSet::kLockTag) != nullptr;
    }
};

TEST_F(MapPopLayerTest, OpenedFromAModuleDimsOnlyThatModulesButton)
{
    const char* modules[] = {"story", "spa", "make_up", "dress_up", "show"};
    for (const char* from : modules) {
        SCOPED_TRACE(from);
        MapPopLayer* popup = MapPopLayer::mapPopShow(from);
        ASSERT_NE(popup, nullptr);
        for (const char* other : modules) {
            auto* b = dynamic_cast<ui::Button*>(popup->getRootNode()->findNodeByName(other));
            ASSERT_NE(b, nullptr) << other;
            // "story" dims nothing: the story can always be seen again.
            const bool dimmed = std::string(from) == other && std::string(from) != "story";
            EXPECT_EQ(b->isBright(), !dimmed) << other;
            EXPECT_EQ(b->isTouchEnabled(), !dimmed) << other;
        }
        popup->removeFromParent();
    }
}

TEST_F(MapPopLayerTest, OpeningLocksForSixTenthsOfASecondAndCloseRemovesItHalfASecondLater)
{
    MapPopLayer* popup = MapPopLayer::mapPopShow("story");
    ASSERT_NE(popup, nullptr);
    stepFrames(1);
    EXPECT_TRUE(locked());
    step(0.5f);
    EXPECT_TRUE(locked());
    step(0.2f);
    EXPECT_FALSE(locked());

    EXPECT_FALSE(popup->onBackKeyDown()) << "the back key passes on to the screen below";
    ASSERT_TRUE(tapNode("btn_close"));
    step(0.4f);
    EXPECT_NE(findNodeOnStage("MapPopLayer"), nullptr);
    step(0.2f);
    EXPECT_EQ(findNodeOnStage("MapPopLayer"), nullptr);
}

TEST_F(MapPopLayerTest, TheCurrentModulesButtonOnlyClicksAndAnotherResetsTheMakeoverAndEnters)
{
    MapPopLayer* popup = MapPopLayer::mapPopShow("story");
    ASSERT_NE(popup, nullptr);
    step(0.8f);
    GameData::getInstance()->setMakeUpData("dress", 4);
    ASSERT_TRUE(tapNode("story"));
    EXPECT_TRUE(effectPlaying("sounds/ui/button_common2.mp3"));
    step(0.5f);
    noteLoading();
    EXPECT_TRUE(loadingCovers.empty());
    EXPECT_EQ(GameData::getInstance()->getMakeUpDatas().at("dress"), 4);
    // A touch beside the buttons is taken by the popup's backing, not by the title below.
    tap(Vec2(20.f, 20.f));
    EXPECT_NE(findNodeOnStage("MapPopLayer"), nullptr);

    popup->removeFromParent();
    popup = MapPopLayer::mapPopShow("spa");
    ASSERT_NE(popup, nullptr);
    step(0.8f);
    ASSERT_TRUE(tapNode("story"));
    EXPECT_EQ(GameData::getInstance()->getMakeUpDatas().at("dress"), 1);
    EXPECT_NE(waitFor<Node>("StoryScene"), nullptr);
}

} // namespace
