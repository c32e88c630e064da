/*
 * Lets the game trigger one Java method, doNewsBlast_always, on an object the host supplies. The
 * host's nativeInit creates the bridge if needed and binds it to that object, and nativeDestroy
 * deletes it. A bridge made after that has no host until the next nativeInit.
 */
#include "hostbridge/NewBlastJNI.h"

#include "engine/base/Log.h"
#include "hostbridge/HostNativeExports.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"

namespace {
NewBlastJNI* s_instance = nullptr;
} // namespace

NewBlastJNI* NewBlastJNI::getInstance()
{
    if (!s_instance) {
        s_instance = new NewBlastJNI();
    }
    return s_instance;
}

void NewBlastJNI::destroyInstance()
{
    delete s_instance;
    // Cleared so that getInstance() builds a new bridge and a repeated destroy deletes only null.
    // Pointers obtained earlier dangle from here on, so fetch the instance anew for each use.
    s_instance = nullptr;
}

NewBlastJNI::~NewBlastJNI() = default;

bool NewBlastJNI::init(JNIEnv* env, jobject object)
{
    JNIHelper::getInstance()->init(env);
    releaseHost(env);
    _doNewsBlast = nullptr;
    if (!cacheClass(env, object, "get NewsBlast class Failed!")
        || !cacheObject(env, object, "Cache Java Obj Failed!")) {
        return false;
    }
    return jnisupport::resolveMethods(env, _class, {
        {_doNewsBlast, "doNewsBlast_always", "()V", "get MethodDoNewBlast id Failed!"},
    });
}

void NewBlastJNI::doNewsBlast()
{
    JNIEnv* env = envFor(_doNewsBlast);
    if (!env) {
        // Without an environment for the method the request is logged and dropped; it is not kept
        // for a later init().
        LOGE(jnisupport::kTag, "NewBlastJNI::doNewsBlast() failed!");
        return;
    }
    env->CallVoidMethod(_object, _doNewsBlast);
    jnisupport::hostThrew(env, "NewsBlast.doNewsBlast_always");
}

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_newsblast_NewsBlast_nativeInit(JNIEnv* env, jobject thiz)
{
    NewBlastJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_newsblast_NewsBlast_nativeDestroy(JNIEnv*, jobject)
{
    NewBlastJNI::destroyInstance();
}

} // extern "C"
