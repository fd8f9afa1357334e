/*
 * Asks for the hero at each decision; with compare false it answers true while a hero is present
 * and alive.
 */
#include "run/ai/CheckMainPlayerDeath.h"

#include "run/actors/Character.h"
#include "run/ai/MainPlayerTarget.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(CheckMainPlayerDeath);

bool CheckMainPlayerDeath::Decide() {
    const Character* hero = MainPlayer();
    return hero && hero->IsDead() == compare;
}

}  // namespace GRV::Scripts::Core::AI
