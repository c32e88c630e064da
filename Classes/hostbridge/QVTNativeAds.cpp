/*
 * Hands the banner calls to NativeBannerAdsJNI and keeps no state of its own, so isAutoShow()
 * gives the bridge's answer, not a value remembered from setAutoShow().
 */
#include "hostbridge/QVTNativeAds.h"

#include "hostbridge/NativeBannerAdsJNI.h"

QVTNativeAds* QVTNativeAds::getInstance()
{
    // Made on the first call and never deleted, so callers may keep the pointer.
    static QVTNativeAds* instance = new QVTNativeAds();
    return instance;
}

void QVTNativeAds::preload() { NativeBannerAdsJNI::getInstance()->preload(); }
void QVTNativeAds::show() { NativeBannerAdsJNI::getInstance()->show(); }
void QVTNativeAds::setAutoShow(bool autoShow) { NativeBannerAdsJNI::getInstance()->setAutoShow(autoShow); }
bool QVTNativeAds::isAutoShow() { return NativeBannerAdsJNI::getInstance()->isAutoShow(); }
void QVTNativeAds::setVisible(bool visible) { NativeBannerAdsJNI::getInstance()->setVisible(visible); }
void QVTNativeAds::remove() { NativeBannerAdsJNI::getInstance()->remove(); }
void QVTNativeAds::setDebugMode(bool debug) { NativeBannerAdsJNI::getInstance()->setDebugMode(debug); }
void QVTNativeAds::setLayout(LAYOUT_TYPE layout) { NativeBannerAdsJNI::getInstance()->setLayout(layout); }
