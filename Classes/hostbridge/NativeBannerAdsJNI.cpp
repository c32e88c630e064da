/*
 * Forwards native-advert calls to a Java object through JNI. The host's nativeInit hands that
 * object to init(), which stores it with its class and fills one method id per Java method. Each
 * later call asks envFor() for an environment for its id, does nothing when that gives null, and
 * otherwise calls Java and checks at once for an exception. So nativeInit has to come before the
 * calls can have an effect.
 */
#include "hostbridge/NativeBannerAdsJNI.h"

#include "hostbridge/HostNativeExports.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"

NativeBannerAdsJNI* NativeBannerAdsJNI::getInstance()
{
    // Created on first use and never deleted, so no destructor runs at process exit while a host
    // thread may still call in.
    static NativeBannerAdsJNI* instance = new NativeBannerAdsJNI();
    return instance;
}

bool NativeBannerAdsJNI::init(JNIEnv* env, jobject object)
{
    JNIHelper::getInstance()->init(env);
    // Whatever an earlier init() kept is dropped first, so the host may announce itself again. The
    // ids are cleared too, because a method id is only valid for the class it was looked up in.
    releaseHost(env);
    _preload = _show = _setAutoShow = _isAutoShow = _setVisible = _remove = _setDebugMode = _setLayout = nullptr;
    if (!cacheClass(env, object, "initial JNI NativeBannerAds class Failed!")
        || !cacheObject(env, object, "Cache JNI jobject Java Failed!")) {
        releaseHost(env);
        return false;
    }
    // Each row is the id to fill, the Java name, the signature and the text for a failed lookup.
    // The signature has to agree with the Call...Method used below: "()Z" goes with
    // CallBooleanMethod, "(I)V" with CallVoidMethod and one jint.
    bool ok = jnisupport::resolveMethods(env, _class, {
        {_preload, "preload", "()V", "JNI get Java method preload Failed!"},
        {_show, "show", "()V", "JNI get Java method show Failed!"},
        {_setAutoShow, "setAutoShow", "(Z)V", "JNI get Java method setAutoShow Failed!"},
        {_isAutoShow, "isAutoShow", "()Z", "JNI get Java method isAutoShow Failed!"},
        {_setVisible, "setVisible", "(Z)V", "JNI get Java method setVisible Failed!"},
        {_remove, "remove", "()V", "JNI get Java method remove Failed!"},
        {_setDebugMode, "setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
        {_setLayout, "setLayout", "(I)V", "JNI get Java method setLayout Failed!"},
    });
    // An incomplete set of methods counts as no host: the class and object are let go again and
    // the caller gets false.
    if (!ok) {
        releaseHost(env);
    }
    return ok;
}

void NativeBannerAdsJNI::callVoid(const jmethodID& method, const char* name)
{
    if (JNIEnv* env = envFor(method)) {
        env->CallVoidMethod(_object, method);
        // Checked straight after the call because JNI allows hardly any further calls while a Java
        // exception is pending.
        jnisupport::hostThrew(env, name);
    }
}

void NativeBannerAdsJNI::callBool(const jmethodID& method, const char* name, bool value)
{
    if (JNIEnv* env = envFor(method)) {
        // The argument list is variadic, so the compiler cannot check it against the "(Z)V"
        // signature; the cast supplies the JNI type explicitly.
        env->CallVoidMethod(_object, method, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
        jnisupport::hostThrew(env, name);
    }
}

void NativeBannerAdsJNI::preload() { callVoid(_preload, "NativeBannerAdsJni.preload"); }
void NativeBannerAdsJNI::show() { callVoid(_show, "NativeBannerAdsJni.show"); }
void NativeBannerAdsJNI::remove() { callVoid(_remove, "NativeBannerAdsJni.remove"); }
void NativeBannerAdsJNI::setAutoShow(bool autoShow) { callBool(_setAutoShow, "NativeBannerAdsJni.setAutoShow", autoShow); }
void NativeBannerAdsJNI::setVisible(bool visible) { callBool(_setVisible, "NativeBannerAdsJni.setVisible", visible); }
void NativeBannerAdsJNI::setDebugMode(bool debug) { callBool(_setDebugMode, "NativeBannerAdsJni.setDebugMode", debug); }

bool NativeBannerAdsJNI::isAutoShow()
{
    JNIEnv* env = envFor(_isAutoShow);
    if (!env) {
        return false;
    }
    jboolean value = env->CallBooleanMethod(_object, _isAutoShow);
    // hostThrew() stands first so that it runs whatever the value is; after an exception the
    // returned value means nothing. A false result can therefore mean no host, an exception or a
    // real "no".
    return !jnisupport::hostThrew(env, "NativeBannerAdsJni.isAutoShow") && value == JNI_TRUE;
}

void NativeBannerAdsJNI::setLayout(LAYOUT_TYPE layout)
{
    if (JNIEnv* env = envFor(_setLayout)) {
        // The enum travels as its plain number, so the values of LAYOUT_TYPE are part of the
        // contract with the Java side.
        env->CallVoidMethod(_object, _setLayout, static_cast<jint>(layout));
        jnisupport::hostThrew(env, "NativeBannerAdsJni.setLayout");
    }
}

// Nothing in the game listens to native adverts: their events change nothing.
extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeInit(JNIEnv* env, jobject thiz)
{
    NativeBannerAdsJNI::getInstance()->init(env, thiz);
}

// The bodies are empty, but the symbols matter: Java throws UnsatisfiedLinkError when it calls a
// native method that has no implementation.
JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsLoaded(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsFailed(JNIEnv*, jobject,
                                                                                                 jstring) {}
JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsClicked(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsExpanded(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsCollapsed(JNIEnv*, jobject) {}

} // extern "C"
