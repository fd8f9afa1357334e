/*
 * Runs the level-up box: it offers cards that raise the hero's stats while levels are pending,
 * then sends the game on to the Upgrade state. Opening reads the day's video offers and rolls the
 * cards. A press raises one stat and one character level in the run record, then opens a video
 * offer or goes straight on. After an offer, taken up or not, LevelPending again decides between
 * another roll and the hand-over. The run record is the shared state that these steps read and
 * change.
 */
#include "screens/run/levelup/BoxLevelUp.h"

#include <memory>

#include "audio/AudioGroupConstrant.h"
#include "audio/QMXSoundManager.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/CharacterItem.h"
#include "data/stats/StatItem.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "engine/Tween.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "screens/run/LevelUpStatInfoDataSo.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"

namespace GRV::Scripts::Core {

namespace {

using Quorvale::Scripts::SoScript::SaveData::PlayMode;
using Quorvale::Scripts::UI::LevelUp::LevelUpStatInfoDataSo;
using Quorvale::Scripts::UI::Popup::DialogNotificationDataSo;

constexpr float CardPause = 0.2f;  // between the starts of two cards' rolls

// The run record's saved levels of a stat, made and kept in the record when it has none, so that
// a raise is never lost.
std::shared_ptr<StatInstance> RecordStat(CharacterInstanceSave& record, const StatConfig& config) {
    // Saved levels are keyed by the stat item's ID, and by StatID only when the config has no
    // item. A stat new to the record starts at level 1.
    const StatItem* item = config.statItem();
    const std::string& id = item ? item->ID : config.StatID;
    for (const auto& saved : record.statInstances)
        if (saved && saved->StatID == id) return saved;
    auto made = std::make_shared<StatInstance>(id, 1);
    record.statInstances.push_back(made);
    return made;
}

void PostRaise(const StatInfo& raised) {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->levelUpStatInfoDataSoVariable) return;
    auto post = std::make_shared<LevelUpStatInfoDataSo>();
    post->statInfo = std::make_shared<StatInfo>(StatInfo{raised.stat, raised.statInstance, {}});
    reg->levelUpStatInfoDataSoVariable->SetValue(post);
}

}  // namespace

std::shared_ptr<CharacterInstanceSave> BoxLevelUp::Record() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    return reg && reg->userDataVariable ? reg->userDataVariable->Value() : nullptr;
}

// Each choice adds one level, so experience for several levels gives several rounds: a character
// at 3 whose experience reaches 5 chooses twice.
bool BoxLevelUp::LevelPending() {
    const GameConfig* config = GameConfig::Instance();
    std::shared_ptr<CharacterInstanceSave> record = Record();
    if (!config || !record || config->levelConfig.empty()) return false;
    return record->levelCharacter < GameCoreManager::TargetLevel(config->levelConfig, record->currentExp);
}

const RateEachLevelConfig* BoxLevelUp::RankRow(int zone, int day) {
    const GameConfig* config = GameConfig::Instance();
    if (!config) return nullptr;
    for (const RateEachLevelConfigByZone& entry : config->rateUpStatLevelConfig) {
        if (entry.zoneId != zone) continue;
        if (entry.rateEachLevelConfigs.empty()) return nullptr;
        // A day with no row of its own takes the zone's last row: with rows for days 1 to 5 in
        // order, day 8 uses that of day 5. The pointer leads into the config and is valid only as
        // long as its rows are.
        for (const RateEachLevelConfig& row : entry.rateEachLevelConfigs)
            if (row.level == day) return &row;
        return &entry.rateEachLevelConfigs.back();
    }
    return nullptr;
}

// Takes the first rank whose running sum passes r. With weights 70, 25 and 5, r = 80 is passed at
// 95 and gives rank 1. The strict comparison passes over ranks of weight 0, and an r at or above
// the whole sum falls back to rank 0.
int BoxLevelUp::RollRank(const std::vector<float>& weights, float r) {
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > r) return int(i);
    }
    return 0;
}

