/*
 * Keeps a dot's visibility in step with a shared counter. Enabling finds the counter by its asset
 * name if none was set, subscribes and refreshes once, since the value may have changed while the
 * component was disabled; disabling unsubscribes.
 */
#include "screens/home/achievements/DotAchievement.h"

#include "data/achievements/AchievementManager.h"
#include "engine/Asset.h"

namespace GRV::Scripts::Core {

void DotAchievement::OnEnable() {
    if (!achievementAbleClaim)
        achievementAbleClaim =
            dynamic_cast<Engine::IntVariable*>(Engine::Assets::Find(AchievementManager::ABLE_CLAIM_VARIABLE));
    // listening_ allows one subscription at a time, because listener_ can hold only one handle for
    // OnDisable to remove.
    if (achievementAbleClaim && !listening_) {
        Engine::Ref<DotAchievement> self(this);
        listener_ = achievementAbleClaim->AddListener([self] {
            if (self) self->Refresh();
        });
        listening_ = true;
    }
    Refresh();
}

void DotAchievement::OnDisable() {
    if (listening_ && achievementAbleClaim) achievementAbleClaim->RemoveListener(listener_);
    listening_ = false;
}

void DotAchievement::Refresh() {
    // Without a counter the dot is hidden, the same as for a count of 0.
    if (dot) dot->SetActive(achievementAbleClaim && achievementAbleClaim->Value() > 0);
}

}  // namespace GRV::Scripts::Core
