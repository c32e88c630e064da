/*
 * Connects the advert front to its Java counterpart in both directions. nativeInit binds the Java
 * object and the id of its show method; show then calls out through them, while the native event
 * functions come back in and pass each event to the front's function and delegate on the calling
 * thread. Without a successful init, show gives false.
 */
#include "hostbridge/InterstitialAdsJNI.h"

#include "hostbridge/InterstitialAds.h"
#include "hostbridge/HostNativeExports.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"

InterstitialAdsJNI* InterstitialAdsJNI::getInstance()
{
    static InterstitialAdsJNI* instance = new InterstitialAdsJNI();
    return instance;
}

bool InterstitialAdsJNI::init(JNIEnv* env, jobject object)
{
    JNIHelper::getInstance()->init(env);
    // A second nativeInit replaces the first: the old global references are deleted here, and the
    // id below is nulled because it belongs to the old class.
    releaseHost(env);
    _show = nullptr;
    if (!cacheClass(env, object, "initial JNI InterstitialAds class Failed!")
        || !cacheObject(env, object, "Cache JNI jobject Java Failed!")) {
        releaseHost(env);
        return false;
    }
    // "()Z" is no arguments and a boolean result. When the lookup fails the object is released
    // too, so no half-bound bridge remains.
    bool ok = jnisupport::resolveMethods(env, _class, {
        {_show, "show", "()Z", "JNI get Java method show Failed!"},
    });
    if (!ok) {
        releaseHost(env);
    }
    return ok;
}

bool InterstitialAdsJNI::show()
{
    JNIEnv* env = envFor(_show);
    if (!env) {
        return false;
    }
    jboolean shown = env->CallBooleanMethod(_object, _show);
    // The exception check comes first because the result of a call that threw means nothing.
    return !jnisupport::hostThrew(env, "InterstitialAdsJni.show") && shown == JNI_TRUE;
}

namespace {

// Each event of the host goes to the front's function first, then to its delegate.
void relay(const std::function<void()>& function, void (InterstitialAdsDelegate::*handler)())
{
    if (function) {
        function();
    }
    // The delegate is read after the function ran, so one that the function sets or clears counts
    // for this same event.
    if (InterstitialAdsDelegate* delegate = InterstitialAds::getInstance()->getDelegate()) {
        (delegate->*handler)();
    }
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeInit(JNIEnv* env, jobject thiz)
{
    InterstitialAdsJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialLoaded(JNIEnv*, jobject)
{
    relay(InterstitialAds::getInstance()->onLoaded, &InterstitialAdsDelegate::onInterstitialLoaded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialFailed(JNIEnv* env,
                                                                                                    jobject,
                                                                                                    jstring message)
{
    // Converted once for both listeners; relay cannot serve here because its handlers take no
    // argument.
    std::string text = jnisupport::toString(env, message);
    InterstitialAds* front = InterstitialAds::getInstance();
    if (front->onLoadFailed) {
        front->onLoadFailed(text);
    }
    if (InterstitialAdsDelegate* delegate = front->getDelegate()) {
        delegate->onInterstitialFailed(text);
    }
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialClicked(JNIEnv*, jobject)
{
    relay(InterstitialAds::getInstance()->onClicked, &InterstitialAdsDelegate::onInterstitialClicked);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialExpanded(JNIEnv*, jobject)
{
    relay(InterstitialAds::getInstance()->onExpanded, &InterstitialAdsDelegate::onInterstitialExpanded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialCollapsed(JNIEnv*, jobject)
{
    relay(InterstitialAds::getInstance()->onCollapsed, &InterstitialAdsDelegate::onInterstitialCollapsed);
}

} // extern "C"
