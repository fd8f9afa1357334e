#pragma once
// The run HUD, a scene singleton of the run scene, and the switchboard of the run's screens: every
// change of the run state opens or closes the level-up box, the shop, the revive box, the day-won
// banner and the end-of-run screen; the bars (hero health, run level and experience, boss health,
// day timer), the day title and the coins follow the register and the event bus; a hit on the hero
// plays its feedback; the back-home event tears the run down and loads the home scene behind the
// dialog canvas's cover.

#include "data/inventory/ChangeExpEvent.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIElement.h"
#include "run/core/GameState.h"
#include "run/core/ShowBossEvent.h"
#include "run/damage/DamageEvents.h"
#include "run/damage/HealthChange.h"

namespace Quorvale::Scripts::UI::Characters {
class BoxUnlockCharacter;
}

namespace GRV::Scripts::Core {

class Character;
struct LevelData;

class GUIManager : public ZentrikEngine::Core::Singleton<GUIManager>,
                   public Engine::EventListener<HealthChange>,
                   public Engine::EventListener<ChangeExpEvent>,
                   public Engine::EventListener<GRVUltis::DamageEvent>,
                   public Engine::EventListener<ShowBossEvent> {
public:
    using UIElement = ZentrikEngine::UI::UIElement;

    Engine::Ref<UIElement> boxLevelUp;
    Engine::Ref<UIElement> boxUpgrade;
    Engine::Ref<UIElement> boxInfoPanel;  // the item information card; carries a BoxInfo
    Engine::Ref<UIElement> losePanel;
    Engine::Ref<UIElement> blackPanel;
    Engine::Ref<UIElement> unlockCharacterPanel;  // carries a BoxUnlockCharacter
    Engine::Ref<UIElement> revivePanel;
    Engine::Ref<UIElement> winDayPanel;
    Engine::Ref<Engine::Text> timeLabel;  // its parent object is the timer group
    Engine::Ref<Engine::Text> coinLabel;
    Engine::Ref<Engine::Text> expLabel;
    Engine::Ref<Engine::Text> levelCharacterLabel;
    Engine::Ref<Engine::Text> currentLevelGameLabel;
    Engine::Ref<Engine::Text> healthLabel;
    Engine::Ref<Engine::GameObject> coinObj, hpObj, starObj, dayObj, hudInGame;
    Engine::Ref<UIElement> readyLayer;
    Engine::Ref<Engine::Image> fillTime, fillExp, fillHP, fillHPBoss;
    Engine::Ref<Engine::Image> imgTimeBg;
    Engine::FloatVariable* timeCountDown = nullptr;
    Engine::Ref<Engine::GameObject> lowHPLayer;
    Engine::Ref<Engine::TweenPlayer> OnMainCharacterHit;                    // the hero-hit feedback
    Engine::SharedCollection<Engine::GameObject>* worldEntities = nullptr;  // live actors of the run
    Engine::SharedCollection<Engine::GameObject>* itemDrop = nullptr;       // live drops of the run
    Engine::SharedEvent* OnNewGameEvent = nullptr;
    Engine::Ref<Engine::Button> btnPause;
    Engine::Ref<UIElement> warningBoss, warningBossEffect;
    Engine::Ref<UIElement> layerHP;
    Engine::Ref<Engine::Text> textHpBoss;

    // The hero exists and its initial health is set: health bar initial / maximum, label both whole.
    void OnInstantiateMainPlayer();
    // At run start, with the run record's experience.
    void OnUpdateExpEndlessMode(float currentExp);
    // Run level, experience bar and label for an experience value, from the game configuration's
    // experience table.
    void OnShowExp(float currentExp);
    // Opens the get-ready layer.
    void PrePlay();

    void OnChangeStateGame(GameState state);
    void UpdateTime();
    void OnChangeLevel();
    void OnChangeCoinMainPlayer();
    // The back-home sequence.
    void OnNewGameClick();

    void OnBusEvent(const HealthChange& record) override;
    void OnBusEvent(const ChangeExpEvent& record) override;
    void OnBusEvent(const GRVUltis::DamageEvent& record) override;
    void OnBusEvent(const ShowBossEvent& record) override;

    bool isShowEffectClock() const { return _isShowEffectClock; }
    Character* cachedBoss() const { return cacheBoss.Get(); }
    // The day's level record the timer bar measures against, or nullptr.
    static const LevelData* DayLevelData();
    // An endless day past the endless zone's levels plays a level of the fall-back zone: the day
    // modulo the endless level count, brought once into the fall-back zone's range, else its last.
    static int FallBackIndex(int day, int endlessCount, int fallBackCount);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetHudGroups(bool active);
    void CloseBossLayers();
    void OnShowBlackScreen();
    void OnShowUnlockCharacter();
    // An item-card request was posted: the information card opens, or reads it again when open.
    void OnShowBoxInfo();
    Engine::GameObject* TimerGroup() const;

    bool _isShowEffectClock = false;
    Engine::Ref<Engine::TweenPlayer> clockFill_, clockBg_;
    Engine::Ref<Character> cacheBoss;
    // Listener ids of the register's variables and events, dropped when disabled.
    std::vector<std::function<void()>> unhook_;
};

}  // namespace GRV::Scripts::Core
