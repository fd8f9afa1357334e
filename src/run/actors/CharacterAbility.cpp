/*
 * Decides whether an ability may run: the setters change the enable flag and then recompute the
 * cached answer that AbilityAuthorized reads, so a flag written without CacheAbilityAuthorized
 * would leave a stale result.
 */
#include "run/actors/CharacterAbility.h"

#include <algorithm>

#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

void CharacterAbility::EnableAbility() {
    _enableAbility = true;
    CacheAbilityAuthorized();
}

void CharacterAbility::DisableAbility() {
    _enableAbility = false;
    CacheAbilityAuthorized();
}

void CharacterAbility::SetEnableAbility(bool value) {
    _enableAbility = value;
    CacheAbilityAuthorized();
}

bool CharacterAbility::CacheAbilityAuthorized() {
    const Character* owner = CharacterOnwer();
    bool blocked = false;
    // Without an owner or with an empty block list nothing can block. Otherwise one shared state
    // is enough: blocking on Stun with Normal, Slow and Stun on the stack gives false.
    if (owner && !BlockConditionStates.empty())
        blocked = std::any_of(owner->conditionStates.begin(), owner->conditionStates.end(),
                              [this](CharacterConditionStates state) {
                                  return std::find(BlockConditionStates.begin(), BlockConditionStates.end(),
                                                   state) != BlockConditionStates.end();
                              });
    _cacheAbilityAuthorized = !blocked && AbilityPermitted && _enableAbility;
    return _cacheAbilityAuthorized;
}

}  // namespace GRV::Scripts::Core
