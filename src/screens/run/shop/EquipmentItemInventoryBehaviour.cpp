/*
 * Fills the shop's equipment grid from the run inventory and draws each cell. UpdateInventory
 * collects the equipment slots, pads them with empty rows and hands them to the list, whose cells
 * draw them in setData. It runs when the list is enabled and on each equipment event of the run
 * inventory. Cells can also be made transparent and shown again, which PanelUpgrade uses while a
 * bought icon flies to its place.
 */
#include "screens/run/shop/EquipmentItemInventoryBehaviour.h"

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "framework/game_util/GRVUltis.h"
#include "screens/home/InformationItemDataSo.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::EquipmentItem;
using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::SlotInventory;
using GRV::Scripts::Core::VariablesAndEventsRegister;

namespace {

GRV::Scripts::Core::Inventory* RunInventory() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    return reg && reg->mainInventory ? reg->mainInventory->Value().get() : nullptr;
}

// Builds a new row on each call, so padding cells do not share one object. The Empty flag is what
// setData and ShowInfoBox test.
std::shared_ptr<SlotInventory> EmptyRow() {
    auto row = std::make_shared<SlotInventory>();
    row->Empty = true;
    return row;
}

}  // namespace

void SlotEquipmentItemInventoryBehaviour::setData(const std::shared_ptr<SlotInventory>& slot) {
    BaseItem::setData(slot);
    // A null slot and a padding row are treated alike: rank 0 frame, icon and quantity hidden.
    const bool empty = !slot || slot->Empty;
    const EquipmentItem* item = empty ? nullptr : GRVUltis::GetEquipmentItem(*slot);
    const GameConfig* config = GameConfig::Instance();
    const int rank = item ? item->rank : 0;
    if (boxRank && config && rank >= 0 && rank < int(config->rankIcon.size()))
        if (const auto& frame = config->rankIcon[rank].iconRank) boxRank->sprite = frame->ToShapeSprite();
    if (item && icon)
        if (auto picture = item->Icon()) {
            icon->sprite = picture->ToShapeSprite();
            // Undoes an earlier HideItem, so a redrawn cell does not stay transparent.
            ShowItem();
        }
    if (quantity) {
        quantity->SetText(slot ? std::to_string(slot->quantity) : "");
        // A count is shown from two copies up: 1 hides the label, 3 shows "3". The quantity is
        // read only when the cell is filled, which also means slot is not null.
        quantity->gameObject().SetActive(!empty && slot->quantity > 1);
    }
    if (icon) icon->gameObject().SetActive(!empty);
}

void SlotEquipmentItemInventoryBehaviour::ShowItem() {
    if (!icon) return;
    icon->color.a = 1;
    icon->sprite.color.a = 1;
}

// Sets the alpha of both the image and its sprite to 0 and leaves the object active, so its
// position can still serve as the target of the flying icon. ShowItem has to restore both.
void SlotEquipmentItemInventoryBehaviour::HideItem() {
    if (!icon) return;
    icon->color.a = 0;
    icon->sprite.color.a = 0;
}

void SlotEquipmentItemInventoryBehaviour::ShowInfoBox() {
    const auto& slot = Data();
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!slot || slot->Empty || !reg || !reg->informationItemDataSoVariable) return;
    auto request = std::make_shared<InfoItems::InformationItemDataSo>();
    request->boxInfoItem = const_cast<EquipmentItem*>(GRVUltis::GetEquipmentItem(*slot));
    // Unlike the shop card's request, this one also names the slot, as the item is already owned.
    request->currentSlot = slot;
    reg->informationItemDataSoVariable->SetValue(request);
    if (reg->onShowBoxInfo) reg->onShowBoxInfo->Raise();
}

int EquipmentItemInventoryBehaviour::MaxSlot() const {
    const GameConfig* config = GameConfig::Instance();
    // The fallback of 12 must match the one in CardEquipmentItem::HasRoomFor and
    // PanelUpgrade::Claim, or the grid would show fewer cells than can be filled.
    return config ? config->maxSlotItemInventory : 12;
}

void EquipmentItemInventoryBehaviour::OnEnable() {
    // Draws at once, since events sent while the list was disabled were not heard.
    UpdateInventory();
    Engine::EventBus::AddListener<GRV::Scripts::Core::BehaviorInventoryEvent>(this);
}

void EquipmentItemInventoryBehaviour::OnDisable() {
    Engine::EventBus::RemoveListener<GRV::Scripts::Core::BehaviorInventoryEvent>(this);
}

void EquipmentItemInventoryBehaviour::OnBusEvent(const GRV::Scripts::Core::BehaviorInventoryEvent& record) {
    // Weapon and coin changes in the same inventory pass by without a redraw.
    if (record.inventory && record.inventory == RunInventory() && record.currentSlot &&
        record.currentSlot->cateGory == CategoryItem::ItemEquip)
        UpdateInventory();
}

void EquipmentItemInventoryBehaviour::UpdateInventory() {
    std::vector<std::shared_ptr<SlotInventory>> slots;
    if (GRV::Scripts::Core::Inventory* inventory = RunInventory())
        for (const auto& slot : inventory->slots)
            if (slot && slot->cateGory == CategoryItem::ItemEquip) slots.push_back(slot);
    std::vector<std::shared_ptr<SlotInventory>> rows;
    // With minSlot 4, four columns and a maximum of 12: 2 items are padded to 4 cells, 6 items to
    // 8, and of 14 items the first 12 are shown. The rows are the inventory's own slot objects, so
    // RowOf can be asked for a slot that AddItem returned.
    if (int(slots.size()) >= minSlot) {
        const int shown = std::min(int(slots.size()), MaxSlot());
        rows.assign(slots.begin(), slots.begin() + shown);
        // The test keeps a column count of 0 out of the modulo.
        if (columInventory > 0)
            while (int(rows.size()) % columInventory != 0) rows.push_back(EmptyRow());
    } else {
        rows = slots;
        while (int(rows.size()) < minSlot) rows.push_back(EmptyRow());
    }
    SetDataSource(std::move(rows));
}

}  // namespace Quorvale::Scripts::UI
