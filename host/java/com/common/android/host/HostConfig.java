package com.common.android.host;

import java.io.File;
import java.util.HashMap;
import java.util.Map;

/**
 * The stand-in host's settings and modes. The runner sets the folders; tests switch modes
 * (adverts that fail or never close, permissions denied or answered late, ...).
 */
public final class HostConfig {
    private static final Map<String, String> values = new HashMap<>();

    static {
        putDefaults();
    }

    private HostConfig() {}

    /** Tests: every setting back to its default, as in a newly started host. */
    public static synchronized void reset() {
        values.clear();
        putDefaults();
    }

    private static void putDefaults() {
        values.put("ads.mode", "normal");            // normal | fail | never_close
        values.put("ads.expandDelay", "0");           // seconds from show to "expanded"
        values.put("ads.showSeconds", "2");           // seconds the interstitial stays up
        values.put("ads.bannerWidth", "320");
        values.put("ads.bannerHeight", "50");
        values.put("permission.mode", "grant");       // grant | deny | late
        values.put("permission.lateSeconds", "3");
        values.put("storage.root", defaultStorageRoot());
        values.put("assets.root", "");
        values.put("moregames.folder",
                new File(System.getProperty("java.io.tmpdir"), "makeover-game-moregames").getPath());
        values.put("moregames.mode", "normal");       // normal | none (nothing ever downloads)
        values.put("moregames.icons", "3");
        values.put("moregames.small", "true");        // whether a small button image exists
        values.put("moregames.downloadDelay", "0.5");
        values.put("system.network", "true");
        values.put("system.tablet", "false");
        values.put("system.density", "1");
        values.put("system.rated", "false");
        values.put("platform.code", "1");
    }

    public static synchronized void set(String key, String value) {
        values.put(key, value == null ? "" : value);
    }

    public static synchronized String get(String key) {
        String value = values.get(key);
        return value == null ? "" : value;
    }

    public static double getDouble(String key) {
        try {
            return Double.parseDouble(get(key));
        } catch (NumberFormatException e) {
            System.err.println("[host] setting " + key + " is not a number: " + get(key));
            return 0;
        }
    }

    public static int getInt(String key) {
        return (int) getDouble(key);
    }

    public static boolean getBool(String key) {
        return Boolean.parseBoolean(get(key));
    }

    private static String defaultStorageRoot() {
        String data = System.getenv("XDG_DATA_HOME");
        if (data == null || data.isEmpty()) {
            data = System.getProperty("user.home") + "/.local/share";
        }
        return data + "/makeover-game/storage";
    }
}
