#pragma once
// The dialog box of the global dialog canvas, with four layouts chosen by the request's type:
// Normal (a message and OK), Reward (an icon or a character with its quantity), Confirm (a message
// with Yes and No) and IapReward (a message over a list of bought or won entries). A request
// without what its layout needs falls back to Normal (Reward, Confirm) or shows no layout
// (IapReward).
//
// Each button is interactable from the moment its layout is built until its first press, so one
// press closes the box once; building a layout clears the callbacks an earlier request left on
// its buttons.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "screens/run/dialog/BoxRewardDialog.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"

namespace Quorvale::Scripts::UI::Popup {

class BoxNotification : public Engine::Component {
public:
    Engine::Ref<ZentrikEngine::UI::UIElement> uiElement;  // the panel the buttons close
    // Normal
    Engine::Ref<Engine::Text> des;
    Engine::Ref<Engine::Button> btnConfirm;
    Engine::Ref<Engine::GameObject> objContentNormal;
    // Reward
    Engine::Ref<Engine::Image> iconGem;
    Engine::Ref<Engine::Image> iconCharacter;  // the character's model on the interface
    Engine::Ref<Engine::Text> txtValue;
    Engine::Ref<Engine::GameObject> objContentReward;
    Engine::Ref<Engine::Button> btnConfirmReward;
    // Confirm
    Engine::Ref<Engine::GameObject> objContentConfirm;
    Engine::Ref<Engine::Text> textContentConfirm;
    Engine::Ref<Engine::Button> btnConfirmYes;
    Engine::Ref<Engine::Button> btnConfirmNo;
    Engine::Ref<Engine::Text> textConfirmYes;
    Engine::Ref<Engine::Text> textConfirmNo;
    // IapReward
    Engine::Ref<Engine::GameObject> objContentIapReward;
    Engine::Ref<Engine::Text> txtDesRewardIap;
    Engine::Ref<Engine::Button> btnConfirmIapReward;
    Engine::Ref<BoxRewardDialog> boxRewardDialog;
    // Outside the layouts: shown only for an IapReward request without a list, which would otherwise
    // leave the player in front of an empty box with no button.
    Engine::Ref<Engine::Button> btnClose;

    // Picks and fills a layout. False when the request cannot be shown at all (a Reward of a kind
    // the layout has no picture for); the caller then leaves the panel closed.
    bool ShowDialog(DialogCanvasType canvasType, const std::string& mess,
                    const std::optional<RewardInfo>& rewardInfo, std::function<void()> callBack,
                    const std::optional<DialogConfirmData>& confirmData,
                    const std::optional<std::vector<IapBoughtSuccessData>>& listIap);
    // The Normal layout's message only.
    void SetTextMessage(const std::string& mess);

    // The character the Reward layout's model shows (empty when it shows none yet).
    const std::string& shownCharacterId() const { return shownCharacterId_; }
    // How many times the model was rebuilt for a new character.
    int characterModelBuilds() const { return characterModelBuilds_; }

private:
    void HideLayouts();
    void ShowNormal(const std::string& mess, std::function<void()> callBack);
    bool ShowReward(const RewardInfo& rewardInfo, std::function<void()> callBack);
    void ShowConfirm(const std::string& mess, const DialogConfirmData& confirmData);
    void ShowIapReward(const std::string& mess, const std::vector<IapBoughtSuccessData>& listIap,
                       std::function<void()> callBack);
    // The button's listeners replaced by: the callback (when given), then closing the box.
    void Arm(Engine::Button* button, std::function<void()> callBack, bool callBackAfterClose = false);

    std::string shownCharacterId_;
    int characterModelBuilds_ = 0;
};

}  // namespace Quorvale::Scripts::UI::Popup
