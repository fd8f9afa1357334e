#pragma once
// The completion toasts: each completed achievement level raised by the achievement manager shows
// one toast row, newest first, taken from the pool "Achievement" and handed back after its display
// time on real time, so toasts come and go while the run is paused.

#include "data/achievements/AchievementData.h"
#include "engine/EventBus.h"
#include "engine/Template.h"

namespace GRV::Scripts::Core {

class PanelAchievementNotify : public Engine::Component,
                               public Engine::EventListener<AchievementNotifyEvent> {
public:
    const Engine::Template* prefabAchievement = nullptr;  // builds an AchievementItemNotify
    float displaySeconds = 3;                             // real seconds a toast shows

    void OnBusEvent(const AchievementNotifyEvent& record) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace GRV::Scripts::Core
