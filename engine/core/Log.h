// Log: info, warning and error lines, the frame number first, with an optional context object.
// Lines go to stderr (unless echo is off) and to a ring buffer that the debug window and the
// tests read.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    uint64_t frame = 0;
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // Describe() of the context object, or empty
    std::string Line() const;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context);

    // The most recent lines, oldest first (at most kCapacity).
    static const std::deque<LogEntry>& Entries();
    static void Clear();
    // True if any kept line of this level contains `fragment`.
    static bool Contains(LogLevel level, std::string_view fragment);
    static void SetEcho(bool echoToStderr);
    static void SetMinimumEchoLevel(LogLevel level);

    static constexpr size_t kCapacity = 1000;
};

}  // namespace engine
