/*
 * Draws a shop card, works out whether its item can be bought now and runs the roll animation. Two
 * items are in play: the one handed over through setData, which Data() returns and which drives
 * the price and the buttons, and the one SetData is drawing, which can differ during a roll. Coin
 * changes, run inventory events and SetData all end in UpdateViewBuy, which sets both buttons and
 * _canBought. The listeners live from OnEnable to OnDisable. Purchases leave through the two
 * callbacks the shop installs.
 */
#include "screens/run/shop/CardEquipmentItem.h"

#include <algorithm>

#include "audio/QMXSoundManager.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponItem.h"
#include "engine/Localization.h"
#include "engine/Random.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/StringUtils.h"
#include "screens/home/BoxInfo.h"
#include "screens/run/shop/ShopDialogs.h"
#include "services/QmxLogEventData.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::EquipmentItem;
using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using GRV::Scripts::Core::WeaponItem;

namespace {

// Null while there is no registry, no inventory variable or no inventory in it. The pointer does
// not own the inventory, so it is fetched anew for each use.
GRV::Scripts::Core::Inventory* RunInventory() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    return reg && reg->mainInventory ? reg->mainInventory->Value().get() : nullptr;
}

}  // namespace

// Without a run inventory there is no room. PanelUpgrade asks this again before it claims, so the
// buttons and the purchase follow the same rule.
bool CardEquipmentItem::HasRoomFor(const EquipmentItem& item) {
    GRV::Scripts::Core::Inventory* inventory = RunInventory();
    if (!inventory) return false;
    if (dynamic_cast<const WeaponItem*>(&item)) {
        int same = 0, weapons = 0;
        for (const auto& slot : inventory->slots) {
            if (!slot || slot->cateGory != CategoryItem::Weapon) continue;
            ++weapons;
            // Counts the level-1 copies while counting the weapons. With six weapons, one of them
            // a level-1 copy of this item, the answer is still yes, because the purchase merges
            // into that copy.
            if (slot->item == item.ID && slot->dataExtend && slot->dataExtend->Level() == 1) ++same;
        }
        return same > 0 || weapons < kMaxWeaponSlots;
    }
    const GameConfig* config = GameConfig::Instance();
    const int maxSlots = config ? config->maxSlotItemInventory : 12;
    const auto equipment =
        std::count_if(inventory->slots.begin(), inventory->slots.end(),
                      [](const auto& slot) { return slot && slot->cateGory == CategoryItem::ItemEquip; });
    return equipment < maxSlots;
}

void CardEquipmentItem::OnEnable() {
    Engine::EventBus::AddListener<GRV::Scripts::Core::BehaviorInventoryEvent>(this);
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // The variable itself is kept so that OnDisable unregisters from the same object it registered
    // with. The listener captures a bare this, so it must be removed there.
    coinVariable_ = reg ? reg->currentCoin.Get() : nullptr;
    if (coinVariable_) coinListener_ = coinVariable_->AddListener([this] { UpdateViewBuy(); });
}

void CardEquipmentItem::OnDisable() {
    Engine::EventBus::RemoveListener<GRV::Scripts::Core::BehaviorInventoryEvent>(this);
    if (coinVariable_) coinVariable_->RemoveListener(coinListener_);
    coinVariable_ = nullptr;
}

void CardEquipmentItem::OnBusEvent(const GRV::Scripts::Core::BehaviorInventoryEvent& record) {
    // Events of other inventories are ignored; a change in the run inventory can open or close
    // room for this card's item.
    if (record.inventory && record.inventory == RunInventory()) UpdateViewBuy();
}

void CardEquipmentItem::setData(const EquipmentItem* const& item) {
    // The base call comes first because SetData reads Data() for the price and, through
    // UpdateViewBuy, for the buttons.
    BaseItem::setData(item);
    SetData(item);
}

void CardEquipmentItem::SetData(const EquipmentItem* item) {
    // A null item leaves the card as it was drawn.
    if (!item) return;
    if (nameLabel) nameLabel->SetText(item->Name());
    const GameConfig* config = GameConfig::Instance();
    if (boxRank && config && item->rank >= 0 && item->rank < int(config->rankIcon.size()))
        if (const auto& frame = config->rankIcon[item->rank].iconRank)
            boxRank->sprite = frame->ToShapeSprite();
    if (icon)
        if (auto picture = item->Icon()) icon->sprite = picture->ToShapeSprite();
    if (categoryWeapon) {
        if (const InfoItems::WeaponItemCategoryDataSo* entry = InfoItems::CategoryEntry(*item)) {
            categoryWeapon->SetText(InfoItems::RankLabel(*entry));
            categoryWeapon->color = entry->textColor;
        } else {
            // The label is cleared because the card is reused: during a roll, an item without a
            // category entry would otherwise keep the label of the item before it.
            categoryWeapon->SetText("");
        }
    }
    // Weapons list their stats first and their bonuses after them; other equipment has bonus lines
    // alone.
    std::vector<GRV::Scripts::Core::AttributeInfo> lines;
    if (const auto* weapon = dynamic_cast<const WeaponItem*>(item))
        lines = GRV::Scripts::Core::WeaponStatLines(*weapon, weapon->stats, displayStatForWeapon);
    for (auto& bonus : GRV::Scripts::Core::BonusLines(*item, true)) lines.push_back(bonus);
    if (boxAttributes) boxAttributes->SetDataSource(std::move(lines));
    if (des) des->SetText(item->Description());
    if (priceItem && Data())
        priceItem->SetText(StringUtils::convertMoneyAndAddText(int64_t(GRVUltis::GetPriceItem(*Data(), 0))));
    UpdateViewBuy();
}