// Compares whole entries, so "12,3" holds day 3 but not day 1 or 2. Nothing is trimmed: an entry
// with a space before its number does not match.
bool BoxLevelUp::ListHasDay(const std::string& list, int day) {
    if (list.empty()) return false;
    const std::string wanted = std::to_string(day);
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        if (list.compare(start, comma == std::string::npos ? std::string::npos : comma - start, wanted) == 0)
            return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

// The number is the place in this list counted from 1, with 0 for a name not in it: Health is 1,
// RangeCollect 11. It goes into the logged event, so moving an entry changes what is reported.
int BoxLevelUp::StatNumber(const std::string& statID) {
    static const char* const numbered[] = {"Health",   "HealHealth",     "Damage",      "SpeedAttack",
                                           "Critical", "CriticalDamage", "RangeAttack", "Armor",
                                           "Dodge",    "SpeedMove",      "RangeCollect"};
    for (size_t i = 0; i < std::size(numbered); ++i)
        if (statID == numbered[i]) return int(i) + 1;
    return 0;
}

void BoxLevelUp::OnEnable() {
    // Cleared at each opening, because ReadOffers can return early and would leave the last
    // opening's offers standing. The emptied handle lets this opening hand over anew.
    validTakeAll_ = false;
    validDouble_ = false;
    handOver_ = {};
    StartCoroutine(Opening());
}

Engine::Routine BoxLevelUp::Opening() {
    ReadOffers();
    PlaceCardsHome();
    if (LevelPending())
        RollCards();
    else
        HideCards();
    co_return;
}

void BoxLevelUp::ReadOffers() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // Offers exist in story mode only. The lists are kept per zone: zone 2 reads "TAKE_ALL_STAT2"
    // and "DOUBLE_STAT2", each a comma-separated list of days.
    if (!reg || reg->modeGame->Value() != PlayMode::Story) return;
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    if (!cloud) return;
    const std::string zone = std::to_string(reg->currentZoneLevel->Value());
    const int day = reg->currentLevel->Value();
    validTakeAll_ = ListHasDay(cloud->GetStringValue("TAKE_ALL_STAT" + zone), day);
    validDouble_ = ListHasDay(cloud->GetStringValue("DOUBLE_STAT" + zone), day);
}

void BoxLevelUp::RollCards() {
    std::shared_ptr<CharacterInstanceSave> record = Record();
    const CharacterItem* definition = record ? record->CharacterItem() : nullptr;
    if (!definition) {
        Engine::Log::Error("BoxLevelUp: the run record's character \"", record ? record->characterID : "",
                           "\" is not in the character catalogue; no card to offer, on to the shop");
        ChangeStateUpgrade();
        return;
    }
    GameCoreManager* core = GameCoreManager::Instance();
    const Character* hero = core ? core->MainPlayer() : nullptr;
    if (boxStats) boxStats->SetDataSource(BoxStats::BuildStatInfos(*definition, *record, hero));

    const std::vector<int> pending = record->GetArrayIndexStatUpLevel(*definition);
    if (pending.empty()) {
        // Every stat of the character is at its cap: a box without cards would wait for ever.
        Engine::Log::Warning("BoxLevelUp: no stat of \"", definition->ID,
                             "\" can be raised any more; no card to offer, on to the shop");
        ChangeStateUpgrade();
        return;
    }

    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    const int zone = reg ? reg->currentZoneLevel->Value() : 0;
    const int day = reg ? reg->currentLevel->Value() : 1;
    static const std::vector<float> commonOnly{1};
    const RateEachLevelConfig* row = RankRow(zone, day);
    if (!row)
        Engine::Log::Error("BoxLevelUp: GameConfig.rateUpStatLevelConfig has no rank row for zone ", zone,
                           "; every card is Common");
    const std::vector<float>& weights = row ? row->weightRank : commonOnly;
    float total = 0;
    // The draw covers only the first three weights, which keeps the result within ranks 0 to 2.
    // Without a row the single weight 1 gives rank 0.
    for (size_t w = 0; w < weights.size() && w < 3; ++w) total += weights[w];

    for (size_t i = 0; i < cards.size(); ++i) {
        CardLevelUp* card = cards[i].Get();
        if (!card) continue;
        // With fewer raisable stats than cards the spare cards are hidden, so CompleteOffer, which
        // goes by what is active, passes them over.
        if (i >= pending.size()) {
            card->gameObject().SetActive(false);
            continue;
        }
        const StatConfig& config = definition->stats[size_t(pending[i])];
        const int rank = RollRank(weights, Engine::Random::Range(0.0f, total));
        card->gameObject().SetActive(true);
        // Closed before the roll, because OnChooseCard takes a card that is not interactable for
        // one still rolling.
        if (card->button) card->button->SetInteractable(false);
        card->SetRank(rank);
        // The card shares the record's own StatInstance, so RaiseCardStat changes the record
        // directly. The config pointer leads into the catalogue's definition.
        card->SetData(StatInfo{&config, RecordStat(*record, config), {}});
        card->Roll(CardPause * float(i), nullptr);
    }
}

