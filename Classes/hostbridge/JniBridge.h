#pragma once
// What every host bridge keeps: global references to the host's Java object and its class,
// and the environment for a call when both the object and the method id are there.

#include <jni.h>

class JniBridge {
public:
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

protected:
    JniBridge() = default;
    // Drops the references (bridges are deleted only when the host destroys them).
    virtual ~JniBridge();

    // Keeps a global reference to the object's class; false after logging failLog.
    bool cacheClass(JNIEnv* env, jobject object, const char* failLog);
    // Keeps a global reference to the object; false after logging failLog.
    bool cacheObject(JNIEnv* env, jobject object, const char* failLog);
    // Forgets the object and its class (a new init starts clean).
    void releaseHost(JNIEnv* env);
    // The calling thread's environment when the host object and this method are known. The
    // method is read after the host's start (which resolves it) was waited for.
    JNIEnv* envFor(const jmethodID& method) const;

    jclass _class = nullptr;
    jobject _object = nullptr;
};
