/*
 * Runs the shop between two days: it draws three cards, sells them for coins or a video, re-rolls
 * them and starts the next day. Each opening goes through OnEnable, which draws the cards first
 * and then clears the lock and counts the opening. Both purchase routes check for room and meet in
 * OnClaim, which calls Claim to change the inventory and animate the icon. _listLockItem holds the
 * current draw minus what was bought, and a locked shop starts its next opening from it.
 * Free-purchase counts and upgrade offers are saved per zone.
 */
#include "screens/run/shop/PanelUpgrade.h"

#include <algorithm>

#include "audio/QMXSoundManager.h"
#include "data/GameManager.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/IExtendData.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponItem.h"
#include "engine/Localization.h"
#include "engine/Random.h"
#include "engine/SaveStore.h"
#include "engine/TextFormat.h"
#include "engine/Trace.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/LifeTimeObject.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"
#include "screens/run/ReRollEvent.h"
#include "screens/run/levelup/BoxStats.h"
#include "screens/run/shop/EquipmentItemInventoryBehaviour.h"
#include "screens/run/shop/ShopDialogs.h"
#include "screens/run/shop/ShowUpgradeEvent.h"
#include "screens/run/shop/WeaponInventoryBehaviour.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::EquipmentItem;
using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::IExtendData;
using GRV::Scripts::Core::Inventory;
using GRV::Scripts::Core::ISellItem;
using GRV::Scripts::Core::RateEachLevelConfig;
using GRV::Scripts::Core::RateEachLevelConfigByZone;
using GRV::Scripts::Core::SlotInventory;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using GRV::Scripts::Core::WeaponItem;
using Quorvale::Scripts::SoScript::SaveData::PlayMode;

namespace {

VariablesAndEventsRegister* Register() {
    return VariablesAndEventsRegister::Instance();
}

Inventory* RunInventory() {
    VariablesAndEventsRegister* reg = Register();
    return reg && reg->mainInventory ? reg->mainInventory->Value().get() : nullptr;
}

int CurrentDay() {
    VariablesAndEventsRegister* reg = Register();
    // Day 1 stands in when the registry or its variable is missing.
    return reg && reg->currentLevel ? reg->currentLevel->Value() : 1;
}

bool Endless() {
    VariablesAndEventsRegister* reg = Register();
    return reg && reg->modeGame && reg->modeGame->Value() == PlayMode::Endless;
}

// The weights of the day. Story: the zone's row of the day; a day numbered across the zones whose
// number has no row takes the row of its day within the zone, else the zone's last row. Endless: the
// row of the day, else the last row.
const RateEachLevelConfig* RankRow(const std::vector<RateEachLevelConfigByZone>& story,
                                   const std::vector<RateEachLevelConfig>& endless) {
    const int day = CurrentDay();
    auto byDay = [](const std::vector<RateEachLevelConfig>& rows, int level) -> const RateEachLevelConfig* {
        for (const RateEachLevelConfig& row : rows)
            if (row.level == level) return &row;
        return nullptr;
    };
    // Endless ignores zones: a day past the table keeps using the last row, so the weights stay
    // level from there on.
    if (Endless()) {
        if (const RateEachLevelConfig* row = byDay(endless, day)) return row;
        return endless.empty() ? nullptr : &endless.back();
    }
    VariablesAndEventsRegister* reg = Register();
    const int zone = reg && reg->currentZoneLevel ? reg->currentZoneLevel->Value() : 0;
    for (const RateEachLevelConfigByZone& entry : story) {
        if (entry.zoneId != zone) continue;
        if (const RateEachLevelConfig* row = byDay(entry.rateEachLevelConfigs, day)) return row;
        if (const RateEachLevelConfig* row =
                byDay(entry.rateEachLevelConfigs, GRVUltis::GetIndexFromLevelInZone(day) + 1))
            return row;
        // The first entry with the zone's number settles the result, even when it has no rows. A
        // zone without an entry ends in null, and the caller leaves the card empty.
        return entry.rateEachLevelConfigs.empty() ? nullptr : &entry.rateEachLevelConfigs.back();
    }
    return nullptr;
}

// Picks an index in proportion to its weight. For weights 70, 25, 5 and r = 80 the running sum
// goes 70, then 95, which passes 80, so rank 1 is drawn. The strict comparison keeps entries of
// weight 0 from being chosen in the loop; if the weights are empty or add up to 0, the result is
// rank 0.
int DrawRank(const RateEachLevelConfig& row) {
    float total = 0;
    for (float weight : row.weightRank) total += weight;
    const float r = Engine::Random::Range(0.0f, total);
    float running = 0;
    for (size_t i = 0; i < row.weightRank.size(); ++i) {
        running += row.weightRank[i];
        if (running > r) return int(i);
    }
    return 0;
}

int WeaponSlotCount(const Inventory& inventory) {
    return int(std::count_if(inventory.slots.begin(), inventory.slots.end(), [](const auto& slot) {
        return slot && slot->cateGory == CategoryItem::Weapon;
    }));
}

}  // namespace

