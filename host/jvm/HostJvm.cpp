/*
 * Creates the process's JVM, on the calling thread or on a starter thread, and holds the checks
 * through which host calls reach it. Both routes run startJvm(), which fills the shared State in
 * order: JVM, environment and thread, activity class, natives, settings, activity. After a
 * background start, finishStart() must run on the engine's main thread to collect the outcome and
 * attach that thread; until then the valid future in State makes mainEnv() refuse other threads.
 * From then on pump() passes the engine's time to Java.
 */
#include "host/jvm/HostJvm.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "host/jvm/HostJvmState.h"
#include "host/jvm/JvmLibrary.h"

#include <chrono>
#include <sys/stat.h>

namespace host {

namespace {
const char* const kTag = "host";
const char* const kActivityClass = "com/common/android/host/HostActivity";
// True on the thread of a background start, which owns the host until finishStart.
thread_local bool t_onStarter = false;

// An exception from one setting is logged and the loop goes on with the next; false means solely
// that the configure method is missing.
bool applySettings(JNIEnv* env, const std::map<std::string, std::string>& settings)
{
    jmethodID configure = detail::activityMethod(env, "configure", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!configure) {
        return false;
    }
    for (const auto& [key, value] : settings) {
        jstring k = detail::newString(env, key);
        jstring v = detail::newString(env, value);
        env->CallStaticVoidMethod(detail::state().activity, configure, k, v);
        detail::clearException(env, "HostActivity.configure");
        env->DeleteLocalRef(k);
        env->DeleteLocalRef(v);
    }
    return true;
}
} // namespace

namespace detail {

State& state()
{
    static State s;
    return s;
}

// The starting test comes first because the starter thread may be writing env, activity and
// mainThread at that moment. The starter itself is let through, since startJvm() needs this
// function for startActivity(). The thread test matters because a JNIEnv belongs to one thread.
JNIEnv* mainEnv(const char* what)
{
    State& s = state();
    if (!t_onStarter && isStarting()) {
        LOGE(kTag, "host: %s: the host JVM is still starting", what);
        return nullptr;
    }
    if (!s.env || !s.activity) {
        LOGE(kTag, "host: %s: the host JVM has not started", what);
        return nullptr;
    }
    if (std::this_thread::get_id() != s.mainThread) {
        LOGE(kTag, "host: %s: called off the main thread", what);
        return nullptr;
    }
    return s.env;
}

jmethodID activityMethod(JNIEnv* env, const char* name, const char* signature)
{
    jmethodID id = env->GetStaticMethodID(state().activity, name, signature);
    if (!id) {
        // A failed lookup leaves NoSuchMethodError pending, and it has to be cleared before
        // further JNI calls.
        env->ExceptionClear();
        LOGE(kTag, "host: HostActivity has no method %s %s (stale host jar?)", name, signature);
    }
    return id;
}

bool clearException(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionDescribe();
    env->ExceptionClear();
    LOGE(kTag, "host: %s threw a Java exception", what);
    return true;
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
    std::string result = chars ? chars : "";
    if (chars) {
        // The characters are already copied into result, so the JVM's buffer can be released.
        env->ReleaseStringUTFChars(text, chars);
    }
    return result;
}

} // namespace detail

std::string defaultJarPath()
{
    return HOST_JAR_PATH;
}

bool isStarted()
{
    // The host thread writes the state until finishStart hands it over.
    return !isStarting() && detail::state().vm != nullptr;
}

JavaVM* vm()
{
    return detail::state().vm;
}

// Unlike mainEnv(), this makes no thread check and can return null, for instance when
// finishStart() could not attach.
JNIEnv* env()
{
    return detail::state().env;
}

namespace {
// Makes the JVM on the calling thread, which becomes the host's main thread, binds the
// game's natives, applies the settings and starts the activity when asked.
bool startJvm(const HostOptions& options)
{
    detail::State& s = detail::state();
    std::string classPath = options.classPath.empty() ? defaultJarPath() : options.classPath;
    struct stat info {};
    // The file check covers the default jar alone; a class path given by the caller may list
    // several entries and is passed on unchecked.
    if (options.classPath.empty() && stat(classPath.c_str(), &info) != 0) {
        LOGE(kTag, "host: the host classes %s are missing (build the host_java target)", classPath.c_str());
        return false;
    }
    std::vector<std::string> texts = {
        "-Djava.class.path=" + classPath,
        // The game owns the process's signals (Ctrl-C, termination).
        "-Xrs",
    };
    // The build's archive of the host's classes was dumped against the default jar alone; with
    // another class path, or when the JDK could not dump it, the JDK's own archive serves.
    if (options.classPath.empty() && stat(HOST_ARCHIVE_PATH, &info) == 0) {
        texts.push_back(std::string("-XX:SharedArchiveFile=") + HOST_ARCHIVE_PATH);
    }
    if (options.checkJni) {
        texts.push_back("-Xcheck:jni");
    }
    texts.insert(texts.end(), options.jvmOptions.begin(), options.jvmOptions.end());
    // Pointers into texts are taken from here on, so no string may be added afterwards: growth
    // could move them. texts must also outlive the createJavaVM call.
    std::vector<JavaVMOption> jvmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        jvmOptions[i].optionString = texts[i].data();
        jvmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args {};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(jvmOptions.size());
    args.options = jvmOptions.data();
    // An unknown option makes the creation fail instead of being skipped, so a mistyped entry in
    // jvmOptions shows up as an error.
    args.ignoreUnrecognized = JNI_FALSE;

    CreateJavaVMFunction createJavaVM = createJavaVMFunction();
    if (!createJavaVM) {
        return false;
    }
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint rc = createJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK || !vm || !env) {
        LOGE(kTag, "host: JNI_CreateJavaVM failed (%d) with class path %s", static_cast<int>(rc), classPath.c_str());
        return false;
    }
    // Stored before the activity is looked up, because the helpers below read the state. If a
    // later step fails, the JVM stays recorded and a later start() takes its reuse branch.
    s.vm = vm;
    s.env = env;
    s.mainThread = std::this_thread::get_id();

