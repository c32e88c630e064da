/*
 * Formats each message once, writes it to stderr if its priority reaches the threshold, and then
 * passes it to the sink. print and assertFailed both end in printv. One mutex guards the sink, the
 * threshold and the stderr write.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine::log {

namespace {
std::mutex g_mutex;
Sink g_sink;
LogPriority g_threshold = LogPriority::Verbose;

char priorityLetter(LogPriority priority)
{
    switch (priority) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
    }
    return '?';
}
} // namespace

void printv(LogPriority priority, const char* tag, const char* format, va_list args)
{
    va_list copy;
    // Measuring the length uses up a va_list, so it works on a copy and leaves `args` for the real
    // formatting.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error gives a negative length, and the line then goes out with an empty
    // message.
    std::string message(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    }
    LogLine line{priority, tag ? tag : "", std::move(message)};

    Sink sink;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (priority >= g_threshold) {
            std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), line.tag.c_str(),
                         line.message.c_str());
        }
        // The sink is copied under the lock and called after it is released, so a sink that logs
        // or calls setSink doesn't deadlock on the non-recursive mutex.
        sink = g_sink;
    }
    if (sink) {
        sink(line);
    }
}

void print(LogPriority priority, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    printv(priority, tag, format, args);
    va_end(args);
}

void setSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

void setStderrThreshold(LogPriority priority)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_threshold = priority;
}

void assertFailed(const char* message, const char* file, const char* function, int line)
{
    print(LogPriority::Error, "engine", "Assert failed: %s (%s, %s, line %d)",
          message ? message : "", file, function, line);
}

} // namespace engine::log
