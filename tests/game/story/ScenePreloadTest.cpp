/*
 * Checks that a screen's pictures are in the texture cache by the time the loading cover gives way
 * to that screen. The first tests look at the picture lists alone: that the files exist and what
 * the parser drops. The others go through enterMap, which fixes the clock and brings the cover on
 * stage, then swap the builder, the path list or the queued loads while the cover is still up, and
 * measure when it ends. The order matters, since those swaps act on the change that enterMap has
 * already asked for.
 */
#include "game/story/StoryMapFixture.h"

#include "manage/GameController.h"
#include "manage/PreloadList.h"
#include "manage/SceneController.h"

#include "engine/base/Clock.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {
// A wall time 0.1 s past a whole second: a change started now comes at 2.0 s of game time.
constexpr int64_t kJustPastASecond = 1700000000100LL;

TextureCache* cache() { return Director::getInstance()->getTextureCache(); }

// Each comparison adds 0 or 1, so the result equals paths.size() only when every path has a
// texture under exactly that key.
size_t cachedOf(const std::vector<std::string>& paths)
{
    size_t cached = 0;
    for (const std::string& path : paths) cached += cache()->getTextureForKey(path) != nullptr;
    return cached;
}
} // namespace

class ScenePreloadTest : public StoryMapFixture {
protected:
    // Enters the map through the scene flow; the change comes at 2.0 s of game time.
    void enterMap()
    {
        // Set before the request, because the wait depends on where in a second it starts; another
        // fraction would move the change away from 2.0 s.
        Clock::reset(kJustPastASecond);
        GameController::getInstance()->enterMapScene(false);
        stepFrames(1);
        ASSERT_NE(loadingCoverOnStage(), nullptr);
    }

    // Seconds from the enter request until the cover gave way (frames already stepped count).
    float untilTheCoverEnds(int framesSoFar)
    {
        float rest = secondsUntilLoadingEnds(10.f);
        // The extra 1 is the frame stepped in enterMap: after 110 more frames, 111 frames are 1.85
        // s, and a rest of 0.15 s gives 2.0 s. A timeout stays at -1 so that it can't pass for a
        // real time.
        return rest < 0.f ? -1.f : (framesSoFar + 1) * kFrame + rest;
    }
};

TEST_F(ScenePreloadTest, EveryScreensListNamesPicturesOfThePack)
{
    for (const char* screen : {"StoryScene", "MapScene", "SpaScene", "MakeUpScene", "DressUpScene",
                               "NailPresetScene", "PhotoScene"}) {
        SCOPED_TRACE(screen);
        const std::vector<std::string> paths = PreloadList::forScreen(screen);
        // Without this an empty list would pass, as the loop below would check nothing.
        EXPECT_FALSE(paths.empty());
        for (const std::string& path : paths) EXPECT_TRUE(FileUtils::getInstance()->isFileExist(path)) << path;
    }
}

TEST_F(ScenePreloadTest, ListsSkipCommentsBlankLinesAndRepeats)
{
    EXPECT_EQ(PreloadList::parse("# pictures\r\na.png\r\n\r\n  b/c d.png \n# a.png\na.png\n"),
              (std::vector<std::string>{"a.png", "b/c d.png"}));
    EXPECT_TRUE(PreloadList::parse("").empty());

    clearLog();
    EXPECT_TRUE(PreloadList::forScreen("AtticScene").empty());
    EXPECT_EQ(logCount("preload/AtticScene.txt"), 1);
}

TEST_F(ScenePreloadTest, TheNextScreensPicturesAreInTheCacheWhenItIsBuilt)
{
    const std::vector<std::string> paths = PreloadList::forScreen("MapScene");
    ASSERT_FALSE(paths.empty());
    enterMap();
    size_t cachedAtBuild = 0;
    int builds = 0;
    SceneController::getInstance()->setNextScene([&]() -> Scene* {
        ++builds;
        // Counted before MapScene::scene() runs, so that pictures loaded while the map is being
        // built can't hide a missed preload.
        cachedAtBuild = cachedOf(paths);
        return TransitionFade::create(0.5f, MapScene::scene(), Color3B::WHITE);
    });
    EXPECT_NEAR(untilTheCoverEnds(0), 2.0f, 2.5f * kFrame);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(cachedAtBuild, paths.size());
    EXPECT_NE(waitFor<MapScene>("MapScene"), nullptr);
}

TEST_F(ScenePreloadTest, AMissingOrBrokenPictureInTheListLogsOnceAndTheScreenStillBuilds)
{
    const std::string torn = tempDir() + "torn_map_bg.png";
    // The file starts like a PNG but holds no picture data. The temporary stream closes at the end
    // of this statement, so the bytes are on disk before the load.
    std::ofstream(torn, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "cut short";
    enterMap();
    clearLog();
    // The good picture comes last, which shows that the two failures before it don't end the
    // loading.
    SceneController::getInstance()->setNextSceneResources(
        {"content/no_such_picture.png", torn, "content/bg/map_bg_1.jpg"});
    EXPECT_NEAR(untilTheCoverEnds(0), 2.0f, 2.5f * kFrame);
    EXPECT_NE(waitFor<MapScene>("MapScene"), nullptr);
    EXPECT_EQ(logCount("no_such_picture.png"), 1);
    EXPECT_EQ(logCount("torn_map_bg.png"), 1);
    EXPECT_NE(cache()->getTextureForKey("content/bg/map_bg_1.jpg"), nullptr);
}

TEST_F(ScenePreloadTest, LoadsStillRunningWhenTheCoverEndsAreFinishedAndTheScreenComesOnTime)
{
    // Far more pictures than a few frames decode, asked for just before the change is due.
    const std::vector<std::string> heavy = PreloadList::forScreen("MakeUpScene");
    ASSERT_FALSE(heavy.empty());
    enterMap();
    const int before = 110; // 1.85 s of game time after the first frame
    stepFrames(before);
    LoadingScene* cover = loadingCoverOnStage();
    ASSERT_NE(cover, nullptr);
    for (const std::string& path : heavy) cover->loadRes(path);

    EXPECT_NEAR(untilTheCoverEnds(before), 2.0f, 2.5f * kFrame);
    EXPECT_EQ(cachedOf(heavy), heavy.size()) << "every load was finished before the change";
    EXPECT_EQ(cache()->getAsyncLoadCount(), 0u);
    EXPECT_NE(waitFor<MapScene>("MapScene"), nullptr);
}
