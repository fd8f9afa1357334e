#pragma once
// A camera rig: follows a target with damping, keeps the view inside a confining rectangle (the
// map's bounds) and adds a shake on top. It sits on the object of a Camera and moves that object
// after every frame's updates, so it sees where the target was moved to this frame.
//
// Damping is the time in seconds the camera takes to cover about 63% of the way to the target
// (0: it snaps). The follow runs on scaled time, so it holds still while the game is frozen; the
// shake runs on real time, so it plays through freeze frames. A view larger than the confiner is
// centred on it. Costs one transform write a frame.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {

class Camera;

class FollowCamera2D : public Component {
public:
    Ref<GameObject> target;
    Vector2 offset;  // added to the target's position
    float damping = 0.15f;

    // Keep the view inside this world rectangle; ClearConfiner lets it go anywhere.
    void SetConfiner(Vector2 min, Vector2 max);
    void ClearConfiner() { confined_ = false; }
    bool confined() const { return confined_; }

    // Go to the target (confined) at once: on a new target, a new map, or a revival.
    void SnapToTarget();

    // Shake by up to amplitude world units, fading out over duration seconds of real time,
    // frequency times a second. A stronger shake replaces a weaker one; a weaker one is ignored.
    void Shake(float amplitude, float duration, float frequency = 25);
    bool isShaking() const { return shakeLeft_ > 0; }

    // The position the camera would take for a wanted centre, inside the confiner.
    Vector2 Confine(Vector2 centre) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vector2 ShakeOffset();

    Camera* camera_ = nullptr;
    Vector2 confinerMin_, confinerMax_;
    bool confined_ = false;
    Vector2 followed_;  // the damped position, before the shake
    bool hasFollowed_ = false;
    float shakeAmplitude_ = 0, shakeDuration_ = 0, shakeLeft_ = 0, shakeFrequency_ = 25;
    double shakeStart_ = 0;
};

}  // namespace Engine
