/*
 * Fills the information cards with an item's texts, images and stat lines, and sells an owned item
 * from its card. BoxInfo::SetInfoData hides one card and fills the other, depending on whether the
 * register's request names a slot. A press on the sell button goes from SellItem through the
 * callback that SetInfoData installs to BoxInfo::OnSellEvent. That method takes the slot from the
 * request but the amount from the card's currentCoin, so the card has to be filled before it can
 * sell.
 */
#include "screens/home/BoxInfo.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "audio/QMXSoundManager.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/IExtendData.h"
#include "engine/EventBus.h"
#include "engine/Localization.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/StringUtils.h"
#include "screens/home/SellItemEvent.h"

namespace Quorvale::Scripts::UI::InfoItems {

using GRV::Scripts::Core::AttributeInfo;
using GRV::Scripts::Core::EquipmentItem;
using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::SlotInventory;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using GRV::Scripts::Core::WeaponItem;

namespace {

// The rank is an index into the config's rankIcon table; a rank outside it, or an entry without an
// icon, leaves the frame's sprite as it was.
void ShowRankFrame(const Engine::Ref<Engine::Image>& frame, int rank) {
    const GameConfig* config = GameConfig::Instance();
    if (!frame || !config || rank < 0 || rank >= int(config->rankIcon.size())) return;
    if (const auto& icon = config->rankIcon[rank].iconRank) frame->sprite = icon->ToShapeSprite();
}

void ShowIcon(const Engine::Ref<Engine::Image>& image, const EquipmentItem& item) {
    if (!image) return;
    if (auto icon = item.Icon()) image->sprite = icon->ToShapeSprite();
}

void ShowLines(const Engine::Ref<GRV::Scripts::Core::BoxAttribute>& box, std::vector<AttributeInfo> lines) {
    if (!box) return;
    // Read before the move below, because a moved-from vector no longer tells whether there were
    // lines; an empty list hides the whole box.
    const bool any = !lines.empty();
    box->SetDataSource(std::move(lines));
    box->gameObject().SetActive(any);
}

void ShowRank(const Engine::Ref<Engine::Text>& label, const EquipmentItem& item, bool translate) {
    if (!label) return;
    const WeaponItemCategoryDataSo* entry = CategoryEntry(item);
    if (!entry) {
        // Blanked so that the word of an item shown earlier does not stay on the card.
        label->SetText("");
        return;
    }
    label->SetText(translate ? RankLabel(*entry) : entry->textDescription);
    label->color = entry->textColor;
}

// A weapon's stats come first, then the bonuses. For other equipment the cast gives null, so only
// bonus lines are listed and weaponLevel has no effect.
std::vector<AttributeInfo> Lines(const EquipmentItem& item, int weaponLevel,
                                 const std::vector<const GRV::Scripts::Core::WeaponStatItem*>& shown) {
    std::vector<AttributeInfo> lines;
    if (const auto* weapon = dynamic_cast<const WeaponItem*>(&item))
        lines = GRV::Scripts::Core::WeaponStatLines(*weapon, weapon->StatsAtLevel(weaponLevel), shown);
    for (AttributeInfo& bonus : GRV::Scripts::Core::BonusLines(item, false)) lines.push_back(bonus);
    return lines;
}

// The slot is looked up by pointer, not by item, so a second slot holding the same item does not
// count as this one. A slot with quantity 0 counts as gone even if it is still in the list.
bool StillHeld(const std::shared_ptr<SlotInventory>& slot) {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!slot || !reg || !reg->mainInventory || !reg->mainInventory->Value()) return false;
    const auto& slots = reg->mainInventory->Value()->slots;
    return slot->quantity > 0 && std::find(slots.begin(), slots.end(), slot) != slots.end();
}

}  // namespace

