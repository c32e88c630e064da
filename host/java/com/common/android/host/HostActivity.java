package com.common.android.host;

import com.common.android.ads.jni.BannerAdsJni;
import com.common.android.ads.jni.InterstitialAdsJni;
import com.common.android.ads.jni.NativeBannerAdsJni;
import com.common.android.analyticscenter.AnalyticsCenterJni;
import com.common.android.moregame.MoreGamesJni;
import com.common.android.newsblast.NewsBlast;
import com.common.android.permission.PermissionJNI;
import com.common.android.system.SystemFunction;
import java.io.File;
import java.lang.reflect.Method;

/**
 * The app's activity, stood in: it owns one object of every host service, hands each to the
 * game through its nativeInit at start-up, and turns the pump of every frame into host
 * events on the engine's main thread.
 */
public final class HostActivity {
    private static SystemFunction systemFunction;
    private static AnalyticsCenterJni analytics;
    private static PermissionJNI permission;
    private static NewsBlast newsBlast;
    private static BannerAdsJni banner;
    private static InterstitialAdsJni interstitial;
    private static NativeBannerAdsJni nativeBanner;
    private static MoreGamesJni moreGames;

    private HostActivity() {}

    /** The start-up of the activity: every service is made and announced to the game. */
    public static synchronized void onCreate() {
        if (systemFunction != null) {
            return;
        }
        systemFunction = new SystemFunction();
        analytics = new AnalyticsCenterJni();
        permission = new PermissionJNI();
        newsBlast = new NewsBlast();
        banner = new BannerAdsJni();
        interstitial = new InterstitialAdsJni();
        nativeBanner = new NativeBannerAdsJni();
        moreGames = new MoreGamesJni();
        for (String name : new String[] {"SystemFunction", "AnalyticsCenterJni", "PermissionJNI",
                "NewsBlast", "BannerAdsJni", "InterstitialAdsJni", "NativeBannerAdsJni", "MoreGamesJni"}) {
            reinit(name);
        }
    }

    public static int getPlatformCodeCpp() {
        HostRecord.add("HostActivity", "getPlatformCodeCpp");
        return HostConfig.getInt("platform.code");
    }

    public static void pump(double now) {
        HostEvents.pump(now);
    }

    public static void configure(String key, String value) {
        HostConfig.set(key, value);
    }

    /** Tests: every setting back to its default. */
    public static void resetSettings() {
        HostConfig.reset();
    }

    public static String setting(String key) {
        return HostConfig.get(key);
    }

    public static String[] records() {
        return HostRecord.snapshot();
    }

    public static void clearRecords() {
        HostRecord.clear();
    }

    /** Tests: drop every queued event. */
    public static void clearEvents() {
        HostEvents.clear();
    }

    /** Queues a host event as the real host would send it; false for an unknown name. */
    public static boolean post(String event, String arg, double delay) {
        Runnable action = eventAction(event, arg == null ? "" : arg);
        if (action == null) {
            System.err.println("[host] unknown event " + event);
            return false;
        }
        HostEvents.post(delay, event, action);
        return true;
    }

    private static Runnable eventAction(String event, String arg) {
        switch (event) {
            case "banner.loaded": return () -> banner.nativeOnBannerLoaded();
            case "banner.failed": return () -> banner.nativeOnBannerFailed(arg);
            case "banner.clicked": return () -> banner.nativeOnBannerClicked();
            case "banner.expanded": return () -> banner.nativeOnBannerExpanded();
            case "banner.collapsed": return () -> banner.nativeOnBannerCollapsed();
            case "interstitial.loaded": return () -> interstitial.nativeOnInterstitialLoaded();
            case "interstitial.failed": return () -> interstitial.nativeOnInterstitialFailed(arg);
            case "interstitial.clicked": return () -> interstitial.nativeOnInterstitialClicked();
            case "interstitial.expanded": return () -> interstitial.nativeOnInterstitialExpanded();
            case "interstitial.collapsed": return () -> interstitial.nativeOnInterstitialCollapsed();
            case "nativeads.loaded": return () -> nativeBanner.nativeOnNativeAdsLoaded();
            case "nativeads.failed": return () -> nativeBanner.nativeOnNativeAdsFailed(arg);
            case "nativeads.clicked": return () -> nativeBanner.nativeOnNativeAdsClicked();
            case "nativeads.expanded": return () -> nativeBanner.nativeOnNativeAdsExpanded();
            case "nativeads.collapsed": return () -> nativeBanner.nativeOnNativeAdsCollapsed();
            case "moregames.downloaded": return () -> moreGames.nativeMoreGamesIconDownloaded();
            case "permission.answer": {
                // "code,granted", e.g. "1,true"
                String[] parts = arg.split(",");
                try {
                    int code = Integer.parseInt(parts[0].trim());
                    boolean granted = parts.length > 1 && Boolean.parseBoolean(parts[1].trim());
                    return () -> permission.nativeNotifyGranted(code, granted);
                } catch (NumberFormatException e) {
                    System.err.println("[host] permission.answer wants \"code,granted\", got " + arg);
                    return null;
                }
            }
            default: return null;
        }
    }

    /** Calls a service's nativeInit again (as a restarted activity would). */
    public static boolean reinit(String service) {
        return callNative(service, "nativeInit");
    }

    /** Calls nativeDestroy of SystemFunction or NewsBlast. */
    public static boolean destroy(String service) {
        return callNative(service, "nativeDestroy");
    }

    /** Tests: the more-games service forgets its pictures and downloads again on init. */
    public static void forgetMoreGames() {
        if (moreGames != null) {
            moreGames.forgetDownload();
        }
    }

    /** Tests: a host class of the same name from another jar, beside the real one. */
    public static Class<?> loadIsolated(String jarPath, String className) throws Exception {
        IsolatingClassLoader loader = new IsolatingClassLoader(new File(jarPath).toURI().toURL());
        return loader.loadClass(className);
    }

    /** Tests: makes an object of an isolated class and calls its nativeInit, as onCreate does. */
    public static Object startIsolated(Class<?> type) throws Exception {
        Object object = type.getDeclaredConstructor().newInstance();
        type.getMethod("nativeInit").invoke(object);
        return object;
    }

    private static Object service(String name) {
        switch (name) {
            case "SystemFunction": return systemFunction;
            case "AnalyticsCenterJni": return analytics;
            case "PermissionJNI": return permission;
            case "NewsBlast": return newsBlast;
            case "BannerAdsJni": return banner;
            case "InterstitialAdsJni": return interstitial;
            case "NativeBannerAdsJni": return nativeBanner;
            case "MoreGamesJni": return moreGames;
            default: return null;
        }
    }

    private static boolean callNative(String service, String method) {
        Object object = service(service);
        if (object == null) {
            System.err.println("[host] no service " + service + " (or the activity has not started)");
            return false;
        }
        try {
            Method m = object.getClass().getMethod(method);
            m.invoke(object);
            return true;
        } catch (Throwable t) {
            Throwable cause = t.getCause() != null ? t.getCause() : t;
            System.err.println("[host] " + service + "." + method + " failed: " + cause);
            return false;
        }
    }
}
