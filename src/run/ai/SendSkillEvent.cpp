#include "run/ai/SendSkillEvent.h"

#include "engine/Handle.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(SendSkillEvent);

void SendSkillEvent::OnExecute() {
    Character* agent = Agent<Character>();
    if (!agent) {
        EndAction(false);
        return;
    }
    const std::string skill = id.Value(blackboard());
    if (!waitFinish) {
        agent->ActiveSkill(skill, [] {});
        EndAction(true);
        return;
    }
    const uint32_t thisExecution = ++execution;
    // The graph owner owns this task: while the owner lives, so does the task.
    Engine::Ref<Engine::GraphOwner> graph = owner;
    agent->ActiveSkill(skill, [this, graph, thisExecution] {
        if (graph && execution == thisExecution && IsRunning()) EndAction(true);
    });
}

}  // namespace GRV::Scripts::Core
