#include "HostLink.h"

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
