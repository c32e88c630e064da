/*
 * Carries banner traffic both ways between the game and the Java host. Requests go out through
 * method IDs that init caches when the host calls nativeInit; when envFor gives null, a request
 * does nothing and a size reads as 0. Events come in through the exported functions, which pass
 * them to the BannerAds front, its function before its delegate. Nothing here switches threads, so
 * listeners run on the thread the host called from.
 */
#include "hostbridge/BannerAdsJNI.h"

#include "hostbridge/BannerAds.h"
#include "hostbridge/HostNativeExports.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"

BannerAdsJNI* BannerAdsJNI::getInstance()
{
    static BannerAdsJNI* instance = new BannerAdsJNI();
    return instance;
}

bool BannerAdsJNI::init(JNIEnv* env, jobject object)
{
    JNIHelper::getInstance()->init(env);
    // A second init (a restarted host) replaces the old object instead of leaking it.
    releaseHost(env);
    // Method IDs belong to the class they were looked up on, so they are dropped along with the
    // old host, before the new look-up can fail.
    _show = _remove = _setLayout = _getAdViewWidth = _getAdViewHeight = nullptr;
    if (!cacheClass(env, object, "initial JNI BannerAds class Failed!")
        || !cacheObject(env, object, "Cache JNI jobject Java Failed!")) {
        // The class may already be cached when caching the object fails, so the half-filled state
        // is released as well.
        releaseHost(env);
        return false;
    }
    bool ok = jnisupport::resolveMethods(env, _class, {
        {_show, "show", "()V", "JNI get Java method show Failed!"},
        {_remove, "remove", "()V", "JNI get Java method remove Failed!"},
        {_setLayout, "setLayout", "(I)V", "JNI get Java method setLayout Failed!"},
        {_getAdViewWidth, "getAdViewWidth", "()I", "JNI get Java method getAdviewWidth Failed!"},
        {_getAdViewHeight, "getAdViewHeight", "()I", "JNI get Java method getAdviewHeight Failed!"},
    });
    if (!ok) {
        // A host that lacks a method is not used at all.
        releaseHost(env);
    }
    return ok;
}

void BannerAdsJNI::show()
{
    if (JNIEnv* env = envFor(_show)) {
        env->CallVoidMethod(_object, _show);
        jnisupport::hostThrew(env, "BannerAdsJni.show");
    }
}

void BannerAdsJNI::remove()
{
    if (JNIEnv* env = envFor(_remove)) {
        env->CallVoidMethod(_object, _remove);
        jnisupport::hostThrew(env, "BannerAdsJni.remove");
    }
}

void BannerAdsJNI::setLayout(LAYOUT_TYPE layout)
{
    if (JNIEnv* env = envFor(_setLayout)) {
        env->CallVoidMethod(_object, _setLayout, static_cast<jint>(layout));
        jnisupport::hostThrew(env, "BannerAdsJni.setLayout");
    }
}

float BannerAdsJNI::getBannerWidth()
{
    JNIEnv* env = envFor(_getAdViewWidth);
    if (!env) {
        return 0.f;
    }
    jint width = env->CallIntMethod(_object, _getAdViewWidth);
    // The exception test runs first because the result of a call that threw has no meaning. 0
    // stands for no host, a failed call or a host that answered 0, so callers cannot tell these
    // apart. Other values keep the host's unit: 320 becomes 320.f, without scaling.
    return jnisupport::hostThrew(env, "BannerAdsJni.getAdViewWidth") ? 0.f : static_cast<float>(width);
}

float BannerAdsJNI::getBannerHeight()
{
    JNIEnv* env = envFor(_getAdViewHeight);
    if (!env) {
        return 0.f;
    }
    jint height = env->CallIntMethod(_object, _getAdViewHeight);
    return jnisupport::hostThrew(env, "BannerAdsJni.getAdViewHeight") ? 0.f : static_cast<float>(height);
}

namespace {

// Each event of the host goes to the front's function first, then to its delegate.
void relay(const std::function<void()>& function, void (BannerAdsDelegate::*handler)())
{
    // Calling an empty std::function would throw std::bad_function_call, and the front's functions
    // are empty until someone sets them.
    if (function) {
        function();
    }
    // The delegate is read after the function has run, so one that the function sets or removes
    // already counts for this event.
    if (BannerAdsDelegate* delegate = BannerAds::getInstance()->getDelegate()) {
        (delegate->*handler)();
    }
}

} // namespace

// The host's calls.
extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeInit(JNIEnv* env, jobject thiz)
{
    BannerAdsJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerLoaded(JNIEnv*, jobject)
{
    relay(BannerAds::getInstance()->onLoaded, &BannerAdsDelegate::onBannerLoaded);
}

// Keeps the order of relay but is written out, because relay takes only handlers without
// arguments.
JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerFailed(JNIEnv* env, jobject,
                                                                                        jstring message)
{
    // Converted before any listener runs, since the jstring is valid only during this call; both
    // listeners receive the same text.
    std::string text = jnisupport::toString(env, message);
    BannerAds* front = BannerAds::getInstance();
    if (front->onLoadFailed) {
        front->onLoadFailed(text);
    }
    if (BannerAdsDelegate* delegate = front->getDelegate()) {
        delegate->onBannerLoadFailed(text);
    }
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerClicked(JNIEnv*, jobject)
{
    relay(BannerAds::getInstance()->onClicked, &BannerAdsDelegate::onBannerClicked);
}

// A banner's expansion does not count as full-screen: the counter in AdsManager moves only on the
// interstitial handlers.
JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerExpanded(JNIEnv*, jobject)
{
    relay(BannerAds::getInstance()->onExpanded, &BannerAdsDelegate::onBannerExpanded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerCollapsed(JNIEnv*, jobject)
{
    relay(BannerAds::getInstance()->onCollapsed, &BannerAdsDelegate::onBannerCollapsed);
}

} // extern "C"
