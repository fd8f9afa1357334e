/*
 * Trigger contacts enter and leave the inherited target cache, and one countdown, shared by all
 * contacts, spaces the hits on them.
 */
#include "run/damage/DamageOnTouch.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"

namespace GRV::Scripts::Core {

void DamageOnTouch::ExecuteDamage() {
    IDamageBehavior::ExecuteDamage();
    cacheDamageTarget.clear();
    currentCountDownDamage = intervalDamage;
}

void DamageOnTouch::OnTriggerEnter2D(Engine::Collider2D& other) {
    AddTarget(&other.gameObject());
    // An entry does not wait for the countdown, and its hit restarts it for the other contacts
    // too.
    if (instantDamageOnTrigger) ExecuteDamage();
}

void DamageOnTouch::OnTriggerStay2D(Engine::Collider2D& other) {
    if (!triggerOnStay) return;
    AddTarget(&other.gameObject());
    if (instantDamageOnTrigger && currentCountDownDamage <= 0) ExecuteDamage();
}

void DamageOnTouch::OnTriggerExit2D(Engine::Collider2D& other) {
    RemoveTarget(&other.gameObject());
}

void DamageOnTouch::Update() {
    ComputeVelocity();
    if (triggerOnStay && currentCountDownDamage > 0) currentCountDownDamage -= Engine::Time::deltaTime();
}

void DamageOnTouch::LateUpdate() {
    // This also runs with an empty cache and restarts the countdown, so a new contact may wait up
    // to one interval.
    if (triggerOnStay && !instantDamageOnTrigger && currentCountDownDamage <= 0) ExecuteDamage();
}

}  // namespace GRV::Scripts::Core
