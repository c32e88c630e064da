#pragma once
// What the host calls first when it starts the native side: it makes the application
// delegate, which lives for the whole process (the host then launches it).

#include <jni.h>

namespace engine {
class Application;
}

// The same delegate on every call; env may be null where no VM starts the game (desktop).
extern "C" engine::Application* game_app_native_init(JNIEnv* env);
