// Advert events sent by the host reach AdsManager's slots in order, on the main thread,
// with the advert kind added; the stand-in host's modes shape what a shown advert reports.

#include "HostTestSupport.h"
#include "host/jvm/HostControl.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/BannerAds.h"
#include "hostbridge/InterstitialAds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace hosttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts a recorder in five AdsManager slots, so that each event arriving there becomes a line of
// text in _events, such as "failed no fill 2720". Tests post host events or ask for an advert,
// then pump frames, since delivery waits for the pump. AdsManager is shared by the whole process,
// so the host, the slots and the full-screen count have to be put back around each test.
class AdvertEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetHost();
        // Pumped before the slots are filled, so that a leftover event cannot be recorded as this
        // test's own.
        pumpFrames(1);
        _main = std::this_thread::get_id();
        AdsManager* ads = AdsManager::getInstance();
        auto note = [this](const std::string& what) {
            _events.push_back(what);
            // Once false this stays false, so a single call on another thread shows at the end
            // whatever follows it.
            _onMainThread = _onMainThread && std::this_thread::get_id() == _main;
        };
        ads->onAdsLoaded = [note](ADS_TYPE t) { note("loaded " + std::to_string(t)); };
        ads->onAdsLoadFailed = [note](std::string m, ADS_TYPE t) { note("failed " + m + " " + std::to_string(t)); };
        ads->onAdsClicked = [note](ADS_TYPE t) { note("clicked " + std::to_string(t)); };
        ads->onAdsExpanded = [note](ADS_TYPE t) { note("expanded " + std::to_string(t)); };
        ads->onAdsCollapsed = [note](ADS_TYPE t) { note("collapsed " + std::to_string(t)); };
        drainFullScreenCount();
    }

    void TearDown() override
    {
        AdsManager* ads = AdsManager::getInstance();
        // The recorders hold a pointer to this fixture, which AdsManager outlives; a slot left
        // filled would call into a destroyed object.
        ads->onAdsLoaded = nullptr;
        ads->onAdsLoadFailed = nullptr;
        ads->onAdsClicked = nullptr;
        ads->onAdsExpanded = nullptr;
        ads->onAdsCollapsed = nullptr;
        // Runs after the slots are emptied, so these collapses reach no recorder.
        drainFullScreenCount();
        resetHost();
    }

    // Earlier tests may leave adverts "on screen"; collapse them all.
    static void drainFullScreenCount()
    {
        // Each pass takes one advert off the count; the limit of ten ends the loop even if the
        // count does not fall.
        for (int i = 0; i < 10 && AdsManager::getInstance()->isFullScreenShowing(); ++i) {
            AdsManager::getInstance()->onInterstitialCollapsed();
        }
    }

    std::thread::id _main;
    std::vector<std::string> _events;
    // Also true when nothing arrived, so it only means something beside a check of _events.
    bool _onMainThread = true;
};

TEST_F(AdvertEvents, PushedEventsReachTheSlotsInOrderOnTheMainThread)
{
    ASSERT_TRUE(host::post("banner.loaded"));
    ASSERT_TRUE(host::post("banner.failed", "no fill"));
    ASSERT_TRUE(host::post("banner.clicked"));
    ASSERT_TRUE(host::post("banner.expanded"));
    ASSERT_TRUE(host::post("banner.collapsed"));
    ASSERT_TRUE(host::post("interstitial.loaded"));
    ASSERT_TRUE(host::post("interstitial.failed", "timeout"));
    ASSERT_TRUE(host::post("interstitial.clicked"));
    ASSERT_TRUE(host::post("interstitial.expanded"));
    ASSERT_TRUE(host::post("interstitial.collapsed"));
    EXPECT_THAT(_events, IsEmpty()) << "events wait for the frame's pump";

    // Joined before the pump, so an accepted event would certainly show as an eleventh entry
    // below.
    std::thread([] { host::post("banner.loaded"); }).join();  // refused off the main thread
    pumpFrames(1);
    // The trailing number is the advert kind, 2720 for the banner and 2722 for the interstitial.
    EXPECT_THAT(_events, ElementsAre("loaded 2720", "failed no fill 2720", "clicked 2720", "expanded 2720",
                                     "collapsed 2720", "loaded 2722", "failed timeout 2722", "clicked 2722",
                                     "expanded 2722", "collapsed 2722"));
    EXPECT_TRUE(_onMainThread);
    EXPECT_FALSE(host::post("banner.vanished"));
}

