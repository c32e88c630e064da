// Before the host hands over its objects, every bridge call gives its neutral answer and
// logs its line, and nothing reaches the host.

#include "HostTestSupport.h"
#include "host/jvm/HostControl.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/CAndJava.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/QVTMoreGameManager.h"
#include "hostbridge/RuntimePermissionManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace hosttest {

namespace {

// One bridge call to try before initialisation. The answer is turned into text so that bools,
// numbers and paths share one comparison, and logs holds the exact "from jni" lines expected,
// where an empty list means none.
struct Probe {
    const char* call;
    std::function<std::string()> run;
    std::string expected;
    std::vector<std::string> logs;
};

std::string str(bool b) { return b ? "true" : "false"; }
std::string str(int i) { return std::to_string(i); }
// std::to_string prints six decimals, so zero becomes "0.000000"; the table uses str(0.f) for its
// expected values instead of spelling that out.
std::string str(float f) { return std::to_string(f); }

QVTInternalLibManager* lib() { return QVTInternalLibManager::getInstance(); }

// The probes run in list order and share the singletons' state, so the order matters: the banner
// shown by one entry is still expected to be shown by a later one. Calls that return nothing yield
// an empty string, which leaves their log line as the thing being checked.
std::vector<Probe> probes()
{
    return {
        {"checkNetworkAvailable", [] { return str(lib()->checkNetworkAvailable()); }, "true",
         {"SystemFunctionJNI::checkNetworkAvailable() failed!"}},
        {"isTablet", [] { return str(lib()->isTablet()); }, "true", {"SystemFunctionJNI::isTabletAvailable() failed!"}},
        {"hasRated", [] { return str(lib()->hasRated()); }, "true", {"SystemFunctionJNI::hasRated() failed!"}},
        {"getSDCardPath", [] { return lib()->getSDCardPath(); }, "", {"SystemFunctionJNI::getSdCardPath() failed!"}},
        {"listAssetFiles", [] { return str(lib()->listAssetFiles("content/icons")); }, "0",
         {"SystemFunctionJNI::listAssetFiles() failed!"}},
        {"densityScale", [] { return str(lib()->densityScale()); }, str(0.f),
         {"SystemFunctionJNI::densityScale() failed!"}},
        {"popAlertDialog", [] { lib()->popAlertDialog("hi"); return std::string(); }, "",
         {"SystemFunctionJNI::popAlertDialog() failed!"}},
        {"makeToast", [] { lib()->makeToast("hi"); return std::string(); }, "",
         {"SystemFunctionJNI::makeToast() failed!"}},
        {"refreshDCIM", [] { lib()->refreshDCIM("/a.jpg"); return std::string(); }, "",
         {"SystemFunctionJNI::refreshDCIM() failed!"}},
        {"rateUs", [] { lib()->rateUs(); return std::string(); }, "", {"SystemFunctionJNI::rateUs() failed!"}},
        {"endSession", [] { lib()->endSession(); return std::string(); }, "",
         {"SystemFunctionJNI::endSession() failed!"}},
        {"sendEmail", [] { lib()->sendEmail("s", "b"); return std::string(); }, "",
         {"SystemFunctionManager::sendEmail() failed!"}},
        {"sendEmailAndFilePic", [] { lib()->sendEmailAndFilePic("s", "b", "/p.jpg"); return std::string(); }, "",
         {"SystemFunctionManager::sendEmailAndFilePic() failed!"}},
        {"doNewsBlast", [] { lib()->doNewsBlast(); return std::string(); }, "", {"NewBlastJNI::doNewsBlast() failed!"}},
        {"requestRuntimePermissions",
         [] { RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000); return std::string(); },
         "", {"RuntimePermissionJNI::requestRuntimePermissions() failed!"}},
        {"Analytics::getDebugMode", [] { return str(Analytics::getInstance()->getDebugMode()); }, "false", {}},
        {"Analytics::sendScreenEvent",
         [] { Analytics::getInstance()->sendScreenEvent("parlor2.0_cover"); return std::string(); }, "", {}},
        {"showAds(2722)", [] { return str(AdsManager::getInstance()->showAds(kTypeInterstitialAds)); }, "false", {}},
        {"showAds(2720)",
         [] {
             // Stored first so that isBannerShown is read after showAds has run. Both are expected
             // to be true although no host service is initialised yet, so the shown state can't
             // depend on an answer from the host.
             bool shown = AdsManager::getInstance()->showAds(kTypeBannerAds);
             return str(shown) + "," + str(AdsManager::getInstance()->isBannerShown());
         },
         "true,true", {}},
        {"showAds(1)", [] { return str(AdsManager::getInstance()->showAds(static_cast<ADS_TYPE>(1))); }, "false", {}},
        {"removeAds(2722)",
         [] {
             // Relies on the banner probe above having run. Removing the interstitial kind must
             // leave the banner's state alone, hence the expected "true".
             AdsManager::getInstance()->removeAds(kTypeInterstitialAds);
             return str(AdsManager::getInstance()->isBannerShown());
         },
         "true", {}},
        {"getBannerWidth", [] { return str(AdsManager::getInstance()->getBannerWidth()); }, str(0.f), {}},
        {"getBannerHeight", [] { return str(AdsManager::getInstance()->getBannerHeight()); }, str(0.f), {}},
        {"MoreGames refresh", [] { QVTMoreGameManager::getInstance()->refresh(); return std::string(); }, "",
         {"MoreGamesJNI::init failed!"}},
        {"MoreGames show", [] { QVTMoreGameManager::getInstance()->show(2, nullptr); return std::string(); }, "",
         {"MoreGamesJNI::show() failed!"}},
        {"getIconsPath", [] { return str(int(QVTMoreGameManager::getInstance()->getIconsPath().size())); }, "0",
         {"MoreGamesJNI::getIconsPath() failed!"}},
        {"getButtonImagePath", [] { return QVTMoreGameManager::getInstance()->getButtonImagePath(); }, "",
         {"get Method getButtonImagePath Failed!"}},
        {"getDefaultAppIconPath", [] { return QVTMoreGameManager::getInstance()->getDefaultAppIconPath(); }, "",
         {"get Method getDefaultAppIconPath Failed!"}},
        {"getFirstAppIconPath", [] { return QVTMoreGameManager::getInstance()->getFirstAppIconPath(); }, "",
         {"get getFirstAppIconPath Failed!"}},
        {"getSmallButtonImagePath", [] { return QVTMoreGameManager::getInstance()->getSmallButtonImagePath(); }, "",
         {"get Method getSmallButtonImagePath Failed!"}},
        {"cGetPlatformCode", [] { return str(CAndJava::cGetPlatformCode()); }, "0", {}},
        {"saveToAlbum",
         [] {
             // A third value besides "true" and "false", so a completion that never runs can't
             // pass for a reported failure. The image is null, yet the expected lines give the
             // lack of a storage root as the reason for not saving.
             std::string result = "not called";
             lib()->saveToAlbum(nullptr, [&result](bool ok) { result = str(ok); }, "Album");
             return result;
         },
         "false",
         {"SystemFunctionJNI::getSdCardPath() failed!",
          "saveToAlbum: the host gives no storage root; \"Album\" is not saved"}},
    };
}

