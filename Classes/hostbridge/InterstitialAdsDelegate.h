#pragma once
// What a listener hears of the full-screen advert; every handler does nothing by default.

#include <string>

class InterstitialAdsDelegate {
public:
    virtual ~InterstitialAdsDelegate() = default;
    virtual void onInterstitialLoaded() {}
    virtual void onInterstitialFailed(const std::string& message) {}
    virtual void onInterstitialClicked() {}
    virtual void onInterstitialExpanded() {}
    virtual void onInterstitialCollapsed() {}
};
