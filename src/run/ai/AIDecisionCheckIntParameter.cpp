/*
 * Reads the named variable afresh at each decision and compares it as a float.
 */
#include "run/ai/AIDecisionCheckIntParameter.h"

#include <limits>

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIDecisionCheckIntParameter);

bool AIDecisionCheckIntParameter::Decide() {
    const Engine::Blackboard* blackboard = brain->blackboard();
    // A missing blackboard counts as 0, so an equality check against 0 then holds.
    const int value = blackboard ? blackboard->GetInt(nameParameter.Name()) : 0;
    return GRVUltis::Compare(float(value), float(valueCompare), compare,
                             std::numeric_limits<float>::denorm_min());
}

}  // namespace GRV::Scripts::Core::AI
