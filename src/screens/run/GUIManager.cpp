#include "screens/run/GUIManager.h"

#include "data/config/GameConfig.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GameCoreManager;
using GRV::Scripts::Core::Health;

void GUIManager::OnInstantiateMainPlayer() {
    GameCoreManager* core = GameCoreManager::Instance();
    GRV::Scripts::Core::Character* hero = core ? core->MainPlayer() : nullptr;
    Health* health = hero ? hero->GetComponent<Health>() : nullptr;
    if (!health) return;
    if (Engine::Image* fill = fillHP.Get())
        fill->SetFillAmount(health->MaxHealth > 0 ? float(health->InitialHealth / health->MaxHealth) : 0.0f);
    if (Engine::Text* label = healthLabel.Get())
        label->SetText(Engine::Concat(int64_t(health->InitialHealth), "/", int64_t(health->MaxHealth)));
}

void GUIManager::OnUpdateExpEndlessMode(float currentExp) {
    OnShowExp(currentExp);
}

void GUIManager::OnShowExp(float currentExp) {
    const GameConfig* config = GameConfig::Instance();
    if (!config || config->levelConfig.empty()) return;
    const auto& table = config->levelConfig;
    const GRV::Scripts::Core::LevelCharacterConfig* reached = &table.front();
    const GRV::Scripts::Core::LevelCharacterConfig* next = &table.front();
    for (size_t i = 0; i < table.size(); ++i) {
        if (currentExp < table[i].exp) {
            next = &table[i];
            break;
        }
        reached = &table[i];
        if (i + 1 == table.size()) next = &table[i];
    }
    if (Engine::Text* label = levelCharacterLabel.Get()) label->SetText(std::to_string(reached->level));
    if (Engine::Image* fill = fillExp.Get()) {
        float amount = next->level == reached->level
                           ? 1.0f
                           : (currentExp - float(reached->exp)) / (float(next->exp) - float(reached->exp));
        fill->SetFillAmount(amount);
    }
    if (Engine::Text* label = expLabel.Get())
        label->SetText(Engine::TextFormat::Format("{0}", currentExp - float(reached->exp)));
}

}  // namespace Quorvale::Scripts::UI
