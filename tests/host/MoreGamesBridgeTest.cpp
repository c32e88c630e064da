// The more-games service: pictures exist only after the host's download, whose notice
// reaches the manager's function and delegate on the main thread.

#include "HostTestSupport.h"
#include "host/jvm/HostControl.h"
#include "hostbridge/QVTMoreGameDelegate.h"
#include "hostbridge/QVTMoreGameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace hosttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The manager is one object for the whole process, so whatever a test hands it outlives that test.
// Both ends of the fixture therefore put it and the host back.
class MoreGamesBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetHost();
        // Forgets pictures an earlier test downloaded; the first test relies on finding no paths
        // until its own download ends.
        host::forgetMoreGames();
    }
    void TearDown() override
    {
        // The function and the delegate refer to locals of the test body, which are gone by now.
        // Left in place, a later notice would call into dead objects.
        QVTMoreGameManager::getInstance()->downloadImagesFinished = nullptr;
        QVTMoreGameManager::getInstance()->setDelegate(nullptr);
        resetHost();
    }
};

struct CountingDelegate : QVTMoreGameDelegate {
    int finished = 0;
    void downloadImagesFinished() override { ++finished; }
};

TEST_F(MoreGamesBridge, PicturesArriveWithTheDownloadNotice)
{
    QVTMoreGameManager* manager = QVTMoreGameManager::getInstance();
    CountingDelegate delegate;
    int functionCalls = 0;
    manager->setDelegate(&delegate);
    manager->downloadImagesFinished = [&functionCalls] { ++functionCalls; };

    manager->refresh();
    LogCapture before;
    EXPECT_EQ(manager->getButtonImagePath(), "");
    EXPECT_TRUE(before.contains("Method getButtonImagePath return NULL!"));
    EXPECT_THAT(manager->getIconsPath(), IsEmpty());

    // At 60 frames a second, 20 frames are about 0.33 s, still short of the download; the 15 after
    // them bring it to about 0.58 s.
    pumpFrames(20);  // the host's download takes 0.5 s of game time
    EXPECT_EQ(functionCalls, 0);
    // Opened only now, so the exact match below holds the notice's lines alone. Their order shows
    // the function is served before the delegate.
    LogCapture notice;
    pumpFrames(15);
    EXPECT_EQ(functionCalls, 1);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_THAT(notice.messages(), ElementsAre("----------->MoreGamesJNI::onDownloadImagesFinished()",
                                               "----------->MoreGamesJNI::downloadImagesFinished is not null",
                                               "----------->MoreGamesJNI:delegate is not null"));

    std::string folder = moreGamesFolder();
    EXPECT_EQ(manager->getButtonImagePath(), folder + "/button.png");
    EXPECT_EQ(manager->getSmallButtonImagePath(), folder + "/small_button.png");
    EXPECT_EQ(manager->getFirstAppIconPath(), folder + "/first_icon.png");
    EXPECT_EQ(manager->getDefaultAppIconPath(), folder + "/default_icon.png");
    LogCapture paths;
    EXPECT_THAT(manager->getIconsPath(),
                ElementsAre(folder + "/icon_0.png", folder + "/icon_1.png", folder + "/icon_2.png"));
    EXPECT_TRUE(paths.contains("----+++---" + folder + "/icon_1.png"));
    for (const std::string& path : manager->getIconsPath()) {
        // file_size throws when the file is missing, so a path that names nothing fails the test
        // as well as an empty file does.
        EXPECT_TRUE(std::filesystem::file_size(path) > 0) << path;
    }
}

TEST_F(MoreGamesBridge, APushedNoticeWithNobodyListeningOnlyLogs)
{
    host::post("moregames.downloaded");
    LogCapture capture;
    pumpFrames(1);
    EXPECT_THAT(capture.messages(), ElementsAre("----------->MoreGamesJNI::onDownloadImagesFinished()"));
}

TEST_F(MoreGamesBridge, AHostWithoutASmallButtonGivesNoPath)
{
    host::setSetting("moregames.small", "false");
    QVTMoreGameManager::getInstance()->refresh();
    // 40 frames are about 0.67 s, past the download. The large button's path being there proves
    // the empty small one is not merely late.
    pumpFrames(40);
    EXPECT_EQ(QVTMoreGameManager::getInstance()->getSmallButtonImagePath(), "");
    EXPECT_NE(QVTMoreGameManager::getInstance()->getButtonImagePath(), "");
}

} // namespace
} // namespace hosttest
