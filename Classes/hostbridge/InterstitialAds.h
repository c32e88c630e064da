#pragma once
// The full-screen advert's front: show goes to the host bridge, the host's events come
// back through the event functions (first) and the delegate (then).

#include "hostbridge/AdEventFunctions.h"
#include "hostbridge/InterstitialAdsDelegate.h"

class InterstitialAds : public AdEventFunctions {
public:
    static InterstitialAds* getInstance();

    // True when the host says it shows one.
    bool show();

    void setDelegate(InterstitialAdsDelegate* delegate) { _delegate = delegate; }
    InterstitialAdsDelegate* getDelegate() const { return _delegate; }

private:
    InterstitialAds() = default;
    InterstitialAdsDelegate* _delegate = nullptr;
};
