/*
 * Measures from the brain's own transform to the hero at each call, so no state is kept between
 * decisions; with the hero at (3, 4) from the actor, the distance compared is 5.
 */
#include "run/ai/AIDecisionCheckDistanceMain.h"

#include <limits>

#include "run/actors/Character.h"
#include "run/ai/MainPlayerTarget.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIDecisionCheckDistanceMain);

bool AIDecisionCheckDistanceMain::Decide() {
    const Character* hero = MainPlayer();
    if (!hero) return false;
    const float planar = (hero->transform().position() - brain->transform().position()).Magnitude();
    return GRVUltis::Compare(planar, distance, compare, std::numeric_limits<float>::denorm_min());
}

}  // namespace GRV::Scripts::Core::AI
