/*
 * Each LateUpdate eases followed_ towards the target, confines it, then writes it plus the shake
 * offset to the transform. Keeping followed_ apart from the transform stops the shake from feeding
 * back into the follow.
 */
#include "engine/cameras/FollowCamera2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace Engine {

void FollowCamera2D::Awake() {
    camera_ = GetComponent<Camera>();
}

void FollowCamera2D::SetConfiner(Vector2 min, Vector2 max) {
    // Sorting each axis lets the caller pass any two opposite corners.
    confinerMin_ = {std::min(min.x, max.x), std::min(min.y, max.y)};
    confinerMax_ = {std::max(min.x, max.x), std::max(min.y, max.y)};
    confined_ = true;
}

Vector2 FollowCamera2D::Confine(Vector2 centre) const {
    if (!confined_) return centre;
    Vector2 half{0, 0};
    if (camera_) {
        Vector2 vmin, vmax;
        camera_->ViewBounds(vmin, vmax);
        half = (vmax - vmin) * 0.5f;
    }
    auto axis = [](float c, float half, float lo, float hi) {
        // With a map from 0 to 20 and a half view of 8, the centre stays within 8 to 12; a map of
        // 10 gives 5. This case also keeps std::clamp from getting a lower bound above its upper
        // one.
        if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;  // the view is wider than the map
        return std::clamp(c, lo + half, hi - half);
    };
    return {axis(centre.x, half.x, confinerMin_.x, confinerMax_.x),
            axis(centre.y, half.y, confinerMin_.y, confinerMax_.y)};
}

void FollowCamera2D::SnapToTarget() {
    Vector2 wanted = target ? target->transform().position() + offset : transform().position();
    followed_ = Confine(wanted);
    hasFollowed_ = true;
    transform().SetPosition(followed_ + ShakeOffset());
}

void FollowCamera2D::Shake(float amplitude, float duration, float frequency) {
    if (!(amplitude > 0) || !(duration > 0)) return;
    // Compares with what is left of the running shake: amplitude 1 with a quarter of its time left
    // counts as 0.25, so a new 0.3 replaces it.
    float current = shakeLeft_ > 0 ? shakeAmplitude_ * shakeLeft_ / shakeDuration_ : 0;
    if (amplitude < current) return;
    shakeAmplitude_ = amplitude;
    shakeDuration_ = shakeLeft_ = duration;
    shakeFrequency_ = std::max(frequency, 0.1f);
    shakeStart_ = Time::unscaledTime();
}

Vector2 FollowCamera2D::ShakeOffset() {
    if (shakeLeft_ <= 0) return {};
    // Two sines of unrelated rates: a wobble without a random draw, so headless runs repeat.
    float t = float(Time::unscaledTime() - shakeStart_);
    float fade = shakeLeft_ / shakeDuration_;
    float w = 2 * PI * shakeFrequency_;
    return Vector2{std::sin(w * t), std::cos(w * 1.37f * t + 0.5f)} * (shakeAmplitude_ * fade);
}

void FollowCamera2D::LateUpdate() {
    if (!hasFollowed_) {
        followed_ = transform().position();
        hasFollowed_ = true;
    }
    Vector2 wanted = target ? target->transform().position() + offset : followed_;
    float dt = Time::deltaTime();
    followed_ =
        Confine(damping > 0 ? followed_ + (wanted - followed_) * (1 - std::exp(-dt / damping)) : wanted);
    if (shakeLeft_ > 0) shakeLeft_ = std::max(0.0f, shakeLeft_ - Time::unscaledDeltaTime());
    transform().SetPosition(followed_ + ShakeOffset());
}

}  // namespace Engine
