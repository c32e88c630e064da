/*
 * Holds the one process-wide Java VM and derives environments from it. init records the VM from
 * the environment of a Java call; getJNIEnv later turns it into an environment for whatever thread
 * asks, and the overloads that take no environment go through getJNIEnv.
 */
#include "hostbridge/JNIHelper.h"

#include "engine/base/Log.h"
#include "hostbridge/HostReadiness.h"
#include "hostbridge/JniSupport.h"

JavaVM* JNIHelper::stJavaVM = nullptr;

JNIHelper* JNIHelper::getInstance()
{
    static JNIHelper* instance = new JNIHelper();
    return instance;
}

JNIHelper::~JNIHelper()
{
    stJavaVM = nullptr;
}

bool JNIHelper::init(JNIEnv* env)
{
    JavaVM* vm = nullptr;
    // A failure leaves a VM recorded earlier in place.
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        LOGE(jnisupport::kTag, "get JavaVM Failed!");
        return false;
    }
    stJavaVM = vm;
    return true;
}

JNIEnv* JNIHelper::getJNIEnv()
{
    // The JVM is known once the host's start has called a bridge's init.
    HostReadiness::await();
    if (!stJavaVM) {
        return nullptr;
    }
    JavaVMAttachArgs args;
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("NativeThread");
    args.group = nullptr;
    JNIEnv* env = nullptr;
    // On a thread already attached this just returns its environment, and the name has no effect.
    if (stJavaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        return nullptr;
    }
    return env;
}

jobject JNIHelper::makeGlobalRef(JNIEnv* env, jobject object)
{
    if (!env || !object) {
        return nullptr;
    }
    // The global reference has to exist before the local one goes; the caller's object must not be
    // used afterwards.
    jobject global = env->NewGlobalRef(object);
    env->DeleteLocalRef(object);
    return global;
}

jobject JNIHelper::makeGlobalRef(jobject object)
{
    return makeGlobalRef(getJNIEnv(), object);
}

void JNIHelper::deleteGlobalRef(JNIEnv* env, jobject object)
{
    if (env && object) {
        env->DeleteGlobalRef(object);
    }
}

void JNIHelper::deleteGlobalRef(jobject object)
{
    deleteGlobalRef(getJNIEnv(), object);
}

jobject JNIHelper::getJObject(jclass type)
{
    JNIEnv* env = getJNIEnv();
    if (!env || !type) {
        return nullptr;
    }
    // No constructor runs, so the fields hold their Java defaults.
    jobject object = env->AllocObject(type);
    if (jnisupport::hostThrew(env, "AllocObject")) {
        return nullptr;
    }
    return makeGlobalRef(env, object);
}

jclass JNIHelper::getJClass(const std::string&)
{
    return nullptr;
}

jobject JNIHelper::getJObject(const std::string& name)
{
    return getJObject(getJClass(name));
}
