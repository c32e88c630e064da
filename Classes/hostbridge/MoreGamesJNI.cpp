/*
 * Carries calls to the host's more-games object and its one notice back. init binds the Java
 * object and eight method ids; each outgoing call then asks envFor for its own id, and logs and
 * returns without effect when that id or the object is missing. Java strings and lists are copied
 * into C++ values before their references are deleted. In the other direction,
 * onDownloadImagesFinished passes the host's notice to the manager's function and delegate.
 */
#include "hostbridge/MoreGamesJNI.h"

#include "engine/base/Log.h"
#include "hostbridge/HostNativeExports.h"
#include "hostbridge/JNIHelper.h"
#include "hostbridge/JniSupport.h"
#include "hostbridge/QVTMoreGameDelegate.h"
#include "hostbridge/QVTMoreGameManager.h"

using jnisupport::kTag;

MoreGamesJNI* MoreGamesJNI::getInstance()
{
    static MoreGamesJNI* instance = new MoreGamesJNI();
    return instance;
}

bool MoreGamesJNI::init(JNIEnv* env, jobject object)
{
    JNIHelper::getInstance()->init(env);
    // Deletes the references of an earlier init; the ids are nulled next, so that none from the
    // old class survives a lookup that stops early.
    releaseHost(env);
    _init = _refreshIcons = _show = _getIconsPath = _getButtonImagePath = _getDefaultAppIconPath =
        _getFirstAppIconPath = _getSmallButtonImagePath = nullptr;
    if (!cacheClass(env, object, "get MoreGamesJni class Failed!")) {
        return false;
    }
    if (!cacheObject(env, object, "Cache Java Obj Failed!")) {
        return false;
    }
    const char* kPath = "()Ljava/lang/String;";
    // The lookups run in this order and stop at the first miss, but nothing is released then:
    // without show, for example, _init and _refreshIcons stay usable while the five ids after
    // _show remain null.
    return jnisupport::resolveMethods(env, _class, {
        {_init, "init", "()V", "get Method init Failed!"},
        {_refreshIcons, "refreshIcons", "()V", "get Method refreshIcons Failed!"},
        {_show, "show", "(ILjava/util/HashMap;)V", "get Method show Failed!"},
        {_getIconsPath, "getIconsPath", "()Ljava/util/ArrayList;", "get Method getLocalPath Failed!"},
        {_getButtonImagePath, "getButtonImagePath", kPath, "get Method getButtonImagePath Failed!"},
        {_getDefaultAppIconPath, "getDefaultAppIconPath", kPath, "get Method getDefaultAppIconPath Failed!"},
        {_getFirstAppIconPath, "getFirstAppIconPath", kPath, "get Method getFirstAppIconPath Failed!"},
        {_getSmallButtonImagePath, "getSmallButtonImagePath", kPath, "get Method getSmallButtonImagePath Failed!"},
    });
}

// failLog has two uses: the line when the call cannot be made, and the name of the call when the
// host threw in it.
void MoreGamesJNI::callVoid(const jmethodID& method, const char* failLog)
{
    JNIEnv* env = envFor(method);
    if (!env) {
        LOGE(kTag, "%s", failLog);
        return;
    }
    env->CallVoidMethod(_object, method);
    jnisupport::hostThrew(env, failLog);
}

void MoreGamesJNI::initMoreGame()
{
    callVoid(_init, "MoreGamesJNI::init failed!");
}

void MoreGamesJNI::refresh()
{
    callVoid(_refreshIcons, "MoreGamesJNI::refresh() failed!");
}

void MoreGamesJNI::show(int type, std::map<std::string, std::string>* extra)
{
    JNIEnv* env = envFor(_show);
    if (!env) {
        LOGE(kTag, "MoreGamesJNI::show() failed!");
        return;
    }
    // HashMap is a system class, so FindClass gets it on a natively attached thread too, where app
    // classes may not be found.
    jclass mapClass = env->FindClass("java/util/HashMap");
    jmethodID constructor = mapClass ? jnisupport::method(env, mapClass, "<init>", "()V", nullptr) : nullptr;
    jmethodID put = mapClass ? jnisupport::method(env, mapClass, "put",
                                                  "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", nullptr)
                             : nullptr;
    if (!constructor || !put) {
        // A failed FindClass leaves its error pending; jnisupport::method has cleared its own.
        env->ExceptionClear();
        LOGE(kTag, "MoreGamesJNI::show() failed!");
        if (mapClass) {
            env->DeleteLocalRef(mapClass);
        }
        return;
    }
    jobject map = env->NewObject(mapClass, constructor);
    if (extra) {
        for (const auto& [key, value] : *extra) {
            jstring k = jnisupport::newString(env, key);
            jstring v = jnisupport::newString(env, value);
            // put returns the value it replaced, a local reference like the key and the value.
            // They are deleted in each round because the JVM would otherwise hold them until
            // control returns to Java: 300 entries would pile up at least 600.
            jobject previous = env->CallObjectMethod(map, put, k, v);
            jnisupport::hostThrew(env, "HashMap.put");
            env->DeleteLocalRef(previous);
            env->DeleteLocalRef(k);
            env->DeleteLocalRef(v);
        }
    }
    // With a null extra the host still gets a map, an empty one.
    env->CallVoidMethod(_object, _show, static_cast<jint>(type), map);
    jnisupport::hostThrew(env, "MoreGamesJni.show");
    env->DeleteLocalRef(map);
    env->DeleteLocalRef(mapClass);
}

