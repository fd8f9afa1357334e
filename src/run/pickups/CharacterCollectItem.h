#pragma once
// The actor's collection ability: it claims the pickups around the actor, grants what arrives and
// counts the coins collected in the day, from which the end-of-day coin bonus is paid.

#include "engine/Component.h"
#include "engine/Template.h"

namespace GRV::Scripts::Core {

class Character;

class CharacterCollectItem : public Engine::Component {
public:
    const Engine::Template* prefabBonusCoin = nullptr;  // floating text of the bonus
    bool triggerEventOnCollect = false;
    int cacheCoinCollect = 0;  // coins collected since the day's PrePlay

    // Pays the day's coin bonus into the actor's run inventory: the coin bonus stat, as a
    // percentage, of the coins collected in the day, truncated. Nothing when the stat is not
    // above 0.
    void Bonus();

private:
    Character* CharacterOnwer() const;
};

}  // namespace GRV::Scripts::Core
