#pragma once
// The stand-in host (the in-process JVM) for tests that need it: started lazily, once per
// process, with its folders pointed at the current test's; pumped before every frame.

#include <string>

namespace testhost {

// True: every build has the host (the host_jvm and game libraries).
bool available();
// Starts the JVM on first use; later calls only point the host's folders at these.
// False (and a log line from the host) when it cannot start.
bool start(const std::string& assetRoot, const std::string& writablePath);
bool isStarted();
// Delivers due host events; nothing when the host was never started.
void pump();
// Puts the settings back to the host's defaults (folders included: start() points them
// again) and forgets recorded calls, queued events and the more-games pictures (between tests).
void clear();

} // namespace testhost
