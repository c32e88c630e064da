/*
 * Turns C++ calls into static Java calls on the activity class held in state(). The functions that
 * talk to Java share one path: mainEnv() checks the thread and that the JVM is up,
 * activityMethod() finds the method by name and signature, arguments become local string
 * references, and clearException() runs after the call so that no Java exception stays pending for
 * the next JNI call. When one of those steps fails, the caller gets false, null or an empty value,
 * or simply returns.
 */
#include "host/jvm/HostControl.h"

#include "engine/base/Log.h"
#include "host/jvm/HostJvmState.h"

namespace host {

using detail::activityMethod;
using detail::clearException;
using detail::mainEnv;
using detail::newString;
using detail::state;
using detail::toString;

namespace {
const char* const kTag = "host";

// The named Java method must be static, take one String and return a boolean. False can mean no
// usable JVM, a missing method, an exception or Java's own false; the first three leave a log
// line, the last does not.
bool callBoolWithName(const char* method, const std::string& name)
{
    JNIEnv* env = mainEnv(method);
    jmethodID id = env ? activityMethod(env, method, "(Ljava/lang/String;)Z") : nullptr;
    if (!id) {
        return false;
    }
    jstring text = newString(env, name);
    jboolean ok = env->CallStaticBooleanMethod(state().activity, id, text);
    // DeleteLocalRef is among the few JNI calls allowed while an exception is pending, so the
    // reference can go before the check.
    env->DeleteLocalRef(text);
    // The exception test stands first: with the operands swapped, a false result would skip it and
    // leave the exception pending.
    return !clearException(env, method) && ok;
}

void callVoid(const char* method)
{
    JNIEnv* env = mainEnv(method);
    jmethodID id = env ? activityMethod(env, method, "()V") : nullptr;
    if (id) {
        env->CallStaticVoidMethod(state().activity, id);
        clearException(env, method);
    }
}
} // namespace

std::vector<std::string> records()
{
    std::vector<std::string> result;
    JNIEnv* env = mainEnv("records");
    jmethodID id = env ? activityMethod(env, "records", "()[Ljava/lang/String;") : nullptr;
    if (!id) {
        return result;
    }
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(state().activity, id));
    if (clearException(env, "records") || !array) {
        return result;
    }
    jsize count = env->GetArrayLength(array);
    result.reserve(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        result.push_back(toString(env, line));
        // Freed in each round, so a long list holds one element reference at a time instead of
        // filling the local reference table.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(array);
    return result;
}

// A record shorter than the prefix compares unequal and is dropped; an empty prefix matches every
// record. The strings are moved out of the temporary list, which lives until the loop ends.
std::vector<std::string> recordsStartingWith(const std::string& prefix)
{
    std::vector<std::string> result;
    for (std::string& line : records()) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            result.push_back(std::move(line));
        }
    }
    return result;
}

void clearRecords()
{
    callVoid("clearRecords");
}

void clearEvents()
{
    callVoid("clearEvents");
}

void forgetMoreGames()
{
    callVoid("forgetMoreGames");
}

void resetSettings()
{
    callVoid("resetSettings");
}

// The Java method is called "configure", the same one the start-up settings go through;
// "setSetting" is just the name used in the log.
void setSetting(const std::string& key, const std::string& value)
{
    JNIEnv* env = mainEnv("setSetting");
    jmethodID id = env ? activityMethod(env, "configure", "(Ljava/lang/String;Ljava/lang/String;)V") : nullptr;
    if (!id) {
        return;
    }
    jstring k = newString(env, key);
    jstring v = newString(env, value);
    env->CallStaticVoidMethod(state().activity, id, k, v);
    clearException(env, "setSetting");
    env->DeleteLocalRef(k);
    env->DeleteLocalRef(v);
}

std::string setting(const std::string& key)
{
    JNIEnv* env = mainEnv("setting");
    jmethodID id = env ? activityMethod(env, "setting", "(Ljava/lang/String;)Ljava/lang/String;") : nullptr;
    if (!id) {
        return {};
    }
    jstring k = newString(env, key);
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(state().activity, id, k));
    env->DeleteLocalRef(k);
    // Checked before toString(), which makes JNI calls of its own. A null value without an
    // exception also ends as an empty string.
    if (clearException(env, "setting")) {
        return {};
    }
    std::string result = toString(env, value);
    env->DeleteLocalRef(value);
    return result;
}

bool post(const std::string& event, const std::string& arg, double delaySeconds)
{
    JNIEnv* env = mainEnv("post");
    jmethodID id = env ? activityMethod(env, "post", "(Ljava/lang/String;Ljava/lang/String;D)Z") : nullptr;
    if (!id) {
        return false;
    }
    jstring e = newString(env, event);
    jstring a = newString(env, arg);
    jboolean ok = env->CallStaticBooleanMethod(state().activity, id, e, a, static_cast<jdouble>(delaySeconds));
    env->DeleteLocalRef(e);
    env->DeleteLocalRef(a);
    // An exception and a plain false from Java are treated alike: the event is logged as not
    // queued.
    if (clearException(env, "post") || !ok) {
        LOGE(kTag, "host: event %s was not queued", event.c_str());
        return false;
    }
    return true;
}

bool reinitService(const std::string& service)
{
    return callBoolWithName("reinit", service);
}

bool destroyService(const std::string& service)
{
    return callBoolWithName("destroy", service);
}

jclass loadIsolatedClass(const std::string& jarPath, const std::string& className)
{
    JNIEnv* env = mainEnv("loadIsolatedClass");
    jmethodID id = env ? activityMethod(env, "loadIsolated", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Class;")
                       : nullptr;
    if (!id) {
        return nullptr;
    }
    jstring jar = newString(env, jarPath);
    jstring name = newString(env, className);
    auto type = static_cast<jclass>(env->CallStaticObjectMethod(state().activity, id, jar, name));
    env->DeleteLocalRef(jar);
    env->DeleteLocalRef(name);
    if (clearException(env, "loadIsolated") || !type) {
        LOGE(kTag, "host: cannot load %s from %s", className.c_str(), jarPath.c_str());
        return nullptr;
    }
    // The local reference is valid on this thread alone and for a limited time, so the caller is
    // handed a global one, which it then owns.
    auto global = static_cast<jclass>(env->NewGlobalRef(type));
    env->DeleteLocalRef(type);
    return global;
}

bool startIsolated(jclass type)
{
    JNIEnv* env = mainEnv("startIsolated");
    jmethodID id = env ? activityMethod(env, "startIsolated", "(Ljava/lang/Class;)Ljava/lang/Object;") : nullptr;
    if (!id || !type) {
        return false;
    }
    jobject object = env->CallStaticObjectMethod(state().activity, id, type);
    if (clearException(env, "startIsolated")) {
        return false;
    }
    // The new object is not kept here; success means that the Java call returned without throwing.
    env->DeleteLocalRef(object);
    return true;
}

} // namespace host
