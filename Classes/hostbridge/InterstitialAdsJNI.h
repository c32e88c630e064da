#pragma once
// The bridge to the host's full-screen adverts (com.common.android.ads.jni.InterstitialAdsJni).

#include "hostbridge/JniBridge.h"

class InterstitialAdsJNI : public JniBridge {
public:
    static InterstitialAdsJNI* getInstance();
    bool init(JNIEnv* env, jobject object);

    // True only when the host says it shows one; false without a host.
    bool show();

private:
    InterstitialAdsJNI() = default;
    jmethodID _show = nullptr;
};
