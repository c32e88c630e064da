/*
 * Lets the game call the platform services of a Java host object. The host's nativeInit fills the
 * shared bridge with the class, the object and one method id per service, and nativeDestroy
 * deletes it. Each call gets an environment for its method id, turns C++ text into Java strings,
 * calls the host, checks for an exception and frees the strings. callWithString(), callBool() and
 * callVoid() hold that sequence for the methods that share a shape; the others spell it out.
 */
#include "hostbridge/SystemFunctionJNI.h"

#include "engine/base/Log.h"
#include "hostbridge/HostNativeExports.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"

using jnisupport::kTag;

namespace {
const char* const kSourceFile = "SystemFunctionJNI.cpp";
// A plain pointer and not a function-local static, because destroyInstance() must be able to
// delete the bridge and let a new one be made.
SystemFunctionJNI* s_instance = nullptr;
} // namespace

SystemFunctionJNI* SystemFunctionJNI::getInstance()
{
    // A bridge made after a destroy starts with null method ids, so its calls need the host's
    // nativeInit again before they can reach Java.
    if (!s_instance) {
        s_instance = new SystemFunctionJNI();
    }
    return s_instance;
}

void SystemFunctionJNI::destroyInstance()
{
    // Deleting null does nothing, so a second destroy does no harm. Pointers taken from
    // getInstance() before this are dangling afterwards, so fetch the bridge anew for each use.
    delete s_instance;
    s_instance = nullptr;
}

SystemFunctionJNI::~SystemFunctionJNI() = default;

