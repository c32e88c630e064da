/*
 * Gathers JNI steps the bridges repeat. Lookups, exception checks and string reads leave no
 * exception pending, so the caller can go on with further JNI calls.
 */
#include "hostbridge/JniSupport.h"

#include "engine/base/Log.h"

namespace jnisupport {

jmethodID method(JNIEnv* env, jclass type, const char* name, const char* signature, const char* failLog)
{
    jmethodID id = type ? env->GetMethodID(type, name, signature) : nullptr;
    if (!id) {
        // A failed lookup leaves NoSuchMethodError pending; no JNI call may follow it.
        env->ExceptionClear();
        if (failLog) {
            LOGE(kTag, "%s", failLog);
        }
    }
    return id;
}

bool resolveMethods(JNIEnv* env, jclass type, std::initializer_list<HostMethod> methods)
{
    for (const HostMethod& wanted : methods) {
        // id is a reference member, so this writes straight into the bridge's field although the
        // element is const. A method that is not required passes no log line, and a miss goes on
        // to the next one.
        wanted.id = method(env, type, wanted.name, wanted.signature, wanted.required ? wanted.failLog : nullptr);
        if (!wanted.id && wanted.required) {
            return false;
        }
    }
    return true;
}

bool hostThrew(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionDescribe();
    env->ExceptionClear();
    LOGE(kTag, "the host threw in %s", what);
    return true;
}

jstring newString(JNIEnv* env, const char* text)
{
    return env->NewStringUTF(text ? text : "");
}

jstring newString(JNIEnv* env, const std::string& text)
{
    return env->NewStringUTF(text.c_str());
}

std::string toString(JNIEnv* env, jstring text)
{
    if (!text) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // Null here means the JVM ran out of memory and left an exception.
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    // The bytes belong to the JVM until they are released, so they are copied first.
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

void dropGlobal(JNIEnv* env, jobject& ref)
{
    if (env && ref) {
        env->DeleteGlobalRef(ref);
    }
    ref = nullptr;
}

} // namespace jnisupport

