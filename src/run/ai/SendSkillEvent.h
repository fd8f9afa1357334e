#pragma once
// A graph action that fires one of the actor's active skills by id. With waitFinish it runs until
// the skill calls back that it is done (for ever, when the actor has no such skill: the graph must
// stop it); without, it ends with success at once. An owner without an actor fails it.

#include <string>

#include "engine/ai/BBParameter.h"
#include "engine/ai/BehaviourGraph.h"

namespace GRV::Scripts::Core {

class SendSkillEvent : public Engine::ActionTask {
    ENGINE_SERIALIZABLE(SendSkillEvent)

public:
    Engine::BBParameter<std::string> id;
    bool waitFinish = true;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("waitFinish", waitFinish);
    }
    std::string Info() const override { return "Send Skill " + id.ToString(); }

protected:
    void OnExecute() override;

private:
    uint32_t execution = 0;  // so a call back of an earlier execution does not end a later one
};

}  // namespace GRV::Scripts::Core
