package com.common.android.analyticscenter;

import com.common.android.host.HostRecord;
import java.util.HashMap;

/** Analytics on the desktop: every event is recorded. */
public class AnalyticsCenterJni {
    private boolean debugMode;

    public void sendEvent(String name, String value) {
        HostRecord.add("AnalyticsCenterJni", "sendEvent", name, value);
    }

    public void sendEvent(String name, HashMap<String, String> values) {
        HostRecord.add("AnalyticsCenterJni", "sendEvent", name, values);
    }

    public void sendEvent(String category, String action, String label, long value) {
        HostRecord.add("AnalyticsCenterJni", "sendEvent", category, action, label, value);
    }

    public void sendScreenEvent(String name) {
        HostRecord.add("AnalyticsCenterJni", "sendScreenEvent", name);
    }

    public void setDebugMode(boolean debug) {
        HostRecord.add("AnalyticsCenterJni", "setDebugMode", debug);
        debugMode = debug;
    }

    public void endSession() {
        HostRecord.add("AnalyticsCenterJni", "endSession");
    }

    public boolean getDebugMode() {
        HostRecord.add("AnalyticsCenterJni", "getDebugMode");
        return debugMode;
    }

    public native void nativeInit();
}
