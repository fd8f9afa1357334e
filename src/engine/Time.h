#pragma once
// Game time. Scaled time stops at time scale 0; unscaled and real time go on. Fixed steps run from
// an accumulator of scaled time, FixedDeltaTime (0.02 s) each. All values are in seconds.

#include <cstdint>

namespace Engine {

class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    // Negative scales are refused (kept at 0); large ones are allowed.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    static double fixedTime() { return fixedTime_; }
    static uint64_t frameCount() { return frameCount_; }
    // Wall-clock seconds since the application started (not affected by pauses of the game).
    static double realtimeSinceStartup();
    static bool inFixedTimeStep() { return inFixedStep_; }
    // The most fixed steps one frame may run, so a long frame does not snowball.
    static constexpr int MaxFixedStepsPerFrame = 8;

    // The runtime's clock control.
    static void BeginFrame(float unscaledDelta);
    static int TakeFixedSteps();  // how many fixed steps this frame runs
    static void BeginFixedStep();
    static void EndFixedStep();
    // Fixed delta mode (headless): real time follows frames, not the wall clock.
    static void UseFrameClock(bool on) { frameClock_ = on; }
    static void Reset();

private:
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1, fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, accumulator_ = 0, frameRealTime_ = 0;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false, frameClock_ = false;
};

}  // namespace Engine
