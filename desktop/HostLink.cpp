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
    // The stand-in host is small: one collector thread, a small heap and the quick compiler
    // start it sooner and keep its memory down beside the game's.
    options.jvmOptions = {"-XX:+UseSerialGC", "-Xms8m", "-Xmx96m", "-XX:TieredStopAtLevel=1"};
    return host::start(options);
}

void pumpHost()
{
    if (host::isStarted()) {
        host::pump();
    }
}
