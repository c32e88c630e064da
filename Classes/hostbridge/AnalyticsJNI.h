#pragma once
// The bridge to the host's analytics (com.common.android.analyticscenter.AnalyticsCenterJni).
// Without the host every call does nothing.

#include "hostbridge/JniBridge.h"

#include <map>
#include <string>

class AnalyticsJNI : public JniBridge {
public:
    static AnalyticsJNI* getInstance();
    bool init(JNIEnv* env, jobject object);

    void sendEvent(const std::string& name, const std::string& value);
    void sendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    void sendEvent(const std::string& category, const std::string& action, const std::string& label, long value);
    void sendScreenEvent(const std::string& name);
    void setDebugMode(bool debug);
    void endSession();
    bool getDebugMode();

private:
    AnalyticsJNI() = default;
    // A java.lang.String made from the UTF-8 bytes through String(byte[]).
    jstring stringFromBytes(JNIEnv* env, const std::string& text);

    jmethodID _sendEventValue = nullptr;
    jmethodID _sendEventMap = nullptr;
    jmethodID _sendEventLong = nullptr;
    jmethodID _sendScreenEvent = nullptr;
    jmethodID _setDebugMode = nullptr;
    jmethodID _endSession = nullptr;
    jmethodID _getDebugMode = nullptr;
};
