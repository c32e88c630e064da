// A scene change that shows an interstitial on its loading scene: the cover layer's handling
// of the advert's closing, and the limit for an advert that never closes.
#include "GameFlowSupport.h"

#include "hostbridge/AdsManager.h"
#include "manage/GameController.h"

#include "engine/base/Clock.h"

#include "host/jvm/HostControl.h"

#include <functional>
#include <string>

using namespace engine;

namespace {
constexpr int64_t kWholeSecond = 1700000000000LL;

// Set by the test's wrapper around the cover layer's collapsed listener.
bool g_listenerGoneDuringCall = false;

// The host's advert settings live for the whole test binary: each test starts from, and
// leaves behind, the host's defaults.
void defaultAdvertSettings()
{
    host::setSetting("ads.mode", "normal");
    host::setSetting("ads.expandDelay", "0");
    host::setSetting("ads.showSeconds", "2");
}

class AdvertWaitTest : public GameFlowFixture {
protected:
    // Home is up; the change is started 0.1 s after a whole second of the clock.
    void SetUp() override
    {
        GameFlowFixture::SetUp();
        defaultAdvertSettings();
        launchToHome();
        host::clearEvents();
        host::clearRecords();
        Clock::reset(kWholeSecond + 100);
    }
    void TearDown() override
    {
        defaultAdvertSettings();
        GameFlowFixture::TearDown();
    }
    // A change whose interstitial comes on screen 1 s in (the loading scene's 0.5 s fade and
    // 0.5 s more) and stays up for `showSeconds` ("never" for good): the seconds it took.
    float changeWithAdvertOnScreenFor(const char* showSeconds)
    {
        host::setSetting("ads.expandDelay", "0.5");
        if (std::string(showSeconds) == "never") {
            host::setSetting("ads.mode", "never_close");
        } else {
            host::setSetting("ads.showSeconds", showSeconds);
        }
        SingleTon<GameController>::getInstance()->enterMainScene(true);
        return secondsUntilLoadingEnds(40.f);
    }
};
} // namespace

TEST_F(AdvertWaitTest, AdvertThatNeverClosesIsGivenUpAfterThirtySeconds)
{
    const float took = changeWithAdvertOnScreenFor("never");
    // The whole-second count reaches 30 at 29.9 s; the next quarter-second check lets go.
    EXPECT_GT(took, 29.8f);
    EXPECT_LT(took, 30.3f);
    EXPECT_EQ(logCount("the advert has not closed after 30 s"), 1);
    step(1.f);
    EXPECT_NE(findNode("HomeScene"), nullptr) << "a change with no next scene goes home";
}

TEST_F(AdvertWaitTest, AdvertThatClosesBeforeTheLimitIsNotGivenUp)
{
    const float took = changeWithAdvertOnScreenFor("25");
    EXPECT_GT(took, 25.9f);
    EXPECT_LT(took, 26.6f);
    EXPECT_EQ(logCount("the advert has not closed"), 0);
}

TEST_F(AdvertWaitTest, CollapsedListenerIsEmptiedOnlyAfterItReturns)
{
    host::setSetting("ads.expandDelay", "0.5");
    host::setSetting("ads.mode", "never_close");
    SingleTon<GameController>::getInstance()->enterMainScene(true);
    step(1.5f); // faded in, shown, expanded
    AdsManager* ads = AdsManager::getInstance();
    ASSERT_TRUE(ads->onAdsCollapsed);

    // Wrap the cover layer's listener to see the slot as it stands when the layer's handler
    // has returned, inside the same call.
    g_listenerGoneDuringCall = false;
    std::function<void(ADS_TYPE)> cover = ads->onAdsCollapsed;
    ads->onAdsCollapsed = [cover](ADS_TYPE type) {
        cover(type);
        g_listenerGoneDuringCall = !AdsManager::getInstance()->onAdsCollapsed;
    };
    ASSERT_TRUE(host::post("interstitial.collapsed"));
    stepFrames(2);
    EXPECT_FALSE(g_listenerGoneDuringCall) << "the running listener must not be destroyed under itself";
    EXPECT_FALSE(ads->onAdsCollapsed) << "emptied once the call has returned";
    EXPECT_FALSE(ads->onAdsExpanded);

    // The closed advert lets the change go on at the next check.
    EXPECT_GT(secondsUntilLoadingEnds(5.f), 0.f);
}
