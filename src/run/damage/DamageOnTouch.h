#pragma once
// The damage of trigger contacts: a touching object is hurt on entry and then every intervalDamage
// seconds while the contact lasts (with singleDamage, once until the ignore list is cleared). Contacts
// wait in the cache until the next hit; an object that stops touching leaves the cache, so a target
// that has left is not hurt later.

#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

class DamageOnTouch : public IDamageBehavior {
public:
    bool triggerOnStay = true;           // ongoing contacts count, not only entries
    float intervalDamage = 0.1f;         // seconds of scaled time between two hits of a contact
    bool instantDamageOnTrigger = true;  // hit from the contact handlers, else after the frame
    float currentCountDownDamage = 0;

    // The base walk, then the cache is emptied and the countdown restarts.
    void ExecuteDamage() override;
    using IDamageBehavior::ExecuteDamage;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override { cacheDamageTarget.clear(); }
};

}  // namespace GRV::Scripts::Core
