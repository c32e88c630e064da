#pragma once
// The host may still be starting while the game's first frames run: a runner that starts it
// beside them says so with setStarting. Every call into the host passes await() first, which
// waits for the start only when a call actually needs the host; the calls whose answer can
// come later go through whenReady(). Without a start under way both act at once.

#include <functional>

class HostReadiness {
public:
    // Waits for the start under way and hands the host to the calling (main) thread.
    using Finish = std::function<void()>;

    // Main thread: a host start is under way; `finish` completes it. The main thread is
    // the one that calls this.
    static void setStarting(Finish finish);
    // True from setStarting until the start was finished.
    static bool isStarting();
    // Main thread: finishes the start under way (waiting for it), then runs the calls
    // whenReady queued, in order. Returns at once when no start is under way, from inside
    // the finish itself, and on any other thread (the host's own start calls the game).
    static void await();
    // Runs `call` now when no start is under way, else on the main thread once it finished.
    static void whenReady(std::function<void()> call);
};
