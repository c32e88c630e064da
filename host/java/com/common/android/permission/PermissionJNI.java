package com.common.android.permission;

import com.common.android.host.HostConfig;
import com.common.android.host.HostEvents;
import com.common.android.host.HostRecord;

/** Runtime permissions on the desktop: granted by default, or denied, or answered late. */
public class PermissionJNI {
    public void requestRuntimePermissions(int requestCode, long permissionMask) {
        HostRecord.add("PermissionJNI", "requestRuntimePermissions", requestCode,
                "0x" + Long.toHexString(permissionMask));
        String mode = HostConfig.get("permission.mode");
        boolean granted = !"deny".equals(mode);
        double delay = "late".equals(mode) ? HostConfig.getDouble("permission.lateSeconds") : 0;
        HostEvents.post(delay, "permission.answer", () -> nativeNotifyGranted(requestCode, granted));
    }

    public native void nativeInit();
    public native void nativeNotifyGranted(int requestCode, boolean granted);
}
