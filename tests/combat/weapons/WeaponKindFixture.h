#pragma once
// Weapons of the example templates in a bare headless scene with real actors: the hero holds them,
// enemies stand where the tests put them, and contacts and rays are the physics' own.

#include <string>

#include "combat/weapons/Weapon.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "run/actors/FeedbackAction.h"
#include "run/damage/DamageFixture.h"

namespace Testing {

// Counts its plays and remembers the time (scaled and unscaled) of the last one.
class CountingFeedback : public GRV::Scripts::Core::IFeedbackAction {
public:
    void PlayFeedbacks(Engine::Vector2 at) override {
        ++plays;
        position = at;
        time = Engine::Time::time();
        unscaledTime = Engine::Time::unscaledTime();
    }
    void StopFeedbacks() override { ++stops; }
    int plays = 0, stops = 0;
    Engine::Vector2 position;
    double time = 0, unscaledTime = 0;
};

class WeaponKindFixture : public DamageFixture {
protected:
    // A weapon of the named template at a place, held by owner, started without a stagger. A target
    // added before the start waits for it (autoActive off), so a test's first attack comes in the
    // first frame after StartWeaponRequest.
    template <class T>
    T* Make(const std::string& name, Character* owner, Engine::Vector2 at = {}) {
        const Engine::Template* t = Engine::Template::Find(name);
        EXPECT_NE(t, nullptr) << name;
        T* weapon = t->Instantiate(at)->GetComponent<T>();
        EXPECT_NE(weapon, nullptr) << name;
        weapon->Init(owner, nullptr);
        weapon->delayActiveFollowRangeReloadTime = false;
        weapon->autoActive = false;
        return weapon;
    }
    // An enemy that takes many hits.
    Character* Enemy(Engine::Vector2 at) {
        Character* enemy = Actor("Enemy", "Enemies", at);
        Health* h = HealthOf(enemy);
        h->MaxHealth = h->InitialHealth = 100000;
        h->SetCurrentHealth(100000);
        return enemy;
    }
    // The hits dealt to one actor so far.
    int HitsOn(Character* actor) const {
        int n = 0;
        for (const auto& d : damages)
            if (d.healthAffected && &d.healthAffected->gameObject() == &actor->gameObject()) ++n;
        return n;
    }
};

}  // namespace Testing