std::vector<std::string> MoreGamesJNI::getIconsPath()
{
    std::vector<std::string> paths;
    JNIEnv* env = envFor(_getIconsPath);
    if (!env) {
        LOGE(kTag, "MoreGamesJNI::getIconsPath() failed!");
        return paths;
    }
    jobject list = env->CallObjectMethod(_object, _getIconsPath);
    if (jnisupport::hostThrew(env, "MoreGamesJni.getIconsPath") || !list) {
        LOGE(kTag, "MoreGamesJNI::getIconsPath() failed!");
        return paths;
    }
    jclass listClass = env->GetObjectClass(list);
    jmethodID size = jnisupport::method(env, listClass, "size", "()I", nullptr);
    jmethodID get = jnisupport::method(env, listClass, "get", "(I)Ljava/lang/Object;", nullptr);
    // Without a size method the count is 0 and the loop does not run.
    jint count = size ? env->CallIntMethod(list, size) : 0;
    if (jnisupport::hostThrew(env, "ArrayList.size")) {
        count = 0;
    }
    for (jint i = 0; get && i < count; ++i) {
        auto item = static_cast<jstring>(env->CallObjectMethod(list, get, i));
        // A throw or a null item ends the list but keeps what was read: of three items with the
        // second null, one path is returned.
        if (jnisupport::hostThrew(env, "ArrayList.get") || !item) {
            break;
        }
        paths.push_back(jnisupport::toString(env, item));
        env->DeleteLocalRef(item);
        LOGE(kTag, "----+++---%s", paths.back().c_str());
    }
    env->DeleteLocalRef(listClass);
    env->DeleteLocalRef(list);
    return paths;
}

std::string MoreGamesJNI::callPath(const jmethodID& method, const char* failLog, const char* nullLog)
{
    JNIEnv* env = envFor(method);
    if (!env) {
        LOGE(kTag, "%s", failLog);
        return {};
    }
    auto path = static_cast<jstring>(env->CallObjectMethod(_object, method));
    // An exception and a null result both end in nullLog; failLog then only names the call in the
    // exception's line.
    if (jnisupport::hostThrew(env, failLog) || !path) {
        LOGE(kTag, "%s", nullLog);
        return {};
    }
    std::string result = jnisupport::toString(env, path);
    env->DeleteLocalRef(path);
    LOGE(kTag, "----+++---%s", result.c_str());
    return result;
}

std::string MoreGamesJNI::getButtonImagePath()
{
    return callPath(_getButtonImagePath, "get Method getButtonImagePath Failed!",
                    "Method getButtonImagePath return NULL!");
}

std::string MoreGamesJNI::getDefaultAppIconPath()
{
    return callPath(_getDefaultAppIconPath, "get Method getDefaultAppIconPath Failed!",
                    "Method getDefaultAppIconPath return NULL!");
}

std::string MoreGamesJNI::getFirstAppIconPath()
{
    return callPath(_getFirstAppIconPath, "get getFirstAppIconPath Failed!", "Method getFirstAppIconPath return NULL!");
}

std::string MoreGamesJNI::getSmallButtonImagePath()
{
    return callPath(_getSmallButtonImagePath, "get Method getSmallButtonImagePath Failed!",
                    "Method getSmallButtonImagePath return NULL!");
}

void MoreGamesJNI::onDownloadImagesFinished()
{
    LOGE(kTag, "----------->MoreGamesJNI::onDownloadImagesFinished()");
    QVTMoreGameManager* manager = QVTMoreGameManager::getInstance();
    // The function runs before the delegate is looked up, and either may be missing without
    // stopping the other.
    if (manager->downloadImagesFinished) {
        LOGE(kTag, "----------->MoreGamesJNI::downloadImagesFinished is not null");
        manager->downloadImagesFinished();
    }
    if (QVTMoreGameDelegate* delegate = manager->getDelegate()) {
        LOGE(kTag, "----------->MoreGamesJNI:delegate is not null");
        delegate->downloadImagesFinished();
    }
}

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeInit(JNIEnv* env, jobject thiz)
{
    // The result of init has no way back to Java; a failed binding shows in the log and in later
    // calls that do nothing.
    MoreGamesJNI::getInstance()->init(env, thiz);
}

// The notice goes on on the calling thread: the host calls this on the engine's main thread.
JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded(JNIEnv*, jobject)
{
    MoreGamesJNI::getInstance()->onDownloadImagesFinished();
}

} // extern "C"
