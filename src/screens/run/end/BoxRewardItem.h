#pragma once
// The list view of the end-of-run rewards, one ItemRewardEndGame per row.

#include <utility>
#include <vector>

#include "framework/ui/BaseBox.h"
#include "screens/run/end/ItemRewardEndGame.h"

namespace Quorvale::Scripts::UI {

class BoxRewardItem : public ZentrikEngine::UI::BaseBox<ItemRewardEndGame, RewardEndGameEntry> {
public:
    void SetData(std::vector<RewardEndGameEntry> list) { SetDataSource(std::move(list)); }
};

}  // namespace Quorvale::Scripts::UI
