#pragma once
// Writes stat totals, scaled by a factor, into numeric members of other components: a beam's
// reach, a hit circle's radius, an object's size. Each element names the stat, where the total
// comes from (an actor's total, or a weapon's: its owner's total plus its own) and which member
// receives it. Runs whenever the weapon's data is refreshed (and when a projectile is set up),
// never per frame.
//
// The members that can be written form one small table (BindableMember); a name the table does not
// know, or a target object that is not there, leaves the element invalid, and it is skipped.

#include <string>
#include <vector>

#include "combat/projectiles/IUpdateData.h"
#include "engine/Component.h"
#include "engine/Serialization.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class Character;
class Weapon;

// A numeric member of a component on an object, written as a double.
struct BindableMember {
    const char* name;  // "Component.member"
    // False when the object lacks the component.
    bool (*write)(Engine::GameObject& object, double value);

    // The members that bindings may write: "Transform.localScale" (uniform), "CircleCollider2D.radius",
    // "DamageOnRaycast.lengthRaycast", "LineRenderer.width" (both ends). nullptr for any other name.
    static const BindableMember* Find(const std::string& name);
};

// The member receiving the value: `member` of the object at `object` (a path below the binding's
// object; empty: the binding's own object).
struct BindingTarget {
    std::string object;
    std::string member;

    template <class V>
    void Fields(V& v) {
        v("object", object);
        v("member", member);
    }
};

struct BindingStatPropertyElement {
    // Where the total comes from: the Weapon above the binding, or the actor holding that weapon
    // (the Character above the binding when no weapon is).
    enum class OwnerSource { Weapon = 0, Character = 1 };

    std::string stat;  // the stat id
    BindingTarget valueFloat;
    OwnerSource owner = OwnerSource::Weapon;
    float factor = 1;

    template <class V>
    void Fields(V& v) {
        v("stat", stat);
        v("valueFloat", valueFloat);
        v("owner", owner);
        v("factor", factor);
    }
};

class BindingStatProperty : public Engine::Component, public IUpdateData {
public:
    std::vector<BindingStatPropertyElement> bindingElement;

    // Each valid element in order: value = the owner's total of the stat x factor, written to the
    // member. Cost: one walk of the owner's stat list per element.
    void UpdateData() override;
    // Both members resolve: the receiving member is known and its object is there.
    bool Valid(const BindingStatPropertyElement& element) const;

private:
    Engine::GameObject* TargetObject(const BindingTarget& target) const;
};

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::BindingStatPropertyElement::OwnerSource, "Weapon", "Character");
