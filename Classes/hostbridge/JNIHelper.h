#pragma once
// The Java VM the host runs in, a JNI environment for the calling thread (attached as
// "NativeThread" when needed) and global references: what every host bridge builds on.

#include <jni.h>

#include <string>

class JNIHelper {
public:
    static JNIHelper* getInstance();
    virtual ~JNIHelper();
    // Records the environment's Java VM in stJavaVM.
    virtual bool init(JNIEnv* env);

    // Null when no VM is recorded or the thread cannot be attached.
    JNIEnv* getJNIEnv();

    // A new global reference; the local one is deleted. Null for null.
    jobject makeGlobalRef(JNIEnv* env, jobject object);
    jobject makeGlobalRef(jobject object);
    void deleteGlobalRef(JNIEnv* env, jobject object);
    void deleteGlobalRef(jobject object);

    // A global reference to an allocated (not constructed) object of the class.
    jobject getJObject(jclass type);
    // Classes are not looked up by name: both give null.
    jclass getJClass(const std::string& name);
    jobject getJObject(const std::string& name);

    static JavaVM* stJavaVM;

private:
    JNIHelper() = default;
};
