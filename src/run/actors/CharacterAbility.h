#pragma once
// The base of an actor's abilities (movement, equipment, item collection): components on the
// actor's object that the actor calls in orderAbility order every frame, after every frame and every
// physics step, but only while the ability is authorised.
//
// Authorisation is cached: it is recomputed when the ability is initialised, enabled or disabled and
// whenever the owner's condition stack changes, so the per-frame test is one read. An ability with
// blocking states is blocked while any of them is on its owner's stack; an ability that is not
// blocked is authorised when it is permitted and enabled.

#include <vector>

#include "engine/Handle.h"
#include "framework/time/TimeControlBehavior.h"
#include "run/actors/CharacterConditionStates.h"
#include "run/actors/FacingCharacter.h"

namespace GRV::Scripts::Core {

class Character;

class CharacterAbility : public ZentrikEngine::Timer::TimeControlBehavior {
public:
    int orderAbility = 0;  // call order, ascending; equal orders keep the order of attachment
    bool AbilityPermitted = true;
    std::vector<CharacterConditionStates> BlockConditionStates;

    virtual bool AbilityAuthorized() const { return _cacheAbilityAuthorized; }
    virtual void Flip(FacingCharacter facing) {}
    virtual void Initialization() { CacheAbilityAuthorized(); }
    virtual void EveryFrame() {}
    virtual void LateEveryFrame() {}
    virtual void FixedEveryFrame() {}
    virtual void EnableAbility();
    virtual void DisableAbility();
    virtual void OnEnableInput(bool enabled) {}
    virtual void OnChangeState() { CacheAbilityAuthorized(); }

    Character* CharacterOnwer() const { return owner_.Get(); }
    void SetCharacterOnwer(Character* owner) { owner_ = owner; }
    bool enableAbility() const { return _enableAbility; }
    void SetEnableAbility(bool value);
    // Computes and caches the authorisation.
    bool CacheAbilityAuthorized();

protected:
    bool _enableAbility = false;
    bool _cacheAbilityAuthorized = false;

private:
    Engine::Ref<Character> owner_;
};

}  // namespace GRV::Scripts::Core
