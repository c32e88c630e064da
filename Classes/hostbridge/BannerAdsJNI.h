#pragma once
// The bridge to the host's banner adverts (com.common.android.ads.jni.BannerAdsJni).

#include "hostbridge/AdsTypes.h"
#include "hostbridge/JniBridge.h"

class BannerAdsJNI : public JniBridge {
public:
    static BannerAdsJNI* getInstance();
    // Called from the host's nativeInit with its object.
    bool init(JNIEnv* env, jobject object);

    void show();
    void remove();
    void setLayout(LAYOUT_TYPE layout);
    float getBannerWidth();
    float getBannerHeight();

private:
    BannerAdsJNI() = default;
    jmethodID _show = nullptr;
    jmethodID _remove = nullptr;
    jmethodID _setLayout = nullptr;
    jmethodID _getAdViewWidth = nullptr;
    jmethodID _getAdViewHeight = nullptr;
};
