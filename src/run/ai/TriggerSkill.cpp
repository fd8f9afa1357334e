#include "run/ai/TriggerSkill.h"

#include "engine/Handle.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(TriggerSkill);

void TriggerSkill::OnEnterState() {
    AIAction::OnEnterState();
    completed = false;
    Character* character = brain->GetComponent<Character>();
    if (!character) return;
    const uint32_t thisEntry = ++entry;
    // The brain owns this action: while the brain lives, so does the action.
    Engine::Ref<Engine::AIBrain> owner = brain;
    character->ActiveSkill(SkillID, [this, owner, thisEntry] {
        if (owner && entry == thisEntry) completed = true;
    });
}

}  // namespace GRV::Scripts::Core::AI
