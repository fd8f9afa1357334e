/*
 * Advances the game clocks by the frame length it is given. BeginFrame adds to the totals and
 * feeds scaled time into an accumulator, from which TakeFixedSteps then takes whole steps. Between
 * BeginFixedStep and EndFixedStep, deltaTime returns the fixed step.
 */
#include "engine/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {
const auto startClock = std::chrono::steady_clock::now();
}

void Time::SetTimeScale(float scale) {
    timeScale_ = std::max(0.0f, scale);
}

double Time::realtimeSinceStartup() {
    if (frameClock_) return frameRealTime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startClock).count();
}

void Time::BeginFrame(float unscaledDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    frameRealTime_ += unscaledDelta;
    accumulator_ += deltaTime_;
}

int Time::TakeFixedSteps() {
    int steps = 0;
    // A small tolerance keeps 0.02 steps from drifting a step late through rounding.
    while (accumulator_ + 1e-7 >= fixedDeltaTime_ && steps < MaxFixedStepsPerFrame) {
        accumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // At the cap the backlog is cut to one step at most: a 1 s frame at 0.02 s runs 8 steps and
    // keeps only 0.02 s.
    if (steps == MaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, double(fixedDeltaTime_));
    return steps;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
}

// The frame clock mode set by UseFrameClock is left as it is.
void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    fixedDeltaTime_ = 0.02f;
    time_ = unscaledTime_ = fixedTime_ = accumulator_ = frameRealTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace Engine