void BoxLevelUp::RaiseCardStat(CardLevelUp& card) {
    const StatInfo& info = card.Data();
    if (!info.statInstance) return;
    // The history takes the level before the raise, so it must be written first: a level 4 stat on
    // a rank 2 card adds {4, 2} and then goes to 5.
    info.statInstance->historyUpLevel.push_back({info.statInstance->levelStat, card.GetRank()});
    info.statInstance->levelStat += 1;
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("statRaise", {{"stat", info.statInstance->StatID},
                                           {"rank", card.GetRank()},
                                           {"level", info.statInstance->levelStat}});
    PostRaise(info);
}

void BoxLevelUp::OnChooseCard(int index) {
    if (index < 0 || size_t(index) >= cards.size()) return;
    CardLevelUp* chosen = cards[size_t(index)].Get();
    std::shared_ptr<CharacterInstanceSave> record = Record();
    const CharacterItem* definition = record ? record->CharacterItem() : nullptr;
    // One press takes a card once: a hidden card, or one still rolling, takes nothing.
    if (!chosen || !definition || !chosen->gameObject().activeSelf() || !chosen->Data().stat ||
        (chosen->button && !chosen->button->interactable()))
        return;

    QMX::Audio::QMXSoundManager::FastPlaySound(AudioGroupConstrant::ui_purchase);
    record->NewArrayIndexStatUpLevel(*definition);
    RaiseCardStat(*chosen);
    // Uses up one pending level. The extra raises of a completed offer do not touch this count.
    record->levelCharacter += 1;
    ZentrikEngine::QMXManager::QmxLogEventData::Post(
        ZentrikEngine::QMXManager::QmxLogEventData::PowerUpTalent(StatNumber(chosen->Data().stat->StatID),
                                                                  chosen->GetRank()));
    // Hidden so that a completed take-all, which raises the active cards, does not raise this one
    // again.
    chosen->gameObject().SetActive(false);

    if (validTakeAll_) {
        if (panelTakeAll) panelTakeAll->show();
        if (btnTakeAll) btnTakeAll->gameObject().SetActive(true);
        // Slots count the cards left over, not their index: with card 1 of three taken, cards 0
        // and 2 go to layout2[0] and layout2[1].
        size_t slot = 0;
        for (const auto& ref : cards) {
            CardLevelUp* card = ref.Get();
            if (!card || card == chosen) continue;
            if (card->button) card->button->SetInteractable(false);
            if (slot < layout2.size() && layout2[slot]) PlayCardTo(*card, *layout2[slot]);
            ++slot;
        }
    } else if (validDouble_) {
        if (panelDouble) panelDouble->show();
        if (btnDouble) btnDouble->gameObject().SetActive(true);
        // Shown again while the others are hidden, so CompleteOffer finds this card alone active
        // and raises its stat a second time.
        chosen->gameObject().SetActive(true);
        for (const auto& ref : cards) {
            CardLevelUp* card = ref.Get();
            if (!card) continue;
            if (card->button) card->button->SetInteractable(false);
            if (card != chosen) card->gameObject().SetActive(false);
        }
        if (!layout1.empty() && layout1[0]) PlayCardTo(*chosen, *layout1[0]);
    } else {
        ContinueBoxLevelUp();
    }
    RefreshHero();
}

void BoxLevelUp::WatchADSTakeAll() {
    WatchOffer(Offer::TakeAll);
}

void BoxLevelUp::WatchADSDoubleStat() {
    WatchOffer(Offer::Double);
}

void BoxLevelUp::WatchOffer(Offer offer) {
    Engine::Ref<UIElement> panel = offer == Offer::TakeAll ? panelTakeAll : panelDouble;
    Engine::Ref<Engine::Button> button = offer == Offer::TakeAll ? btnTakeAll : btnDouble;
    // The video or the dialog can finish after the box is gone, so both callbacks check this
    // reference first.
    Engine::Ref<BoxLevelUp> self(this);
    QMXManager* hub = QMXManager::InstanceRaw();
    if (hub && QMXManager::IsRewardAdsReady("Default")) {
        hub->ShowVideoRewards(
            [self, offer, panel, button](QMXAdsManager::ShowAdsStatus status) {
                if (!self) return;
                if (button) button->gameObject().SetActive(false);
                if (status == QMXAdsManager::ShowAdsStatus::SUCCESS) {
                    self->CompleteOffer(offer);
                    return;
                }
                // Any status but SUCCESS keeps the raise already made and lets the box go on
                // without the extra one.
                if (panel) panel->close();
                RefreshHero();
                self->ContinueBoxLevelUp();
            },
            false, offer == Offer::TakeAll ? "take_all_stat" : "double_stat", this);
        return;
    }
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->dialogNotificationDataSoVariable) return;
    auto dialog = std::make_shared<DialogNotificationDataSo>();
    dialog->content = Engine::Localization::Translate("des/txt_no_video_available");
    // The offer panel stays open behind the dialog; confirming closes it and moves the box on.
    dialog->ConfirmAction = [self, panel] {
        if (!self) return;
        if (panel) panel->close();
        RefreshHero();
        self->ContinueBoxLevelUp();
    };
    reg->dialogNotificationDataSoVariable->SetValue(dialog);
}

