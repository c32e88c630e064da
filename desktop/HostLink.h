#pragma once
// The runner's link to the stand-in host (the in-process JVM): started once before the
// launch with the folders it serves, pumped before every frame.

#include <string>

// Starts the host with the asset root and the writable folder; true when it started.
bool startHost(const std::string& assetRoot, const std::string& writablePath);
// Delivers due host events (main thread, before the director steps).
void pumpHost();
