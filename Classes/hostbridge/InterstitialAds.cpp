/*
 * Forwards show to the bridge singleton; the front object itself lives for the whole process.
 */
#include "hostbridge/InterstitialAds.h"

#include "hostbridge/InterstitialAdsJNI.h"

InterstitialAds* InterstitialAds::getInstance()
{
    static InterstitialAds* instance = new InterstitialAds();
    return instance;
}

bool InterstitialAds::show()
{
    return InterstitialAdsJNI::getInstance()->show();
}
