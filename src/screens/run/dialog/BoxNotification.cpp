/*
 * Fills one layout of the dialog box per request and ties its buttons to closing the panel.
 * ShowDialog hides everything, then hands over to one of the Show functions, which turns on its
 * group, writes its texts and passes its buttons to Arm. The box is reused from request to
 * request, so anything a layout changes stays until a later request changes it again. Widget
 * handles are tested before use, so a box with a missing widget skips that part.
 */
#include "screens/run/dialog/BoxNotification.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/CharacterCollection.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace Quorvale::Scripts::UI::Popup {

using GRV::Scripts::Core::RewardType;

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

bool BoxNotification::ShowDialog(DialogCanvasType canvasType, const std::string& mess,
                                 const std::optional<RewardInfo>& rewardInfo, std::function<void()> callBack,
                                 const std::optional<DialogConfirmData>& confirmData,
                                 const std::optional<std::vector<IapBoughtSuccessData>>& listIap) {
    // Hiding comes first because a new request can replace one still on screen; otherwise two
    // layouts could overlap.
    HideLayouts();
    switch (canvasType) {
        case DialogCanvasType::Normal:
            ShowNormal(mess, std::move(callBack));
            return true;
        case DialogCanvasType::Reward:
            // This is the one branch whose result can be false, since ShowReward refuses reward
            // types it has no picture for.
            if (rewardInfo) return ShowReward(*rewardInfo, std::move(callBack));
            ShowNormal(mess, std::move(callBack));
            return true;
        case DialogCanvasType::Confirm:
            // With confirmData present, callBack is not used: the Yes and No buttons take their
            // own callbacks from the data.
            if (confirmData)
                ShowConfirm(mess, *confirmData);
            else
                ShowNormal(mess, std::move(callBack));
            return true;
        case DialogCanvasType::IapReward:
            // Without a list no layout is shown. The panel still opens, so the player is given a way
            // out: the box's own close button, which acts as the layout's OK would.
            if (listIap) {
                ShowIapReward(mess, *listIap, std::move(callBack));
            } else if (btnClose) {
                btnClose->gameObject().SetActive(true);
                Arm(btnClose.Get(), std::move(callBack), true);
            }
            return true;
    }
    return true;
}

void BoxNotification::SetTextMessage(const std::string& mess) {
    SetText(des, mess);
}

void BoxNotification::HideLayouts() {
    SetActive(objContentNormal, false);
    SetActive(objContentReward, false);
    SetActive(objContentConfirm, false);
    SetActive(objContentIapReward, false);
    // The close button belongs to none of the four groups, so hiding them does not hide it.
    if (btnClose) btnClose->gameObject().SetActive(false);
}

void BoxNotification::ShowNormal(const std::string& mess, std::function<void()> callBack) {
    SetActive(objContentNormal, true);
    SetText(des, mess);
    Arm(btnConfirm.Get(), std::move(callBack));
}

bool BoxNotification::ShowReward(const RewardInfo& rewardInfo, std::function<void()> callBack) {
    switch (rewardInfo.rewardType) {
        // Currency and pieces share one image, while a character uses the other. Both sit in the
        // same place, so turning one on goes with turning the other off.
        case RewardType::Currency:
        case RewardType::Pieces:
            if (iconGem) {
                iconGem->gameObject().SetActive(true);
                if (rewardInfo.icon) iconGem->sprite = rewardInfo.icon->ToShapeSprite();
            }
            if (iconCharacter) iconCharacter->gameObject().SetActive(false);
            break;
        case RewardType::Character: {
            if (iconGem) iconGem->gameObject().SetActive(false);
            if (iconCharacter) iconCharacter->gameObject().SetActive(true);
            // Each lookup passes null on to the next, so a missing register, collection or
            // character ends in a null character and the model is left alone.
            const auto* reg = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
            const auto* collection = reg ? reg->characterCollection.Get() : nullptr;
            const auto* character = collection ? collection->GetCharacterData(rewardInfo.id) : nullptr;
            // A character the model already shows is not rebuilt; an unknown one leaves it as it was.
            if (character && iconCharacter && shownCharacterId_ != character->ID) {
                iconCharacter->sprite = character->skeletonData.ToShapeSprite();
                shownCharacterId_ = character->ID;
                ++characterModelBuilds_;
            }
            break;
        }
        default:
            // Leaving here, before the group is turned on and the button armed, keeps a refused
            // reward from showing a half-filled layout.
            Engine::Log::Error("BoxNotification: a reward dialog cannot show a reward of type ",
                               int(rewardInfo.rewardType), "; the dialog stays closed");
            return false;
    }
    SetActive(objContentReward, true);
    // A quantity of 25 reads "x25".
    SetText(txtValue, Engine::TextFormat::Format("x{0}", rewardInfo.quantity));
    Arm(btnConfirmReward.Get(), std::move(callBack));
    return true;
}

void BoxNotification::ShowConfirm(const std::string& mess, const DialogConfirmData& confirmData) {
    SetActive(objContentConfirm, true);
    SetText(textContentConfirm, mess);
    SetText(textConfirmYes, confirmData.textYes);
    SetText(textConfirmNo, confirmData.textNo);
    // Arm is called once per button, so either answer runs its own callback and then closes the
    // same panel.
    Arm(btnConfirmYes.Get(), confirmData.CallBackYes);
    Arm(btnConfirmNo.Get(), confirmData.CallBackNo);
}

void BoxNotification::ShowIapReward(const std::string& mess, const std::vector<IapBoughtSuccessData>& listIap,
                                    std::function<void()> callBack) {
    SetActive(objContentIapReward, true);
    SetText(txtDesRewardIap, mess);
    if (boxRewardDialog) boxRewardDialog->SetData(listIap);
    Arm(btnConfirmIapReward.Get(), std::move(callBack), true);
}

void BoxNotification::Arm(Engine::Button* button, std::function<void()> callBack, bool callBackAfterClose) {
    if (!button) return;
    // The previous press turned the button off, so it has to be turned on again for each request.
    button->SetInteractable(true);
    button->onClick.RemoveAllListeners();
    // The closure keeps a handle instead of the raw pointer and tests it when pressed, as the
    // button may be gone by then.
    Engine::Ref<Engine::Button> self(button);
    auto close = [this, self] {
        if (uiElement) uiElement->close();
        if (self) self->SetInteractable(false);
    };
    // Closing first matters when the callback posts another dialog: the new one opens after this
    // close instead of being shut by it.
    if (callBackAfterClose) {
        button->onClick.AddListener([close, callBack = std::move(callBack)] {
            close();
            if (callBack) callBack();
        });
        return;
    }
    // An empty callback is not added, because calling an empty std::function throws. The close
    // listener is added either way, so the button still shuts the box.
    if (callBack) button->onClick.AddListener(std::move(callBack));
    button->onClick.AddListener(close);
}

}  // namespace Quorvale::Scripts::UI::Popup
