// A host class that lacks a method the game resolves: its nativeInit logs that method's
// line, and every later call stays safe (neutral answers for what was not resolved).

#include "HostTestSupport.h"
#include "host/jvm/HostControl.h"
#include "host/jvm/HostJvm.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/HostNatives.h"
#include "hostbridge/QVTInternalLibManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hosttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IncompleteHost : public ::testing::Test {
protected:
    void SetUp() override { resetHost(); }
    void TearDown() override { resetHost(); }

    // Loads the incomplete class beside the real one, binds the game's natives to it and
    // lets it announce itself; returns the "from jni" lines its nativeInit logged.
    std::vector<std::string> startIncomplete(const std::string& className)
    {
        jclass type = host::loadIsolatedClass(HOST_INCOMPLETE_JAR_PATH, className);
        EXPECT_NE(type, nullptr);
        std::string slashed = className;
        for (char& c : slashed) {
            c = c == '.' ? '/' : c;
        }
        EXPECT_TRUE(HostNatives::registerClass(host::env(), type, slashed));
        LogCapture capture;
        EXPECT_TRUE(host::startIsolated(type));
        host::env()->DeleteGlobalRef(type);
        std::vector<std::string> lines;
        for (const engine::LogLine& line : capture.lines()) {
            if (line.tag == "from jni") {
                lines.push_back(line.message);
            }
        }
        host::clearRecords();
        return lines;
    }
};

TEST_F(IncompleteHost, SystemFunctionWithoutListAssetFiles)
{
    EXPECT_THAT(startIncomplete("com.common.android.system.SystemFunction"),
                ElementsAre("get MethodListAsset id Failed!"));
    auto* lib = QVTInternalLibManager::getInstance();
    LogCapture capture;
    // Resolved before the missing one: they reach the incomplete host.
    lib->popAlertDialog("still here");
    lib->refreshDCIM("/a.jpg");
    // The missing one and everything after it: neutral, logged, no call.
    EXPECT_EQ(lib->listAssetFiles("content"), 0);
    EXPECT_EQ(lib->getSDCardPath(), "");
    EXPECT_TRUE(lib->checkNetworkAvailable());
    EXPECT_TRUE(lib->hasRated());
    lib->rateUs();
    EXPECT_THAT(host::records(), ElementsAre("IncompleteSystemFunction.popAlertDialog(still here)",
                                             "IncompleteSystemFunction.refreshDCIM(/a.jpg)"));
    EXPECT_TRUE(capture.contains("SystemFunctionJNI::getSdCardPath() failed!"));
    EXPECT_TRUE(capture.contains("SystemFunctionJNI::hasRated() failed!"));
    EXPECT_TRUE(capture.contains("SystemFunctionJNI::rateUs() failed!"));
}

TEST_F(IncompleteHost, BannerWithoutSetLayoutIsNotUsedAtAll)
{
    EXPECT_THAT(startIncomplete("com.common.android.ads.jni.BannerAdsJni"),
                ElementsAre("JNI get Java method setLayout Failed!"));
    AdsManager* ads = AdsManager::getInstance();
    ads->setLayoutBanner(167);
    EXPECT_TRUE(ads->showAds(kTypeBannerAds));
    ads->removeAds(kTypeBannerAds);
    EXPECT_FLOAT_EQ(ads->getBannerWidth(), 0.f);
    EXPECT_FLOAT_EQ(ads->getBannerHeight(), 0.f);
    EXPECT_THAT(host::records(), IsEmpty());
}

TEST_F(IncompleteHost, AnalyticsWithoutTheFourArgumentEventGoesOnQuietly)
{
    EXPECT_THAT(startIncomplete("com.common.android.analyticscenter.AnalyticsCenterJni"), IsEmpty());
    Analytics* analytics = Analytics::getInstance();
    analytics->sendEvent("cat", "act", "lab", 1);
    analytics->sendScreenEvent("parlor2.0_map");
    EXPECT_TRUE(analytics->getDebugMode());
    EXPECT_THAT(host::records(), ElementsAre("IncompleteAnalyticsCenterJni.sendScreenEvent(parlor2.0_map)"));
}

TEST_F(IncompleteHost, TheRealHostIsBackAfterANewInit)
{
    startIncomplete("com.common.android.system.SystemFunction");
    ASSERT_TRUE(host::reinitService("SystemFunction"));
    EXPECT_EQ(QVTInternalLibManager::getInstance()->getSDCardPath(), storageRoot());
}

} // namespace
} // namespace hosttest
