/*
 * Drives the app from launch through the splash pictures to the home screen and checks the result
 * by texture path, node name, running scene, log text and the host's records. Each test calls
 * launch() and then moves the clock itself with step() or stepFrames(), so asserted times are sums
 * of those steps. Anything launch must find in place, such as another resource root or an extra
 * search path, is set before that call. The small helpers turn engine state into strings, numbers
 * and flags, so one frame can be compared with another.
 */
#include "GameFlowSupport.h"

#include "NativeEntry.h"
#include "manage/GameData.h"
#include "scene/LoadingLayerBase.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include "host/jvm/HostControl.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {
bool endsWith(const std::string& s, const std::string& tail)
{
    // The size test must come first: with a shorter s the unsigned subtraction wraps round and
    // compare() throws for a position past the end.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string shownFrame(TestApp& app)
{
    // An absent node, a node that is no sprite and a sprite without a texture all give "", which
    // matches no picture name, so callers need no null checks.
    auto* sprite = dynamic_cast<Sprite*>(app.findNode("launch_frame"));
    if (!sprite || !sprite->getTexture()) {
        return "";
    }
    return sprite->getTexture()->getPath();
}

bool hasRecord(const std::string& text)
{
    // The local copy makes begin() and end() come from the same container.
    auto records = host::records();
    return std::any_of(records.begin(), records.end(),
                       [&](const std::string& r) { return r.find(text) != std::string::npos; });
}
} // namespace

using LaunchTest = GameFlowFixture;

TEST_F(LaunchTest, LaunchKeepsTheViewAndAppendsTheSearchPathsInOrder)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    // Added before launch to prove that launch appends: this entry has to stay in first place,
    // ahead of the four that launch adds.
    FileUtils::getInstance()->addSearchPath("extra/");
    launch();

    EXPECT_EQ(Director::getInstance()->getOpenGLView(), view);
    std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    // A fatal check, because the loop below runs to paths.size() while expected holds five
    // entries; a longer list would read past the array.
    ASSERT_EQ(paths.size(), 5u);
    const char* expected[] = {"extra/", "content/", "studio/", "animation/", "sounds/"};
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_TRUE(endsWith(paths[i], expected[i])) << paths[i];
    }
    // A bare file name is found through the search paths, here through the third one, "studio/".
    EXPECT_TRUE(endsWith(FileUtils::getInstance()->fullPathForFilename("loading.csb"), "studio/loading.csb"));
    EXPECT_TRUE(hasRecord("setLayout(167)"));
    EXPECT_NE(LoadingLayerBase::_adInstance, nullptr);
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
}

TEST_F(LaunchTest, StartUpAsksThePlatformCodeOnce)
{
    auto asked = [] {
        int count = 0;
        // The comparison adds 0 or 1, so a record counts once however often it holds the text.
        for (const std::string& r : host::records()) count += r.find("getPlatformCodeCpp") != std::string::npos;
        return count;
    };
    launch();
    EXPECT_EQ(asked(), 1);
    EXPECT_TRUE(logContains("cGetPlatformCode"));
    // Through the splash to the home screen, and a second launch call: still once.
    step(6.f);
    ASSERT_TRUE(_app->launch());
    EXPECT_EQ(asked(), 1);
}