bool SystemFunctionJNI::init(JNIEnv* env, jobject object)
{
    JNIHelper::getInstance()->init(env);
    releaseHost(env);
    // Every id is cleared before anything can fail, so an early return leaves no id from an
    // earlier host class. A new host method needs its field in this list as well as in the table
    // below.
    for (jmethodID* id : {&_popAlertDialog, &_makeToast, &_refreshDCIM, &_listAssetFiles, &_getSdCardPath,
                          &_checkNetworkAvailable, &_isTablet, &_densityScale, &_rateUs, &_sendMailByIntent,
                          &_sendEmailAndFilePic, &_endSession, &_isRate}) {
        *id = nullptr;
    }
    // The object is cached before the methods are resolved, so a failed lookup can leave a valid
    // object beside a null id; popAlertDialog() tests for exactly that state.
    if (!cacheClass(env, object, "get SystemFunction class Failed!")
        || !cacheObject(env, object, "Cache Java Obj Failed!")) {
        return false;
    }
    const char* kString = "(Ljava/lang/String;)V";
    return jnisupport::resolveMethods(env, _class, {
        {_popAlertDialog, "popAlertDialog", kString, "get Method popAlertDialog id Failed!"},
        {_makeToast, "makeToast", kString, "get Method makeToast id Failed!"},
        {_refreshDCIM, "refreshDCIM", kString, "get MethodRefreshDCIM id Failed!"},
        {_listAssetFiles, "listAssetFiles", "(Ljava/lang/String;)I", "get MethodListAsset id Failed!"},
        {_getSdCardPath, "getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!"},
        {_checkNetworkAvailable, "checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!"},
        {_isTablet, "isTablet", "()Z", "get MethodIsTableAvailable id Failed!"},
        {_densityScale, "densityScale", "()F", "get MethodDensityScale id Failed!"},
        {_rateUs, "rateUs", "()V", "get MethodRateUs id Failed!"},
        {_sendMailByIntent, "sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V",
         "get MethodSendEmail id Failed!"},
        {_sendEmailAndFilePic, "sendEmailAndFilePic",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", "get MethodSendEmailAndFilePic id Failed!"},
        {_endSession, "endSession", "()V", "get MethodEndSession id Failed!"},
        {_isRate, "isRate", "()Z", "get MethodHasRated id Failed!"},
    });
}

// Shared path for host methods that take one string and return nothing. `failLog` is the whole
// line logged when the call cannot be made, while `operation` names the call if the host throws.
void SystemFunctionJNI::callWithString(const jmethodID& method, const char* operation, const char* failLog,
                                       const char* text)
{
    JNIEnv* env = envFor(method);
    if (!env) {
        LOGE(kTag, "%s", failLog);
        return;
    }
    jstring value = jnisupport::newString(env, text);
    env->CallVoidMethod(_object, method, value);
    jnisupport::hostThrew(env, operation);
    // A local reference otherwise lives until native code returns to Java, so repeated calls from
    // a long-running native loop could fill the table. Deleting one is allowed even with an
    // exception pending.
    env->DeleteLocalRef(value);
}

void SystemFunctionJNI::popAlertDialog(const char* message)
{
    // With a host object but no method id the log names the missing method; with no object at all
    // the call goes on to callWithString(), which logs the general failure.
    if (_object && !_popAlertDialog) {
        LOGE(kTag, "pop error!MethodPopAlertDialog is null");
        return;
    }
    callWithString(_popAlertDialog, "popAlertDialog", "SystemFunctionJNI::popAlertDialog() failed!", message);
}

void SystemFunctionJNI::makeToast(const char* message)
{
    callWithString(_makeToast, "makeToast", "SystemFunctionJNI::makeToast() failed!", message);
}

void SystemFunctionJNI::refreshDCIM(const std::string& path)
{
    JNIEnv* env = envFor(_refreshDCIM);
    if (!env) {
        LOGE(kTag, "SystemFunctionJNI::%s() failed!", "refreshDCIM");
        return;
    }
    LOGE(kTag, "%s %s", kSourceFile, "refreshDCIM");
    jstring value = jnisupport::newString(env, path);
    env->CallVoidMethod(_object, _refreshDCIM, value);
    jnisupport::hostThrew(env, "refreshDCIM");
    env->DeleteLocalRef(value);
}

int SystemFunctionJNI::listAssetFiles(const std::string& folder)
{
    JNIEnv* env = envFor(_listAssetFiles);
    if (!env) {
        LOGE(kTag, "SystemFunctionJNI::%s() failed!", "listAssetFiles");
        return 0;
    }
    LOGE(kTag, "%s %s", kSourceFile, "listAssetFiles");
    jstring value = jnisupport::newString(env, folder);
    jint count = env->CallIntMethod(_object, _listAssetFiles, value);
    // The outcome is kept in a flag so that the string is freed on both paths; after a throw
    // `count` means nothing and 0 is returned instead.
    bool threw = jnisupport::hostThrew(env, "listAssetFiles");
    env->DeleteLocalRef(value);
    return threw ? 0 : static_cast<int>(count);
}

std::string SystemFunctionJNI::getSdCardPath()
{
    JNIEnv* env = envFor(_getSdCardPath);
    if (!env) {
        LOGE(kTag, "SystemFunctionJNI::getSdCardPath() failed!");
        return {};
    }
    auto path = static_cast<jstring>(env->CallObjectMethod(_object, _getSdCardPath));
    // After a throw the returned reference is not usable, so this leaves before it is read or
    // deleted.
    if (jnisupport::hostThrew(env, "getSdCardPath")) {
        return {};
    }
    std::string result = jnisupport::toString(env, path);
    env->DeleteLocalRef(path);
    return result;
}

// The fallback covers two cases, no way to call and a host that threw, so the caller cannot tell
// them from a real answer of the same value.
bool SystemFunctionJNI::callBool(const jmethodID& method, const char* operation, bool fallback)
{
    JNIEnv* env = envFor(method);
    if (!env) {
        LOGE(kTag, "SystemFunctionJNI::%s() failed!", operation);
        return fallback;
    }
    jboolean value = env->CallBooleanMethod(_object, method);
    if (jnisupport::hostThrew(env, operation)) {
        return fallback;
    }
    return value == JNI_TRUE;
}

bool SystemFunctionJNI::checkNetworkAvailable()
{
    // Without an answer the network counts as available, so a missing host does not block online
    // features.
    return callBool(_checkNetworkAvailable, "checkNetworkAvailable", true);
}

bool SystemFunctionJNI::isTabletAvailable()
{
    return callBool(_isTablet, "isTabletAvailable", true);
}

bool SystemFunctionJNI::hasRated()
{
    // Counts as already rated when the host gives no answer.
    return callBool(_isRate, "hasRated", true);
}

float SystemFunctionJNI::densityScale()
{
    JNIEnv* env = envFor(_densityScale);
    if (!env) {
        LOGE(kTag, "SystemFunctionJNI::densityScale() failed!");
        // 0 stands for "no answer" here and after a throw; a caller that divides by the scale has
        // to check for it.
        return 0.f;
    }
    jfloat value = env->CallFloatMethod(_object, _densityScale);
    return jnisupport::hostThrew(env, "densityScale") ? 0.f : static_cast<float>(value);
}

void SystemFunctionJNI::callVoid(const jmethodID& method, const char* operation)
{
    JNIEnv* env = envFor(method);
    if (!env) {
        LOGE(kTag, "SystemFunctionJNI::%s() failed!", operation);
        return;
    }
    // Logged before the call, so the trace shows the attempt even if the host throws.
    LOGE(kTag, "%s %s", kSourceFile, operation);
    env->CallVoidMethod(_object, method);
    jnisupport::hostThrew(env, operation);
}

void SystemFunctionJNI::rateUs()
{
    callVoid(_rateUs, "rateUs");
}

void SystemFunctionJNI::sendEmail(const char* subject, const char* body)
{
    JNIEnv* env = envFor(_sendMailByIntent);
    if (!env) {
        LOGE(kTag, "SystemFunctionManager::sendEmail() failed!");
        return;
    }
    jstring s = jnisupport::newString(env, subject);
    jstring b = jnisupport::newString(env, body);
    // The host method takes two strings of the same type, so a swapped order would still run;
    // subject goes first, then body.
    env->CallVoidMethod(_object, _sendMailByIntent, s, b);
    jnisupport::hostThrew(env, "sendMailByIntent");
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(b);
}

void SystemFunctionJNI::sendEmailAndFilePic(const char* subject, const char* body, const char* picturePath)
{
    JNIEnv* env = envFor(_sendEmailAndFilePic);
    if (!env) {
        LOGE(kTag, "SystemFunctionManager::sendEmailAndFilePic() failed!");
        return;
    }
    jstring s = jnisupport::newString(env, subject);
    jstring b = jnisupport::newString(env, body);
    jstring p = jnisupport::newString(env, picturePath);
    env->CallVoidMethod(_object, _sendEmailAndFilePic, s, b, p);
    jnisupport::hostThrew(env, "sendEmailAndFilePic");
    // Freed only after the call, since the host reads all three during it.
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(b);
    env->DeleteLocalRef(p);
}

void SystemFunctionJNI::endSession()
{
    callVoid(_endSession, "endSession");
}

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jobject thiz)
{
    // The result of init() is not reported to Java; after a failure, the methods whose ids stayed
    // null log and fall back.
    SystemFunctionJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv*, jobject)
{
    SystemFunctionJNI::destroyInstance();
}

} // extern "C"