    jclass activity = env->FindClass(kActivityClass);
    if (!activity) {
        detail::clearException(env, "FindClass");
        LOGE(kTag, "host: class %s not found in %s", kActivityClass, classPath.c_str());
        return false;
    }
    // A global reference outlives the starter thread's detach, which frees that thread's local
    // references.
    s.activity = static_cast<jclass>(env->NewGlobalRef(activity));
    env->DeleteLocalRef(activity);

    // Natives are bound before onCreate runs, since the start-up calls into them. A failed binding
    // is logged, but the start continues.
    if (options.registerNatives) {
        if (!options.registerNatives(env)) {
            LOGE(kTag, "host: some of the game's natives could not be bound (see above)");
        }
    } else {
        LOGW(kTag, "host: no natives registrar given: the host cannot reach the game");
    }
    if (!applySettings(env, options.settings)) {
        return false;
    }
    LOGI(kTag, "host: JVM started with %s", classPath.c_str());
    // With startActivity false in the options this is true at once, and the caller can run
    // startActivity() later.
    return !options.startActivity || startActivity();
}
} // namespace

bool start(const HostOptions& options)
{
    detail::State& s = detail::state();
    if (isStarting()) {
        LOGE(kTag, "host: start: a start is under way on the host thread");
        return false;
    }
    // The JVM exists already, so classPath, jvmOptions, checkJni and registerNatives are ignored
    // here; the settings are applied again.
    if (s.vm) {
        JNIEnv* env = detail::mainEnv("start");
        if (!env || !applySettings(env, options.settings)) {
            return false;
        }
        return !options.startActivity || startActivity();
    }
    return startJvm(options);
}

bool startInBackground(const HostOptions& options)
{
    detail::State& s = detail::state();
    if (s.vm || isStarting()) {
        return false;
    }
    std::promise<bool> outcome;
    // The future is stored before the thread is made, so isStarting() is true before any of the
    // thread's work begins.
    s.started = outcome.get_future();
    s.starter = std::thread([options, outcome = std::move(outcome)]() mutable {
        // Without this flag mainEnv() would refuse the starter's own calls, as the future is
        // already valid.
        t_onStarter = true;
        bool ok = startJvm(options);
        // The thread ends here: the engine's main thread attaches in finishStart.
        if (JavaVM* vm = detail::state().vm) {
            vm->DetachCurrentThread();
        }
        // Set last, after the detach, so a ready future means that the starter has finished with
        // the shared state.
        outcome.set_value(ok);
    });
    return true;
}

bool isStarting()
{
    return detail::state().started.valid();
}

bool isStartDone()
{
    const std::future<bool>& started = detail::state().started;
    // valid() is tested first because waiting on a future without shared state is undefined; the
    // zero wait makes this a poll.
    return started.valid() && started.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool finishStart()
{
    detail::State& s = detail::state();
    if (!isStarting()) {
        return isStarted() && s.activity;
    }
    // get() blocks until the outcome is set and leaves the future invalid, which is what turns
    // isStarting() false.
    bool ok = s.started.get();
    s.starter.join();
    // The old environment belonged to the starter thread. It stays null until the attach succeeds,
    // so mainEnv() refuses calls if the attach fails.
    s.env = nullptr;
    s.mainThread = std::this_thread::get_id();
    if (!s.vm) {
        return false;
    }
    JavaVMAttachArgs args {};
    args.version = JNI_VERSION_1_8;
    // The thread the host's records call "main", as the thread that makes a JVM is.
    args.name = const_cast<char*>("main");
    JNIEnv* env = nullptr;
    if (s.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK || !env) {
        LOGE(kTag, "host: the main thread cannot attach to the host JVM");
        return false;
    }
    s.env = env;
    // The outcome can be false with the thread attached: if onCreate threw, say, env is set and
    // startActivity() can be tried again.
    return ok;
}

bool startActivity()
{
    detail::State& s = detail::state();
    JNIEnv* env = detail::mainEnv("startActivity");
    if (!env) {
        return false;
    }
    if (s.activityStarted) {
        return true;
    }
    jmethodID onCreate = detail::activityMethod(env, "onCreate", "()V");
    if (!onCreate) {
        return false;
    }
    env->CallStaticVoidMethod(s.activity, onCreate);
    if (detail::clearException(env, "HostActivity.onCreate")) {
        return false;
    }
    // Set after a clean onCreate only, so a failed start-up may be repeated while a successful one
    // is not.
    s.activityStarted = true;
    return true;
}

void pump()
{
    detail::State& s = detail::state();
    // Returns quietly before the host is up; going straight to mainEnv() would log a line every
    // frame.
    if (!isStarted() || !s.activity) {
        return;
    }
    JNIEnv* env = detail::mainEnv("pump");
    if (!env) {
        return;
    }
    // Looked up once, on the first call to get this far; a missing method is therefore logged
    // once, not per frame.
    static jmethodID pumpId = detail::activityMethod(env, "pump", "(D)V");
    if (!pumpId) {
        return;
    }
    env->CallStaticVoidMethod(s.activity, pumpId, static_cast<jdouble>(engine::Clock::now()));
    detail::clearException(env, "HostActivity.pump");
}

} // namespace host
