#include "NativeEntry.h"

#include "AppDelegate.h"

#include "engine/base/Log.h"

extern "C" engine::Application* game_app_native_init(JNIEnv*)
{
    static engine::Application* app = nullptr;
    LOGD("main", "main: native side starting");
    if (!app) {
        app = engine::Application::getInstance();
    }
    if (!app) {
        app = new AppDelegate();
    }
    return app;
}
