#pragma once
// Small JNI chores shared by the bridges: method lookup that clears the pending error,
// host exceptions cleared after a call, UTF-8 strings both ways.

#include <jni.h>

#include <initializer_list>
#include <string>

namespace jnisupport {

// The Android log tag of every bridge line.
inline constexpr const char* kTag = "from jni";

// The method id, or null after logging failLog (when given) and clearing the lookup error.
jmethodID method(JNIEnv* env, jclass type, const char* name, const char* signature,
                 const char* failLog);
// One host method a bridge resolves at its init. A method that is not required is skipped
// quietly when missing; its id stays null.
struct HostMethod {
    jmethodID& id;
    const char* name;
    const char* signature;
    const char* failLog;
    bool required = true;
};
// Resolves the methods in order; the first required one that is missing logs its line and
// stops the resolution (the ids after it stay null). True when all required ones resolved.
bool resolveMethods(JNIEnv* env, jclass type, std::initializer_list<HostMethod> methods);
// True when the host threw during the last call: the exception is printed and cleared.
bool hostThrew(JNIEnv* env, const char* what);
// A Java string from UTF-8 text (a local reference the caller deletes).
jstring newString(JNIEnv* env, const char* text);
jstring newString(JNIEnv* env, const std::string& text);
// The UTF-8 text of a Java string; empty for null.
std::string toString(JNIEnv* env, jstring text);
// Deletes a global reference and nulls it.
void dropGlobal(JNIEnv* env, jobject& ref);
template <typename T>
void dropGlobal(JNIEnv* env, T& ref)
{
    jobject object = ref;
    dropGlobal(env, object);
    ref = nullptr;
}

} // namespace jnisupport
