#pragma once
// The runner's link to the stand-in host (the in-process JVM): prepared once before the
// launch with the folders it serves, started on a host thread right after the first frame
// (its libraries and threads would slow the first frame's own start), pumped before every
// frame, which also takes the host over once its start is done.

#include <string>

// Prepares the host with the asset root and the writable folder: from now on a call into the
// host waits for its start (HostReadiness), and a call that cannot wait starts it at once.
// beginHostStart() starts it on a host thread and returns at once. A start that fails says so
// once, and the game runs without the host. False when a host was prepared already.
bool prepareHost(const std::string& assetRoot, const std::string& writablePath);
void beginHostStart();
// prepareHost, then beginHostStart.
bool startHost(const std::string& assetRoot, const std::string& writablePath);
// Main thread, before the director steps: takes the host over when its start is done (at
// the latest a fixed number of frames after it began, so host events fall inside the launch
// splash whatever the machine's load) and delivers due host events.
void pumpHost();
// Main thread, at the end of a run: waits for a start still under way; a host prepared but
// never begun is not started for it.
void finishHost();
