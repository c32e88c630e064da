#include "support/TestHost.h"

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
        // Modes a test switched (adverts that fail, permissions denied, ...) end with it.
        host::resetSettings();
        host::clearRecords();
        host::clearEvents();
        // A download left pending, or pictures in the previous test's (deleted) folder,
        // would keep later tests' more-games buttons from ever showing.
        host::forgetMoreGames();
    }
}

} // namespace testhost
