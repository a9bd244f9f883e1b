// Game time (scaled), real time, time scale, fixed step and target frame rate.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0.f;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0.f;  // real seconds of this frame
    static inline double time = 0.0;              // scaled seconds since start
    static inline double realtime = 0.0;          // real seconds since start
    static inline float timeScale = 1.f;
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0.0;  // scaled time at the last fixed step
    static inline int targetFrameRate = -1;
    static inline uint64_t frameCount = 0;
    static inline uint64_t fixedStepCount = 0;
    static inline bool inFixedStep = false;  // deltaTime reads as fixedDeltaTime inside FixedUpdate

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.f;
        time = realtime = fixedTime = 0.0;
        timeScale = 1.f;
        fixedDeltaTime = 0.02f;
        targetFrameRate = -1;
        frameCount = fixedStepCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
