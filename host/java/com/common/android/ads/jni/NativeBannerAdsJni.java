package com.common.android.ads.jni;

import com.common.android.host.HostRecord;

/** Native-banner adverts: the desktop has none; calls are only recorded. */
public class NativeBannerAdsJni {
    private boolean autoShow;

    public void preload() {
        HostRecord.add("NativeBannerAdsJni", "preload");
    }

    public void show() {
        HostRecord.add("NativeBannerAdsJni", "show");
    }

    public void setAutoShow(boolean value) {
        HostRecord.add("NativeBannerAdsJni", "setAutoShow", value);
        autoShow = value;
    }

    public boolean isAutoShow() {
        HostRecord.add("NativeBannerAdsJni", "isAutoShow");
        return autoShow;
    }

    public void setVisible(boolean visible) {
        HostRecord.add("NativeBannerAdsJni", "setVisible", visible);
    }

    public void remove() {
        HostRecord.add("NativeBannerAdsJni", "remove");
    }

    public void setDebugMode(boolean debug) {
        HostRecord.add("NativeBannerAdsJni", "setDebugMode", debug);
    }

    public void setLayout(int layout) {
        HostRecord.add("NativeBannerAdsJni", "setLayout", layout);
    }

    public native void nativeInit();
    public native void nativeOnNativeAdsLoaded();
    public native void nativeOnNativeAdsFailed(String message);
    public native void nativeOnNativeAdsClicked();
    public native void nativeOnNativeAdsExpanded();
    public native void nativeOnNativeAdsCollapsed();
}
