// Each bridge call reaches its host method with the game's arguments, and the host's
// answers come back.

#include "HostTestSupport.h"
#include "host/jvm/HostControl.h"
#include "host/jvm/HostJvm.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/CAndJava.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/QVTMoreGameManager.h"
#include "hostbridge/QVTNativeAds.h"
#include "hostbridge/RuntimePermissionManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace hosttest {
namespace {

using ::testing::ElementsAre;

// Starting from resetHost gives each test default settings, initialised services and an empty
// record, whatever the test before it changed.
class BridgeCalls : public ::testing::Test {
protected:
    void SetUp() override { resetHost(); }
};

// A bridge call and the complete list of host records it should leave, in order. An empty list
// states that the call must not reach the host.
struct Call {
    const char* what;
    std::function<void()> run;
    std::vector<std::string> records;
};

QVTInternalLibManager* lib() { return QVTInternalLibManager::getInstance(); }

TEST_F(BridgeCalls, EachCallReachesItsHostMethodWithItsArguments)
{
    // Written with "from" first, while the expected record has b=2 first: std::map keeps its keys
    // sorted. The lambda below holds a reference to this map, so it has to outlive the loop that
    // runs the calls.
    std::map<std::string, std::string> extra {{"from", "home"}, {"b", "2"}};
    const std::vector<Call> calls = {
        {"popAlertDialog", [] { lib()->popAlertDialog("Save Successfully!"); },
         {"SystemFunction.popAlertDialog(Save Successfully!)"}},
        {"makeToast", [] { lib()->makeToast("toast é"); }, {"SystemFunction.makeToast(toast é)"}},
        {"refreshDCIM", [] { lib()->refreshDCIM("/x/y.jpg"); }, {"SystemFunction.refreshDCIM(/x/y.jpg)"}},
        {"rateUs", [] { lib()->rateUs(); }, {"SystemFunction.rateUs()"}},
        {"sendEmail", [] { lib()->sendEmail("subject", "body"); }, {"SystemFunction.sendMailByIntent(subject, body)"}},
        {"sendEmailAndFilePic", [] { lib()->sendEmailAndFilePic("s", "b", "/p.jpg"); },
         {"SystemFunction.sendEmailAndFilePic(s, b, /p.jpg)"}},
        {"endSession", [] { lib()->endSession(); }, {"SystemFunction.endSession()"}},
        {"doNewsBlast", [] { lib()->doNewsBlast(); }, {"NewsBlast.doNewsBlast_always()"}},
        {"showMoreGames", [] { lib()->showMoreGames(); }, {"MoreGamesJni.show(1, {})"}},
        {"more games show with extras", [&extra] { QVTMoreGameManager::getInstance()->show(2, &extra); },
         {"MoreGamesJni.show(2, {b=2, from=home})"}},
        {"permission", [] { RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000); },
         {"PermissionJNI.requestRuntimePermissions(1, 0x800000)"}},
        {"sendScreenEvent", [] { Analytics::getInstance()->sendScreenEvent("parlor2.0_cover"); },
         {"AnalyticsCenterJni.sendScreenEvent(parlor2.0_cover)"}},
        {"sendEvent(name, value)", [] { Analytics::getInstance()->sendEvent("tap", "btn_play"); },
         {"AnalyticsCenterJni.sendEvent(tap, btn_play)"}},
        {"sendEvent(name, map)", [] { Analytics::getInstance()->sendEvent("a", {{"k", "v"}, {"ключ", "значение"}}); },
         {"AnalyticsCenterJni.sendEvent(a, {k=v, ключ=значение})"}},
        {"sendEvent(name, empty map)", [] { Analytics::getInstance()->sendEvent("a", std::map<std::string, std::string>{}); },
         {"AnalyticsCenterJni.sendEvent(a, {})"}},
        {"sendEvent(4 args)", [] { Analytics::getInstance()->sendEvent("cat", "act", "lab", 5000000000L); },
         {"AnalyticsCenterJni.sendEvent(cat, act, lab, 5000000000)"}},
        {"setDebugMode", [] { Analytics::getInstance()->setDebugMode(true); },
         {"AnalyticsCenterJni.setDebugMode(true)"}},
        {"analytics endSession", [] { Analytics::getInstance()->endSession(); }, {"AnalyticsCenterJni.endSession()"}},
        {"banner", [] { AdsManager::getInstance()->showAds(kTypeBannerAds); }, {"BannerAdsJni.show()"}},
        {"remove banner", [] { AdsManager::getInstance()->removeAds(kTypeBannerAds); }, {"BannerAdsJni.remove()"}},
        {"remove interstitial", [] { AdsManager::getInstance()->removeAds(kTypeInterstitialAds); }, {}},
        {"placement", [] { AdsManager::getInstance()->setLayoutBanner(167); }, {"BannerAdsJni.setLayout(167)"}},
        {"interstitial", [] { AdsManager::getInstance()->showAds(kTypeInterstitialAds); }, {"InterstitialAdsJni.show()"}},
        {"unknown advert kind", [] { AdsManager::getInstance()->showAds(static_cast<ADS_TYPE>(7)); }, {}},
        {"native ads", [] {
             // Seven calls in one entry, so their order in the record is checked along with their
             // arguments.
             QVTNativeAds* ads = QVTNativeAds::getInstance();
             ads->preload();
             ads->setAutoShow(true);
             ads->setVisible(false);
             ads->setDebugMode(true);
             ads->setLayout(3);
             ads->show();
             ads->remove();
         },
         {"NativeBannerAdsJni.preload()", "NativeBannerAdsJni.setAutoShow(true)", "NativeBannerAdsJni.setVisible(false)",
          "NativeBannerAdsJni.setDebugMode(true)", "NativeBannerAdsJni.setLayout(3)", "NativeBannerAdsJni.show()",
          "NativeBannerAdsJni.remove()"}},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.what);
        // Each entry is compared with the full record, so what the previous call left has to go
        // first.
        host::clearRecords();
        call.run();
        // For removing the interstitial and for advert kind 7 this compares with an empty list,
        // proving that neither call is passed on.
        EXPECT_EQ(host::records(), call.records);
    }
}

