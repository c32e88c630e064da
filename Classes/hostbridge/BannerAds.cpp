/*
 * Passes banner requests straight to the BannerAdsJNI singleton; the event functions and the
 * delegate kept in this object are not called here but by the native callbacks that sit beside
 * that bridge.
 */
#include "hostbridge/BannerAds.h"

#include "hostbridge/BannerAdsJNI.h"

BannerAds* BannerAds::getInstance()
{
    static BannerAds* instance = new BannerAds();
    return instance;
}

void BannerAds::show()
{
    BannerAdsJNI::getInstance()->show();
}

void BannerAds::remove()
{
    BannerAdsJNI::getInstance()->remove();
}

void BannerAds::setLayout(LAYOUT_TYPE layout)
{
    BannerAdsJNI::getInstance()->setLayout(layout);
}

float BannerAds::getBannerWidth()
{
    return BannerAdsJNI::getInstance()->getBannerWidth();
}

float BannerAds::getBannerHeight()
{
    return BannerAdsJNI::getInstance()->getBannerHeight();
}
