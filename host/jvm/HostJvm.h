#pragma once
// The host stand-in inside the game's process: a JDK 17 JVM with the host's Java classes,
// whose activity hands every service to the game through its nativeInit, and whose events
// (adverts, permission answers, the more-games notice) reach the game from pump(), on the
// engine's main thread, once per frame. One JVM per process: start() once, early.

#include <jni.h>

#include <map>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    // Class path of the host classes; empty: the jar the build made.
    std::string classPath;
    // Binds the game's exported natives to the host classes (the game's HostNatives::registerAll).
    // Without it the natives cannot be found: the game is linked into the program, not loaded.
    bool (*registerNatives)(JNIEnv*) = nullptr;
    // Host settings (HostConfig keys): "storage.root", "assets.root", "moregames.folder",
    // "ads.mode", "permission.mode", ...
    std::map<std::string, std::string> settings;
    // The activity's start-up: every service's nativeInit. Tests may hold it back.
    bool startActivity = true;
    // The JVM's extended JNI checks (tests): a JNI misuse aborts with a report.
    bool checkJni = false;
    std::vector<std::string> jvmOptions;
};

// Starts the JVM (once; a later call only applies the settings and starts the activity if
// asked). False, with a log line, when the JVM or the host classes cannot be started.
bool start(const HostOptions& options);
// The same start on a host thread of its own, so that the caller's first frames need not
// wait for it; returns at once. The caller (the engine's main thread) takes the host over
// with finishStart(); until then isStarted() is false and no host call may be made. False
// when the host has started or a start is under way.
bool startInBackground(const HostOptions& options);
// True from startInBackground until finishStart.
bool isStarting();
// True when a background start has done its work: finishStart will not wait.
bool isStartDone();
// Main thread: waits for the background start and makes this thread the host's main thread.
// True when the host runs (also when it was started in the foreground and nothing is under way).
bool finishStart();
bool isStarted();
// The activity's start-up when start() held it back; does nothing the second time.
bool startActivity();
// Delivers the host events that are due by the engine clock. Main thread, once per frame.
void pump();

JavaVM* vm();
// The main thread's JNI environment (the thread that started the JVM).
JNIEnv* env();
// The jar the build made (the default class path).
std::string defaultJarPath();

} // namespace host
