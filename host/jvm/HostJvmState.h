#pragma once
// Shared by the JVM starter and the control functions: the JVM, the main thread's JNI
// environment and the activity class.

#include <jni.h>

#include <future>
#include <string>
#include <thread>

namespace host::detail {

struct State {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass activity = nullptr;  // global reference
    std::thread::id mainThread;
    bool activityStarted = false;
    // A start on the host thread: its thread and its outcome, until finishStart takes them.
    std::thread starter;
    std::future<bool> started;
};

State& state();

// The main thread's environment with the activity loaded; null (and a log line naming what
// was asked) when the host has not started or the caller is not on the main thread.
JNIEnv* mainEnv(const char* what);
// A static method of the activity class; null with a log line when missing.
jmethodID activityMethod(JNIEnv* env, const char* name, const char* signature);
// True when a Java exception was pending: it is printed, cleared, and logged with `what`.
bool clearException(JNIEnv* env, const char* what);
jstring newString(JNIEnv* env, const std::string& text);
std::string toString(JNIEnv* env, jstring text);

} // namespace host::detail
