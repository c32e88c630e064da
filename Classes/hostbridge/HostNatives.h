#pragma once
// Binds the game's native functions to the host's classes when the game is linked into
// the host's process instead of being loaded as a library (the desktop stand-in).

#include <jni.h>

#include <string>

class HostNatives {
public:
    // Every host class found through the environment's class loader; false (with a log
    // line per class) when some could not be bound.
    static bool registerAll(JNIEnv* env);
    // The natives of the host class `className` ("com/common/android/system/SystemFunction")
    // bound to the given class object.
    static bool registerClass(JNIEnv* env, jclass type, const std::string& className);
};