// Makes a key per zone by appending the zone number: in zone 2, "PACING_FREE_WEAPON" becomes
// "PACING_FREE_WEAPON2". Zone 0 is used when none is known.
std::string PanelUpgrade::ZoneKey(const std::string& name) {
    VariablesAndEventsRegister* reg = Register();
    return name + std::to_string(reg && reg->currentZoneLevel ? reg->currentZoneLevel->Value() : 0);
}

// The two limits come from the cloud settings and the two running counts from the save. Without a
// cloud manager the limits keep the defaults of FreeRule.
PanelUpgrade::FreeRule PanelUpgrade::ReadFreeRule() {
    FreeRule rule;
    if (QMXCloudManager* cloud = QMXCloudManager::Instance()) {
        rule.capping = cloud->GetIntValue(ZoneKey("CAPPING_FREE_WEAPON"));
        rule.pacing = cloud->GetIntValue(ZoneKey("PACING_FREE_WEAPON"));
    }
    rule.currentCapping = Engine::SaveStore::Load(ZoneKey(GRVUltis::Constant::CurrentCapping), 0);
    rule.currentPacing = Engine::SaveStore::Load(ZoneKey(GRVUltis::Constant::CurrentPacing), 0);
    return rule;
}

// --- opening and closing ---

void PanelUpgrade::OnEnable() {
    // The re-roll price depends on this index, so each opening starts again at the first price; it
    // must be reset before ChangeCoin writes the price on the button.
    _indexRoll = 0;
    if (VariablesAndEventsRegister* reg = Register(); reg && reg->currentCoin) {
        coinVariable_ = reg->currentCoin.Get();
        coinListener_ = coinVariable_->AddListener([this] { ChangeCoin(); });
    }
    // Drawn before _isLock is cleared below, because this is where a lock set in the previous
    // opening takes effect. Clearing it first would throw the kept cards away.
    RollCard();
    ChangeCoin();
    Engine::EventBus::AddListener<GRV::Scripts::Core::BehaviorInventoryEvent>(this);
    ShowBoxStart();
    _isLock = false;
    if (toggleLock) toggleLock->SetIsOnWithoutNotify(false);
    _firstMerger = Engine::SaveStore::Load(GRVUltis::Constant::FirstMerge, true);
    const std::string pacing = ZoneKey(GRVUltis::Constant::CurrentPacing);
    // Counts this opening after its cards were drawn, so that draw sees the earlier openings
    // alone. With a pacing of 2, the first two openings read 0 and 1, and the third reads 2 and
    // may offer fresh cards for free. A re-roll reads the count with this opening included.
    Engine::SaveStore::Save(pacing, Engine::SaveStore::Load(pacing, 0) + 1);
}

void PanelUpgrade::OnDisable() {
    // The coin listener captures a bare this, so it must not outlive the enabled panel.
    if (coinVariable_) coinVariable_->RemoveListener(coinListener_);
    coinVariable_ = nullptr;
    Engine::EventBus::RemoveListener<GRV::Scripts::Core::BehaviorInventoryEvent>(this);
}

// --- the draw ---

