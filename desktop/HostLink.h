#pragma once
// The runner's link to the stand-in host (the in-process JVM): started once before the
// launch with the folders it serves, on a host thread beside the first frames; pumped before
// every frame, which also takes the host over once its start is done.

#include <string>

// Starts the host with the asset root and the writable folder on a host thread and returns at
// once; false when it cannot even begin. A call into the host waits for the start
// (HostReadiness); a start that fails says so once, and the game runs without the host.
bool startHost(const std::string& assetRoot, const std::string& writablePath);
// Main thread, before the director steps: takes the host over when its start is done (at
// the latest at a fixed frame, so host events fall on the same frames in every run) and
// delivers due host events.
void pumpHost();
// Main thread, at the end of a run: waits for a start still under way.
void finishHost();
