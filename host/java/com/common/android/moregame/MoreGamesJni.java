package com.common.android.moregame;

import com.common.android.host.HostConfig;
import com.common.android.host.HostEvents;
import com.common.android.host.HostRecord;
import com.common.android.host.MoreGamesPictures;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.concurrent.CompletableFuture;

/**
 * The more-games service on the desktop: init "downloads" (generates) the button picture,
 * the small button and the icons into moregames.folder, then sends the download notice.
 * Until then every path is null, as on a phone before the download ends. The pictures are
 * made on a host thread of their own, as a download would run, never on the game's thread:
 * the notice still comes on the main thread after the download delay (game time), and waits
 * for the pictures only when making them took longer than that.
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
        final String folder = HostConfig.get("moregames.folder");
        final int icons = HostConfig.getInt("moregames.icons");
        final boolean small = HostConfig.getBool("moregames.small");
        final CompletableFuture<MoreGamesPictures> made = new CompletableFuture<>();
        Thread download = new Thread(() -> {
            try {
                made.complete(MoreGamesPictures.generate(folder, icons, small));
            } catch (Throwable t) {
                System.err.println("[host] more games: making the pictures failed: " + t);
                made.complete(null);
            }
        }, "MoreGamesDownload");
        download.setDaemon(true);
        download.start();
        HostEvents.post(HostConfig.getDouble("moregames.downloadDelay"), "moregames.downloaded", () -> {
            downloading = false;
            pictures = made.join();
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
