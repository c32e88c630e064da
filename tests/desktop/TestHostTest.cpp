// The harness's link to the stand-in host: started on request, pointed at each test's folders,
// and handed to the next test as a newly started host would be.

#include "support/TestApp.h"
#include "support/TestHost.h"

#include "engine/platform/FileUtils.h"
#include "hostbridge/QVTInternalLibManager.h"

#include "host/jvm/HostControl.h"
#include "host/jvm/HostJvm.h"

namespace {

class HostFixture : public AppFixture {
protected:
    bool withHost() const override { return true; }
};

TEST_F(HostFixture, TheHostServesThisTestsFolders)
{
    ASSERT_TRUE(host::isStarted());
    EXPECT_EQ(host::setting("storage.root"), tempDir() + "storage");
    EXPECT_EQ(host::setting("moregames.folder"), tempDir() + "moregames");
    EXPECT_EQ(host::setting("assets.root"),
              engine::FileUtils::getInstance()->getDefaultResourceRootPath());
}

TEST_F(HostFixture, TheNextTestGetsItsOwnFoldersDefaultModesAndNoEarlierRecords)
{
    // What one test leaves behind: a recorded call, a queued event and a switched mode.
    QVTInternalLibManager::getInstance()->makeToast("left behind");
    ASSERT_FALSE(host::records().empty());
    ASSERT_TRUE(host::post("moregames.downloaded", "", 5.0));
    host::setSetting("ads.mode", "fail");
    const std::string before = tempDir();

    // The next test, as the fixture starts it.
    TestApp::tearDown();
    TestApp::setUp(frameSize());
    ASSERT_TRUE(startHost());
    EXPECT_NE(tempDir(), before);
    EXPECT_EQ(host::setting("storage.root"), tempDir() + "storage");
    EXPECT_EQ(host::setting("ads.mode"), "normal");
    EXPECT_TRUE(host::records().empty());
    stepFrames(2); // pumping an idle host is harmless
    clearLog();
    // The notice queued five seconds ahead was dropped with the rest.
    step(6.f);
    EXPECT_FALSE(logContains("onDownloadImagesFinished"));
}

} // namespace