const WeaponItemCategoryDataSo* CategoryEntry(const EquipmentItem& item) {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    const WeaponItemCategoryDataSoCollection* entries =
        reg ? reg->weaponItemCategoryDataSoCollection.Get() : nullptr;
    if (!entries) return nullptr;
    const auto* weapon = dynamic_cast<const WeaponItem*>(&item);
    // The order of the collection matters, as the first match wins. All equipment that is not a
    // weapon shares the first entry with isWeapon unset.
    for (const WeaponItemCategoryDataSo& entry : *entries) {
        if (weapon && entry.isWeapon && entry.weaponCategory == weapon->WeaponCategory) return &entry;
        if (!weapon && !entry.isWeapon) return &entry;
    }
    return nullptr;
}

std::string RankLabel(const WeaponItemCategoryDataSo& entry) {
    std::string word = entry.textDescription;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold. A word "Rare" gives the key "name/txt_rank_rare".
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return Engine::Localization::Translate("name/txt_rank_" + word);
}

// --- the owned card ---

int64_t BoxInfoItem::PricePaid(const SlotInventory& slot, const EquipmentItem& item) {
    const int64_t catalogue = int64_t(GRVUltis::GetPriceItem(item, 1));
    // A slot without a dataExtend record also ends up at the catalogue price, since a dynamic_cast
    // of a null pointer gives null.
    const auto* sellable = dynamic_cast<const GRV::Scripts::Core::ISellItem*>(slot.dataExtend.get());
    if (!sellable) return catalogue;
    const int price = sellable->Price();
    if (price == 0) return catalogue;
    if (price == -1) return 0;
    return price;
}

int64_t BoxInfoItem::SellPrice(const SlotInventory& slot, const EquipmentItem& item) {
    // A price of 150 gives 112.5 and so 112 coins; a price of 1 gives 0.
    return int64_t(0.75 * double(PricePaid(slot, item)));
}

void BoxInfoItem::setData(const std::shared_ptr<SlotInventory>& slot) {
    // The base call comes first because CurrentStar and RefreshSellable read the slot back through
    // Data().
    BaseItem::setData(slot);
    const EquipmentItem* item = slot ? GRVUltis::GetEquipmentItem(*slot) : nullptr;
    if (!item) return;
    if (nameLabel) nameLabel->SetText(item->Name());
    ShowRank(rank, *item, true);
    ShowRankFrame(boxRank, item->rank);
    ShowIcon(icon, *item);
    const int level = slot->dataExtend ? slot->dataExtend->Level() : 1;
    ShowLines(boxAttributes, Lines(*item, level, displayStatForWeapon));
    // Above level 1 the text comes from the level's own description, so level 3 asks for "Level3";
    // level 1 and slots without a record use the general one.
    if (des)
        des->SetText(slot->dataExtend && level > 1 ? item->GetDescription("Level" + std::to_string(level))
                                                   : item->Description());
    SetTextSell(SellPrice(*slot, *item));
    CurrentStar();
    RefreshSellable();
}

void BoxInfoItem::SellItem() {
    if (OnSellEvent) OnSellEvent(*this);
}

void BoxInfoItem::SetTextSell(int64_t price) {
    // Kept even when there is no label: this is the amount BoxInfo::OnSellEvent pays out, not only
    // the one displayed.
    currentCoin = price;
    // The interface text draws no inline pictures, so the coin sprite after the amount is left out.
    if (priceItem)
        priceItem->SetText(Engine::Localization::Translate("name/txt_button_sell") + " <color=green>+" +
                           StringUtils::convertMoneyAndAddText(price) + "</color>");
}

void BoxInfoItem::CurrentStar() {
    const auto& slot = Data();
    const int level = slot && slot->dataExtend ? slot->dataExtend->Level() : 0;
    // Stars count the upgrades above level 1: level 1 lights none, level 3 gives i <= 1 and lights
    // the first two. A slot without a record counts as level 0 and lights none.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(int(i) <= level - 2);
    // The bar is reached through the first star's parent, so an empty list or an unset first star
    // leaves its visibility unchanged.
    if (!stars.empty() && stars.front())
        if (Engine::Transform* bar = stars.front()->transform().parent())
            bar->gameObject().SetActive(slot && slot->dataExtend && level > 1);
}

void BoxInfoItem::RefreshSellable() {
    if (btnBuy) btnBuy->SetInteractable(StillHeld(Data()));
}

