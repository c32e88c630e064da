/*
 * Keeps the latest event lines in a fixed ring of buffers and prints them to stderr from one of
 * three triggers: a fatal signal, the sanitizer's death callback or the watchdog thread. All three
 * end in the same report function, which a flag lets run once. Two atomic counters carry the state
 * between threads: one says how many events were noted and so where the ring starts, the other
 * rises with each heartbeat and is polled by the watchdog.
 */
#include "CrashGuard.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

// Present in sanitizer builds only: called once a sanitizer has printed its report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

constexpr size_t kLineBytes = 200;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

char g_header[kLineBytes];
char g_lines[CrashGuard::kKept][kLineBytes];
std::atomic<unsigned> g_noted{0};
std::atomic<unsigned long> g_beats{0};
std::atomic<bool> g_reported{false};

struct Watchdog {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
} g_watchdog;

void writeText(const char* text) { (void)!::write(STDERR_FILENO, text, std::strlen(text)); }

void writeNumber(unsigned long value)
{
    // Digits come out lowest first, so 120 is stored as 0, 2, 1 and then reversed. The loop runs
    // once even for 0, which prints as "0".
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value && n < 24);
    char out[24];
    for (int i = 0; i < n; ++i) {
        out[i] = digits[n - 1 - i];
    }
    (void)!::write(STDERR_FILENO, out, static_cast<size_t>(n));
}

// Signal-safe: write(2) of text prepared earlier. Reports once.
void report(const char* what, int signal)
{
    // The first caller gets false and prints; a later one, such as an abort after a sanitizer
    // report, returns at once.
    if (g_reported.exchange(true)) {
        return;
    }
    unsigned noted = g_noted.load();
    writeText("\n");
    writeText(g_header);
    writeText(": ");
    writeText(what);
    if (signal) {
        writeText(" (signal ");
        writeNumber(static_cast<unsigned long>(signal));
        writeText(")");
    }
    writeText(" after ");
    writeNumber(noted);
    writeText(" events; the last events:\n");
    // With 25 events noted the loop runs from 5 to 24, reading slots 5 to 19 and then 0 to 4:
    // oldest first.
    unsigned first = noted > CrashGuard::kKept ? noted - CrashGuard::kKept : 0;
    for (unsigned i = first; i < noted; ++i) {
        writeText("  ");
        writeText(g_lines[i % CrashGuard::kKept]);
        writeText("\n");
    }
}

void onFatalSignal(int signal)
{
    report("the game crashed", signal);
    // Die of the same signal, with the default action (a core dump where enabled).
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // The signal is blocked while its handler runs, so this one stays pending and ends the process
    // when the handler returns.
    raise(signal);
}

void onSanitizerDeath() { report("a sanitizer reported an error", 0); }

void watch()
{
    auto limit = std::chrono::seconds(CrashGuard::kHangSeconds);
    unsigned long lastBeats = g_beats.load();
    auto lastChange = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(g_watchdog.mutex);
    while (!g_watchdog.stop) {
        g_watchdog.wake.wait_for(lock, std::chrono::milliseconds(100));
        unsigned long beats = g_beats.load();
        auto now = std::chrono::steady_clock::now();
        if (beats != lastBeats) {
            lastBeats = beats;
            lastChange = now;
        } else if (!g_watchdog.stop && now - lastChange > limit) {
            report("the game hung: no frame for 10 s of wall time", 0);
            // _exit skips exit handlers and static destructors, which could wait on the hung
            // thread.
            _exit(CrashGuard::kHangExitCode);
        }
    }
}

} // namespace

void CrashGuard::install(const std::string& header)
{
    std::strncpy(g_header, header.c_str(), kLineBytes - 1);
    for (int signal : kFatalSignals) {
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    // The weak symbol is null when no sanitizer is linked in.
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(onSanitizerDeath);
    }
}

void CrashGuard::noteEvent(const std::string& line)
{
    unsigned index = g_noted.load();
    char* slot = g_lines[index % kKept];
    std::strncpy(slot, line.c_str(), kLineBytes - 1);
    slot[kLineBytes - 1] = '\0';
    // The count rises after the text is complete, so a new line is not counted before it is
    // terminated.
    g_noted.store(index + 1);
}

void CrashGuard::heartbeat() { g_beats.fetch_add(1); }

void CrashGuard::startWatchdog()
{
    // Assigning to a thread that is still joinable would terminate the process, so an earlier
    // watchdog is joined first.
    stopWatchdog();
    g_watchdog.stop = false;
    g_watchdog.thread = std::thread(watch);
}

void CrashGuard::stopWatchdog()
{
    if (!g_watchdog.thread.joinable()) {
        return;
    }
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the watcher's
        // check and its wait. The lock must be gone before join, as the watcher needs it to leave
        // the wait.
        std::lock_guard<std::mutex> lock(g_watchdog.mutex);
        g_watchdog.stop = true;
    }
    g_watchdog.wake.notify_all();
    g_watchdog.thread.join();
}
