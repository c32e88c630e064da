/*
 * Sends analytics to a Java object of the host. The host's nativeInit hands that object over, and
 * init caches it with its class and method IDs. A request then takes one path: envFor yields a
 * JNIEnv or null for the wanted method, the arguments become Java objects, the call is made,
 * hostThrew checks for an exception and the local references are deleted. A null from envFor skips
 * the call, and getDebugMode then answers false.
 */
#include "hostbridge/AnalyticsJNI.h"

#include "hostbridge/HostNativeExports.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"

AnalyticsJNI* AnalyticsJNI::getInstance()
{
    static AnalyticsJNI* instance = new AnalyticsJNI();
    return instance;
}

bool AnalyticsJNI::init(JNIEnv* env, jobject object)
{
    JNIHelper::getInstance()->init(env);
    // A repeated init starts from nothing: the old host is released and the IDs are cleared before
    // any step that can fail, so an ID from an earlier class is not left beside a new object.
    releaseHost(env);
    _sendEventValue = _sendEventMap = _sendEventLong = _sendScreenEvent = _setDebugMode = _endSession =
        _getDebugMode = nullptr;
    // The class is cached first, and the object is not attempted when that fails; resolveMethods
    // below needs the class.
    if (!cacheClass(env, object, "initial JNI Analytics class Failed!")
        || !cacheObject(env, object, "Cache JNI Analytics jobject Java Failed!")) {
        return false;
    }
    // The three sendEvent rows share a name, so only the signature tells them apart and it must
    // match the Java declaration exactly. For example, (Z)V takes one boolean and returns nothing.
    return jnisupport::resolveMethods(env, _class, {
        {_sendEventValue, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
         "JNI get Java method sendEvent(String, String) Failed!"},
        {_sendEventMap, "sendEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V",
         "JNI get Java method sendEvent(String, HashMap) Failed!"},
        {_sendEventLong, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V", nullptr, false},
        {_sendScreenEvent, "sendScreenEvent", "(Ljava/lang/String;)V", "JNI get Java method sendScreenEvent Failed!"},
        {_setDebugMode, "setDebugMode", "(Z)V", "JNI get Java method setDubugMode Failed!"},
        {_endSession, "endSession", "()V", "JNI get Java method endSession Failed!"},
        {_getDebugMode, "getDebugMode", "()Z", "JNI get Java method endSession Failed!"},
    });
}

void AnalyticsJNI::sendEvent(const std::string& name, const std::string& value)
{
    if (JNIEnv* env = envFor(_sendEventValue)) {
        jstring n = jnisupport::newString(env, name);
        jstring v = jnisupport::newString(env, value);
        env->CallVoidMethod(_object, _sendEventValue, n, v);
        // Has to follow the call directly, because most JNI functions must not be used while a
        // Java exception is pending.
        jnisupport::hostThrew(env, "AnalyticsCenterJni.sendEvent");
        // Local references are otherwise freed only when native code returns to Java, so a
        // long-running native frame would pile them up.
        env->DeleteLocalRef(n);
        env->DeleteLocalRef(v);
    }
}

// Lets Java decode the bytes instead of using NewStringUTF, which expects modified UTF-8 and so a
// different form for characters outside the basic plane, such as emoji. String(byte[]) uses the
// default charset, which is UTF-8 on Android. The caller owns the returned local reference; it is
// null when the class or constructor cannot be found.
jstring AnalyticsJNI::stringFromBytes(JNIEnv* env, const std::string& text)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID constructor = stringClass ? jnisupport::method(env, stringClass, "<init>", "([B)V", nullptr) : nullptr;
    if (!constructor) {
        // A failed look-up can leave a Java exception pending, which would spoil the caller's next
        // JNI call.
        env->ExceptionClear();
        if (stringClass) {
            env->DeleteLocalRef(stringClass);
        }
        return nullptr;
    }
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    // The length is given explicitly, so zero bytes inside the text are copied too, and an empty
    // text gives an empty array.
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    auto result = static_cast<jstring>(env->NewObject(stringClass, constructor, bytes));
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(stringClass);
    return result;
}

