/*
 * Sends requests on through RuntimePermission; the call returns no result, so
 * onRuntimePermissionResult should be set before asking.
 */
#include "hostbridge/RuntimePermissionManager.h"

#include "hostbridge/RuntimePermission.h"

RuntimePermissionManager* RuntimePermissionManager::getInstance()
{
    static RuntimePermissionManager* instance = new RuntimePermissionManager();
    return instance;
}

void RuntimePermissionManager::requestRuntimePermissions(int requestCode, long permissionMask)
{
    RuntimePermission::getInstance()->requestRuntimePermissions(requestCode, permissionMask);
}