TEST_F(AdvertEvents, AShownInterstitialExpandsThenCollapsesAfterTheHostsTime)
{
    host::setSetting("ads.showSeconds", "1");
    EXPECT_TRUE(AdsManager::getInstance()->showAds(kTypeInterstitialAds));
    pumpFrames(1);
    EXPECT_THAT(_events, ElementsAre("expanded 2722"));
    EXPECT_TRUE(AdsManager::getInstance()->isFullScreenShowing());
    pumpFrames(30);
    EXPECT_THAT(_events, ElementsAre("expanded 2722"));
    // The advert is still up after 31 frames and gone by 62, which leaves room on both sides of
    // the one second set above.
    pumpFrames(31);
    EXPECT_THAT(_events, ElementsAre("expanded 2722", "collapsed 2722"));
    EXPECT_FALSE(AdsManager::getInstance()->isFullScreenShowing());
}

TEST_F(AdvertEvents, HostModes)
{
    host::setSetting("ads.mode", "fail");
    EXPECT_FALSE(AdsManager::getInstance()->showAds(kTypeInterstitialAds));
    // Unlike the interstitial, a banner that fails still returns true here; its failure is seen
    // only in the event.
    EXPECT_TRUE(AdsManager::getInstance()->showAds(kTypeBannerAds));
    pumpFrames(1);
    EXPECT_THAT(_events, ElementsAre("failed desktop: no interstitial to show 2722",
                                     "failed desktop: no banner to show 2720"));

    // ElementsAre matches the whole list, so the entries of the previous mode have to go first.
    _events.clear();
    host::setSetting("ads.mode", "never_close");
    EXPECT_TRUE(AdsManager::getInstance()->showAds(kTypeInterstitialAds));
    // Far more than the 62 frames within which a one-second advert closes in the test above.
    pumpFrames(600);
    EXPECT_THAT(_events, ElementsAre("expanded 2722"));
    EXPECT_TRUE(AdsManager::getInstance()->isFullScreenShowing());

    _events.clear();
    host::setSetting("ads.mode", "normal");
    AdsManager::getInstance()->removeAds(kTypeBannerAds);
    EXPECT_TRUE(AdsManager::getInstance()->showAds(kTypeBannerAds));
    pumpFrames(1);
    // A shown banner reports loaded, where the interstitial reported expanded, and removing the
    // old banner adds no entry.
    EXPECT_THAT(_events, ElementsAre("loaded 2720"));
}

TEST_F(AdvertEvents, FullScreenCountFollowsExpandAndCollapseAndNeverGoesNegative)
{
    AdsManager* ads = AdsManager::getInstance();
    host::post("interstitial.expanded");
    host::post("interstitial.collapsed");
    pumpFrames(1);
    EXPECT_FALSE(ads->isFullScreenShowing());

    host::post("interstitial.expanded");
    host::post("interstitial.expanded");
    host::post("interstitial.collapsed");
    pumpFrames(1);
    // Two expands and one collapse leave a count of 1; a plain flag would already say that nothing
    // is showing.
    EXPECT_TRUE(ads->isFullScreenShowing());
    host::post("interstitial.collapsed");
    pumpFrames(1);
    EXPECT_FALSE(ads->isFullScreenShowing());

    // A stray collapse must not hide the next advert.
    host::post("interstitial.collapsed");
    // The count has to stay at 0 on the stray collapse and reach 1 here; going to -1 first would
    // end at 0 and hide this advert.
    host::post("interstitial.expanded");
    pumpFrames(1);
    EXPECT_TRUE(ads->isFullScreenShowing());
}

TEST_F(AdvertEvents, EmptySlotsAreSkippedAndTheFrontsFunctionRunsBeforeItsDelegate)
{
    AdsManager::getInstance()->onAdsLoadFailed = nullptr;
    host::post("banner.failed", "M");
    pumpFrames(1);
    // The other four recorders are still in place, so this also shows that the failure is not
    // passed to another slot.
    EXPECT_THAT(_events, IsEmpty());

    struct Delegate : BannerAdsDelegate {
        std::vector<std::string>* order;
        void onBannerClicked() override { order->push_back("delegate"); }
    } delegate;
    std::vector<std::string> order;
    delegate.order = &order;
    BannerAds* front = BannerAds::getInstance();
    // The front is a shared instance, so its function and delegate are kept here to be put back
    // afterwards.
    auto savedFunction = front->onClicked;
    BannerAdsDelegate* savedDelegate = front->getDelegate();
    front->onClicked = [&order] { order.push_back("function"); };
    front->setDelegate(&delegate);
    host::post("banner.clicked");
    pumpFrames(1);
    // Both replacements refer to locals of this test, so they must be taken out before it ends.
    front->onClicked = savedFunction;
    front->setDelegate(savedDelegate);
    EXPECT_THAT(order, ElementsAre("function", "delegate"));
}

} // namespace
} // namespace hosttest