// Copies the values into a java.util.HashMap and passes that as the second argument. HashMap does
// not keep the sorted order of the std::map, so the host cannot rely on it.
void AnalyticsJNI::sendEvent(const std::string& name, const std::map<std::string, std::string>& values)
{
    JNIEnv* env = envFor(_sendEventMap);
    if (!env) {
        return;
    }
    jclass mapClass = env->FindClass("java/util/HashMap");
    jmethodID constructor = mapClass ? jnisupport::method(env, mapClass, "<init>", "()V", nullptr) : nullptr;
    jmethodID put = mapClass ? jnisupport::method(env, mapClass, "put",
                                                  "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", nullptr)
                             : nullptr;
    // Without a way to build the map, the event is dropped rather than sent without its values.
    if (!constructor || !put) {
        env->ExceptionClear();
        if (mapClass) {
            env->DeleteLocalRef(mapClass);
        }
        return;
    }
    jobject map = env->NewObject(mapClass, constructor);
    // Each entry's references go at once, so a big map cannot fill the local reference table.
    for (const auto& [key, value] : values) {
        jstring k = stringFromBytes(env, key);
        jstring v = stringFromBytes(env, value);
        // put returns the value formerly held under the key as a new local reference, so it has to
        // be released like the key and the value.
        jobject previous = env->CallObjectMethod(map, put, k, v);
        jnisupport::hostThrew(env, "HashMap.put");
        env->DeleteLocalRef(previous);
        env->DeleteLocalRef(k);
        env->DeleteLocalRef(v);
    }
    jstring n = jnisupport::newString(env, name);
    env->CallVoidMethod(_object, _sendEventMap, n, map);
    jnisupport::hostThrew(env, "AnalyticsCenterJni.sendEvent");
    env->DeleteLocalRef(n);
    env->DeleteLocalRef(map);
    env->DeleteLocalRef(mapClass);
}

void AnalyticsJNI::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                             long value)
{
    if (JNIEnv* env = envFor(_sendEventLong)) {
        jstring c = jnisupport::newString(env, category);
        jstring a = jnisupport::newString(env, action);
        jstring l = jnisupport::newString(env, label);
        // The J in the signature makes the call read 64 bits from its variable arguments, while a
        // C++ long has only 32 on 32-bit Android; the cast supplies the full width.
        env->CallVoidMethod(_object, _sendEventLong, c, a, l, static_cast<jlong>(value));
        jnisupport::hostThrew(env, "AnalyticsCenterJni.sendEvent");
        env->DeleteLocalRef(c);
        env->DeleteLocalRef(a);
        env->DeleteLocalRef(l);
    }
}

void AnalyticsJNI::sendScreenEvent(const std::string& name)
{
    if (JNIEnv* env = envFor(_sendScreenEvent)) {
        jstring n = jnisupport::newString(env, name);
        env->CallVoidMethod(_object, _sendScreenEvent, n);
        jnisupport::hostThrew(env, "AnalyticsCenterJni.sendScreenEvent");
        env->DeleteLocalRef(n);
    }
}

void AnalyticsJNI::setDebugMode(bool debug)
{
    if (JNIEnv* env = envFor(_setDebugMode)) {
        env->CallVoidMethod(_object, _setDebugMode, static_cast<jboolean>(debug ? JNI_TRUE : JNI_FALSE));
        jnisupport::hostThrew(env, "AnalyticsCenterJni.setDebugMode");
    }
}

void AnalyticsJNI::endSession()
{
    if (JNIEnv* env = envFor(_endSession)) {
        env->CallVoidMethod(_object, _endSession);
        jnisupport::hostThrew(env, "AnalyticsCenterJni.endSession");
    }
}

bool AnalyticsJNI::getDebugMode()
{
    JNIEnv* env = envFor(_getDebugMode);
    if (!env) {
        return false;
    }
    jboolean value = env->CallBooleanMethod(_object, _getDebugMode);
    // hostThrew is evaluated first, since the value of a call that threw has no meaning; an
    // exception therefore reads as false.
    return !jnisupport::hostThrew(env, "AnalyticsCenterJni.getDebugMode") && value == JNI_TRUE;
}

extern "C" {

// The Java VM finds this function by its name, built from the package, class and method, so both
// sides must be renamed together. thiz is a local reference that ends with this call, which is why
// init has to cache the object.
JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv* env,
                                                                                            jobject thiz)
{
    AnalyticsJNI::getInstance()->init(env, thiz);
}

} // extern "C"
