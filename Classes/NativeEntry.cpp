#include "NativeEntry.h"

#include "AppDelegate.h"

#include "engine/base/Log.h"

extern "C" engine::Application* game_app_native_init(JNIEnv*)
{
    LOGD("main", "main: native side starting");
    // The running delegate is the application's one instance; no copy of its address is kept
    // here, so a delegate that has ended is never handed out again.
    if (engine::Application* running = engine::Application::getInstance()) {
        return running;
    }
    return new AppDelegate(); // the process's delegate: it lives until the process ends
}
