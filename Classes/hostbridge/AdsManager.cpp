/*
 * Joins the banner and interstitial fronts behind one object. The constructor wires both: their
 * event functions forward to the public slots with the advert kind added, and the manager becomes
 * the delegate of each. The delegate route keeps the count behind isFullScreenShowing,
 * independently of whether a slot is filled. This wiring happens on the first getInstance call, so
 * earlier events do not reach the slots.
 */
#include "hostbridge/AdsManager.h"

#include "hostbridge/BannerAds.h"
#include "hostbridge/InterstitialAds.h"

AdsManager* AdsManager::m_pInstance = nullptr;

AdsManager* AdsManager::getInstance()
{
    if (!m_pInstance) {
        m_pInstance = new AdsManager();
    }
    return m_pInstance;
}

AdsManager::AdsManager()
{
    // Each front's events reach the slot of the same event, with the advert kind added.
    BannerAds* banner = BannerAds::getInstance();
    // The slot is tested when the event comes, not now, so it can be filled or emptied later
    // without wiring again.
    banner->onLoaded = [this] { if (onAdsLoaded) onAdsLoaded(kTypeBannerAds); };
    banner->onLoadFailed = [this](std::string message) {
        if (onAdsLoadFailed) onAdsLoadFailed(message, kTypeBannerAds);
    };
    banner->onClicked = [this] { if (onAdsClicked) onAdsClicked(kTypeBannerAds); };
    banner->onExpanded = [this] { if (onAdsExpanded) onAdsExpanded(kTypeBannerAds); };
    banner->onCollapsed = [this] { if (onAdsCollapsed) onAdsCollapsed(kTypeBannerAds); };

    InterstitialAds* interstitial = InterstitialAds::getInstance();
    interstitial->onLoaded = [this] { if (onAdsLoaded) onAdsLoaded(kTypeInterstitialAds); };
    interstitial->onLoadFailed = [this](std::string message) {
        if (onAdsLoadFailed) onAdsLoadFailed(message, kTypeInterstitialAds);
    };
    interstitial->onClicked = [this] { if (onAdsClicked) onAdsClicked(kTypeInterstitialAds); };
    interstitial->onExpanded = [this] { if (onAdsExpanded) onAdsExpanded(kTypeInterstitialAds); };
    interstitial->onCollapsed = [this] { if (onAdsCollapsed) onAdsCollapsed(kTypeInterstitialAds); };

    // No banner handler is overridden here, so the banner's delegate calls end in the empty
    // defaults.
    banner->setDelegate(this);
    interstitial->setDelegate(this);
}

bool AdsManager::showAds(ADS_TYPE type)
{
    switch (type) {
    case kTypeInterstitialAds:
        return InterstitialAds::getInstance()->show();
    case kTypeBannerAds:
        BannerAds::getInstance()->show();
        // Records that the banner was asked for; a load failure reported later does not clear it,
        // only removeAds does.
        _bannerShown = true;
        return true;
    default:
        return false;
    }
}

void AdsManager::removeAds(ADS_TYPE type)
{
    if (type == kTypeBannerAds) {
        BannerAds::getInstance()->remove();
        _bannerShown = false;
    }
}

void AdsManager::setLayoutBanner(LAYOUT_TYPE layout)
{
    BannerAds::getInstance()->setLayout(layout);
}

bool AdsManager::isFullScreenShowing() const
{
    // A count rather than a flag: two expands and one collapse leave 1, which still reads as
    // showing.
    return _fullScreenCount > 0;
}

float AdsManager::getBannerWidth()
{
    return BannerAds::getInstance()->getBannerWidth();
}

float AdsManager::getBannerHeight()
{
    return BannerAds::getInstance()->getBannerHeight();
}

void AdsManager::onInterstitialExpanded()
{
    ++_fullScreenCount;
}

void AdsManager::onInterstitialCollapsed()
{
    // A collapse the host sends without an expand must not hide a later advert's expand.
    if (_fullScreenCount > 0) {
        --_fullScreenCount;
    }
}
