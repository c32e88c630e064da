package com.common.android.system;

import com.common.android.host.HostConfig;
import com.common.android.host.HostRecord;
import java.io.File;
import java.util.Locale;

/**
 * The host's platform services on the desktop. Alerts and toasts are printed; the storage
 * root is a folder from the settings; asset folders are counted under the resource root.
 */
public class SystemFunction {
    public void popAlertDialog(String message) {
        HostRecord.add("SystemFunction", "popAlertDialog", message);
        System.out.println("[host] alert: " + message);
    }

    public void makeToast(String message) {
        HostRecord.add("SystemFunction", "makeToast", message);
        System.out.println("[host] toast: " + message);
    }

    public void refreshDCIM(String path) {
        HostRecord.add("SystemFunction", "refreshDCIM", path);
    }

    public int listAssetFiles(String folder) {
        HostRecord.add("SystemFunction", "listAssetFiles", folder);
        File dir = new File(HostConfig.get("assets.root"), folder);
        File[] files = dir.listFiles();
        if (files == null) {
            return 0;
        }
        int count = 0;
        for (File f : files) {
            String name = f.getName().toLowerCase(Locale.ROOT);
            if (f.isFile() && (name.endsWith(".png") || name.endsWith(".jpg") || name.endsWith(".jpeg"))) {
                ++count;
            }
        }
        return count;
    }

    public String getSdCardPath() {
        HostRecord.add("SystemFunction", "getSdCardPath");
        String root = HostConfig.get("storage.root");
        if (!root.isEmpty()) {
            new File(root).mkdirs();
        }
        return root;
    }

    public boolean checkNetworkAvailable() {
        HostRecord.add("SystemFunction", "checkNetworkAvailable");
        return HostConfig.getBool("system.network");
    }

    public boolean isTablet() {
        HostRecord.add("SystemFunction", "isTablet");
        return HostConfig.getBool("system.tablet");
    }

    public float densityScale() {
        HostRecord.add("SystemFunction", "densityScale");
        return (float) HostConfig.getDouble("system.density");
    }

    public void rateUs() {
        HostRecord.add("SystemFunction", "rateUs");
        System.out.println("[host] opening the store's rating page");
    }

    public void sendMailByIntent(String subject, String body) {
        HostRecord.add("SystemFunction", "sendMailByIntent", subject, body);
    }

    public void sendEmailAndFilePic(String subject, String body, String picturePath) {
        HostRecord.add("SystemFunction", "sendEmailAndFilePic", subject, body, picturePath);
    }

    public void endSession() {
        HostRecord.add("SystemFunction", "endSession");
    }

    public boolean isRate() {
        HostRecord.add("SystemFunction", "isRate");
        return HostConfig.getBool("system.rated");
    }

    public native void nativeInit();
    public native void nativeDestroy();
}
