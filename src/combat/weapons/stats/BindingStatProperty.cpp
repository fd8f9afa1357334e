/*
 * Turns each binding into one write: Find picks the writer function by member name, TargetObject
 * picks the receiving object, and GRVUltis::GetStatValue supplies the stat total to be scaled.
 * UpdateData runs that path element by element, while Valid makes the same two lookups and writes
 * nothing. Both must keep the same lookups, or an element reported as valid could still be
 * skipped.
 */
#include "combat/weapons/stats/BindingStatProperty.h"

#include <iterator>

#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "framework/game_util/GRVUltis.h"
#include "run/damage/DamageOnRaycast.h"

namespace GRV::Scripts::Core {

namespace {

// write is a plain function pointer, so these lambdas cannot capture anything. Find compares the
// names exactly, including case.
const BindableMember members[] = {
    {"Transform.localScale",
     [](Engine::GameObject& o, double v) {
         // Both axes are replaced by the same number, so a scale with different x and y does not
         // survive a refresh.
         o.transform().SetLocalScale({float(v), float(v)});
         return true;
     }},
    {"CircleCollider2D.radius",
     [](Engine::GameObject& o, double v) {
         auto* c = o.GetComponent<Engine::CircleCollider2D>();
         if (c) c->SetRadius(float(v));
         return c != nullptr;
     }},
    {"DamageOnRaycast.lengthRaycast",
     [](Engine::GameObject& o, double v) {
         auto* ray = o.GetComponent<DamageOnRaycast>();
         if (ray) ray->lengthRaycast = float(v);
         return ray != nullptr;
     }},
    {"LineRenderer.width",
     [](Engine::GameObject& o, double v) {
         auto* line = o.GetComponent<Engine::LineRenderer>();
         if (line) line->startWidth = line->endWidth = float(v);
         return line != nullptr;
     }},
};

}  // namespace

const BindableMember* BindableMember::Find(const std::string& name) {
    for (const BindableMember& m : members)
        if (name == m.name) return &m;
    return nullptr;
}

Engine::GameObject* BindingStatProperty::TargetObject(const BindingTarget& target) const {
    return target.object.empty() ? &gameObject() : gameObject().Find(target.object);
}

bool BindingStatProperty::Valid(const BindingStatPropertyElement& element) const {
    return BindableMember::Find(element.valueFloat.member) && TargetObject(element.valueFloat);
}

void BindingStatProperty::UpdateData() {
    using Source = BindingStatPropertyElement::OwnerSource;
    Weapon* weapon = gameObject().GetComponentInParent<Weapon>(true);
    for (const BindingStatPropertyElement& element : bindingElement) {
        const BindableMember* member = BindableMember::Find(element.valueFloat.member);
        Engine::GameObject* target = TargetObject(element.valueFloat);
        // Moves on instead of returning, so one unresolved element does not stop those after it.
        if (!member || !target) continue;
        double value = 0;
        if (element.owner == Source::Character) {
            const Character* character =
                weapon ? weapon->Owner() : gameObject().GetComponentInParent<Character>(true);
            value = GRVUltis::GetStatValue(character, element.stat);
        } else {
            value = GRVUltis::GetStatValue(weapon, element.stat);
        }
        // The result replaces the old value, so repeated refreshes do not add up: a total of 4
        // with factor 0.5 writes 2 each time. When the component is missing, write changes nothing
        // and its false is not used.
        member->write(*target, value * double(element.factor));
    }
}

}  // namespace GRV::Scripts::Core
