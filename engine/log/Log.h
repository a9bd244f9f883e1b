// The engine log: information and warning lines, kept in memory so tests and the scenario
// runner can read them back, and echoed to stderr when asked.
#pragma once
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);

    // Every line since the last Clear (bounded: the oldest lines are dropped past the limit).
    static const std::vector<LogLine>& Lines();
    static void Clear();
    static void SetEcho(bool echo);  // echo to stderr (the desktop game does, tests do not)

private:
    static void Write(LogLevel level, const std::string& text);
};

}  // namespace engine
