#include "support/TestHost.h"

#if __has_include("host/jvm/HostJvm.h") && __has_include("host/jvm/HostControl.h") && \
    __has_include("hostbridge/HostNatives.h")
#include "host/jvm/HostControl.h"
#include "host/jvm/HostJvm.h"
#include "hostbridge/HostNatives.h"

namespace testhost {

bool available() { return true; }

bool start(const std::string& assetRoot, const std::string& writablePath)
{
    host::HostOptions options;
    options.registerNatives = &HostNatives::registerAll;
    options.settings["storage.root"] = writablePath + "storage";
    options.settings["assets.root"] = assetRoot;
    options.settings["moregames.folder"] = writablePath + "moregames";
    return host::start(options);
}

bool isStarted() { return host::isStarted(); }

void pump()
{
    if (host::isStarted()) {
        host::pump();
    }
}

void clear()
{
    if (host::isStarted()) {
        host::clearRecords();
        host::clearEvents();
    }
}

} // namespace testhost
#else
namespace testhost {
bool available() { return false; }
bool start(const std::string&, const std::string&) { return false; }
bool isStarted() { return false; }
void pump() {}
void clear() {}
} // namespace testhost
#endif
