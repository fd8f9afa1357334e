#include "run/pickups/PickAbleItem.h"

#include "engine/GameObject.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

void PickAbleItem::PullToCharacter(Character* owner) {
    if (!Owner) Owner = owner;
}

void PickAbleItem::Despawn() {
    if (Engine::Pool* pool = cachePool.Get()) {
        OnCompleteEvent = nullptr;
        pool->Despawn(&gameObject());
    } else {
        Engine::GameObject::Destroy(&gameObject());
    }
}

}  // namespace GRV::Scripts::Core
