#include "run/damage/Health.h"

#include "engine/GameObject.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

void Health::Kill() {
    SetCurrentHealth(0);
    // The actor on this object hears of its death; the death records follow with the damage events.
    if (Character* actor = GetComponent<Character>()) actor->OnDeath();
}

}  // namespace GRV::Scripts::Core
