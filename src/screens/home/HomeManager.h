#pragma once
// The home controller, a plain component of the home scene that dies with it. It sets story mode,
// publishes the zones' first-visit flags for the chapter list, grants two rewards that follow from
// saved progress (the fifth zone once the fourth was cleared, the third zone's character once the
// fourth zone is open), shows the continue offers of the story and endless runs, keeps the badges
// of the daily reward and the lucky wheel, gates four features behind their unlock flags with a
// notice, opens endless mode (continue or new) and, when the character selection raises the
// new-game event, saves the start of the run and asks the dialog canvas to load the run scene.

#include <cstdint>

#include "data/config/GameConfig.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"

namespace Quorvale::Scripts::UI::StoryMode {
class BoxStoryMode;
}

namespace GRV::Scripts::Core {

class VariablesAndEventsRegister;

class HomeManager : public Engine::Component {
public:
    Engine::Ref<Engine::Text> levelText;                  // the story continue line
    Engine::Ref<Engine::Text> txtLevelEndless;            // the saved endless run's day
    Engine::Ref<Engine::CanvasGroup> objContinueEndless;  // alpha 0 hidden, 1 shown
    CharacterInstanceSaveVariable* mainData = nullptr;    // assets live as long as the application
    Engine::SharedEvent* newGameEvent = nullptr;          // the character selection's start
    Engine::SharedEvent* achievementEvent = nullptr;
    Engine::Ref<Quorvale::Scripts::UI::StoryMode::BoxStoryMode> continueStoryMode;
    Engine::Ref<Engine::Button> btnDailyReward;
    Engine::Ref<Engine::GameObject> objEffectDaily;
    Engine::Ref<Engine::GameObject> objEffectLuckySpin;
    Engine::Ref<ZentrikEngine::UI::UIElement> panelDailyReward;
    Engine::Ref<Engine::GameObject> objPanelShop;
    Engine::Ref<ZentrikEngine::UI::UIElement> panelShopIap;
    Engine::SharedEvent* eventShowIap = nullptr;
    Engine::SharedEvent* panelLeaderBoard = nullptr;
    Engine::Ref<ZentrikEngine::UI::UIElement> panelInfoClassCharacter;
    Engine::SharedEvent* panelLuckySpin = nullptr;
    Engine::Ref<Engine::GameObject> objUnlock;  // shown while endless mode is locked

    int64_t _cacheTime = 0;  // ticks of the last daily claim; 0 = never
    bool _showEffectDaily = false;

    // Button actions.
    void ShowInventory();
    void ShowLuckySpin();
    void PlayEndlessMode();
    void ShowLeaderBoard();
    void LogCloudEventShopClick();
    void LogCloudDailyRewardClicked();
    // Debug actions: nothing in the game calls them.
    void HackGem();
    void HackNoelHat();
    void HackUnlockAllCharacter();
    void HackUnlockAllZone();

    // A Normal dialog naming where the feature unlocks (zone counted from 1, and the day).
    static void ShowNotificationUnlockFeature(FeatureUnlock feature);

    void UpdateTextContinue();
    void CheckContinue();
    void CheckDailyReward();
    void CheckShowNotificationLuckySpin();
    // The endless offer: continue the saved endless run (confirm dialog) or open the selection.
    void CheckContinueEndless();
    // The new-game event: day 1, saves, and the run scene behind the dissolve.
    void NewGame();
    // The daily badge is due: never claimed, or the claim's cool-down has passed.
    bool CheckTimeDiff() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateView();
    void OnClaimDailyReward();
    void ShowButtonIap();
    void ShowPanelIap();
    void OnShowCharacterClassInfo();
    void CheckUnlockZone5();
    void CheckUnlockCharacterPassZone3();
    void PostClickEvent(const std::string& eventName);

    VariablesAndEventsRegister* reg_ = nullptr;
    // Every listener attached while enabled, removed when disabled.
    std::vector<std::function<void()>> detach_;
};

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::UI {

// The gem counter: the account's gems, compact.
class BoxGem : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txtGemValue;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int64_t gems);
    Engine::LongVariable* listened_ = nullptr;
    uint32_t listener_ = 0;
};

// The backdrop behind the ad banner, shown while the banner says it is.
class BoxShowBackGroundBanner : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> objShowBackgroundBanner;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::BoolVariable* listened_ = nullptr;
    uint32_t listener_ = 0;
};

}  // namespace Quorvale::Scripts::UI
