/*
 * Turns achievement events from the bus into pooled toast rows under this object. It listens only
 * while enabled, so an event raised while it is disabled shows no toast. Each event spawns a row,
 * fills it, moves it to the front and schedules its return to the pool.
 */
#include "screens/home/achievements/PanelAchievementNotify.h"

#include "engine/Log.h"
#include "framework/util/GameObjectExtensions.h"
#include "screens/home/achievements/AchievementItemNotify.h"

namespace GRV::Scripts::Core {

void PanelAchievementNotify::OnEnable() {
    Engine::EventBus::AddListener<AchievementNotifyEvent>(this);
}

void PanelAchievementNotify::OnDisable() {
    Engine::EventBus::RemoveListener<AchievementNotifyEvent>(this);
}

void PanelAchievementNotify::OnBusEvent(const AchievementNotifyEvent& record) {
    if (!prefabAchievement) {
        Engine::Log::Error("PanelAchievementNotify: no toast template");
        return;
    }
    Engine::Ref<Engine::Pool> pool;
    Engine::GameObject* toast =
        GameObjectExtensions::SpawnFromPool(*prefabAchievement, "Achievement", pool, 10, &gameObject());
    if (!toast) return;
    // A pooled row may still hold an earlier toast's text, so it is filled on every spawn.
    if (auto* row = toast->GetComponent<AchievementItemNotify>()) row->setData(record.data);
    // The layout group places children in sibling order from the top, so the first sibling is the
    // top row.
    toast->SetAsFirstSibling();
    if (pool) pool->Despawn(toast, displaySeconds, Engine::TimeMode::Unscaled);
}

}  // namespace GRV::Scripts::Core
