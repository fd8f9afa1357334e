#pragma once
// The screen that closes every run, after a loss (behind the HUD's black layer) or a cleared zone.
//
// Opening draws the video multiplier (2 to 4) and plays the screen in; 500 ms of real time later
// the data routine fills the title (a made-up count of players who got this far), the score with
// its new-best badge, the day, and the rewards of the play mode (story: the zone's gems and cards
// of the day, the zone's character on a won last day, the run's seasonal hats; endless: the endless
// row of the day; co-op: none), shows the win or lose picture with its music and saves the zone's
// progress. When the screen has played in, the end screen counts toward the paced interstitial and
// shows one or the buttons panel (video and home), and asks the HUD to show a won character; in
// story mode the buttons panel runs the feature-unlock check.
//
// The rewards are granted into the main saved record, and written, only when the screen is
// disabled (the scene goes home). The video multiplies gems, cards and hats once per showing.
//
// The zone save and its steps are static: they use the register, not the screen.

#include <memory>
#include <string>
#include <vector>

#include "data/save/MainGameData.h"
#include "data/save/ZoneInstanceSave.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "screens/run/end/BoxRewardItem.h"
#include "screens/run/end/RewardEndGame.h"
#include "services/QMXAdsManager.h"

namespace Quorvale::Scripts::UI {

class BoxWinLose : public Engine::Component {
public:
    using ShowAdsStatus = QMXAdsManager::ShowAdsStatus;
    using MainGameData = Quorvale::Scripts::SoScript::SaveData::MainGameData;
    using ZoneInstanceSave = Quorvale::Scripts::SoScript::SaveData::ZoneInstanceSave;

    Engine::Ref<Engine::Text> txtDay, txtScore, txtEnemyKill, txtTitleOnly, txtRandomReward;
    Engine::Ref<Engine::GameObject> objWin, objLose, objHighScore;
    Engine::Ref<Engine::GameObject> objReward;  // the video button's object
    Engine::Ref<Engine::TweenPlayer> tweenEndGame;
    Engine::Ref<BoxRewardItem> boxRewardItem;
    Engine::Ref<Engine::GameObject> panelConfetti;
    Engine::Ref<Engine::CanvasGroup> panelButton;  // starts hidden and closed to the pointer
    // The new-feature panel; its entries are the lucky wheel (0) and the achievements (1).
    Engine::Ref<ZentrikEngine::UI::UIElement> uiElementUnlockNewFeature;
    std::vector<Engine::Ref<Engine::GameObject>> listShowObj;
    Engine::Ref<Engine::LayoutGroup> layoutUnlockFeature;

    // The video button: asks for a video to multiply the rewards; the offer goes either way.
    void Reward();
    void OnCallbackRewardAds(ShowAdsStatus status);
    void OnTweenEventForward();
    void CallBackInterstitialAdsResult(ShowAdsStatus status);

    // The zone progress of the run just ended, then the main record written.
    static void SaveZoneData(MainGameData& mainData);
    static void SaveBestDayOfZone(ZoneInstanceSave& zoneSave);
    static void SaveClearZone(ZoneInstanceSave& zoneSave);
    static void SaveNewInstanceZone(MainGameData& mainData);

    // The story features whose rule the zone and day just played meet are unlocked (flag and save
    // key); a newly unlocked lucky wheel or achievement screen opens the new-feature panel.
    void CheckShowUnlockFeature();

    // Every "[number]" of the text replaced by count; other bracketed words stay.
    static std::string GetDescription(const std::string& text, int count);

    const std::vector<RewardEndGameEntry>& listRewardEndGame() const { return _listRewardEndGame; }
    int currentRandomReward() const { return _currentRandomReward; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine OnShowData();
    void SetTextTitleOnly();
    void CalculateScore();
    void CheckBestScore(int64_t score);
    void SetDayData();
    void CalculateRewardStoryMode();
    void CalculateRewardEndLessMode();
    void ShowWinLoseImage();
    void DoubleReward();
    void ShowPanelButton();
    void ClearTextData();
    void SaveData(const std::vector<RewardEndGameEntry>& rows);
    Engine::Routine ShowUnlockFeature(bool isShowAchievement, bool isShowLuckySpin, bool isShowLeaderBoard);
    void PostDialog(const std::string& key);

    std::vector<RewardEndGameEntry> _listRewardEndGame;
    int _currentRandomReward = 2;
    Engine::CallbackList<>::Id tweenListener_ = 0;
    Engine::Ref<Engine::TweenPlayer> listenedTween_;
};

}  // namespace Quorvale::Scripts::UI
