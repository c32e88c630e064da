package com.common.android.ads.jni;

import com.common.android.host.HostConfig;
import com.common.android.host.HostEvents;
import com.common.android.host.HostRecord;

/** Banner adverts on the desktop: every request is recorded and answered with events. */
public class BannerAdsJni {
    private boolean showing;

    public void show() {
        HostRecord.add("BannerAdsJni", "show");
        if ("fail".equals(HostConfig.get("ads.mode"))) {
            HostEvents.post(0, "banner.failed", () -> nativeOnBannerFailed("desktop: no banner to show"));
            return;
        }
        if (!showing) {
            showing = true;
            HostEvents.post(0, "banner.loaded", this::nativeOnBannerLoaded);
        }
    }

    public void remove() {
        HostRecord.add("BannerAdsJni", "remove");
        showing = false;
    }

    public void setLayout(int layout) {
        HostRecord.add("BannerAdsJni", "setLayout", layout);
    }

    public int getAdViewWidth() {
        HostRecord.add("BannerAdsJni", "getAdViewWidth");
        return HostConfig.getInt("ads.bannerWidth");
    }

    public int getAdViewHeight() {
        HostRecord.add("BannerAdsJni", "getAdViewHeight");
        return HostConfig.getInt("ads.bannerHeight");
    }

    public native void nativeInit();
    public native void nativeOnBannerLoaded();
    public native void nativeOnBannerFailed(String message);
    public native void nativeOnBannerClicked();
    public native void nativeOnBannerExpanded();
    public native void nativeOnBannerCollapsed();
}
