/*
 * Takes permission requests down to the Java host and brings the answers back up. The host's
 * nativeInit comes first and caches the class, the method id and the object that a request needs.
 * The answer arrives as a separate native call, which goes to the callback held by
 * RuntimePermissionManager and not to this bridge.
 */
#include "hostbridge/RuntimePermissionJNI.h"

#include "engine/base/Log.h"
#include "hostbridge/HostNativeExports.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"
#include "hostbridge/RuntimePermissionManager.h"

using jnisupport::kTag;

RuntimePermissionJNI* RuntimePermissionJNI::getInstance()
{
    static RuntimePermissionJNI* instance = new RuntimePermissionJNI();
    return instance;
}

bool RuntimePermissionJNI::init(JNIEnv* env, jobject object)
{
    LOGE(kTag, "%s", "bool RuntimePermissionJNI::init(JNIEnv*, jobject)");
    JNIHelper::getInstance()->init(env);
    // A second init starts clean: the old host references and the method id go first, so a failure
    // further down cannot leave an id from an earlier class in use.
    releaseHost(env);
    _requestRuntimePermissions = nullptr;
    // This host's order: the class, its method, and only then the object.
    if (!cacheClass(env, object, "get STSystemFunction class Failed!")) {
        return false;
    }
    // "(IJ)V" takes an int and a long and returns nothing; it must stay in step with the jint, the
    // jlong and the CallVoidMethod of the request.
    if (!jnisupport::resolveMethods(env, _class, {
            {_requestRuntimePermissions, "requestRuntimePermissions", "(IJ)V",
             "get MethodRequestPermissons id Failed!"},
        })) {
        return false;
    }
    return cacheObject(env, object, "Cache stSFJava Failed!");
}

void RuntimePermissionJNI::requestRuntimePermissions(int requestCode, long permissionMask)
{
    JNIEnv* env = envFor(_requestRuntimePermissions);
    if (!env) {
        LOGE(kTag, "RuntimePermissionJNI::%s() failed!", "requestRuntimePermissions");
        return;
    }
    LOGE(kTag, "%s %s", "RuntimePermissionJNI.cpp", "requestRuntimePermissions");
    // The arguments are variadic, so the casts fix their widths: J is read as 64 bits, while a C++
    // long has only 32 on a 32-bit device.
    env->CallVoidMethod(_object, _requestRuntimePermissions, static_cast<jint>(requestCode),
                        static_cast<jlong>(permissionMask));
    // An exception left pending would upset the next JNI call, so it is checked for right after
    // this one.
    jnisupport::hostThrew(env, "PermissionJNI.requestRuntimePermissions");
}

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeInit(JNIEnv* env, jobject thiz)
{
    LOGE(kTag, "%s", __func__);
    RuntimePermissionJNI::getInstance()->init(env, thiz);
}

// The answer goes to the callback on the calling thread: the host calls this on the engine's main thread.
JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(JNIEnv*, jobject,
                                                                                           jint requestCode,
                                                                                           jboolean granted)
{
    LOGE(kTag, "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted");
    LOGE(kTag, "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,C++11");
    RuntimePermissionManager* manager = RuntimePermissionManager::getInstance();
    // Calling an empty std::function throws, so an answer that comes while no screen listens is
    // dropped.
    if (manager->onRuntimePermissionResult) {
        LOGE(kTag, "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,notify to callback");
        manager->onRuntimePermissionResult(static_cast<int>(requestCode), granted == JNI_TRUE);
    }
}

} // extern "C"
