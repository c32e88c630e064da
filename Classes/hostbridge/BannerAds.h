#pragma once
// The banner advert's front: requests go to the host bridge, the host's events come back
// through the event functions (first) and the delegate (then).

#include "hostbridge/AdsTypes.h"
#include "hostbridge/BannerAdsDelegate.h"

#include <functional>
#include <string>

class BannerAds {
public:
    static BannerAds* getInstance();

    void show();
    void remove();
    void setLayout(LAYOUT_TYPE layout);
    float getBannerWidth();
    float getBannerHeight();

    void setDelegate(BannerAdsDelegate* delegate) { _delegate = delegate; }
    BannerAdsDelegate* getDelegate() const { return _delegate; }

    // Event functions, empty until someone sets them.
    std::function<void()> onLoaded;
    std::function<void(std::string)> onLoadFailed;
    std::function<void()> onClicked;
    std::function<void()> onExpanded;
    std::function<void()> onCollapsed;

private:
    BannerAds() = default;
    BannerAdsDelegate* _delegate = nullptr;
};
