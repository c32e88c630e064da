/*
 * Passes a permission request to RuntimePermissionJNI through a singleton that is never deleted;
 * no answer comes back through it.
 */
#include "hostbridge/RuntimePermission.h"

#include "hostbridge/RuntimePermissionJNI.h"

RuntimePermission* RuntimePermission::getInstance()
{
    static RuntimePermission* instance = new RuntimePermission();
    return instance;
}

void RuntimePermission::requestRuntimePermissions(int requestCode, long permissionMask)
{
    RuntimePermissionJNI::getInstance()->requestRuntimePermissions(requestCode, permissionMask);
}
