#pragma once
// Asks the host for runtime permissions; the host's answer reaches the callback (on the
// engine's main thread). The callback stays until replaced: a screen that sets it clears
// it when it leaves.

#include <functional>

class RuntimePermissionManager {
public:
    static RuntimePermissionManager* getInstance();

    // The game asks with request code 1 and mask 0x800000 before saving a picture.
    void requestRuntimePermissions(int requestCode, long permissionMask);

    std::function<void(int requestCode, bool granted)> onRuntimePermissionResult;

private:
    RuntimePermissionManager() = default;
};