void PanelUpgrade::HandCard(CardEquipmentItem& card, const EquipmentItem* item, bool allowFree) {
    // A draw that found no item hides its card. A card hidden by an earlier purchase comes back
    // here.
    card.gameObject().SetActive(item != nullptr);
    // Set before setData, whose UpdateViewBuy reads it to decide whether the video button shows.
    card.SetAllowFree(allowFree);
    if (item) card.setData(item);
    Engine::Ref<PanelUpgrade> self(this);
    // The callbacks hold a handle to the panel and test it, as a card might be pressed when the
    // panel is gone.
    card.OnBuyEvent = [self](CardEquipmentItem& c) {
        if (self) self->OnBuyEvent(c);
    };
    card.OnBuySecondChoiceEvent = [self](CardEquipmentItem& c) {
        if (self) self->OnBuyWatchADSEvent(c);
    };
}

void PanelUpgrade::RollCard() {
    if (!_isLock) {
        RollCardWithEffect();
        return;
    }
    // Tops the kept items up to three. After one purchase two are left, so one new item is drawn
    // and the kept ones move to the first two cards. An empty list, with everything bought, falls
    // to a full draw.
    switch (_listLockItem.size()) {
        case 1:
            _listLockItem.push_back(RandomEquipmentItem());
            _listLockItem.push_back(RandomEquipmentItem());
            ShowCardLock();
            break;
        case 2:
            _listLockItem.push_back(RandomEquipmentItem());
            ShowCardLock();
            break;
        case 3:
            ShowCardLock();
            break;
        default:
            RollCardWithEffect();
            break;
    }
}

void PanelUpgrade::RollCardWithEffect() {
    _listLockItem.clear();
    const FreeRule rule = ReadFreeRule();
    // Free purchases need both conditions: fewer taken in the zone than the cap, and enough
    // openings since the last one. With a cap of 3 and 3 already taken, no card is offered for
    // free.
    const bool allowFree = rule.currentCapping < rule.capping && rule.currentPacing >= rule.pacing;
    for (size_t i = 0; i < cardItemChoose.size() && i < 3; ++i) {
        CardEquipmentItem* card = cardItemChoose[i].Get();
        if (!card) continue;
        const EquipmentItem* item = RandomEquipmentItem();
        HandCard(*card, item, allowFree);
        // An empty draw is recorded as null too, so the list keeps one entry for each card it
        // handled and its size still tells RollCard how many were kept.
        _listLockItem.push_back(item);
        // Follows HandCard, because the roll ends by showing the item the card was given. The
        // cards start at 0, 0.2 and 0.4 s.
        if (item) card->Roll(0.2f * float(i));
    }
}

void PanelUpgrade::ShowCardLock() {
    const FreeRule rule = ReadFreeRule();
    // Kept cards need one more opening than fresh ones before they may be free.
    const bool allowFree = rule.currentCapping < rule.capping && rule.currentPacing > rule.pacing;
    // Kept cards are handed over without the roll animation, including any that were just drawn to
    // fill the gaps.
    for (size_t i = 0; i < _listLockItem.size() && i < cardItemChoose.size(); ++i)
        if (CardEquipmentItem* card = cardItemChoose[i].Get()) HandCard(*card, _listLockItem[i], allowFree);
}

