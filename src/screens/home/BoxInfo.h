#pragma once
// The information card of one weapon or equipment item, over the home screens and the in-run shop.
// A screen posts an InformationItemDataSo on the register's informationItemDataSoVariable and raises
// onShowBoxInfo; the panel holding BoxInfo opens and reads the request whenever it is enabled.
//
// With a run-inventory slot the owned card shows the item's upgrade stars and a sell button worth
// 75 % of the price paid; selling raises SellItemEvent, pays the coins, removes the item and plays a
// coin sound. Without a slot the catalogue card (no stars, no selling) shows the item.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/inventory/SlotInventory.h"
#include "data/items/EquipmentItem.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "screens/home/BoxAttribute.h"
#include "screens/home/WeaponItemCategoryDataSo.h"

namespace Quorvale::Scripts::UI::InfoItems {

// The rank-label entry of an item: for a weapon the first weapon entry of its category, for other
// equipment the first entry marked as not a weapon; nullptr when none matches.
const WeaponItemCategoryDataSo* CategoryEntry(const GRV::Scripts::Core::EquipmentItem& item);
// "name/txt_rank_" + the entry's word in lower case, translated.
std::string RankLabel(const WeaponItemCategoryDataSo& entry);

// Fields shared by the two cards.
struct InfoCardViews {
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> nameLabel;
    Engine::Ref<Engine::Text> rank;  // the rank label
    Engine::Ref<GRV::Scripts::Core::BoxAttribute> boxAttributes;
    Engine::Ref<Engine::Text> des;
    std::vector<const GRV::Scripts::Core::WeaponStatItem*> displayStatForWeapon;  // listed in this order
    Engine::Ref<Engine::Image> boxRank;
};

// The card of an owned item: a run-inventory slot.
class BoxInfoItem : public ZentrikEngine::UI::BaseItem<std::shared_ptr<GRV::Scripts::Core::SlotInventory>>,
                    public InfoCardViews {
public:
    Engine::Ref<Engine::Text> priceItem;  // the sell button's text
    Engine::Ref<Engine::Button> btnBuy;   // the sell button
    std::function<void(BoxInfoItem&)> OnSellEvent;
    std::vector<Engine::Ref<Engine::GameObject>> stars;  // under one parent, the star bar
    int64_t currentCoin = 0;                             // the sell price shown

    void setData(const std::shared_ptr<GRV::Scripts::Core::SlotInventory>& slot) override;
    // The sell button's action.
    void SellItem();
    void SetTextSell(int64_t price);
    void CurrentStar();
    // The sell button is live only while the slot is still held by the run inventory.
    void RefreshSellable();

    // The price a slot was paid: its sellable record's price, else (and for a price of 0) the
    // catalogue price at level 1; -1 (a trial weapon) counts as 0.
    static int64_t PricePaid(const GRV::Scripts::Core::SlotInventory& slot,
                             const GRV::Scripts::Core::EquipmentItem& item);
    // 75 % of the price paid, truncated toward zero.
    static int64_t SellPrice(const GRV::Scripts::Core::SlotInventory& slot,
                             const GRV::Scripts::Core::EquipmentItem& item);
};

// The card of a catalogue item, without price or stars.
class BoxInfoItemHome : public ZentrikEngine::UI::BaseItem<const GRV::Scripts::Core::EquipmentItem*>,
                        public InfoCardViews {
public:
    void setData(const GRV::Scripts::Core::EquipmentItem* const& data) override;
    // The item of an equipment slot, with the weapon stats of the slot's weapon level.
    void setData(const GRV::Scripts::Core::SlotInventory& slot);

private:
    void Fill(const GRV::Scripts::Core::EquipmentItem& item, int weaponLevel);
};

class BoxInfo : public Engine::Component {
public:
    Engine::Ref<BoxInfoItem> cardItemChoose;       // the owned card
    Engine::Ref<BoxInfoItemHome> cardItemChoose1;  // the catalogue card

    // Reads the register's request and fills one card; nothing without a request.
    void SetInfoData();
    // Sells the request's slot: SellItemEvent, the card's price to the coins, one unit out of the run
    // inventory, the coin sound. A slot the run inventory no longer holds is not sold again.
    void OnSellEvent(BoxInfoItem& card);

protected:
    void OnEnable() override { SetInfoData(); }
};

}  // namespace Quorvale::Scripts::UI::InfoItems
