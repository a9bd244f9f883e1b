/*
 * Writes one line of timings per frame while a log is open. Open installs WriteFrame as
 * Engine::frameDone, which Engine::Step calls once its timings are set, and Close takes the hook
 * out again.
 */
#include "engine/core/FrameLog.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/render/RenderPass.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::FILE* g_file = nullptr;
std::chrono::steady_clock::time_point g_last;
bool g_any = false;

void WriteFrame() {
    if (!g_file) return;
    const auto now = std::chrono::steady_clock::now();
    const double interval =
        g_any ? std::chrono::duration<double, std::micro>(now - g_last).count() : 0.0;
    g_last = now;
    g_any = true;
    // The drawing split comes from the render pass of this frame; nothing drawn, nothing split.
    const double render = Engine::LastRenderMicros();
    const double ui = render > 0 ? RenderPass::LastTimes().interfaceUs : 0.0;
    // A render time of 900 with 300 of interface prints 300 and 600; the remainder never goes
    // below 0.
    std::fprintf(g_file, "%llu %.1f %.1f %.1f %.1f\n",
                 static_cast<unsigned long long>(Time::frameCount), Engine::LastSimMicros(), ui,
                 render > ui ? render - ui : 0.0, interval);
}

}  // namespace

bool FrameLog::Open(const std::string& path, std::string* error) {
    // An earlier log is closed first, so if the new file cannot be opened no log is left running.
    Close();
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) {
        if (error) *error = "cannot write the frame log " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fputs("# frame sim_us ui_us draw_us interval_us\n", g_file);
    // g_last may still hold a time from an earlier log, so the first interval must not use it.
    g_any = false;
    Engine::frameDone = WriteFrame;
    return true;
}

void FrameLog::Close() {
    if (!g_file) return;
    std::fclose(g_file);
    g_file = nullptr;
    Engine::frameDone = nullptr;
}

bool FrameLog::IsOpen() {
    return g_file != nullptr;
}

}  // namespace engine
