#include "services/QMXCounterFps.h"

#include <array>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace {

// Entry i is i with at least two digits: "00", "01", ... "99", "100", ... "300".
const std::array<std::string, QMXCounterFps::MaxReading + 1>& StringsFrom00To300() {
    static const auto table = [] {
        std::array<std::string, QMXCounterFps::MaxReading + 1> strings;
        for (int i = 0; i <= QMXCounterFps::MaxReading; ++i)
            strings[i] = (i < 10 ? "0" : "") + std::to_string(i);
        return strings;
    }();
    return table;
}

// Frame durations are binary fractions, so a steady 60 frames per second averages to a hair under
// 60; this much is added before the reading is cut to a whole number.
constexpr float RoundingAllowance = 1e-3f;

}  // namespace

void QMXCounterFps::Start() {
    _timeLeft = UpdateInterval;
}

void QMXCounterFps::Update() {
    const float scaledDelta = Engine::Time::deltaTime();
    _framesDrawnInTheInterval += 1;
    // The real frame rate of this frame for any speed above 0. At speed 0 this is 0/0, which makes
    // the interval's reading not a number: it reads 0 when the interval ends.
    _framesAccumulated += Engine::Time::timeScale() / scaledDelta;
    _timeLeft -= scaledDelta;
    if (_timeLeft <= 0) EndInterval();
}

void QMXCounterFps::EndInterval() {
    float reading = _framesAccumulated / _framesDrawnInTheInterval;
    // Clamped before the cast: a cast of a value out of range, or of not-a-number, is undefined.
    if (std::isnan(reading) || reading < 0)
        reading = 0;
    else if (reading > MaxReading)
        reading = MaxReading;
    _currentFPS = std::min(MaxReading, static_cast<int>(reading + RoundingAllowance));
    _stringFPS = StringsFrom00To300()[_currentFPS];
    if (Engine::Text* text = _text.Get()) text->SetText(_stringFPS);
    _framesAccumulated = 0;
    _framesDrawnInTheInterval = 0;
    _timeLeft = UpdateInterval;
}
