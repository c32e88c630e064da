#pragma once
// Runtime permission requests, forwarded to the host bridge.

class RuntimePermission {
public:
    static RuntimePermission* getInstance();
    void requestRuntimePermissions(int requestCode, long permissionMask);

private:
    RuntimePermission() = default;
};