TEST_F(LaunchTest, SplashRunsFrameOneToFortyNineThenFadesToHomeWithoutLoading)
{
    launch();
    stepFrames(1);
    EXPECT_TRUE(endsWith(shownFrame(*this), "content/launcher/1.png")) << shownFrame(*this);
    // The picture sits 100 units above the centre on the white page.
    Color4B middle = readDesignPixel(Vec2(320.f, 580.f));
    EXPECT_FALSE(middle.r == 255 && middle.g == 255 && middle.b == 255);
    // This corner lies outside the picture, so the white page shows there.
    EXPECT_EQ(readDesignPixel(Vec2(5.f, 5.f)).r, 255);

    // Starts at one frame, not zero, because a frame has already run above.
    float t = kFrame;
    std::string last;
    bool sawLoading = false;
    while (t < 5.25f) {
        stepFrames(1);
        t += kFrame;
        last = shownFrame(*this);
        // Checked on every frame and kept once true, so a loading scene that shows for a single
        // frame is still noticed.
        sawLoading = sawLoading || isLoading(Director::getInstance()->getRunningScene());
    }
    EXPECT_TRUE(endsWith(last, "content/launcher/49.png")) << last;
    EXPECT_EQ(findNode("HomeScene"), nullptr);
    // While a fade runs, the running scene is the transition itself, so a null cast means that the
    // fade has not begun.
    EXPECT_EQ(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);

    step(0.1f); // 5.35 s: the splash has ended and the fade runs
    EXPECT_NE(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
    step(0.5f);
    EXPECT_EQ(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_NE(findNode("HomeScene"), nullptr);
    EXPECT_FALSE(sawLoading || isLoading(Director::getInstance()->getRunningScene()));
}

TEST_F(LaunchTest, BackgroundFreezesAndForegroundAsksForAnAdvertAndClearsMoreGamesLater)
{
    launch();
    step(1.0f);
    std::string before = shownFrame(*this);
    _app->applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    step(1.0f);
    EXPECT_EQ(shownFrame(*this), before);

    GameData* data = SingleTon<GameData>::getInstance();
    data->setisClockMoreGame(true);
    // Cleared so that the advert record found below can only come from the return to the
    // foreground, not from launch.
    host::clearRecords();
    _app->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(hasRecord("InterstitialAdsJni.show"));
    // The two steps bracket the delay: the flag is still set 0.25 s after the return and is
    // cleared by 0.35 s.
    step(0.25f);
    EXPECT_TRUE(data->getisClockMoreGame());
    step(0.1f);
    EXPECT_FALSE(data->getisClockMoreGame());
    step(0.3f);
    EXPECT_NE(shownFrame(*this), before); // the splash goes on where it stopped
}

TEST_F(LaunchTest, NativeEntryHandsOutTheOneDelegateAndLaunchRunsOnce)
{
    launch();
    EXPECT_EQ(game_app_native_init(nullptr), _app.get());
    EXPECT_TRUE(logContains("native side starting"));
    // Taken before the second launch call; a repeated set-up would add its search paths again and
    // raise the count.
    size_t paths = FileUtils::getInstance()->getSearchPaths().size();
    stepFrames(1);
    Scene* first = Director::getInstance()->getRunningScene();
    EXPECT_TRUE(_app->applicationDidFinishLaunching());
    // Gives a scene change queued by the second call a frame to take effect, so that the
    // comparison below can notice it.
    stepFrames(1);
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().size(), paths);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);
    EXPECT_TRUE(logContains("launch called again"));
}

TEST_F(LaunchTest, MissingSplashPicturesStillEndTheSplashOnTime)
{
    // An empty package: no splash frames and no cover layout.
    FileUtils::getInstance()->setDefaultResourceRootPath(tempDir());
    launch();
    EXPECT_TRUE(logContains("splash shows white only"));
    EXPECT_TRUE(logContains("studio/loading.csb could not be loaded"));
    // The same limits as with a full set of pictures: no fade at 5.25 s, a fade at 5.35 s and the
    // home screen by 5.95 s. The length of the splash does not hang on what could be loaded.
    step(5.25f);
    EXPECT_EQ(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
    step(0.1f);
    EXPECT_NE(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
    step(0.6f);
    EXPECT_NE(findNode("HomeScene"), nullptr);
}

namespace {
// Reports failure through the return value instead of throwing. The result of creating the folders
// needs no check of its own, since copying into a folder that does not exist fails too.
bool copyFile(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(to).parent_path(), error);
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                      error);
}

bool cached(const std::string& path)
{
    return Director::getInstance()->getTextureCache()->getTextureForKey(path) != nullptr;
}

std::string launcherPicture(int i) { return "content/launcher/" + std::to_string(i) + ".png"; }

// The numbers of the splash pictures shown, each once, in the order they showed, over
// `seconds` of frames.
std::vector<int> framesShown(TestApp& app, float seconds)
{
    std::vector<int> shown;
    for (float t = 0.f; t < seconds; t += TestApp::kFrame) {
        app.stepFrames(1);
        for (int i = 1; i <= 49; ++i) {
            // The leading slash keeps picture 1 from matching 11, 21, 31 or 41, whose names also
            // end in "1.png".
            if (endsWith(shownFrame(app), "/" + std::to_string(i) + ".png")) {
                // Only the last entry is compared, so a picture held over many frames is listed
                // once, while a jump back to an earlier one adds a new entry and fails the
                // caller's comparison.
                if (shown.empty() || shown.back() != i) shown.push_back(i);
                break;
            }
        }
    }
    return shown;
}
} // namespace

