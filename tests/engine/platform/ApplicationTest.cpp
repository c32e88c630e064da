/*
 * Checks the order of the launch calls, the result of a run, the saving of settings at its end and
 * which links are opened. An application subclass records its callbacks, and each test creates its
 * own. The director, the user settings and the context attributes are shared beyond that object,
 * so tests reach them through static calls.
 */
#include "support/TestApp.h"

#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class RecordingApp : public Application {
public:
    void initGLContextAttrs() override
    {
        calls.push_back("attrs");
        GLContextAttrs attrs;
        // A recognisable value that the launch test reads back from the view.
        attrs.depth = 16;
        GLView::setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launch");
        return launchResult;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;
    // Set to false by a test to make the launch fail.
    bool launchResult = true;
};

class ApplicationTest : public AppFixture {};

TEST_F(ApplicationTest, LaunchAsksForTheContextAttributesFirst)
{
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
    EXPECT_EQ(GLView::getGLContextAttrs().depth, 16);
    // The attributes are static and outlive the app, so the defaults are put back for later tests.
    GLView::setGLContextAttrs(GLContextAttrs());
}

TEST_F(ApplicationTest, AFailedLaunchEndsTheRun)
{
    RecordingApp app;
    app.launchResult = false;
    // A failed launch gives exit code 1, where a run ended by the director gives 0.
    EXPECT_EQ(app.run(), 1);
    EXPECT_TRUE(logContains("launch failed"));
}

TEST_F(ApplicationTest, TheRunLoopStepsUntilTheDirectorEndsAndKeepsUnflushedSettings)
{
    RecordingApp app;
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    int frames = 0;
    // The setting is changed on frame 2 and the director ends on frame 3, which is also what lets
    // run() return.
    app.setFrameCallback([&] {
        ++frames;
        if (frames == 2) {
            UserDefault::getInstance()->setIntegerForKey("diyindex", 4); // no flush
        }
        if (frames == 3) {
            director->end();
        }
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(director->isEnded());
    // At least two, which leaves open whether the frame that ends the run is counted.
    EXPECT_GE(director->getTotalFrames(), 2u);
    EXPECT_GT(director->getDeltaTime(), 0.f); // stepped by the clock, not by zero
    // Reloading replaces the values in memory, so the 4 read next must have been saved to disk by
    // the end of the run.
    UserDefault::reloadFromDisk();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("diyindex"), 4);
}

TEST_F(ApplicationTest, OnlyWebLinksAreOpened)
{
    // Just http and https pass, in upper or lower case. A scheme with nothing after it, a space or
    // line break inside the link, and a character before the scheme are all refused.
    struct Case {
        std::string url;
        bool accepted;
    } cases[] = {
        {"https://example.com/app?id=1&x=2", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    RecordingApp app;
    for (const auto& c : cases) {
        // Without this, a word logged for an earlier link could satisfy the check for this one.
        clearLog();
        EXPECT_EQ(app.openURL(c.url), c.accepted) << c.url;
        // Headless: an accepted link is only logged, a refused one is logged as refused.
        EXPECT_EQ(logContains(c.accepted ? "not opened" : "refused"), true) << c.url;
    }
}

} // namespace
