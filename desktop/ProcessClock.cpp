#include "ProcessClock.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {
double clockMs(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Field 22 of /proc/self/stat: the start in clock ticks after boot; -1 when unreadable.
double startTicksAfterBoot()
{
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program's name (field 2) is in parentheses and may hold spaces: count after it.
    size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return -1.0;
    }
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    for (int index = 3; fields >> field; ++index) {
        if (index == 22) {
            return std::stod(field);
        }
    }
    return -1.0;
}
} // namespace

double monotonicMs() { return clockMs(CLOCK_MONOTONIC); }

double threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }

double processStartMs()
{
    static const double start = [] {
        double ticks = startTicksAfterBoot();
        long perSecond = sysconf(_SC_CLK_TCK);
        double nowMono = monotonicMs();
        if (ticks < 0.0 || perSecond <= 0) {
            return nowMono; // no better figure: from the first time asked
        }
        // The start is counted on the boot clock; carry it over to the monotonic clock.
        double ageMs = clockMs(CLOCK_BOOTTIME) - ticks * 1000.0 / static_cast<double>(perSecond);
        return nowMono - ageMs;
    }();
    return start;
}

long peakResidentKb()
{
    // The process's own high-water mark. getrusage's figure also keeps the peak of the image
    // the process was before exec, which a fork shares with its parent: a run started by a
    // 400 MB test binary would report 400 MB.
    ResidentKb resident = residentKb();
    if (resident.peak > 0) {
        return resident.peak;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

ResidentKb residentKb()
{
    ResidentKb out;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return out;
    }
    char line[256];
    while (std::fgets(line, sizeof(line), status)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) {
            out.now = kb;
        } else if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) {
            out.peak = kb;
        }
    }
    std::fclose(status);
    return out;
}
