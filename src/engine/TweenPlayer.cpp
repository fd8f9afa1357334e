/*
 * Turns frame deltas into one normalised time and hands it to the enabled tracks. Update, the play
 * calls, Rewind and JumpToEnd all go through Sample, which alone changes time_. Playing enters the
 * tracks before sampling them, because a track with startFromTarget must read its target before
 * Sample overwrites it.
 */
#include "engine/TweenPlayer.h"

#include <cmath>

#include "engine/Time.h"

namespace Engine {

void TweenPlayer::Enter() {
    entered_ = true;
    for (auto& t : tracks_)
        if (t->enabled) t->OnEnter();
}

void TweenPlayer::Sample(float normalizedTime) {
    time_ = Mathf::Clamp01(normalizedTime);
    for (auto& t : tracks_)
        if (t->enabled) t->Sample(time_);
}

void TweenPlayer::PlayForward(TweenPlayFrom from) {
    direction_ = TweenDirection::Forward;
    playing_ = true;
    if (from == TweenPlayFrom::Start) {
        Enter();
        Sample(0);
    } else {
        if (!entered_) Enter();
        if (from == TweenPlayFrom::End) Sample(1);
    }
}

void TweenPlayer::PlayBackward(TweenPlayFrom from) {
    direction_ = TweenDirection::Backward;
    playing_ = true;
    // Entered only once, so a backward run returns to the start values the last forward run read.
    if (!entered_) Enter();
    if (from == TweenPlayFrom::End)
        Sample(1);
    else if (from == TweenPlayFrom::Start)
        Sample(0);
}

void TweenPlayer::Rewind() {
    playing_ = false;
    Sample(0);
}

void TweenPlayer::JumpToEnd() {
    if (!entered_) Enter();
    direction_ = TweenDirection::Forward;
    Sample(1);
    Arrive();
}

void TweenPlayer::Arrive() {
    playing_ = false;
    if (direction_ == TweenDirection::Forward)
        onForwardArrived.Invoke();
    else
        onBackArrived.Invoke();
}

void TweenPlayer::Update() {
    if (!playing_) return;
    float dt = timeMode == TimeMode::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0) return;
    // Zero duration gives a full step, which arrives from any time_ without dividing by zero.
    float step = duration > 0 ? dt / duration : 1;
    bool forward = direction_ == TweenDirection::Forward;
    float t = forward ? time_ + step : time_ - step;
    // Within a hair of the end counts as there: a float sum of frame steps falls just short of 1.
    constexpr float Hair = 1e-4f;
    bool arrived = forward ? t >= 1 - Hair : t <= Hair;
    if (arrived && wrapMode == TweenWrapMode::Loop && duration > 0) {
        // Forward 1.25 becomes 0.25, backward -0.25 becomes 0.75; forward 0.99995 becomes
        // -0.00005, which Sample clamps to 0.
        t -= std::floor(t + (forward ? Hair : 0));  // starts over from the other end
        arrived = false;
    }
    Sample(arrived ? (forward ? 1.0f : 0.0f) : t);
    if (arrived) Arrive();
}

}  // namespace Engine
