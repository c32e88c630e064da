// Pictures a screen no longer shows leave the texture cache once the next screen is up;
// pictures a live node still uses stay.

#include "GameFlowSupport.h"

#include "manage/GameController.h"

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace engine;

namespace {
const char* const kHomeBackground = "content/bg/home.jpg";
const char* const kHomePlayButton = "studio/studio_ui/home/play.png";

bool cached(const std::string& path)
{
    return Director::getInstance()->getTextureCache()->getTextureForKey(path) != nullptr;
}
} // namespace

class ScreenMemoryTest : public GameFlowFixture {
protected:
    // From the title screen through the loading cover into the intro story.
    void playIntoTheStory()
    {
        ASSERT_TRUE(tapNode("btn_play"));
        step(3.5f);
        ASSERT_NE(findNode("StoryScene"), nullptr);
        ASSERT_EQ(findNode("HomeScene"), nullptr);
    }
};

TEST_F(ScreenMemoryTest, NoSplashPictureOutlivesTheLaunch)
{
    launchToHome();
    for (int i = 1; i <= 49; ++i) {
        EXPECT_FALSE(cached("content/launcher/" + std::to_string(i) + ".png")) << i;
    }
}

TEST_F(ScreenMemoryTest, TitlePicturesGoWhenTheStoryIsUpAndTheStoryDraws)
{
    launchToHome();
    ASSERT_TRUE(cached(kHomeBackground));
    ASSERT_TRUE(cached(kHomePlayButton));
    size_t titleBytes = Director::getInstance()->getTextureCache()->getTotalBytes();

    playIntoTheStory();
    EXPECT_FALSE(cached(kHomeBackground));
    EXPECT_FALSE(cached(kHomePlayButton));
    EXPECT_GT(Director::getInstance()->getTextureCache()->getTextureCount(), 0u);
    EXPECT_NE(Director::getInstance()->getTextureCache()->getTotalBytes(), titleBytes);
    // The story's own pictures are on screen: the frame is not left black.
    Color4B centre = readDesignPixel(Vec2(320.f, 480.f));
    EXPECT_GT(centre.r + centre.g + centre.b, 0) << "the story's first frame draws";
}

TEST_F(ScreenMemoryTest, PicturesLoadedForAScreenStayWhileItLivesThoughItShowsThemLater)
{
    // The story's second part shows these only later; the cover loaded them for it.
    const char* const later = "content/story/story2_1.jpg";
    launchToHome();
    playIntoTheStory();
    EXPECT_TRUE(cached(later));
    step(2.f);
    EXPECT_TRUE(cached(later));

    GameController::getInstance()->enterMapScene(false);
    step(3.5f);
    ASSERT_NE(findNode("MapScene"), nullptr);
    EXPECT_FALSE(cached(later)) << "they go with the screen they were loaded for";
}

TEST_F(ScreenMemoryTest, PictureALiveNodeHoldsSurvivesTheChange)
{
    launchToHome();
    RefPtr<Sprite> kept(Sprite::create(kHomeBackground));
    ASSERT_NE(kept.get(), nullptr);
    Texture2D* texture = kept->getTexture();

    playIntoTheStory();
    EXPECT_TRUE(cached(kHomeBackground));
    EXPECT_EQ(Director::getInstance()->getTextureCache()->getTextureForKey(kHomeBackground), texture);
    // Once the node lets go, the next purge drops it.
    kept.reset();
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
    EXPECT_FALSE(cached(kHomeBackground));
}
