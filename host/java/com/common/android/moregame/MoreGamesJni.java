package com.common.android.moregame;

import com.common.android.host.HostConfig;
import com.common.android.host.HostEvents;
import com.common.android.host.HostRecord;
import com.common.android.host.MoreGamesPictures;
import java.util.ArrayList;
import java.util.HashMap;

/**
 * The more-games service on the desktop: init "downloads" (generates) the button picture,
 * the small button and the icons into moregames.folder, then sends the download notice.
 * Until then every path is null, as on a phone before the download ends.
 */
public class MoreGamesJni {
    private MoreGamesPictures pictures;
    private boolean downloading;

    public void init() {
        HostRecord.add("MoreGamesJni", "init");
        startDownload();
    }

    public void refreshIcons() {
        HostRecord.add("MoreGamesJni", "refreshIcons");
        startDownload();
    }

    public void show(int animationType, HashMap<String, String> extra) {
        HostRecord.add("MoreGamesJni", "show", animationType, extra);
        System.out.println("[host] more-games panel (animation " + animationType + ")");
    }

    public ArrayList<String> getIconsPath() {
        HostRecord.add("MoreGamesJni", "getIconsPath");
        return pictures == null ? new ArrayList<>() : new ArrayList<>(pictures.icons);
    }

    public String getButtonImagePath() {
        HostRecord.add("MoreGamesJni", "getButtonImagePath");
        return pictures == null ? null : pictures.button;
    }

    public String getDefaultAppIconPath() {
        HostRecord.add("MoreGamesJni", "getDefaultAppIconPath");
        return pictures == null ? null : pictures.defaultIcon;
    }

    public String getFirstAppIconPath() {
        HostRecord.add("MoreGamesJni", "getFirstAppIconPath");
        return pictures == null ? null : pictures.firstIcon;
    }

    public String getSmallButtonImagePath() {
        HostRecord.add("MoreGamesJni", "getSmallButtonImagePath");
        return pictures == null ? null : pictures.smallButton;
    }

    private void startDownload() {
        if (downloading || pictures != null || "none".equals(HostConfig.get("moregames.mode"))) {
            return;
        }
        downloading = true;
        HostEvents.post(HostConfig.getDouble("moregames.downloadDelay"), "moregames.downloaded", () -> {
            downloading = false;
            pictures = MoreGamesPictures.generate(HostConfig.get("moregames.folder"),
                    HostConfig.getInt("moregames.icons"), HostConfig.getBool("moregames.small"));
            if (pictures != null) {
                nativeMoreGamesIconDownloaded();
            }
        });
    }

    /** Tests: forget the download so the next init downloads again (with new settings). */
    public void forgetDownload() {
        pictures = null;
        downloading = false;
    }

    public native void nativeInit();
    public native void nativeMoreGamesIconDownloaded();
}
