#pragma once
// The banner advert's front: requests go to the host bridge, the host's events come back
// through the event functions (first) and the delegate (then).

#include "hostbridge/AdEventFunctions.h"
#include "hostbridge/AdsTypes.h"
#include "hostbridge/BannerAdsDelegate.h"

class BannerAds : public AdEventFunctions {
public:
    static BannerAds* getInstance();

    void show();
    void remove();
    void setLayout(LAYOUT_TYPE layout);
    float getBannerWidth();
    float getBannerHeight();

    void setDelegate(BannerAdsDelegate* delegate) { _delegate = delegate; }
    BannerAdsDelegate* getDelegate() const { return _delegate; }

private:
    BannerAds() = default;
    BannerAdsDelegate* _delegate = nullptr;
};
