// Per-frame timing for the frame benchmarks: each frame in this thread's processor time (on a
// busy machine a frame's wall time also counts the time the thread waited for a core), then the
// median, the 99th percentile and the worst frame as counters. The benchmarks run a fixed number
// of frames, so a percentile means the same frames on every machine.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace FrameStats {

inline double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Runs `frame` once per benchmark iteration, each timed on its own.
template <typename Frame>
void Measure(benchmark::State& state, Frame&& frame) {
    std::vector<double> us;
    us.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const double start = ThreadMicros();
        frame();
        us.push_back(ThreadMicros() - start);
    }
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["worst_us"] = us.back();
}

}  // namespace FrameStats