void CardEquipmentItem::UpdateViewBuy() {
    const EquipmentItem* item = Data();
    if (!item) return;
    // Room and coins are judged separately, and _canBought records the room alone. For a price of
    // 30 with 20 coins and a free slot, btnBuy goes off while _canBought stays true, so the free
    // purchase can still go ahead.
    const bool can = HasRoomFor(*item);
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    const int coins = reg && reg->currentCoin ? reg->currentCoin->Value() : 0;
    if (btnBuy) btnBuy->SetInteractable(GRVUltis::GetPriceItem(*item, 0) <= coins && can);
    _canBought = can;
    // The video button stands in for a buy button that is off for either reason, coins or room;
    // BuySecondChoice then refuses when room is what is missing. It stays hidden during a roll.
    if (btnBuyADS)
        btnBuyADS->gameObject().SetActive(AllowFree() && btnBuy && !btnBuy->interactable() && !rolling);
}

void CardEquipmentItem::Roll(float delay) {
    const GRV::Scripts::Core::EquipmentItemCollection* catalogue =
        GRV::Scripts::Core::EquipmentItemCollection::Instance();
    // With no catalogue or no entries the method returns before touching any state, so the card
    // simply keeps showing its own item.
    if (!catalogue) return;
    // The passing frames: random catalogue items, never the same one twice in a row (a catalogue of
    // one distinct item shows that item throughout).
    std::vector<const EquipmentItem*> entries;
    for (const auto& entry : catalogue->items)
        if (entry) entries.push_back(entry.Get());
    if (entries.empty()) return;
    // Whether the catalogue has a second distinct item. Without this test the loop below would
    // reject the same item forever.
    const bool anyOther =
        std::any_of(entries.begin(), entries.end(), [&](auto* e) { return e != entries[0]; });
    std::vector<const EquipmentItem*> frames;
    while (int(frames.size()) < kRollFrames) {
        const EquipmentItem* next = entries[Engine::Random::Range(0, int(entries.size()))];
        if (anyOther && !frames.empty() && frames.back() == next) continue;
        frames.push_back(next);
    }
    rolling = true;
    if (cardButton) cardButton->SetInteractable(false);
    // Hidden directly, since no tween update redraws the buttons until the delay has passed.
    if (btnBuyADS) btnBuyADS->gameObject().SetActive(false);
    rollTween_.Kill();
    Engine::Ref<CardEquipmentItem> self(this);
    auto counter = std::make_shared<int>(0);
    rollTween_ = Engine::Tween::To<int>([counter] { return *counter; },
                                        [counter](int value) { *counter = value; }, kRollFrames, kRollSeconds)
                     .SetEase(Engine::Ease::OutQuart)
                     .SetUnscaled()
                     .SetDelay(delay)
                     .OnUpdate([self, counter, frames] {
                         if (!self) return;
                         // The counter runs from 0 to 24 and the frames from 0 to 23: counts 0 and
                         // 1 both show frame 0, count 24 shows frame 23. OutQuart makes the items
                         // race at first and slow towards the end.
                         const int index = std::clamp(*counter - 1, 0, kRollFrames - 1);
                         self->SetData(frames[index]);
                     })
                     .OnComplete([self] {
                         if (!self) return;
                         QMX::Audio::QMXSoundManager::FastPlaySound("ui_purchase");
                         // Cleared before SetData, whose UpdateViewBuy keeps the video button
                         // hidden while rolling is set. SetData then replaces the last random
                         // frame with the card's real item.
                         self->rolling = false;
                         self->SetData(self->Data());
                         if (self->cardButton) self->cardButton->SetInteractable(true);
                     });
}

void CardEquipmentItem::Buy() {
    if (OnBuyEvent) OnBuyEvent(*this);
    LogBuyEventCloud();
}

void CardEquipmentItem::BuySecondChoice() {
    // Refused before a video is offered, so that nobody watches one for an item that has no place
    // to go.
    if (!_canBought) {
        PostNormalDialog(Engine::Localization::Translate("des/txt_out_of_slot"));
        return;
    }
    if (OnBuySecondChoiceEvent) OnBuySecondChoiceEvent(*this);
}

void CardEquipmentItem::ShowWeaponInfo() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->informationItemDataSoVariable || !Data()) return;
    auto request = std::make_shared<InfoItems::InformationItemDataSo>();
    request->boxInfoItem = const_cast<EquipmentItem*>(Data());
    // The request is stored before the event is raised, because the event carries no data and a
    // listener has to read the request from the variable.
    reg->informationItemDataSoVariable->SetValue(request);
    if (reg->onShowBoxInfo) reg->onShowBoxInfo->Raise();
}

void CardEquipmentItem::LogBuyEventCloud() {
    const EquipmentItem* item = Data();
    if (!item) return;
    ZentrikEngine::QMXManager::QmxLogEventData::Post(
        ZentrikEngine::QMXManager::QmxLogEventData::PowerUpWeapon(item->categoryItem, item->ID));
}

}  // namespace Quorvale::Scripts::UI
