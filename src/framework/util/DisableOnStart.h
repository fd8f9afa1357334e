#pragma once
// Small markers placed on effect objects: switch the object off on its first frame, play the
// object's particle system on request, group effects.

#include <any>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"

class DisableOnStart : public Engine::Component {
protected:
    void Start() override { gameObject().SetActive(false); }
};

class test : public Engine::Component {
public:
    void PlayMe() {
        if (auto* ps = GetComponent<Engine::ParticleSystem>()) ps->Play();
    }
};

class EffectCollection : public Engine::Component {};

// A row of the save viewer of the development tools.
struct SaveElement {
    bool edit = false;
    std::string key;
    std::any value;
};
