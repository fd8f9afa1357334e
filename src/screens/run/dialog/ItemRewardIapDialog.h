#pragma once
// One row of the bought or won list: the value background and its effect (left out for the
// ad-removal row), the quantity as "x{0}" and the icon.

#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"

namespace Quorvale::Scripts::UI::Popup {

// Rows are bound to shared copies of the request's entries, so a row never points into a request
// that a later dialog has replaced.
using IapBoughtSuccessEntry = std::shared_ptr<const IapBoughtSuccessData>;

class ItemRewardIapDialog : public ZentrikEngine::UI::BaseItem<IapBoughtSuccessEntry> {
public:
    Engine::Ref<Engine::GameObject> effectObj;
    Engine::Ref<Engine::GameObject> bgValue;
    Engine::Ref<Engine::Text> txtValue;
    Engine::Ref<Engine::Image> iconReward;

    void setData(const IapBoughtSuccessEntry& data) override;
};

}  // namespace Quorvale::Scripts::UI::Popup
