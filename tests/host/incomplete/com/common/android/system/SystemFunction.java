package com.common.android.system;

import com.common.android.host.HostRecord;

/** A host that lacks listAssetFiles (and so every method the game resolves after it). */
public class SystemFunction {
    public void popAlertDialog(String message) {
        HostRecord.add("IncompleteSystemFunction", "popAlertDialog", message);
    }

    public void makeToast(String message) {
        HostRecord.add("IncompleteSystemFunction", "makeToast", message);
    }

    public void refreshDCIM(String path) {
        HostRecord.add("IncompleteSystemFunction", "refreshDCIM", path);
    }

    public String getSdCardPath() {
        HostRecord.add("IncompleteSystemFunction", "getSdCardPath");
        return "/nowhere";
    }

    public boolean isRate() {
        HostRecord.add("IncompleteSystemFunction", "isRate");
        return false;
    }

    public native void nativeInit();
    public native void nativeDestroy();
}