TEST_F(BridgeCalls, HostAnswersComeBack)
{
    // Several of these differ from the answers given before initialisation: network false instead
    // of true, density 2.5 and platform code 7 instead of 0, and banner sizes that aren't 0.
    // Getting them back shows that the host was asked.
    host::setSetting("system.tablet", "true");
    host::setSetting("system.network", "false");
    host::setSetting("system.density", "2.5");
    host::setSetting("system.rated", "true");
    host::setSetting("platform.code", "7");
    host::setSetting("ads.bannerWidth", "640");
    host::setSetting("ads.bannerHeight", "100");

    EXPECT_TRUE(lib()->isTablet());
    EXPECT_FALSE(lib()->checkNetworkAvailable());
    EXPECT_FLOAT_EQ(lib()->densityScale(), 2.5f);
    EXPECT_TRUE(lib()->hasRated());
    EXPECT_EQ(lib()->getSDCardPath(), storageRoot());
    EXPECT_EQ(CAndJava::cGetPlatformCode(), 7);
    EXPECT_FLOAT_EQ(AdsManager::getInstance()->getBannerWidth(), 640.f);
    EXPECT_FLOAT_EQ(AdsManager::getInstance()->getBannerHeight(), 100.f);
    // The same call gives false before initialisation, so true here comes from the running
    // service.
    EXPECT_TRUE(AdsManager::getInstance()->showAds(kTypeInterstitialAds));
    // There is no setting for this one; the value is written through the bridge and read back
    // through it, as with the debug mode below.
    QVTNativeAds::getInstance()->setAutoShow(true);
    EXPECT_TRUE(QVTNativeAds::getInstance()->isAutoShow());
    Analytics::getInstance()->setDebugMode(true);
    EXPECT_TRUE(Analytics::getInstance()->getDebugMode());

    // Leaves other values behind once the checks are done. Later tests don't depend on them,
    // because resetHost resets the settings before each one.
    host::setSetting("system.tablet", "false");
    host::setSetting("system.network", "true");
    host::setSetting("system.density", "1");
    host::setSetting("system.rated", "false");
    host::setSetting("ads.bannerWidth", "320");
    host::setSetting("ads.bannerHeight", "50");
}