const EquipmentItem* PanelUpgrade::RandomEquipmentItem() {
    const GameConfig* config = GameConfig::Instance();
    const GRV::Scripts::Core::EquipmentItemCollection* catalogue =
        GRV::Scripts::Core::EquipmentItemCollection::Instance();
    Inventory* inventory = RunInventory();
    if (!config || !catalogue) return nullptr;
    // Weapon or equipment is settled first, then the rank from the matching table, then an item of
    // exactly that kind and rank. An empty kind and rank gives an empty card rather than a draw
    // from another rank.
    const bool weaponDraw = Engine::Random::value() < config->WeaponDropRate;
    const RateEachLevelConfig* row =
        weaponDraw ? RankRow(config->rateDropWeaponRank, config->rateDropWeaponRankEndLess)
                   : RankRow(config->rateDropItemRank, config->rateDropItemRankEndlessMode);
    if (!row) {
        Engine::Log::Warning("PanelUpgrade: no rank weights for day ", CurrentDay(),
                             "; the card stays empty");
        return nullptr;
    }
    const int rank = DrawRank(*row);
    std::vector<const EquipmentItem*> candidates;
    for (const auto& entry : catalogue->items) {
        const EquipmentItem* item = entry.Get();
        if (!item || item->rank != rank) continue;
        if ((dynamic_cast<const WeaponItem*>(item) != nullptr) == weaponDraw) candidates.push_back(item);
    }
    if (weaponDraw) {
        if (candidates.empty()) return nullptr;
        const auto& boost = config->rateIncreaseSameWeaponInventory;
        std::vector<float> weights;
        float sum = 0;
        for (const EquipmentItem* item : candidates) {
            float weight = 1;
            // Weapons already carried weigh more, which makes copies to merge likelier. The boost
            // is looked up by rank, and ranks past the table use its last entry.
            if (inventory && inventory->GetQuantity(item->ID, CategoryItem::Weapon) > 0 && !boost.empty())
                weight = float(boost[std::min<size_t>(size_t(rank), boost.size() - 1)]);
            weights.push_back(weight);
            sum += weight;
        }
        // With three candidates of which the second is carried at a boost of 3, the weights are 1,
        // 3, 1 and the sum is 5. For r = 2.5 the running sum goes 1, then 4, so the carried weapon
        // is drawn.
        const float r = Engine::Random::Range(0.0f, sum);
        float running = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            running += weights[i];
            if (running > r) return candidates[i];
        }
        // Reached when no running sum passed r, for example when all weights are 0; the choice is
        // then even.
        return candidates[Engine::Random::Range(0, int(candidates.size()))];
    }
    // Equipment held three times or more is never offered again; when that leaves the rank without
    // a candidate the card stays empty.
    std::erase_if(candidates, [inventory](const EquipmentItem* item) {
        return inventory && inventory->GetQuantity(item->ID, CategoryItem::ItemEquip) > 2;
    });
    if (candidates.empty()) return nullptr;
    return candidates[Engine::Random::Range(0, int(candidates.size()))];
}

// --- re-roll and lock ---

int PanelUpgrade::RollPrice() const {
    return int(GRVUltis::GetPriceRoll(_indexRoll));
}

// Keeps the re-roll button in step with coins and price. It runs on each coin change, and must
// also be called when _indexRoll changes, since that moves the price without touching the coins.
void PanelUpgrade::ChangeCoin() {
    VariablesAndEventsRegister* reg = Register();
    const int coins = reg && reg->currentCoin ? reg->currentCoin->Value() : 0;
    const int price = RollPrice();
    if (!btnReRoll) return;
    btnReRoll->SetInteractable(price <= coins);
    if (auto* label = btnReRoll->gameObject().GetComponentInChildren<Engine::Text>(true))
        label->SetText(Engine::TextFormat::Format("{0}", price));
}

void PanelUpgrade::OnLockValueChanged() {
    _isLock = toggleLock && toggleLock->isOn();
}

void PanelUpgrade::ReRoll() {
    VariablesAndEventsRegister* reg = Register();
    if (!reg || !reg->currentCoin) return;
    const int price = RollPrice();
    // The button is off when the coins fall short; a press that reaches here anyway takes nothing.
    if (price > reg->currentCoin->Value()) {
        QMX::Audio::QMXSoundManager::FastPlaySound("ui_negative");
        return;
    }
    // Paid before anything is redrawn. The lock and its list are cleared next, or RollCard would
    // hand the kept cards out again instead of drawing new ones.
    reg->currentCoin->SetValue(reg->currentCoin->Value() - price);
    _listLockItem.clear();
    _isLock = false;
    if (toggleLock) toggleLock->SetIsOnWithoutNotify(false);
    Engine::Trace::Event("shopReRoll", {{"indexRoll", _indexRoll}, {"price", price}});
    // The event and the trace carry the index that was paid for, so they come before the
    // increment.
    Engine::EventBus::Trigger(ReRollEvent{_indexRoll});
    ++_indexRoll;
    // The button now needs the price of the next re-roll, which follows the raised index.
    ChangeCoin();
    RollCard();
    QMX::Audio::QMXSoundManager::FastPlaySound("ui_purchase");
}

