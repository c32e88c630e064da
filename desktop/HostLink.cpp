#include "HostLink.h"

#if defined(DESKTOP_WITH_HOST) && __has_include("host/jvm/HostJvm.h") && \
    __has_include("hostbridge/HostNatives.h")
#include "host/jvm/HostJvm.h"
#include "hostbridge/HostNatives.h"

bool startHost(const std::string& assetRoot, const std::string& writablePath)
{
    host::HostOptions options;
    options.registerNatives = &HostNatives::registerAll;
    options.settings["storage.root"] = writablePath + "storage";
    options.settings["assets.root"] = assetRoot;
    options.settings["moregames.folder"] = writablePath + "moregames";
    return host::start(options);
}

void pumpHost()
{
    if (host::isStarted()) {
        host::pump();
    }
}
#else
bool startHost(const std::string&, const std::string&) { return true; }
void pumpHost() {}
#endif
