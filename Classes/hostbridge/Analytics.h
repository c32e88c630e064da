/*
 * Offers analytics in plain C++ types, so that callers need no JNI header; the work is done by a
 * bridge class that only the implementation includes.
 */
#pragma once
// Analytics events for the host (screen events on entering each scene).

#include <map>
#include <string>

class Analytics {
public:
    static Analytics* getInstance();

    void sendEvent(const std::string& name, const std::string& value);
    void sendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    // The value reaches the host as a 64-bit Java long.
    void sendEvent(const std::string& category, const std::string& action, const std::string& label, long value);
    void sendScreenEvent(const std::string& name);
    void setDebugMode(bool debug);
    void endSession();
    bool getDebugMode();

private:
    Analytics() = default;
};
