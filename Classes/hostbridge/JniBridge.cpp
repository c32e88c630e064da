/*
 * Binds and releases the Java side of a bridge and gates calls on it: an init caches class and
 * object, a call asks envFor, and a null answer means the call cannot be made.
 */
#include "hostbridge/JniBridge.h"

#include "engine/base/Log.h"
#include "hostbridge/HostReadiness.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"

JniBridge::~JniBridge()
{
    releaseHost(JNIHelper::getInstance()->getJNIEnv());
}

bool JniBridge::cacheClass(JNIEnv* env, jobject object, const char* failLog)
{
    jclass type = object ? env->GetObjectClass(object) : nullptr;
    _class = type ? static_cast<jclass>(JNIHelper::getInstance()->makeGlobalRef(env, type)) : nullptr;
    if (!_class) {
        LOGE(jnisupport::kTag, "%s", failLog);
        return false;
    }
    return true;
}

bool JniBridge::cacheObject(JNIEnv* env, jobject object, const char* failLog)
{
    // The local reference belongs to the caller, so makeGlobalRef, which deletes it, is not used
    // here.
    _object = object ? env->NewGlobalRef(object) : nullptr;
    if (!_object) {
        LOGE(jnisupport::kTag, "%s", failLog);
        return false;
    }
    return true;
}

void JniBridge::releaseHost(JNIEnv* env)
{
    if (!env) {
        _class = nullptr;
        _object = nullptr;
        return;
    }
    jnisupport::dropGlobal(env, _class);
    jnisupport::dropGlobal(env, _object);
}

// A method passed by value would be copied before await and could still be null after it.
JNIEnv* JniBridge::envFor(const jmethodID& method) const
{
    // The host's start binds the object and the methods: a call waits for it.
    HostReadiness::await();
    if (!_object || !method) {
        return nullptr;
    }
    return JNIHelper::getInstance()->getJNIEnv();
}