void PanelUpgrade::ShowBoxStart() {
    // Cleared first, so a missing save record or hero leaves the list empty instead of showing old
    // values. It is rebuilt after each purchase because items can change the hero's stats.
    boxStats.clear();
    VariablesAndEventsRegister* reg = Register();
    const auto& record = reg && reg->userDataVariable ? reg->userDataVariable->Value() : nullptr;
    if (!record) return;
    const GRV::Scripts::Core::CharacterItem* hero = GRVUltis::GetCharacter(record->characterID);
    if (!hero) return;
    auto* core = GRV::Scripts::Core::GameCoreManager::Instance();
    boxStats =
        GRV::Scripts::Core::BoxStats::BuildStatInfos(*hero, *record, core ? core->MainPlayer() : nullptr);
}

// --- buying ---

void PanelUpgrade::OnBuyEvent(CardEquipmentItem& card) {
    const EquipmentItem* item = card.Data();
    Inventory* inventory = RunInventory();
    if (!item || !inventory) return;
    const int price = int(GRVUltis::GetPriceItem(*item, 0));
    // Coins are read from the inventory, where they are an item of the Currency category; the
    // payment below is an AddItem of a negative amount.
    const int coins = inventory->GetQuantity(GRVUltis::Constant::COIN_ID, CategoryItem::Currency);
    // An item without room is refused before any coin is taken.
    if (price > coins || !CardEquipmentItem::HasRoomFor(*item)) {
        QMX::Audio::QMXSoundManager::FastPlaySound("ui_negative");
        return;
    }
    // OnClaim hides the card but leaves its data in place, so item is still the bought one for the
    // payment and the trace.
    OnClaim(card);
    inventory->AddItem(GRVUltis::Constant::COIN_ID, CategoryItem::Currency, -price);
    Engine::Trace::Event("shopBuy", {{"item", item->ID}, {"price", price}, {"free", false}});
}

void PanelUpgrade::OnBuyWatchADSEvent(CardEquipmentItem& card) {
    // Checked up front so the player gets a message instead of a button that does nothing.
    if (!QMXAdsManager::IsRewardAdsReady("Default")) {
        PostNormalDialog(Engine::Localization::Translate("des/txt_no_video_available"));
        return;
    }
    QMXManager* hub = QMXManager::Instance();
    if (!hub) return;
    Engine::Ref<PanelUpgrade> self(this);
    // The video outlasts this call, so the panel and the card are held by handle and tested when
    // the result arrives.
    Engine::Ref<CardEquipmentItem> cardRef(&card);
    hub->ShowVideoRewards(
        [self, cardRef](QMXAdsManager::ShowAdsStatus status) {
            if (status != QMXAdsManager::ShowAdsStatus::SUCCESS || !self || !cardRef) return;
            // The inventory may have filled while the video played.
            if (!cardRef->Data() || !CardEquipmentItem::HasRoomFor(*cardRef->Data())) return;
            self->OnClaim(*cardRef);
            Engine::Trace::Event("shopBuy", {{"item", cardRef->Data()->ID}, {"price", 0}, {"free", true}});
            for (const auto& shown : self->cardItemChoose)
                if (shown && shown->gameObject().activeSelf()) {
                    // One free purchase ends the offer for the rest of this draw. SetData is
                    // called to run UpdateViewBuy, which takes the video button off the remaining
                    // cards; the bought card is already inactive and is skipped.
                    shown->SetAllowFree(false);
                    shown->SetData(shown->Data());
                }
            // One more use against the zone's cap, and the count of openings starts again. With a
            // pacing of 2, fresh cards can be free again at the third opening from now.
            const std::string capping = ZoneKey(GRVUltis::Constant::CurrentCapping);
            Engine::SaveStore::Save(capping, Engine::SaveStore::Load(capping, 0) + 1);
            Engine::SaveStore::Save(ZoneKey(GRVUltis::Constant::CurrentPacing), 0);
        },
        false, "Free_Weapon", this);
}

