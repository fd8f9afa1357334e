#pragma once
// Steps the object's particle system on real time, so that an effect runs while the game's time
// scale is 0 (menus over a frozen run). The system's own scaled stepping is paused while it does.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/particles/ParticleSystem.h"

class ParticaleAnimator : public Engine::Component {
public:
    // Plays the system from its start and advances it by this frame's unscaled time.
    void Play();

    double lastTime = 0;  // real time of the last step, seconds
    Engine::Ref<Engine::ParticleSystem> particle;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
