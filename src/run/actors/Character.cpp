#include "run/actors/Character.h"

#include <algorithm>

#include "combat/boosters/IBaseUseItemController.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/stats/IBaseStatController.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core {

void Character::AddUseItemController(std::shared_ptr<IBaseUseItemController> controller) {
    if (!controller) return;
    auto same = std::find_if(useItemControllers.begin(), useItemControllers.end(), [&](const auto& running) {
        return running->MainItem() == controller->MainItem() && running->Owner() == controller->Owner();
    });
    if (same != useItemControllers.end() && controller->isSingleton()) {
        std::shared_ptr<IBaseUseItemController> replaced = *same;
        useItemControllers.erase(same);
        replaced->OnDestroy();
    }
    controller->OnStart();
    if (!controller->NeedUpdate()) {
        controller->OnDestroy();
        return;
    }
    useItemControllers.push_back(std::move(controller));
}

}  // namespace GRV::Scripts::Core

namespace GRV::Scripts::Core {

void Character::Initialization(std::shared_ptr<CharacterInstanceSave> data) {
    Data = std::move(data);
    if (Data && Data->inventory) Data->inventory->Owner = this;
    conditionStates.clear();
    isInitialized = true;
}

void Character::EnableCharacter() {
    if (ActiveInputByDefault) enableInput = true;
}

void Character::SetActiveInput(bool value) {
    if (value && !ActiveInputByDefault) enableInput = true;
    ActiveInputByDefault = value;
}

void Character::AddConditionState(CharacterConditionStates state) { conditionStates.push_back(state); }

void Character::RemoveConditionState(CharacterConditionStates state) {
    auto it = std::find(conditionStates.begin(), conditionStates.end(), state);
    if (it != conditionStates.end()) conditionStates.erase(it);
}

void Character::RemoveAllConditionState(CharacterConditionStates state) { std::erase(conditionStates, state); }

bool Character::HasConditionState(CharacterConditionStates state) const {
    return std::find(conditionStates.begin(), conditionStates.end(), state) != conditionStates.end();
}

void Character::OnDeath() {
    AddConditionState(CharacterConditionStates::Dead);
    enableInput = false;
    isInitialized = false;
    if (GameCoreManager* core = GameCoreManager::Instance())
        if (Data) core->CacheDataEnemy.push_back(Data);
}

void Character::RefreshData() {
    for (auto& stat : statsInstance)
        if (stat) stat->OnRefreshData();
    for (auto& controller : useItemControllers)
        if (controller && !controller->InstanceObject()) controller->RefreshData();
}

}  // namespace GRV::Scripts::Core
