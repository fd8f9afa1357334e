/*
 * Keeps the owner behind a handle, so Owner() gives null once the character is gone.
 */
#include "combat/skills/BaseSkillController.h"

#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

Character* BaseSkillControllerCore::Owner() const {
    return owner.Get();
}

void BaseSkillControllerCore::SetOwner(Character* value) {
    owner.Reset(value);
}

}  // namespace GRV::Scripts::Core