// --- the catalogue card ---

void BoxInfoItemHome::setData(const EquipmentItem* const& data) {
    BaseItem::setData(data);
    if (data) Fill(*data, 1);
}

void BoxInfoItemHome::setData(const SlotInventory& slot) {
    const EquipmentItem* item = GRVUltis::GetEquipmentItem(slot);
    // Calls the base directly, since the other overload would first fill the card at level 1.
    BaseItem::setData(item);
    if (!item) return;
    Fill(*item, slot.dataExtend ? slot.dataExtend->Level() : 1);
    // From a slot, the weapon's rank label is the entry's word as well.
    ShowRank(rank, *item, false);
}

// The level changes only a weapon's stat lines; the description is the general one at every level.
void BoxInfoItemHome::Fill(const EquipmentItem& item, int weaponLevel) {
    if (nameLabel) nameLabel->SetText(item.Name());
    // Weapons get the translated label; equipment the entry's word itself.
    ShowRank(rank, item, dynamic_cast<const WeaponItem*>(&item) != nullptr);
    ShowRankFrame(boxRank, item.rank);
    ShowIcon(icon, item);
    ShowLines(boxAttributes, Lines(item, weaponLevel, displayStatForWeapon));
    if (des) des->SetText(item.Description());
}

// --- the panel ---

void BoxInfo::SetInfoData() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->informationItemDataSoVariable) return;
    const auto& request = reg->informationItemDataSoVariable->Value();
    if (!request) return;
    // No slot means a catalogue item, which goes to the card that cannot sell. The other card is
    // hidden first so that the two are not shown together.
    if (!request->currentSlot) {
        if (BoxInfoItemHome* card = cardItemChoose1.Get()) {
            if (BoxInfoItem* owned = cardItemChoose.Get()) owned->gameObject().SetActive(false);
            card->SetData(request->boxInfoItem.Get());
            card->gameObject().SetActive(true);
        }
        return;
    }
    if (BoxInfoItem* card = cardItemChoose.Get()) {
        if (BoxInfoItemHome* other = cardItemChoose1.Get()) other->gameObject().SetActive(false);
        card->SetData(request->currentSlot);
        card->gameObject().SetActive(true);
        // The callback captures a Ref instead of this and tests it when the press comes. Assigning
        // it anew on each fill replaces the former callback, so one press runs one sale.
        Engine::Ref<BoxInfo> self(this);
        card->OnSellEvent = [self](BoxInfoItem& sold) {
            if (self) self->OnSellEvent(sold);
        };
    }
}

void BoxInfo::OnSellEvent(BoxInfoItem& card) {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->informationItemDataSoVariable) return;
    const auto& request = reg->informationItemDataSoVariable->Value();
    if (!request || !request->currentSlot) return;
    // A copy, not a reference: it keeps the slot alive through the event and the removal, whatever
    // happens to the request meanwhile.
    const std::shared_ptr<SlotInventory> slot = request->currentSlot;
    // The card stays open after a sale: a second press must not pay for the same item again.
    if (!StillHeld(slot)) {
        card.RefreshSellable();
        return;
    }
    Engine::Trace::Event("sell", {{"item", slot->item}, {"coins", card.currentCoin}});
    // Raised while the run inventory still holds the slot and before the coins are paid.
    Engine::EventBus::Trigger(SellItemEvent{slot});
    // Added in 64 bits and then clamped to the int range: 2147483600 coins plus 112 would overflow
    // an int and stops at 2147483647 instead.
    if (reg->currentCoin)
        reg->currentCoin->SetValue(int(
            std::clamp<int64_t>(int64_t(reg->currentCoin->Value()) + card.currentCoin, INT_MIN, INT_MAX)));
    if (reg->mainInventory && reg->mainInventory->Value()) reg->mainInventory->Value()->RemoveItem(slot, 1);
    QMX::Audio::QMXSoundManager::FastPlaySound("collect_coin");
    // The button is set from what the inventory holds now, so it stays live only if the slot still
    // has units left.
    card.RefreshSellable();
}

}  // namespace Quorvale::Scripts::UI::InfoItems
