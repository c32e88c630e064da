package com.common.android.analyticscenter;

import com.common.android.host.HostRecord;
import java.util.HashMap;

/** A host that lacks the four-argument sendEvent, which the game does not report. */
public class AnalyticsCenterJni {
    public void sendEvent(String name, String value) {
        HostRecord.add("IncompleteAnalyticsCenterJni", "sendEvent", name, value);
    }

    public void sendEvent(String name, HashMap<String, String> values) {
        HostRecord.add("IncompleteAnalyticsCenterJni", "sendEvent", name, values);
    }

    public void sendScreenEvent(String name) {
        HostRecord.add("IncompleteAnalyticsCenterJni", "sendScreenEvent", name);
    }

    public void setDebugMode(boolean debug) {
    }

    public void endSession() {
    }

    public boolean getDebugMode() {
        return true;
    }

    public native void nativeInit();
}
