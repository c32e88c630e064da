#pragma once
// Logging with an Android-style priority and tag, to stderr (and to a sink tests can read),
// and the engine's assertion: it logs "Assert failed: <message>" with file, function and line
// and lets the program go on.

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

struct LogLine {
    LogPriority priority;
    std::string tag;
    std::string message;
};

namespace log {
void print(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void printv(LogPriority priority, const char* tag, const char* format, va_list args);

// Receives every line in addition to stderr; one sink at a time (tests install theirs).
using Sink = std::function<void(const LogLine&)>;
void setSink(Sink sink);
// Lines below this priority are not written to stderr (they still reach the sink).
void setStderrThreshold(LogPriority priority);

void assertFailed(const char* message, const char* file, const char* function, int line);
} // namespace log

} // namespace engine

#define ENGINE_LOG(priority, tag, ...) ::engine::log::print(priority, tag, __VA_ARGS__)
#define LOGD(tag, ...) ENGINE_LOG(::engine::LogPriority::Debug, tag, __VA_ARGS__)
#define LOGI(tag, ...) ENGINE_LOG(::engine::LogPriority::Info, tag, __VA_ARGS__)
#define LOGW(tag, ...) ENGINE_LOG(::engine::LogPriority::Warn, tag, __VA_ARGS__)
#define LOGE(tag, ...) ENGINE_LOG(::engine::LogPriority::Error, tag, __VA_ARGS__)

// Non-fatal: logs "Assert failed: msg" with the place and continues.
#define ENGINE_ASSERT(cond, msg)                                                    \
    do {                                                                            \
        if (!(cond)) {                                                              \
            ::engine::log::assertFailed((msg), __FILE__, __func__, __LINE__);       \
        }                                                                           \
    } while (0)
