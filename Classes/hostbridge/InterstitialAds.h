#pragma once
// The full-screen advert's front: show goes to the host bridge, the host's events come
// back through the event functions (first) and the delegate (then).

#include "hostbridge/InterstitialAdsDelegate.h"

#include <functional>
#include <string>

class InterstitialAds {
public:
    static InterstitialAds* getInstance();

    // True when the host says it shows one.
    bool show();

    void setDelegate(InterstitialAdsDelegate* delegate) { _delegate = delegate; }
    InterstitialAdsDelegate* getDelegate() const { return _delegate; }

    std::function<void()> onLoaded;
    std::function<void(std::string)> onLoadFailed;
    std::function<void()> onClicked;
    std::function<void()> onExpanded;
    std::function<void()> onCollapsed;

private:
    InterstitialAds() = default;
    InterstitialAdsDelegate* _delegate = nullptr;
};