void BoxLevelUp::CompleteOffer(Offer offer) {
    if (offer == Offer::TakeAll) {
        validTakeAll_ = false;
        if (panelTakeAll) panelTakeAll->close();
    } else {
        validDouble_ = false;
        if (panelDouble) panelDouble->close();
    }
    std::shared_ptr<CharacterInstanceSave> record = Record();
    if (const CharacterItem* definition = record ? record->CharacterItem() : nullptr)
        record->NewArrayIndexStatUpLevel(*definition);
    for (size_t i = 0; i < cards.size(); ++i) {
        CardLevelUp* card = cards[i].Get();
        if (!card || !card->gameObject().activeSelf()) continue;
        RaiseCardStat(*card);
        // The card may still be on its way to a slot. Its tween is ended first, or it would go on
        // overwriting the scale and place set here.
        Engine::Tween::KillTarget(&card->gameObject());
        card->transform().SetLocalScale({1, 1});
        if (i < layout3.size() && layout3[i])
            if (auto* rect = card->GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition(layout3[i]->anchoredPosition());
    }
    if (LevelPending())
        RollCards();
    else
        ChangeStateUpgrade();
    RefreshHero();
}

void BoxLevelUp::ContinueBoxLevelUp() {
    // Cleared here and in CompleteOffer, so take-all is offered at most once per opening, on the
    // first choice.
    validTakeAll_ = false;
    PlaceCardsHome();
    if (LevelPending())
        RollCards();
    else
        ChangeStateUpgrade();
    RefreshHero();
}

void BoxLevelUp::ChangeStateUpgrade() {
    HideCards();
    // Several paths lead here; a hand-over already running is kept, so its two seconds are not
    // restarted.
    if (handOver_.IsRunning()) return;
    handOver_ = StartCoroutine(HandOver());
}

Engine::Routine BoxLevelUp::HandOver() {
    co_await Engine::WaitForSecondsRealtime(2.0f);
    if (auto* reg = VariablesAndEventsRegister::Instance()) reg->gameState->SetValue(GameState::Upgrade);
}

void BoxLevelUp::PlaceCardsHome() {
    for (size_t i = 0; i < cards.size() && i < layout3.size(); ++i) {
        CardLevelUp* card = cards[i].Get();
        if (!card || !layout3[i]) continue;
        Engine::Tween::KillTarget(&card->gameObject());
        card->transform().SetLocalScale({1, 1});
        if (auto* rect = card->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition(layout3[i]->anchoredPosition());
    }
}

void BoxLevelUp::PlayCardTo(CardLevelUp& card, const Engine::RectTransform& slot) {
    auto* rect = card.GetComponent<Engine::RectTransform>();
    if (!rect) return;
    Engine::Ref<Engine::RectTransform> moved(rect);
    // An earlier move ends first. The new sequence is targeted at the card's object so that a
    // later KillTarget finds it.
    Engine::Tween::KillTarget(&card.gameObject());
    Engine::TweenHandle sequence = Engine::Tween::Sequence().SetTarget(&card.gameObject()).SetUnscaled();
    sequence.Append(Engine::Tween::Scale(card.transform(), 1.2f, 0.5f));
    sequence.Append(Engine::Tween::To<Engine::Vector2>(
                        [moved] { return moved ? moved->anchoredPosition() : Engine::Vector2{}; },
                        [moved](Engine::Vector2 v) {
                            if (moved) moved->SetAnchoredPosition(v);
                        },
                        slot.anchoredPosition(), 0.3f)
                        .SetTarget(&card.gameObject()));
    // Joined to the move: the card grows to 1.2 in 0.5 s, then moves for 0.3 s while shrinking
    // back over 0.5 s, 1 s in all.
    sequence.Join(Engine::Tween::Scale(card.transform(), 1.0f, 0.5f));
}

void BoxLevelUp::HideCards() {
    for (const auto& ref : cards)
        if (ref) ref->gameObject().SetActive(false);
}

void BoxLevelUp::RefreshHero() {
    GameCoreManager* core = GameCoreManager::Instance();
    // Called after raises so that the hero takes up the changed record; with no core or no hero it
    // does nothing.
    if (Character* hero = core ? core->MainPlayer() : nullptr) hero->RefreshData();
}

}  // namespace GRV::Scripts::Core