// The common end of a paid and a free purchase. It hides the card whatever Claim managed to do, so
// callers must have checked HasRoomFor first. No coins move here.
void PanelUpgrade::OnClaim(CardEquipmentItem& card) {
    const EquipmentItem* item = card.Data();
    Inventory* inventory = RunInventory();
    if (!item || !inventory) return;
    QMX::Audio::QMXSoundManager::FastPlaySound("ui_purchase");
    // The full price is passed for a free item as well, so its recorded price is the same either
    // way.
    Claim(card, int(GRVUltis::GetPriceItem(*item, 0)));
    // A bought item leaves the list, so a lock keeps what is still for sale. When two cards show
    // the same item, one entry goes and the other stays.
    if (auto it = std::find(_listLockItem.begin(), _listLockItem.end(), item); it != _listLockItem.end())
        _listLockItem.erase(it);
    card.gameObject().SetActive(false);
    ShowBoxStart();
}

// Puts the item into the inventory and starts its icon's flight. Item and inventory are used
// unchecked, so OnClaim has to test both. A weapon takes a free slot when there is one, even
// beside a level-1 copy; merging on purchase happens only when all six slots are taken.
void PanelUpgrade::Claim(CardEquipmentItem& card, int price) {
    const EquipmentItem* item = card.Data();
    Inventory* inventory = RunInventory();
    const GameConfig* config = GameConfig::Instance();
    if (dynamic_cast<const WeaponItem*>(item)) {
        if (WeaponSlotCount(*inventory) < CardEquipmentItem::kMaxWeaponSlots) {
            std::shared_ptr<SlotInventory> slot = inventory->AddItem(item->ID, CategoryItem::Weapon, 1);
            if (!slot) return;
            if (auto* sellable = dynamic_cast<ISellItem*>(slot->dataExtend.get())) sellable->SetPrice(price);
            // The item is owned from here on and the row matters for the animation alone: if the
            // list has no row for the slot, nothing flies.
            SlotWeaponInventoryBehaviour* row = weaponInventory ? weaponInventory->RowOf(slot) : nullptr;
            if (row) {
                // The row's own icon stays hidden until the flying copy lands, so the weapon is
                // not seen twice.
                row->HideItem();
                Engine::Ref<SlotWeaponInventoryBehaviour> rowRef(row);
                Fly(card, row->icon ? &row->icon->gameObject() : &row->gameObject(), [rowRef] {
                    if (rowRef) rowRef->ShowItem();
                });
            }
            // Comes before the merge tutorial below, which clears _firstMerger. The purchase that
            // sets off the tutorial therefore makes no upgrade offer as well.
            LuckyUpgradeTrigger(slot, *item);
        } else {
            std::shared_ptr<SlotInventory> target;
            for (const auto& slot : inventory->slots)
                if (slot && slot->cateGory == CategoryItem::Weapon && slot->item == item->ID &&
                    slot->dataExtend && slot->dataExtend->Level() == 1) {
                    target = slot;
                    break;
                }
            if (!target) return;
            // Held separately because the slot is removed next; the same record, with its new
            // level and price, goes into the slot added afterwards.
            const std::shared_ptr<IExtendData> record = target->dataExtend;
            inventory->RemoveItem(target, 1);
            record->SetLevel(record->Level() + 1);
            if (auto* sellable = dynamic_cast<ISellItem*>(record.get())) {
                // A record without a price takes the old copy's own price first, so the merged
                // weapon is worth both copies: 0 with an item price of 40 becomes 40, and a
                // purchase at 40 makes it 80. A recorded 35 would become 75.
                if (sellable->Price() == 0)
                    if (const EquipmentItem* own = GRVUltis::GetEquipmentItem(*target))
                        sellable->SetPrice(int(GRVUltis::GetPriceItem(*own, 0)));
                sellable->SetPrice(sellable->Price() + price);
            }
            std::shared_ptr<SlotInventory> merged =
                inventory->AddItem(item->ID, CategoryItem::Weapon, 1, record);
            SlotWeaponInventoryBehaviour* row = weaponInventory ? weaponInventory->RowOf(merged) : nullptr;
            if (row) {
                // Holds the row at its earlier star display until the icon lands, when CurrentStar
                // brings in the new one.
                row->PreviousStar();
                Engine::Ref<SlotWeaponInventoryBehaviour> rowRef(row);
                Fly(card, row->icon ? &row->icon->gameObject() : &row->gameObject(), [rowRef] {
                    if (rowRef) rowRef->CurrentStar();
                });
            }
        }
        std::string id;
        // Shown for the first mergeable pair and then switched off, both in the save for later
        // sessions and in the field for this opening.
        if (_firstMerger && CheckMergeAble(id)) {
            ShowTutorialMerge(id);
            Engine::SaveStore::Save(GRVUltis::Constant::FirstMerge, false);
            _firstMerger = false;
        }
        return;
    }
    const int maxSlots = config ? config->maxSlotItemInventory : 12;
    const int equipment =
        int(std::count_if(inventory->slots.begin(), inventory->slots.end(), [](const auto& slot) {
            return slot && slot->cateGory == CategoryItem::ItemEquip;
        }));
    // The same limit as in HasRoomFor, counted over equipment slots rather than over the
    // quantities in them.
    if (equipment >= maxSlots) return;
    std::shared_ptr<SlotInventory> slot = inventory->AddItem(item->ID, CategoryItem::ItemEquip, 1);
    if (!slot) return;
    if (auto* sellable = dynamic_cast<ISellItem*>(slot->dataExtend.get())) sellable->SetPrice(price);
    SlotEquipmentItemInventoryBehaviour* row = equipmentInventory ? equipmentInventory->RowOf(slot) : nullptr;
    if (row) {
        row->HideItem();
        Engine::Ref<SlotEquipmentItemInventoryBehaviour> rowRef(row);
        Fly(card, row->icon ? &row->icon->gameObject() : &row->gameObject(), [rowRef] {
            if (rowRef) rowRef->ShowItem();
        });
    }
}