TEST_F(LaunchTest, SplashDecodesOnlyItsFirstPictureBeforeTheFirstFrameAndStreamsTheRest)
{
    launch();
    // No frame has run yet, so the first picture must have been loaded within launch() itself.
    EXPECT_TRUE(cached(launcherPicture(1)));
    EXPECT_FALSE(cached(launcherPicture(30))); // far ahead: not even asked for yet
    std::vector<int> shown = framesShown(*this, 5.25f);
    std::vector<int> all;
    for (int i = 1; i <= 49; ++i) all.push_back(i);
    // Equality with 1 to 49 rules out a skipped picture, a repeated one and a wrong order in one
    // check.
    EXPECT_EQ(shown, all);
    // Pictures already shown were given back; the one showing stays.
    EXPECT_FALSE(cached(launcherPicture(20)));
    EXPECT_TRUE(cached(launcherPicture(49)));
}

TEST_F(LaunchTest, AMissingSplashPictureKeepsThePictureBeforeItForItsTime)
{
    // A package with pictures 1 and 3 only.
    const std::string pack = FileUtils::getInstance()->getDefaultResourceRootPath();
    const std::string root = tempDir() + "pack/";
    for (int i : {1, 3}) {
        ASSERT_TRUE(copyFile(pack + launcherPicture(i), root + launcherPicture(i)));
    }
    // Must follow the copying and precede launch(), which already loads the first picture from
    // this root.
    FileUtils::getInstance()->setDefaultResourceRootPath(root);
    launch();
    // Picture 1 stays up through the turn of picture 2, and picture 3 stays once nothing follows
    // it.
    EXPECT_EQ(framesShown(*this, 1.f), (std::vector<int>{1, 3}));
    step(4.25f); // 5.25 s: the splash still runs its full length
    EXPECT_EQ(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
    step(0.1f);
    EXPECT_NE(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(LaunchTest, TheTitleScreensPicturesLoadWhileTheSplashPlaysAndStayForItsBuild)
{
    const std::vector<std::string> title = {"content/bg/home.jpg", "studio/studio_ui/home/play.png",
                                            "studio/studio_ui/home/title.png"};
    launch();
    step(0.5f);
    for (const std::string& path : title) EXPECT_FALSE(cached(path)) << path << ": behind the splash's first pictures";
    // 5.2 s in all, just short of the end of the splash.
    step(4.7f);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // Finishes the loads still under way, so the result does not depend on how fast the loading
    // thread is.
    cache->waitForAsyncLoads();
    // A purge while the splash still plays (its own pictures go) keeps what the title needs.
    cache->removeUnusedTextures();
    for (const std::string& path : title) EXPECT_TRUE(cached(path)) << path;
    EXPECT_EQ(findNode("HomeScene"), nullptr);
    // 5.9 s in all: the fade is over and the home screen has been built from these pictures.
    step(0.7f);
    ASSERT_NE(findNode("HomeScene"), nullptr);
    for (const std::string& path : title) EXPECT_TRUE(cached(path)) << path << ": the title holds it";
}
