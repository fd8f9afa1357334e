#include "combat/skills/TriggerSkillOverTime.h"

#include <memory>

#include "engine/Time.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(TriggerSkillOverTime);

std::shared_ptr<ISkillController> TriggerSkillOverTime::Clone() const {
    auto clone = CloneBase();
    clone->coolDown = coolDown;
    clone->skillID = skillID;
    return clone;
}

void TriggerSkillOverTime::OnStart() {
    BaseSkillControllerCore::OnStart();
    currentTime = coolDown;
}

void TriggerSkillOverTime::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    currentTime = 0;
}

void TriggerSkillOverTime::Update() {
    // At 0 or below the trigger waits for the run skill's completion.
    if (currentTime <= 0) return;
    currentTime -= Engine::Time::deltaTime();
    if (currentTime > 0) return;
    Character* owner = Owner();
    if (!owner) return;
    // The run skill keeps the callback and may call it after this trigger is freed (the owner ends
    // its skills last to first and frees each in turn): it reaches the trigger only while it lives.
    owner->ActiveSkill(skillID, [this, alive = AliveToken()] {
        if (alive.lock()) currentTime = coolDown;
    });
}

}  // namespace GRV::Scripts::Core
