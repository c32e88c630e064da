package com.common.android.ads.jni;

import com.common.android.host.HostConfig;
import com.common.android.host.HostEvents;
import com.common.android.host.HostRecord;

/**
 * Full-screen adverts on the desktop: a shown advert reports "expanded", then "collapsed"
 * after ads.showSeconds of game time, unless the mode makes it fail or never close.
 */
public class InterstitialAdsJni {
    public boolean show() {
        HostRecord.add("InterstitialAdsJni", "show");
        String mode = HostConfig.get("ads.mode");
        if ("fail".equals(mode)) {
            HostEvents.post(0, "interstitial.failed",
                    () -> nativeOnInterstitialFailed("desktop: no interstitial to show"));
            return false;
        }
        double expandDelay = HostConfig.getDouble("ads.expandDelay");
        HostEvents.post(expandDelay, "interstitial.expanded", this::nativeOnInterstitialExpanded);
        if (!"never_close".equals(mode)) {
            HostEvents.post(expandDelay + HostConfig.getDouble("ads.showSeconds"),
                    "interstitial.collapsed", this::nativeOnInterstitialCollapsed);
        }
        return true;
    }

    public native void nativeInit();
    public native void nativeOnInterstitialLoaded();
    public native void nativeOnInterstitialFailed(String message);
    public native void nativeOnInterstitialClicked();
    public native void nativeOnInterstitialExpanded();
    public native void nativeOnInterstitialCollapsed();
}
