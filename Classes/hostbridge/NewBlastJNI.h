#pragma once
// The bridge to the host's news blast (com.common.android.newsblast.NewsBlast).

#include "hostbridge/JniBridge.h"

class NewBlastJNI : public JniBridge {
public:
    static NewBlastJNI* getInstance();
    // The host's nativeDestroy: the bridge goes; the next getInstance() makes a new one.
    static void destroyInstance();
    ~NewBlastJNI() override;

    bool init(JNIEnv* env, jobject object);
    void doNewsBlast();

private:
    NewBlastJNI() = default;
    jmethodID _doNewsBlast = nullptr;
};
