#pragma once
// The monkey's black box: it keeps the last events played and, when the process dies of a
// fatal signal, a sanitizer report or a hang (no frame for a while of wall time), writes them
// to stderr before the process ends. The signal path only calls write(2) on text prepared
// beforehand, so it is safe inside a handler.
//
// install() must run before the JVM starts: the JVM keeps the handlers it finds and passes
// them the faults that are not its own, while handlers installed after it would take over
// the faults it relies on.

#include <string>

class CrashGuard {
public:
    // The first line of every report, e.g. "monkey: seed 42".
    static void install(const std::string& header);
    // One event, as it is about to be played (main thread). Keeps the last kKept.
    static void noteEvent(const std::string& line);
    // A frame went by: the watchdog's heartbeat (any thread).
    static void heartbeat();
    // A thread that reports a hang and ends the process with kHangExitCode once no
    // heartbeat came for kHangSeconds of wall time. stopWatchdog() joins it.
    static void startWatchdog();
    static void stopWatchdog();

    static constexpr int kKept = 20;
    static constexpr int kHangSeconds = 10;
    static constexpr int kHangExitCode = 3;
};