// The outcome of a probe beside what was expected, kept by value because the table of probes is
// gone by the time the tests compare them.
struct ProbeResult {
    std::string call;
    std::string result;
    std::string expected;
    std::vector<std::string> logs;
    std::vector<std::string> expectedLogs;
};

// A function-local static is built on first use, so the list is ready whenever the environment
// starts to fill it.
std::vector<ProbeResult>& results()
{
    static std::vector<ProbeResult> r;
    return r;
}

// The host's records as they stood when the last probe had run, copied because resetHost clears
// the live list in later tests.
std::vector<std::string> recordsBeforeInit;

} // namespace

// Runs from the test environment after the JVM has started and before the activity does. It only
// gathers outcomes; the two tests below do the checking, so a wrong answer shows up there as an
// ordinary test failure.
void probeBeforeNativeInit()
{
    for (const Probe& probe : probes()) {
        // A new capture for each probe ties the lines to the call that wrote them. It ends with
        // the loop body, before the next one takes over the log sink.
        LogCapture capture;
        std::string result = probe.run();
        std::vector<std::string> logs;
        for (const engine::LogLine& line : capture.lines()) {
            // Lines under other tags are left out, so a probe that expects no logs may still have
            // written some elsewhere.
            if (line.tag == "from jni") {
                logs.push_back(line.message);
            }
        }
        results().push_back({probe.call, result, probe.expected, logs, probe.logs});
    }
    // Must be taken here, since the activity starts right after this function returns and its
    // calls would no longer count as made before initialisation.
    recordsBeforeInit = host::records();
}

TEST(BeforeNativeInit, EveryCallGivesItsNeutralAnswerAndLogsItsLine)
{
    // Without this check the loop would pass having compared nothing if the probes had not run.
    ASSERT_FALSE(results().empty());
    for (const ProbeResult& r : results()) {
        SCOPED_TRACE(r.call);
        EXPECT_EQ(r.result, r.expected);
        // Compares whole lists, so a missing, repeated or additional "from jni" line fails as well
        // as a changed one.
        EXPECT_EQ(r.logs, r.expectedLogs);
    }
}

TEST(BeforeNativeInit, NothingReachedTheHost)
{
    // The message is evaluated only when the check fails, which means the list has an element, so
    // front() is never called on an empty vector.
    EXPECT_TRUE(recordsBeforeInit.empty()) << recordsBeforeInit.front();
}

} // namespace hosttest
