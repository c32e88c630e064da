/*
 * One shared bridge, filled by init() and then used by requestRuntimePermissions().
 */
#pragma once
// The bridge to the host's runtime permissions (com.common.android.permission.PermissionJNI).

#include "hostbridge/JniBridge.h"

class RuntimePermissionJNI : public JniBridge {
public:
    static RuntimePermissionJNI* getInstance();
    bool init(JNIEnv* env, jobject object);

    void requestRuntimePermissions(int requestCode, long permissionMask);

private:
    RuntimePermissionJNI() = default;
    // Null until init() resolves it, and cleared again whenever init() starts.
    jmethodID _requestRuntimePermissions = nullptr;
};
