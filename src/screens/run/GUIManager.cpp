/*
 * Each HUD element is redrawn from its source when a register variable, shared event or bus event
 * reports a change, and OnEnable pulls the current values once so nothing waits for the first
 * change. OnChangeStateGame maps the run state to panels, and losing goes through a black panel
 * whose finished tween opens the end screen. Each variable, shared-event and tween subscription
 * leaves an undo function in unhook_, while bus listeners are added and removed by type. Panels
 * and labels are optional: a missing one is skipped and the rest still updates.
 */
#include "screens/run/GUIManager.h"

#include <algorithm>
#include <cctype>

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/PlayMode.h"
#include "engine/Localization.h"
#include "engine/TextFormat.h"
#include "engine/Tween.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/StringUtils.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"
#include "run/spawning/LevelDataContainer.h"
#include "screens/home/BoxInfo.h"
#include "screens/home/BoxUnlockCharacter.h"
#include "screens/run/dialog/GlobalCanvasDialog.h"

namespace GRV::Scripts::Core {

using Quorvale::Scripts::SoScript::SaveData::PlayMode;

namespace {

VariablesAndEventsRegister* Register() {
    return VariablesAndEventsRegister::Instance();
}

void Open(const Engine::Ref<ZentrikEngine::UI::UIElement>& panel) {
    if (panel) panel->show();
}
void Close(const Engine::Ref<ZentrikEngine::UI::UIElement>& panel) {
    if (panel) panel->close();
}
// Unlike Close, this leaves a panel that is already inactive alone, so its close() is not run a
// second time.
void CloseIfActive(const Engine::Ref<ZentrikEngine::UI::UIElement>& panel) {
    if (panel && panel->gameObject().activeSelf()) panel->close();
}

// The casts cut the fraction off instead of rounding: 99.7 of 100 reads "99/100", and a hero with
// 0.4 health left reads 0.
std::string HealthText(double current, double maximum) {
    return Engine::Concat(int64_t(current), "/", int64_t(maximum));
}

}  // namespace

// Until these are cached they stay null, and UpdateTime, which OnEnable already calls, then leaves
// the clock animation out.
void GUIManager::Start() {
    if (fillTime) clockFill_ = fillTime->GetComponent<Engine::TweenPlayer>();
    if (imgTimeBg) clockBg_ = imgTimeBg->GetComponent<Engine::TweenPlayer>();
}

// A subscription added here needs its counterpart in OnDisable or in unhook_; otherwise enabling
// the HUD again would register the handler twice and the captured this could outlive the object.
void GUIManager::OnEnable() {
    Engine::EventBus::AddListener<HealthChange>(this);
    Engine::EventBus::AddListener<ChangeExpEvent>(this);
    Engine::EventBus::AddListener<GRVUltis::DamageEvent>(this);
    Engine::EventBus::AddListener<ShowBossEvent>(this);
    if (VariablesAndEventsRegister* reg = Register()) {
        if (auto* state = reg->gameState.Get()) {
            auto id = state->AddListener([this](const GameState& s) { OnChangeStateGame(s); });
            unhook_.push_back([state, id] { state->RemoveListener(id); });
        }
        if (auto* coins = reg->currentCoin.Get()) {
            auto id = coins->AddListener([this] { OnChangeCoinMainPlayer(); });
            unhook_.push_back([coins, id] { coins->RemoveListener(id); });
        }
        if (auto* day = reg->currentLevel.Get()) {
            auto id = day->AddListener([this] { OnChangeLevel(); });
            unhook_.push_back([day, id] { day->RemoveListener(id); });
        }
        if (auto* info = reg->onShowBoxInfo.Get()) {
            auto id = info->AddListener([this] { OnShowBoxInfo(); });
            unhook_.push_back([info, id] { info->RemoveListener(id); });
        }
        if (auto* won = reg->showUnlockCharacterInGame.Get()) {
            auto id = won->AddListener([this] { OnShowUnlockCharacter(); });
            unhook_.push_back([won, id] { won->RemoveListener(id); });
        }
    }
    if (Engine::SharedEvent* home = OnNewGameEvent) {
        auto id = home->AddListener([this] { OnNewGameClick(); });
        unhook_.push_back([home, id] { home->RemoveListener(id); });
    }
    if (Engine::FloatVariable* timer = timeCountDown) {
        auto id = timer->AddListener([this] { UpdateTime(); });
        unhook_.push_back([timer, id] { timer->RemoveListener(id); });
    }
    if (UIElement* black = blackPanel.Get()) {
        if (Engine::TweenPlayer* tween = black->localTweenShow.Get()) {
            auto id = tween->onForwardArrived.AddListener([this] { OnShowBlackScreen(); });
            // The tween is held through a Ref, unlike the variables above, because it may be gone
            // by the time the undo function runs.
            Engine::Ref<Engine::TweenPlayer> ref(tween);
            unhook_.push_back([ref, id] {
                if (ref) ref->onForwardArrived.RemoveListener(id);
            });
        }
    }
    // Fills timer, title and coins from the current values and brings back the HUD groups that
    // losing or winning the run has hidden.
    UpdateTime();
    OnChangeLevel();
    OnChangeCoinMainPlayer();
    SetHudGroups(true);
}

void GUIManager::OnDisable() {
    Engine::EventBus::RemoveListener<HealthChange>(this);
    Engine::EventBus::RemoveListener<ChangeExpEvent>(this);
    Engine::EventBus::RemoveListener<GRVUltis::DamageEvent>(this);
    Engine::EventBus::RemoveListener<ShowBossEvent>(this);
    for (auto& unhook : unhook_) unhook();
    unhook_.clear();
    Close(blackPanel);
}

// Reads InitialHealth and not CurrentHealth, so it suits only the moment the hero is created;
// later changes come through HealthChange.
void GUIManager::OnInstantiateMainPlayer() {
    GameCoreManager* core = GameCoreManager::Instance();
    Character* hero = core ? core->MainPlayer() : nullptr;
    Health* health = hero ? hero->GetComponent<Health>() : nullptr;
    if (!health) return;
    if (Engine::Image* fill = fillHP.Get())
        fill->SetFillAmount(health->MaxHealth > 0 ? float(health->InitialHealth / health->MaxHealth) : 0.0f);
    if (Engine::Text* label = healthLabel.Get())
        label->SetText(HealthText(health->InitialHealth, health->MaxHealth));
}

void GUIManager::OnUpdateExpEndlessMode(float currentExp) {
    OnShowExp(currentExp);
}

// Expects the table in ascending order of experience. It looks for the last entry already reached
// and the first one not yet reached, then shows progress between the two. With entries at 0, 10
// and 30 for levels 1, 2 and 3, an experience of 15 shows level 2, a bar of (15 - 10) / (30 - 10)
// = 0.25 and the label 5.
void GUIManager::OnShowExp(float currentExp) {
    const GameConfig* config = GameConfig::Instance();
    if (!config || config->levelConfig.empty()) return;
    const auto& table = config->levelConfig;
    const LevelCharacterConfig* reached = &table.front();
    const LevelCharacterConfig* next = &table.front();
    for (size_t i = 0; i < table.size(); ++i) {
        // The comparison is strict, so an experience exactly equal to an entry counts as having
        // reached it.
        if (currentExp < table[i].exp) {
            next = &table[i];
            break;
        }
        reached = &table[i];
        // At the last entry there is nothing further to reach, so next is the same record as
        // reached. In the example an experience of 30 or more ends here.
        if (i + 1 == table.size()) next = &table[i];
    }
    if (Engine::Text* label = levelCharacterLabel.Get()) label->SetText(std::to_string(reached->level));
    if (Engine::Image* fill = fillExp.Get()) {
        // Equal levels mean no range to divide by, and the bar is shown full. Otherwise
        // reached->exp <= currentExp < next->exp, so the divisor is above zero and the result
        // stays from 0 up to, but not including, 1.
        float amount = next->level == reached->level
                           ? 1.0f
                           : (currentExp - float(reached->exp)) / (float(next->exp) - float(reached->exp));
        fill->SetFillAmount(amount);
    }
    // Below the first entry the experience counts from 0: the label never shows a negative amount.
    if (Engine::Text* label = expLabel.Get())
        label->SetText(Engine::TextFormat::Format("{0}", std::max(0.0f, currentExp - float(reached->exp))));
}

void GUIManager::PrePlay() {
    Open(readyLayer);
}

// Runs on each reported state change. The pause button and the day-won banner are settled first
// for all states, then the switch opens or closes what the new state needs. States without a case,
// such as Pause, leave the other panels as they are.
void GUIManager::OnChangeStateGame(GameState state) {
    if (btnPause) btnPause->SetInteractable(state == GameState::Playing);
    // Closing the banner up front means no other state has to remember it; the Win case opens it
    // again.
    Close(winDayPanel);
    switch (state) {
        case GameState::PrePlay:
            CloseBossLayers();
            Open(readyLayer);
            // Undoes the boss event, which hides the timer group while the boss bar takes over.
            if (Engine::GameObject* timer = TimerGroup()) timer->SetActive(true);
            break;
        case GameState::Playing:
            CloseIfActive(boxLevelUp);
            CloseIfActive(boxUpgrade);
            CloseIfActive(boxInfoPanel);
            break;
        case GameState::Lose:
            SetHudGroups(false);
            // The end screen is not opened here: when the black panel's show tween arrives,
            // OnShowBlackScreen opens it. YouWon skips that cover and opens the same panel
            // directly.
            Open(blackPanel);
            break;
        case GameState::LevelUp:
            CloseBossLayers();
            Open(boxLevelUp);
            break;
        case GameState::Upgrade:
            CloseBossLayers();
            CloseIfActive(boxLevelUp);
            Open(boxUpgrade);
            break;
        case GameState::Win:
            Open(winDayPanel);
            break;
        case GameState::YouWon:
            SetHudGroups(false);
            Open(losePanel);
            break;
        case GameState::Revive:
            Open(revivePanel);
            break;
        default:
            break;
    }
}

// The record is borrowed from the level data, so the caller must not free it. Null means that no
// record could be found for the day, and UpdateTime then leaves the timer bar unchanged.
const LevelData* GUIManager::DayLevelData() {
    VariablesAndEventsRegister* reg = Register();
    if (!reg || !reg->currentLevel || !reg->modeGame) return nullptr;
    const int day = reg->currentLevel->Value();
    if (reg->modeGame->Value() == PlayMode::Endless) {
        const LevelDataContainer* levels = LevelDataContainer::Instance();
        if (!levels) return nullptr;
        const auto& endless = levels->endlessData.zoneEndless.levels;
        const auto& fallBack = levels->endlessData.zoneFallBack.levels;
        // Days up to the endless level count map to a level of their own; later ones draw on the
        // fall-back zone. The index is checked against the vector before use, so an unexpected
        // result gives null and not a read out of range.
        if (day <= int(endless.size())) {
            const int index = GRVUltis::GetIndexFromLevelInZoneEndless(day);
            return index >= 0 && index < int(endless.size()) ? &endless[index] : nullptr;
        }
        // An empty endless zone or fall-back is reported when the data loads; here it only means
        // there is no record to measure against.
        if (endless.empty() || fallBack.empty()) return nullptr;
        // Both lists are known to hold something at this point, which FallBackIndex relies on: an
        // endless count of 0 would be a division by zero, and a fall-back count of 0 would give
        // index -1.
        return &fallBack[FallBackIndex(day, int(endless.size()), int(fallBack.size()))];
    }
    const ZoneData* zone =
        GRVUltis::GetCurrentZoneByIndex(reg->currentZoneLevel ? reg->currentZoneLevel->Value() : 0);
    if (!zone) return nullptr;
    const int index = GRVUltis::GetIndexFromLevelInZone(day);
    return index >= 0 && index < int(zone->levels.size()) ? &zone->levels[index] : nullptr;
}

// With 10 endless and 4 fall-back levels, day 23 gives 3 and is used as it is; day 15 gives 5,
// less 4 is 1; day 19 gives 9, less 4 is 5, still too high, so the last index, 3, is used. The day
// must not be negative, since the remainder would be negative too.
int GUIManager::FallBackIndex(int day, int endlessCount, int fallBackCount) {
    int i = day % endlessCount;
    if (i >= fallBackCount) i -= fallBackCount;
    return i < fallBackCount ? i : fallBackCount - 1;
}

// Redraws the timer and runs the last-seconds clock effect. _isShowEffectClock is the latch
// between the two: it makes the tweens start once instead of at each timer change, and holds back
// the reset of colour and scale while they run.
void GUIManager::UpdateTime() {
    if (!timeCountDown) return;
    const float left = timeCountDown->Value();
    // Whole seconds, cut off and not rounded: 4.9 seconds left reads 4.
    if (Engine::Text* label = timeLabel.Get()) label->SetText(std::to_string(int(left)));
    if (const LevelData* level = DayLevelData())
        if (fillTime && level->timeLevel > 0) fillTime->SetFillAmount(left / level->timeLevel);
    // Clears whatever the effect left on the label and images. It stands before the latch changes
    // below, so after the effect stops the reset comes with the next call, not this one.
    if (!_isShowEffectClock) {
        if (timeLabel) timeLabel->color = Engine::Color::white();
        if (imgTimeBg) imgTimeBg->transform().SetLocalScale(Engine::Vector2::one());
        if (fillTime) fillTime->transform().SetLocalScale(Engine::Vector2::one());
    }
    VariablesAndEventsRegister* reg = Register();
    const bool playing = reg && reg->gameState && reg->gameState->Value() == GameState::Playing;
    // Starts at 5 seconds or less, and only while Playing. If the timer jumps straight to 0 with
    // the latch still off, this branch runs first, and the stop below has to wait for another
    // call.
    if (left <= 5 && !_isShowEffectClock && playing) {
        _isShowEffectClock = true;
        if (clockFill_ && clockBg_) {
            clockFill_->Play();
            clockBg_->Play();
        }
    } else if (left <= 0 && _isShowEffectClock && playing) {
        _isShowEffectClock = false;
        if (clockFill_ && clockBg_) {
            clockFill_->Stop();
            clockBg_->Stop();
        }
    }
}

void GUIManager::OnChangeLevel() {
    VariablesAndEventsRegister* reg = Register();
    if (!reg || !reg->currentLevel || !currentLevelGameLabel) return;
    std::string title = Engine::Localization::Translate("name/txt_day");
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    currentLevelGameLabel->SetText(Engine::Concat(title, " ", reg->currentLevel->Value()));
}

void GUIManager::OnChangeCoinMainPlayer() {
    VariablesAndEventsRegister* reg = Register();
    if (!reg || !reg->currentCoin || !coinLabel) return;
    coinLabel->SetText(StringUtils::convertMoneyAndAddText(reg->currentCoin->Value()));
}

void GUIManager::OnBusEvent(const HealthChange& record) {
    GameCoreManager* core = GameCoreManager::Instance();
    Character* hero = core ? core->MainPlayer() : nullptr;
    // Health changes of any object arrive here, so the sender is matched by the address of its
    // game object, first against the hero and then against the cached boss.
    if (hero && record.mainObject == &hero->gameObject()) {
        if (Health* health = hero->GetComponent<Health>()) {
            const float fill =
                health->MaxHealth > 0 ? float(health->CurrentHealth() / health->MaxHealth) : 0.0f;
            if (fillHP) fillHP->SetFillAmount(fill);
            if (healthLabel) healthLabel->SetText(HealthText(health->CurrentHealth(), health->MaxHealth));
            // The warning layer follows the bar both ways: with 100 maximum health it shows at 50
            // and hides again at 51. A maximum of 0 counts as an empty bar and shows it too.
            if (lowHPLayer) lowHPLayer->SetActive(fill <= 0.5f);
        }
    }
    // cacheBoss is empty until a ShowBossEvent has brought a boss, so before that this part does
    // nothing.
    if (Character* boss = cacheBoss.Get(); boss && record.mainObject == &boss->gameObject()) {
        if (Health* health = boss->GetComponent<Health>()) {
            if (fillHPBoss)
                fillHPBoss->SetFillAmount(
                    health->MaxHealth > 0 ? float(health->CurrentHealth() / health->MaxHealth) : 0.0f);
            if (textHpBoss)
                textHpBoss->SetText(Engine::TextFormat::Format("{0}/{1}", int64_t(health->CurrentHealth()),
                                                               health->MaxHealth));
        }
    }
}

void GUIManager::OnBusEvent(const ChangeExpEvent& record) {
    VariablesAndEventsRegister* reg = Register();
    if (!reg || !reg->userDataVariable) return;
    const auto& runRecord = reg->userDataVariable->Value();
    // Compares identity, not content: only the record the current run is using may move the
    // experience bar, and changes to other records are ignored.
    if (record.Data && runRecord && record.Data == runRecord.get()) OnShowExp(record.Data->CurrentExp());
}

// Plays the hit feedback only for real damage to the hero. Hits on others, hits the hero causes to
// itself, hits while the immortal counter is above 0 and hits with no positive damage are dropped
// in turn.
void GUIManager::OnBusEvent(const GRVUltis::DamageEvent& record) {
    GameCoreManager* core = GameCoreManager::Instance();
    Character* hero = core ? core->MainPlayer() : nullptr;
    if (!hero || !record.healthAffected || &record.healthAffected->gameObject() != &hero->gameObject())
        return;
    // A hit with no causing character still counts as a hit on the hero.
    if (record.CharacterCause && &record.CharacterCause->gameObject() == &hero->gameObject()) return;
    if (record.healthAffected->immortal > 0 || record.damage <= 0) return;
    if (OnMainCharacterHit) OnMainCharacterHit->Play();
}

// Works in two steps. An event without a boss shows the warnings and puts the health bar away; a
// later one with the boss swaps the timer and warning effect for the boss bar.
void GUIManager::OnBusEvent(const ShowBossEvent& record) {
    if (!record.boss) {
        Close(layerHP);
        Open(warningBoss);
        Open(warningBossEffect);
        return;
    }
    if (Engine::GameObject* timer = TimerGroup()) timer->SetActive(false);
    // Remembered so that later HealthChange events can be matched to this boss.
    cacheBoss = record.boss;
    if (Health* health = record.boss->GetComponent<Health>()) {
        if (fillHPBoss)
            fillHPBoss->SetFillAmount(
                health->MaxHealth > 0 ? float(health->CurrentHealth() / health->MaxHealth) : 0.0f);
        if (textHpBoss)
            textHpBoss->SetText(
                Engine::TextFormat::Format("{0}/{1}", health->CurrentHealth(), health->MaxHealth));
    }
    Close(warningBossEffect);
    // Opened after the bar and text are set, so it appears with this boss's values and not those
    // of an earlier one.
    Open(layerHP);
}

void GUIManager::OnShowUnlockCharacter() {
    VariablesAndEventsRegister* reg = Register();
    if (!reg || !reg->showUnlockCharacterInGame || !unlockCharacterPanel) return;
    const auto& won = reg->showUnlockCharacterInGame->Value();
    // The variable can report a change with no character in it; there is then nothing to show and
    // the panel stays as it is.
    if (!won.characterRewardEndGame) return;
    if (auto* box =
            unlockCharacterPanel->GetComponent<Quorvale::Scripts::UI::Characters::BoxUnlockCharacter>())
        box->ShowUnlockCharacter(*won.characterRewardEndGame);
    // Shown after the box has received its character, so the panel does not open on old content.
    unlockCharacterPanel->show();
}

void GUIManager::OnShowBoxInfo() {
    UIElement* panel = boxInfoPanel.Get();
    if (!panel) return;
    // The card reads the request when it is enabled; an open card must read the new one now.
    if (panel->gameObject().activeSelf()) {
        if (auto* box = panel->GetComponent<Quorvale::Scripts::UI::InfoItems::BoxInfo>()) box->SetInfoData();
    }
    panel->show();
}

void GUIManager::OnShowBlackScreen() {
    Open(losePanel);
}

void GUIManager::OnNewGameClick() {
    auto* dialog = Quorvale::Scripts::UI::Popup::GlobalCanvasDialog::InstanceRaw();
    if (!dialog) {
        Engine::Log::Error("GUIManager: no dialog canvas to cover the way home");
        return;
    }
    // Guards against a second press during the fade, which would otherwise start another teardown
    // and another scene load.
    if (dialog->isChangingScene()) {
        Engine::Log::Warning("GUIManager: back home ignored: a scene change is already under way");
        return;
    }
    Engine::Ref<GUIManager> self(this);
    // The teardown waits for the fade-in callback, so the run is taken apart behind the cover. If
    // this HUD has gone by then, the collections, which are reached through self, are skipped, but
    // the state reset and the way home still go ahead.
    dialog->SceneTransitionEffectFadeIn([self, dialog] {
        VariablesAndEventsRegister* reg = Register();
        if (reg && reg->gameState) reg->gameState->SetValueRaw(GameState::None);
        if (Engine::SharedCollection<Engine::GameObject>* actors = self ? self->worldEntities : nullptr) {
            // Listeners go first, so the deaths and the clearing that follow are not reported to
            // run code that is being shut down.
            actors->onChangeCollection.RemoveAllListeners();
            // Walks a snapshot because OnDeath may take the actor out of the collection, which
            // would upset a loop over the live one.
            for (Engine::GameObject* actor : actors->Snapshot())
                if (Character* character = actor ? actor->GetComponent<Character>() : nullptr)
                    character->OnDeath();
            actors->Clear();
        }
        if (Engine::SharedCollection<Engine::GameObject>* drops = self ? self->itemDrop : nullptr) {
            drops->onChangeCollection.RemoveAllListeners();
            drops->Clear();
        }
        // Comes after the deaths, so tweens they may have started are ended as well before the
        // scene is replaced.
        Engine::Tween::KillAll();
        // Only a story run loses its continue mark here; in other modes canContinue keeps its
        // value.
        if (reg && reg->modeGame && reg->canContinue && reg->modeGame->Value() == PlayMode::Story)
            reg->canContinue->SetValue(false);
        dialog->LoadSceneHome();
    });
}

void GUIManager::SetHudGroups(bool active) {
    // Iterates over the addresses of the Ref members, which avoids copying them into the list.
    // Each group is tested on its own, so one missing group does not stop the others.
    for (const auto* group : {&coinObj, &hpObj, &starObj, &dayObj, &hudInGame})
        if (*group) (*group)->SetActive(active);
}

void GUIManager::CloseBossLayers() {
    Close(layerHP);
    Close(warningBoss);
    Close(warningBossEffect);
}

// The group has no field of its own and is found as the parent of the time label. Moving the label
// in the hierarchy therefore changes what is hidden during a boss fight. Null means that the label
// or its parent is missing, and callers must test for it.
Engine::GameObject* GUIManager::TimerGroup() const {
    return timeLabel
               ? timeLabel->transform().parent() ? &timeLabel->transform().parent()->gameObject() : nullptr
               : nullptr;
}

}  // namespace GRV::Scripts::Core
