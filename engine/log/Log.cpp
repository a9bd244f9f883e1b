/*
 * Keeps log lines in one global list that Info and Warning both fill through Write.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace engine {
namespace {
constexpr size_t kMaxLines = 100000;
std::vector<LogLine> g_lines;
bool g_echo = false;
}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }

const std::vector<LogLine>& Log::Lines() { return g_lines; }
void Log::Clear() { g_lines.clear(); }
void Log::SetEcho(bool echo) { g_echo = echo; }

void Log::Write(LogLevel level, const std::string& text) {
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({level, text});
    if (g_echo) std::fprintf(stderr, "%s%s\n", level == LogLevel::Warning ? "warning: " : "", text.c_str());
}

}  // namespace engine
