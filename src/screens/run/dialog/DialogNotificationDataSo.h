#pragma once
// The dialog request. A screen never opens a dialog itself: it makes a new request, fills what its
// layout needs and sets it on the register's dialogNotificationDataSoVariable; the global dialog
// canvas hears the change and shows it. There is no queue: a new request replaces the shown one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/ItemIcon.h"
#include "engine/SharedVariable.h"
#include "screens/run/dialog/RewardType.h"

namespace Quorvale::Scripts::UI::Popup {

enum class DialogCanvasType : int32_t { Normal = 0, Reward = 1, Confirm = 2, IapReward = 3 };

// Texts and callbacks of the Confirm layout.
struct DialogConfirmData {
    std::string textYes = "Yes";
    std::string textNo = "No";
    std::function<void()> CallBackYes;
    std::function<void()> CallBackNo;
};

// What the Reward layout shows.
struct RewardInfo {
    std::optional<Quorvale::Scripts::SoScript::ItemIcon> icon;
    int64_t quantity = 0;
    std::string id;  // the character's item id when the reward is a character
    GRV::Scripts::Core::RewardType rewardType = GRV::Scripts::Core::RewardType::Currency;
};

// One row of a bought or won list (the IapReward layout).
struct IapBoughtSuccessData {
    std::optional<Quorvale::Scripts::SoScript::ItemIcon> icon;
    int64_t quantity = 0;
    bool isNoAds = false;  // the ad-removal row, shown without the value background and effect
};

// Every field is empty after construction. A Reward request without rewardInfo and a Confirm request
// without confirmData fall back to the Normal layout; an IapReward request without a list shows none.
struct DialogNotificationDataSo {
    std::string content;
    std::function<void()> ConfirmAction;
    DialogCanvasType dialogCanvasType = DialogCanvasType::Normal;
    std::optional<RewardInfo> rewardInfo;
    std::optional<DialogConfirmData> confirmData;
    std::optional<std::vector<IapBoughtSuccessData>> listIapBoughtSuccessData;
};

// Holds the last request posted, or none. Requests are made at run time; none is authored.
class DialogNotificationDataSoVariable
    : public Engine::SharedVariable<std::shared_ptr<DialogNotificationDataSo>> {
    ENGINE_SERIALIZABLE(DialogNotificationDataSoVariable)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Quorvale::Scripts::UI::Popup

ENGINE_ENUM_NAMES(Quorvale::Scripts::UI::Popup::DialogCanvasType, "Normal", "Reward", "Confirm", "IapReward");
