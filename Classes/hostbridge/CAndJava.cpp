/*
 * Asks a static Java method of the activity class for an int, so no host object has to be bound
 * first. Every step that fails gives 0, with any pending Java exception cleared first.
 */
#include "hostbridge/CAndJava.h"

#include "engine/base/Log.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"

namespace {
// The app's activity class.
const char* const kActivityClass = "com/common/android/host/HostActivity";
} // namespace

int CAndJava::cGetPlatformCode()
{
    JNIEnv* env = JNIHelper::getInstance()->getJNIEnv();
    if (!env) {
        return 0;
    }
    jclass activity = env->FindClass(kActivityClass);
    if (!activity) {
        env->ExceptionClear();
        return 0;
    }
    jmethodID method = env->GetStaticMethodID(activity, "getPlatformCodeCpp", "()I");
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(activity);
        return 0;
    }
    jint code = env->CallStaticIntMethod(activity, method);
    // DeleteLocalRef is allowed while an exception is pending, so the class can go before the
    // check.
    env->DeleteLocalRef(activity);
    if (jnisupport::hostThrew(env, "getPlatformCodeCpp")) {
        return 0;
    }
    LOGD("cGetPlatformCode", "cGetPlatformCode%d", static_cast<int>(code));
    return static_cast<int>(code);
}
