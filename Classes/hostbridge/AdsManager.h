#pragma once
// The game's one front for adverts: show a banner or a full-screen advert by kind, remove
// the banner, place it, and hear of advert events through five public slots (the cover
// layer of a loading scene fills and empties them).

#include "hostbridge/AdsTypes.h"
#include "hostbridge/BannerAdsDelegate.h"
#include "hostbridge/InterstitialAdsDelegate.h"

#include <functional>
#include <string>

class AdsManager : public BannerAdsDelegate, public InterstitialAdsDelegate {
public:
    static AdsManager* getInstance();

    // Banner: asked of the host, always true. Interstitial: the host's answer. Else false.
    bool showAds(ADS_TYPE type);
    // Only the banner can be withdrawn.
    void removeAds(ADS_TYPE type);
    void setLayoutBanner(LAYOUT_TYPE layout);
    bool isFullScreenShowing() const;
    bool isBannerShown() const { return _bannerShown; }
    float getBannerWidth();
    float getBannerHeight();

    void onInterstitialExpanded() override;
    void onInterstitialCollapsed() override;

    std::function<void(ADS_TYPE)> onAdsLoaded;
    std::function<void(std::string, ADS_TYPE)> onAdsLoadFailed;
    std::function<void(ADS_TYPE)> onAdsClicked;
    std::function<void(ADS_TYPE)> onAdsExpanded;
    std::function<void(ADS_TYPE)> onAdsCollapsed;

protected:
    AdsManager();
    static AdsManager* m_pInstance;

private:
    int _fullScreenCount = 0;
    bool _bannerShown = false;
};
