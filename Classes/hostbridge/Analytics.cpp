/*
 * Forwards each analytics call to the AnalyticsJNI singleton, which converts the arguments and
 * calls the host. Nothing is stored here, so getDebugMode returns the host's answer and not a
 * remembered setDebugMode value.
 */
#include "hostbridge/Analytics.h"

#include "hostbridge/AnalyticsJNI.h"

Analytics* Analytics::getInstance()
{
    // Created on the first call and not deleted, so it remains usable while other static objects
    // are destroyed at exit.
    static Analytics* instance = new Analytics();
    return instance;
}

void Analytics::sendEvent(const std::string& name, const std::string& value)
{
    AnalyticsJNI::getInstance()->sendEvent(name, value);
}

void Analytics::sendEvent(const std::string& name, const std::map<std::string, std::string>& values)
{
    AnalyticsJNI::getInstance()->sendEvent(name, values);
}

void Analytics::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                          long value)
{
    AnalyticsJNI::getInstance()->sendEvent(category, action, label, value);
}

void Analytics::sendScreenEvent(const std::string& name)
{
    AnalyticsJNI::getInstance()->sendScreenEvent(name);
}

void Analytics::setDebugMode(bool debug)
{
    AnalyticsJNI::getInstance()->setDebugMode(debug);
}

void Analytics::endSession()
{
    AnalyticsJNI::getInstance()->endSession();
}

bool Analytics::getDebugMode()
{
    return AnalyticsJNI::getInstance()->getDebugMode();
}
