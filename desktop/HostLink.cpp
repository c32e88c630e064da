#include "HostLink.h"

#include "engine/base/Log.h"
#include "host/jvm/HostJvm.h"
#include "hostbridge/HostNatives.h"
#include "hostbridge/HostReadiness.h"

namespace {
const char* const kTag = "Runner";
// The frame by which the host is waited for if its start is not done yet, counted from the
// start's beginning. Host events count in game time from the start's end (the more-games
// pictures arrive half a second after it), so this bounds them to the launch splash
// (5.3 s) whatever the machine's load.
constexpr int kLatestFrame = 60;

enum class Phase { Idle, Prepared, Begun, Abandoned };
Phase s_phase = Phase::Idle;
host::HostOptions s_options;
int s_framesWhileStarting = 0;

void begin()
{
    s_phase = Phase::Begun;
    s_framesWhileStarting = 0;
    if (!host::startInBackground(s_options)) {
        LOGW(kTag, "Runner: the stand-in host could not begin its start");
    }
}

// HostReadiness's finish: a call that needs the host before the start began begins it.
void finishHostStart()
{
    if (s_phase == Phase::Abandoned) return;
    if (s_phase == Phase::Prepared) begin();
    if (!host::finishStart()) {
        LOGW(kTag, "Runner: the stand-in host did not start; the game runs without it");
    }
}
} // namespace

bool prepareHost(const std::string& assetRoot, const std::string& writablePath)
{
    if (s_phase != Phase::Idle || host::isStarted() || host::isStarting()) {
        return false;
    }
    s_options = host::HostOptions();
    s_options.registerNatives = &HostNatives::registerAll;
    s_options.settings["storage.root"] = writablePath + "storage";
    s_options.settings["assets.root"] = assetRoot;
    s_options.settings["moregames.folder"] = writablePath + "moregames";
    // The stand-in host is small: one collector thread, a small heap and the quick compiler
    // start it sooner and keep its memory down beside the game's. Its class archive is mapped
    // where it was built for instead of being relocated, which would copy every page of it
    // (10 MB private, against 3 MB); no performance counters file either.
    s_options.jvmOptions = {"-XX:+UseSerialGC", "-Xms8m", "-Xmx96m", "-XX:TieredStopAtLevel=1",
                            "-XX:+UnlockDiagnosticVMOptions", "-XX:ArchiveRelocationMode=0",
                            "-XX:-UsePerfData"};
    s_phase = Phase::Prepared;
    HostReadiness::setStarting(&finishHostStart);
    return true;
}

void beginHostStart()
{
    if (s_phase == Phase::Prepared) begin();
}

bool startHost(const std::string& assetRoot, const std::string& writablePath)
{
    if (!prepareHost(assetRoot, writablePath)) {
        return false;
    }
    beginHostStart();
    return true;
}

void pumpHost()
{
    if (HostReadiness::isStarting() && s_phase == Phase::Begun &&
        (host::isStartDone() || ++s_framesWhileStarting >= kLatestFrame)) {
        HostReadiness::await();
    }
    if (host::isStarted()) {
        host::pump();
    }
}

void finishHost()
{
    if (s_phase == Phase::Prepared) s_phase = Phase::Abandoned;
    HostReadiness::await();
    s_phase = Phase::Idle;
}