void PanelUpgrade::Fly(CardEquipmentItem& card, Engine::GameObject* target, std::function<void()> landed) {
    // With nothing to fly or nowhere to go, landed runs at once; otherwise a row hidden by the
    // caller would stay hidden.
    if (!card.icon || !target) {
        if (landed) landed();
        return;
    }
    Engine::RectTransform* rect =
        Engine::GameObject::Create("FlyingIcon", &gameObject())->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(card.icon->rectTransform().sizeDelta());
    auto* image = rect->gameObject().AddComponent<Engine::Image>();
    image->sprite = card.icon->sprite;
    image->color = card.icon->color;
    // The copy passes over other controls, so it must not catch their taps.
    image->raycastTarget = false;
    rect->transform().SetPosition(card.icon->transform().position());
    rect->gameObject().AddComponent<LifeTimeObject>()->lifeTime = 2;
    Engine::Ref<Engine::GameObject> copy(&rect->gameObject());
    Engine::Transform& moving = rect->transform();
    // The end point is read once, at the start; a list that moves during the flight is not
    // followed.
    const Engine::Vector2 end = target->transform().position();
    // Grows to 1.5 times its size in 0.3 s, then moves and shrinks back together in another 0.3 s,
    // so landed runs after 0.6 s. Unscaled time keeps it running while the game's time is stopped.
    // The copy may already be gone at the end, hence the handle.
    Engine::Tween::Sequence()
        .Append(Engine::Tween::Scale(moving, 1.5f, 0.3f))
        .Append(Engine::Tween::Move(moving, end, 0.3f))
        .Join(Engine::Tween::Scale(moving, 1.0f, 0.3f))
        .AppendCallback([copy, landed] {
            if (landed) landed();
            if (copy) Engine::GameObject::Destroy(copy.Get());
        })
        .SetUnscaled();
}

void PanelUpgrade::LuckyUpgradeTrigger(const std::shared_ptr<SlotInventory>& slot,
                                       const EquipmentItem& item) {
    // No offers until the merge tutorial has been shown, nor without a video ready to play.
    if (_firstMerger || Endless() || !QMXAdsManager::IsRewardAdsReady("Default")) return;
    VariablesAndEventsRegister* reg = Register();
    // Endless() also answers no when the mode is unknown, so Story is asked for explicitly.
    if (!reg || !reg->modeGame || reg->modeGame->Value() != PlayMode::Story) return;
    const std::string key = ZoneKey(GRVUltis::Constant::SAVE_TAG_LIST_UPGRADE);
    std::vector<int> offered = Engine::SaveStore::Load(key, std::vector<int>{});
    // Each rank is offered once in a zone, and three offers are the limit. With ranks 0 and 1
    // saved, another rank 1 weapon is passed over and rank 2 is the last to be offered.
    if (offered.size() > 2 || std::find(offered.begin(), offered.end(), item.rank) != offered.end()) return;
    offered.push_back(item.rank);
    // Saved before the offer is sent, so it counts as used even if the player closes the panel.
    Engine::SaveStore::Save(key, offered);
    Engine::EventBus::Trigger(ShowUpgradeEvent{weaponInventory ? weaponInventory->RowOf(slot) : nullptr});
}

