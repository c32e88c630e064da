#include "hostbridge/HostReadiness.h"

#include <thread>
#include <utility>
#include <vector>

namespace {
struct Readiness {
    std::thread::id mainThread;
    HostReadiness::Finish finish;
    std::vector<std::function<void()>> queued;
};

// Touched only by the main thread; other threads read nothing but the thread id, which is
// set before the host's start begins.
Readiness& readiness()
{
    static Readiness r;
    return r;
}
} // namespace

void HostReadiness::setStarting(Finish finish)
{
    Readiness& r = readiness();
    r.mainThread = std::this_thread::get_id();
    r.finish = std::move(finish);
}

bool HostReadiness::isStarting()
{
    Readiness& r = readiness();
    return r.mainThread == std::this_thread::get_id() && r.finish != nullptr;
}

void HostReadiness::await()
{
    if (!isStarting()) {
        return;
    }
    Readiness& r = readiness();
    // Cleared first: the finish and the queued calls call the host themselves.
    Finish finish = std::exchange(r.finish, nullptr);
    finish();
    while (!r.queued.empty()) {
        std::vector<std::function<void()>> calls = std::exchange(r.queued, {});
        for (const auto& call : calls) {
            call();
        }
    }
}

void HostReadiness::whenReady(std::function<void()> call)
{
    if (isStarting()) {
        readiness().queued.push_back(std::move(call));
    } else {
        call();
    }
}