TEST_F(BridgeCalls, PlatformCodeIsLoggedAtDebugPriority)
{
    // Installed before the call, since a capture only sees lines written while it is alive.
    LogCapture capture;
    host::setSetting("platform.code", "42");
    EXPECT_EQ(CAndJava::cGetPlatformCode(), 42);
    // The checks inside the loop run only for a line with the right tag; without this flag the
    // test would pass if no such line were written.
    bool found = false;
    for (const engine::LogLine& line : capture.lines()) {
        if (line.tag == "cGetPlatformCode") {
            // The code follows the text directly with no separator, so 42 gives
            // "cGetPlatformCode42".
            EXPECT_EQ(line.message, "cGetPlatformCode42");
            EXPECT_EQ(line.priority, engine::LogPriority::Debug);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(BridgeCalls, AssetFolderImagesAreCountedUnderTheResourceRoot)
{
    namespace fs = std::filesystem;
    // The fresh folder lies below assetsRoot(), which resetHost sets as assets.root, so the game's
    // relative path "content/icons" leads here.
    std::string folder = freshFolder("assets/content/icons");
    // Three pictures and one text file: the expected count of 3 covers both image extensions and
    // leaves notes.txt out.
    for (const char* name : {"1.png", "2.png", "3.jpg", "notes.txt"}) {
        std::ofstream(fs::path(folder) / name) << "x";
    }
    // A folder with an image's name. Going by the extension alone would count it and give 4.
    fs::create_directories(fs::path(folder) / "sub.png");

    LogCapture capture;
    EXPECT_EQ(lib()->listAssetFiles("content/icons"), 3);
    // A folder that doesn't exist counts as 0, and the record below shows that the host was still
    // asked about it.
    EXPECT_EQ(lib()->listAssetFiles("content/missing"), 0);
    EXPECT_TRUE(capture.contains("SystemFunctionJNI.cpp listAssetFiles"));
    EXPECT_THAT(host::recordsStartingWith("SystemFunction.listAssetFiles"),
                ElementsAre("SystemFunction.listAssetFiles(content/icons)",
                            "SystemFunction.listAssetFiles(content/missing)"));
}

TEST_F(BridgeCalls, TraceLinesPrecedeTheHostCalls)
{
    LogCapture capture;
    lib()->refreshDCIM("/a.jpg");
    lib()->rateUs();
    lib()->endSession();
    RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000);
    // The whole log is compared, so a line added to one of these four calls, or a change in their
    // order, has to be reflected here.
    EXPECT_THAT(capture.messages(),
                ElementsAre("SystemFunctionJNI.cpp refreshDCIM", "SystemFunctionJNI.cpp rateUs",
                            "SystemFunctionJNI.cpp endSession", "RuntimePermissionJNI.cpp requestRuntimePermissions"));
}

TEST_F(BridgeCalls, CallsFromAnotherThreadAttachItAsNativeThread)
{
    // The JVM doesn't know a thread made by std::thread, so the bridge has to attach it before
    // calling the host. The record's " on NativeThread" ending shows the name it was attached
    // under.
    std::thread worker([] {
        Analytics::getInstance()->sendScreenEvent("parlor2.0_map");
        // JNI requires a natively attached thread to detach before it exits.
        host::vm()->DetachCurrentThread();
    });
    // Joining first makes sure the worker's call is recorded before the records are read.
    worker.join();
    EXPECT_THAT(host::records(), ElementsAre("AnalyticsCenterJni.sendScreenEvent(parlor2.0_map) on NativeThread"));
}

TEST_F(BridgeCalls, DestroyedServicesFallBackToTheirNeutralAnswers)
{
    // From here the two bridges should behave as they do before initialisation: the same neutral
    // answers and the same "failed!" lines, with nothing recorded by the host.
    ASSERT_TRUE(host::destroyService("SystemFunction"));
    ASSERT_TRUE(host::destroyService("NewsBlast"));
    LogCapture capture;
    EXPECT_TRUE(lib()->hasRated());
    EXPECT_EQ(lib()->getSDCardPath(), "");
    lib()->doNewsBlast();
    EXPECT_TRUE(capture.contains("SystemFunctionJNI::hasRated() failed!"));
    EXPECT_TRUE(capture.contains("NewBlastJNI::doNewsBlast() failed!"));
    EXPECT_TRUE(host::records().empty());

    // Initialising the services again must be enough to bring the bridge back, which the storage
    // root returned below confirms.
    ASSERT_TRUE(host::reinitService("SystemFunction"));
    ASSERT_TRUE(host::reinitService("NewsBlast"));
    EXPECT_EQ(lib()->getSDCardPath(), storageRoot());
}

} // namespace
} // namespace hosttest
