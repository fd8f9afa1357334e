#pragma once
// A row of the end-of-run rewards: the icon, or the character's model with its mark, and
// "x{quantity}".

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "screens/run/end/RewardEndGame.h"

namespace Quorvale::Scripts::UI {

class ItemRewardEndGame : public ZentrikEngine::UI::BaseItem<RewardEndGameEntry> {
public:
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Image> skeletonView;  // the character's model
    Engine::Ref<Engine::Text> txtQuantity;
    Engine::Ref<Engine::GameObject> objNotice;  // shown on a character row

    void setData(const RewardEndGameEntry& data) override;
};

}  // namespace Quorvale::Scripts::UI
