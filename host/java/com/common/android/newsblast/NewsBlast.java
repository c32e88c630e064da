package com.common.android.newsblast;

import com.common.android.host.HostRecord;

/** The news blast on the desktop: recorded only. */
public class NewsBlast {
    public void doNewsBlast_always() {
        HostRecord.add("NewsBlast", "doNewsBlast_always");
    }

    public native void nativeInit();
    public native void nativeDestroy();
}
