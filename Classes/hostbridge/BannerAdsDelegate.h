#pragma once
// What a listener hears of the banner advert; every handler does nothing by default.

#include <string>

class BannerAdsDelegate {
public:
    virtual ~BannerAdsDelegate() = default;
    virtual void onBannerLoaded() {}
    virtual void onBannerLoadFailed(const std::string& message) {}
    virtual void onBannerClicked() {}
    virtual void onBannerExpanded() {}
    virtual void onBannerCollapsed() {}
};
