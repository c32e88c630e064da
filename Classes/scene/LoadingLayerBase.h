#pragma once
// The cover layer of a loading scene. The most recently made one is kept in _adInstance; it
// shows an advert during the change only when showAd was called on it, and otherwise
// reports the advert as closed once its scene has faded in.

#include "hostbridge/AdsTypes.h"

#include "engine/scene/Layer.h"

#include <string>

class LoadingLayerBase : public engine::Layer {
public:
    static LoadingLayerBase* create();
    // The newest cover layer (it holds one reference to it).
    static LoadingLayerBase* _adInstance;

    ~LoadingLayerBase() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Asks for an advert of that kind during the change; a layer not yet on a scene is put
    // on a loading scene pushed over the running one.
    void showAd(ADS_TYPE type, bool unused = false);
    bool isAdRequested() const { return _adRequested; }

    void registerAdsCallback();
    void unRegisterAdsCallback();
    void onAdsLoaded(ADS_TYPE type);
    void onAdsLoadFailed(std::string message, ADS_TYPE type);
    void onAdsClicked(ADS_TYPE type);
    void onAdsExpanded(ADS_TYPE type);
    void onAdsCollapsed(ADS_TYPE type);

protected:
    LoadingLayerBase() = default;

private:
    ADS_TYPE _adType = kTypeInterstitialAds;
    bool _adRequested = false;
    bool _registered = false;
};
