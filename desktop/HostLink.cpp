#include "HostLink.h"

#include "engine/base/Log.h"
#include "host/jvm/HostJvm.h"
#include "hostbridge/HostNatives.h"
#include "hostbridge/HostReadiness.h"

namespace {
const char* const kTag = "Runner";
// The frame by which the host is waited for if its start is not done yet. Host events count
// in game time from the start's end (the more-games pictures arrive half a second after it),
// so this bounds them to the launch splash whatever the machine's load.
constexpr int kLatestFrame = 30;
int s_framesWhileStarting = 0;

void finishHostStart()
{
    if (!host::finishStart()) {
        LOGW(kTag, "Runner: the stand-in host did not start; the game runs without it");
    }
}
} // namespace

bool startHost(const std::string& assetRoot, const std::string& writablePath)
{
    host::HostOptions options;
    options.registerNatives = &HostNatives::registerAll;
    options.settings["storage.root"] = writablePath + "storage";
    options.settings["assets.root"] = assetRoot;
    options.settings["moregames.folder"] = writablePath + "moregames";
    // The stand-in host is small: one collector thread, a small heap and the quick compiler
    // start it sooner and keep its memory down beside the game's. Its class archive is mapped
    // where it was built for instead of being relocated, which would copy every page of it
    // (10 MB private, against 3 MB); no performance counters file either.
    options.jvmOptions = {"-XX:+UseSerialGC", "-Xms8m", "-Xmx96m", "-XX:TieredStopAtLevel=1",
                          "-XX:+UnlockDiagnosticVMOptions", "-XX:ArchiveRelocationMode=0",
                          "-XX:-UsePerfData"};
    if (!host::startInBackground(options)) {
        return false;
    }
    s_framesWhileStarting = 0;
    HostReadiness::setStarting(&finishHostStart);
    return true;
}

void pumpHost()
{
    if (HostReadiness::isStarting() &&
        (host::isStartDone() || ++s_framesWhileStarting >= kLatestFrame)) {
        HostReadiness::await();
    }
    if (host::isStarted()) {
        host::pump();
    }
}

void finishHost()
{
    HostReadiness::await();
}
