package com.common.android.ads.jni;

import com.common.android.host.HostRecord;

/** A host that lacks setLayout. */
public class BannerAdsJni {
    public void show() {
        HostRecord.add("IncompleteBannerAdsJni", "show");
    }

    public void remove() {
        HostRecord.add("IncompleteBannerAdsJni", "remove");
    }

    public int getAdViewWidth() {
        return 1;
    }

    public int getAdViewHeight() {
        return 1;
    }

    public native void nativeInit();
    public native void nativeOnBannerLoaded();
    public native void nativeOnBannerFailed(String message);
    public native void nativeOnBannerClicked();
    public native void nativeOnBannerExpanded();
    public native void nativeOnBannerCollapsed();
}
