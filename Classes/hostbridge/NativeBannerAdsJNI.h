#pragma once
// The bridge to the host's native-banner adverts (com.common.android.ads.jni.NativeBannerAdsJni).
// The game shows none; the bridge is there for hosts that announce it.

#include "hostbridge/AdsTypes.h"
#include "hostbridge/JniBridge.h"

class NativeBannerAdsJNI : public JniBridge {
public:
    static NativeBannerAdsJNI* getInstance();
    bool init(JNIEnv* env, jobject object);

    void preload();
    void show();
    void setAutoShow(bool autoShow);
    bool isAutoShow();
    void setVisible(bool visible);
    void remove();
    void setDebugMode(bool debug);
    void setLayout(LAYOUT_TYPE layout);

private:
    NativeBannerAdsJNI() = default;
    void callVoid(const jmethodID& method, const char* name);
    void callBool(const jmethodID& method, const char* name, bool value);

    jmethodID _preload = nullptr;
    jmethodID _show = nullptr;
    jmethodID _setAutoShow = nullptr;
    jmethodID _isAutoShow = nullptr;
    jmethodID _setVisible = nullptr;
    jmethodID _remove = nullptr;
    jmethodID _setDebugMode = nullptr;
    jmethodID _setLayout = nullptr;
};
