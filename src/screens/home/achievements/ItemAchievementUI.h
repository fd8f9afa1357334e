#pragma once
// One row of the achievement list: the reward's icon and quantity, the name with its level, the
// description, the progress, and the claim button (shown while unclaimed, pressable once complete)
// or the "claimed" overlay.

#include "data/achievements/AchievementData.h"
#include "engine/Handle.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"

namespace GRV::Scripts::Core {

class ItemAchievementUI : public ZentrikEngine::UI::BaseItem<AchievementData*> {
public:
    Engine::Ref<Engine::Image> iconReward;
    Engine::Ref<Engine::Text> txtQuantityReward, txtDescription, txtNameAchievement, txtProcess;
    Engine::Ref<Engine::GameObject> claimedLayer;
    Engine::Ref<Engine::Button> btnClaim;
    Engine::Ref<Engine::Image> fillProcess;
    Engine::Ref<Engine::FeedbackPlayer> feedBackOnClaim;  // optional

    void setData(AchievementData* const& data) override;
    // The claim's effect on the row: its feedback, a copy of the reward icon that flies off and is
    // gone 2 s later, and the claim's analytics request.
    void Claim();
    void LogEvent();
};

}  // namespace GRV::Scripts::Core
