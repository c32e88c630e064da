#include "scene/LoadingLayerBase.h"

#include "manage/SceneController.h"
#include "scene/LoadingScene.h"

#include "hostbridge/AdsManager.h"

#include "engine/action/CallFunc.h"
#include "engine/base/Log.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "LoadingLayerBase";
const char* kUnregisterKey = "unRegisterAdsCallback";
// The layer whose handlers fill the advert bridge's slots now.
LoadingLayerBase* g_registered = nullptr;
} // namespace

LoadingLayerBase* LoadingLayerBase::_adInstance = nullptr;

LoadingLayerBase* LoadingLayerBase::create()
{
    auto* layer = new (std::nothrow) LoadingLayerBase();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LoadingLayerBase::~LoadingLayerBase()
{
    // A layer that never reached the stage must not leave the bridge calling a freed object.
    unRegisterAdsCallback();
    if (_adInstance == this) {
        _adInstance = nullptr;
    }
}

bool LoadingLayerBase::init()
{
    if (!Layer::init()) {
        return false;
    }
    LoadingLayerBase* previous = _adInstance;
    _adInstance = this;
    retain();
    if (previous) {
        previous->release();
    }
    return true;
}

void LoadingLayerBase::onEnter() { Layer::onEnter(); }

void LoadingLayerBase::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    SceneController* flow = SceneController::getInstance();
    flow->enterLoading();
    if (_adRequested) {
        ADS_TYPE type = _adType;
        // Shown from the next action update, not from inside this hook.
        runAction(CallFunc::create([type] {
            AdsManager::getInstance()->showAds(type);
            if (type == kTypeInterstitialAds) {
                SceneController::getInstance()->setAdClose(false);
            }
        }));
    } else {
        flow->setAdClose(true);
    }
}

void LoadingLayerBase::onExit()
{
    Layer::onExit();
    unRegisterAdsCallback();
    SceneController::getInstance()->exitLoading();
    _adRequested = false;
}

void LoadingLayerBase::showAd(ADS_TYPE type, bool)
{
    registerAdsCallback();
    if (!getParent()) {
        LoadingScene* scene = LoadingScene::create();
        if (scene) {
            scene->addLoadingLayer(this);
            SceneController::getInstance()->pushScene(scene);
        } else {
            LOGE(kTag, "LoadingLayerBase: no loading scene for the advert");
        }
    }
    _adType = type;
    _adRequested = true;
}

void LoadingLayerBase::registerAdsCallback()
{
    AdsManager* ads = AdsManager::getInstance();
    ads->onAdsLoaded = [this](ADS_TYPE t) { onAdsLoaded(t); };
    ads->onAdsLoadFailed = [this](std::string message, ADS_TYPE t) { onAdsLoadFailed(std::move(message), t); };
    ads->onAdsClicked = [this](ADS_TYPE t) { onAdsClicked(t); };
    ads->onAdsExpanded = [this](ADS_TYPE t) { onAdsExpanded(t); };
    ads->onAdsCollapsed = [this](ADS_TYPE t) { onAdsCollapsed(t); };
    g_registered = this;
}

void LoadingLayerBase::unRegisterAdsCallback()
{
    // An older cover layer leaving the stage leaves a newer layer's handlers in place.
    if (g_registered && g_registered != this) {
        return;
    }
    AdsManager* ads = AdsManager::getInstance();
    ads->onAdsLoaded = nullptr;
    ads->onAdsLoadFailed = nullptr;
    ads->onAdsClicked = nullptr;
    ads->onAdsExpanded = nullptr;
    ads->onAdsCollapsed = nullptr;
    g_registered = nullptr;
}

void LoadingLayerBase::onAdsLoaded(ADS_TYPE type)
{
    if (SceneController::getInstance()->isInloading() && type == _adType) {
        AdsManager::getInstance()->showAds(type);
    }
}

void LoadingLayerBase::onAdsLoadFailed(std::string, ADS_TYPE type)
{
    if (type == kTypeInterstitialAds) {
        SceneController::getInstance()->setAdClose(true);
    }
}

void LoadingLayerBase::onAdsClicked(ADS_TYPE) {}

void LoadingLayerBase::onAdsExpanded(ADS_TYPE type)
{
    if (type == kTypeInterstitialAds) {
        SceneController* flow = SceneController::getInstance();
        flow->setAdClose(false);
        flow->setAdsShow();
    }
}

void LoadingLayerBase::onAdsCollapsed(ADS_TYPE type)
{
    if (type == kTypeInterstitialAds) {
        SceneController::getInstance()->setAdClose(true);
        // This runs inside the bridge's collapsed listener: emptying the listeners now would
        // destroy the very function that is running. They go at the next update instead (or
        // when the layer leaves the stage, whichever comes first).
        scheduleOnce([this](float) { unRegisterAdsCallback(); }, 0.f, kUnregisterKey);
    }
}
