// Log: ring buffer plus stderr (the system log on a phone). The frame number comes from the current world, if
// there is one.
#include "engine/core/Log.h"

#include <cstdio>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Turns each message into an entry stamped with the current world's frame number, or 0 with no
// world, and keeps it in one deque shared by the whole process. Info, Warning and Error all pass
// through Write, while Entries, Clear and Contains work on that same deque. The echo settings
// affect only the output stream: a line that is not echoed is still kept.
std::deque<LogEntry>& Buffer() {
    static std::deque<LogEntry> entries;
    return entries;
}
bool g_echo = true;
LogLevel g_minEcho = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

// Frame 12, level Warning, message "low" and context "A/B" give "12 warning: low [A/B]".
std::string LogEntry::Line() const {
    std::string line = std::to_string(frame) + " " + LevelName(level) + ": " + message;
    if (!context.empty()) line += " [" + context + "]";
    return line;
}

void Log::Info(std::string_view m, const Object* c) {
    Write(LogLevel::Info, m, c);
}
void Log::Warning(std::string_view m, const Object* c) {
    Write(LogLevel::Warning, m, c);
}
void Log::Error(std::string_view m, const Object* c) {
    Write(LogLevel::Error, m, c);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry e;
    World* w = World::Current();
    e.frame = w ? w->FrameCount() : 0;
    e.level = level;
    e.message = std::string(message);
    // The description is taken now and stored as text, so the entry stays readable after the
    // object is removed.
    if (context) e.context = context->Describe();
    // The comparison relies on LogLevel being declared from least to most severe.
    if (g_echo && level >= g_minEcho) {
#if defined(__ANDROID__)
        // A phone drops stderr: its system log is where a developer looks.
        const int priority = level == LogLevel::Error     ? ANDROID_LOG_ERROR
                             : level == LogLevel::Warning ? ANDROID_LOG_WARN
                                                          : ANDROID_LOG_INFO;
        __android_log_write(priority, "spellpath", e.Line().c_str());
#else
        std::fprintf(stderr, "%s\n", e.Line().c_str());
#endif
    }
    auto& buf = Buffer();
    buf.push_back(std::move(e));
    // Each call adds one entry, so one pop is enough to hold the limit: the 1001st line pushes out
    // the oldest.
    if (buf.size() > kCapacity) buf.pop_front();
}

const std::deque<LogEntry>& Log::Entries() {
    return Buffer();
}
void Log::Clear() {
    Buffer().clear();
}
void Log::SetEcho(bool echo) {
    g_echo = echo;
}
void Log::SetMinimumEchoLevel(LogLevel level) {
    g_minEcho = level;
}

// Searches the message but not the context, and an empty fragment matches any kept entry of that
// level.
bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (const auto& e : Buffer()) {
        if (e.level == level && (e.message.find(fragment) != std::string::npos)) return true;
    }
    return false;
}

}  // namespace engine
