/*
 * Ties Java native methods to C++ functions through an explicit table instead of symbol lookup.
 * hostClasses builds the table on first use; registerAll walks all of it and finds the classes
 * itself, registerClass picks the one entry for a class the caller already has, and both end in
 * bind, where the JVM is told. Each class is bound on its own, so one that fails does not undo or
 * stop the others.
 */
#include "hostbridge/HostNatives.h"

#include "engine/base/Log.h"
#include "hostbridge/HostNativeExports.h"

#include <vector>

namespace {
const char* const kTag = "from jni";

// One row per Java class: its name in JNI form, with slashes, and the functions to bind. The names
// are string literals, so the bare pointer stays valid.
struct HostClassNatives {
    const char* className;
    std::vector<JNINativeMethod> methods;
};

// JNINativeMethod holds its function as void*, so the real type is lost here and the compiler no
// longer checks it against the signature string beside it.
template <typename F>
void* fn(F f)
{
    return reinterpret_cast<void*>(f);
}

const std::vector<HostClassNatives>& hostClasses()
{
    // Built once, on the first call, and then shared by reference. Each method is a Java name, a
    // signature and a function: "(IZ)V" for nativeNotifyGranted stands for an int and a boolean
    // in, nothing out. The const_casts serve JNI headers that declare the two strings as plain
    // char*.
    static const std::vector<HostClassNatives> classes = {
        {"com/common/android/ads/jni/BannerAdsJni", {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_BannerAdsJni_nativeInit)},
            {const_cast<char*>("nativeOnBannerLoaded"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerLoaded)},
            {const_cast<char*>("nativeOnBannerFailed"), const_cast<char*>("(Ljava/lang/String;)V"),
             fn(&Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerFailed)},
            {const_cast<char*>("nativeOnBannerClicked"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerClicked)},
            {const_cast<char*>("nativeOnBannerExpanded"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerExpanded)},
            {const_cast<char*>("nativeOnBannerCollapsed"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerCollapsed)},
        }},
        {"com/common/android/ads/jni/InterstitialAdsJni", {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_InterstitialAdsJni_nativeInit)},
            {const_cast<char*>("nativeOnInterstitialLoaded"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialLoaded)},
            {const_cast<char*>("nativeOnInterstitialFailed"), const_cast<char*>("(Ljava/lang/String;)V"),
             fn(&Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialFailed)},
            {const_cast<char*>("nativeOnInterstitialClicked"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialClicked)},
            {const_cast<char*>("nativeOnInterstitialExpanded"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialExpanded)},
            {const_cast<char*>("nativeOnInterstitialCollapsed"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialCollapsed)},
        }},
        {"com/common/android/ads/jni/NativeBannerAdsJni", {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeInit)},
            {const_cast<char*>("nativeOnNativeAdsLoaded"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsLoaded)},
            {const_cast<char*>("nativeOnNativeAdsFailed"), const_cast<char*>("(Ljava/lang/String;)V"),
             fn(&Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsFailed)},
            {const_cast<char*>("nativeOnNativeAdsClicked"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsClicked)},
            {const_cast<char*>("nativeOnNativeAdsExpanded"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsExpanded)},
            {const_cast<char*>("nativeOnNativeAdsCollapsed"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsCollapsed)},
        }},
        {"com/common/android/system/SystemFunction", {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_system_SystemFunction_nativeInit)},
            {const_cast<char*>("nativeDestroy"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_system_SystemFunction_nativeDestroy)},
        }},
        {"com/common/android/analyticscenter/AnalyticsCenterJni", {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit)},
        }},
        {"com/common/android/permission/PermissionJNI", {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_permission_PermissionJNI_nativeInit)},
            {const_cast<char*>("nativeNotifyGranted"), const_cast<char*>("(IZ)V"),
             fn(&Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted)},
        }},
        {"com/common/android/newsblast/NewsBlast", {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_newsblast_NewsBlast_nativeInit)},
            {const_cast<char*>("nativeDestroy"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_newsblast_NewsBlast_nativeDestroy)},
        }},
        {"com/common/android/moregame/MoreGamesJni", {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_moregame_MoreGamesJni_nativeInit)},
            {const_cast<char*>("nativeMoreGamesIconDownloaded"), const_cast<char*>("()V"),
             fn(&Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded)},
        }},
    };
    return classes;
}

// Binds the functions of one class in a single call: BannerAdsJni passes six, SystemFunction two.
bool bind(JNIEnv* env, jclass type, const HostClassNatives& natives)
{
    jint rc = env->RegisterNatives(type, natives.methods.data(), static_cast<jint>(natives.methods.size()));
    if (rc != JNI_OK) {
        // A name or signature the class does not declare as native leaves NoSuchMethodError
        // pending. It is printed, then cleared so that registerAll can go on with the next class.
        env->ExceptionDescribe();
        env->ExceptionClear();
        LOGE(kTag, "hostbridge: cannot bind the natives of %s (a host class without them?)", natives.className);
        return false;
    }
    return true;
}
} // namespace

bool HostNatives::registerAll(JNIEnv* env)
{
    bool all = true;
    for (const HostClassNatives& natives : hostClasses()) {
        // FindClass searches with the class loader of the Java method that called in; on a thread
        // with no Java caller it uses the system loader, which may not know the host's classes.
        jclass type = env->FindClass(natives.className);
        if (!type) {
            // The failed lookup left an exception pending, and the next FindClass must not run
            // with one.
            env->ExceptionClear();
            LOGE(kTag, "hostbridge: host class %s not found", natives.className);
            all = false;
            continue;
        }
        // bind stands first so that it runs even after a failure; with "all && bind(...)" one
        // missing class would leave the later ones unbound.
        all = bind(env, type, natives) && all;
        env->DeleteLocalRef(type);
    }
    return all;
}

// The name must match a row exactly, with slashes: SystemFunction is the fourth row, so three rows
// are passed over before its two functions are bound, while a dotted name matches none and ends in
// the log line below. A null type gives false.
bool HostNatives::registerClass(JNIEnv* env, jclass type, const std::string& className)
{
    for (const HostClassNatives& natives : hostClasses()) {
        if (className == natives.className) {
            return type && bind(env, type, natives);
        }
    }
    LOGE(kTag, "hostbridge: %s is not a host class the game knows", className.c_str());
    return false;
}