// Compares each weapon with every other slot and stops at the first pair of the same item and
// level. Two copies at the highest level do not count, as they have no level left to rise to. The
// id is empty when the answer is no.
bool PanelUpgrade::CheckMergeAble(std::string& id) const {
    id.clear();
    Inventory* inventory = RunInventory();
    const GameConfig* config = GameConfig::Instance();
    if (!inventory || !config) return false;
    for (const auto& w : inventory->slots) {
        if (!w || w->cateGory != CategoryItem::Weapon || !w->dataExtend) continue;
        for (const auto& x : inventory->slots) {
            // The slot must not be matched with itself, or a single weapon would count as a pair.
            if (!x || x == w || x->cateGory != CategoryItem::Weapon || !x->dataExtend) continue;
            if (x->item == w->item && x->dataExtend->Level() == w->dataExtend->Level() &&
                w->dataExtend->Level() < config->weaponStarMaxConfig) {
                id = w->item;
                return true;
            }
        }
    }
    return false;
}

void PanelUpgrade::ShowTutorialMerge(const std::string& id) {
    // An unknown id or a missing icon leaves the pictures as they are; the tutorial is shown all
    // the same.
    const auto* weapon = GRVUltis::GetItem(id, CategoryItem::Weapon);
    if (weapon)
        if (auto icon = weapon->Icon())
            for (const auto& image : iconsTutorial)
                if (image) image->sprite = icon->ToShapeSprite();
    if (tutorialElement) tutorialElement->show();
}

void PanelUpgrade::ContinueGame() {
    VariablesAndEventsRegister* reg = Register();
    if (!reg) return;
    if (auto* panel = GetComponent<ZentrikEngine::UI::UIElement>()) panel->close();
    // The day goes up before the state changes, so whatever reacts to PrePlay already reads the
    // new day.
    reg->currentLevel->SetValue(reg->currentLevel->Value() + 1);
    reg->gameState->SetValue(GameState::PrePlay);
    auto* core = GRV::Scripts::Core::GameCoreManager::Instance();
    auto* hero = core ? core->MainPlayer() : nullptr;
    auto* health = hero ? hero->GetComponent<GRV::Scripts::Core::Health>() : nullptr;
    const auto& record = reg->userDataVariable->Value();
    // Health is kept as a share of the maximum: 45 of 60 is stored as 0.75. The test keeps a
    // maximum of 0 out of the division.
    if (health && record && health->MaxHealth > 0)
        record->currentHealthPercentLeft = float(health->CurrentHealth() / health->MaxHealth);
    // In Endless the new day is also written to the zone save, into the first zone marked Endless.
    if (reg->modeGame->Value() == PlayMode::Endless && reg->mainGameSaveData->Value()) {
        for (const auto& zone : reg->mainGameSaveData->Value()->listZoneSave)
            if (zone && zone->playMode == PlayMode::Endless) {
                zone->currentLevelInZone = reg->currentLevel->Value();
                break;
            }
    }
    // Saving comes last so that it takes in the new day, the health share and the Endless progress
    // set above.
    if (auto* manager = GRV::Scripts::Core::GameManager::Instance()) {
        manager->SaveMainData();
        manager->SaveLevel();
    }
}

void PanelUpgrade::HackCoin() {
    if (VariablesAndEventsRegister* reg = Register(); reg && reg->currentCoin)
        reg->currentCoin->SetValue(reg->currentCoin->Value() + 10000);
}

}  // namespace Quorvale::Scripts::UI
