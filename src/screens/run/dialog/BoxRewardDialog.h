#pragma once
// The list of bought or won entries in the dialog's IapReward layout.

#include <vector>

#include "framework/ui/BaseBox.h"
#include "screens/run/dialog/ItemRewardIapDialog.h"

namespace Quorvale::Scripts::UI::Popup {

class BoxRewardDialog : public ZentrikEngine::UI::BaseBox<ItemRewardIapDialog, IapBoughtSuccessEntry> {
public:
    // One row per entry, in order, rows reused.
    void SetData(const std::vector<IapBoughtSuccessData>& listData) {
        std::vector<IapBoughtSuccessEntry> entries;
        entries.reserve(listData.size());
        for (const IapBoughtSuccessData& entry : listData)
            entries.push_back(std::make_shared<const IapBoughtSuccessData>(entry));
        SetDataSource(std::move(entries));
    }
};

}  // namespace Quorvale::Scripts::UI::Popup
