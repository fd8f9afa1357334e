/*
 * Lays the run inventory's weapons out in rows and turns pointer input on those rows into moves,
 * swaps and merges. The pressed row and the row under the pointer sit in two static references
 * shared by all rows; on release the row hands the drop to its list, which reads both. The list
 * edits only the inventory and the weapons' records, then UpdateInventory rebuilds the rows from
 * them, so the records stay the one source of a weapon's place and level. Row pointers and indices
 * should be looked up again after such a rebuild.
 */
#include "screens/run/shop/WeaponInventoryBehaviour.h"

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/IExtendData.h"
#include "engine/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/game_util/GRVUltis.h"
#include "screens/home/InformationItemDataSo.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::EquipmentItem;
using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::IExtendData;
using GRV::Scripts::Core::ISellItem;
using GRV::Scripts::Core::SlotInventory;
using GRV::Scripts::Core::VariablesAndEventsRegister;

namespace {

// Null when the register or its inventory variable is missing, so callers have to check the
// result.
GRV::Scripts::Core::Inventory* RunInventory() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    return reg && reg->mainInventory ? reg->mainInventory->Value().get() : nullptr;
}

// A rank outside the configured icons leaves the frame as it was, since rows are reused and the
// index comes from item data.
void ShowRankFrame(const Engine::Ref<Engine::Image>& frame, int rank) {
    const GameConfig* config = GameConfig::Instance();
    if (!frame || !config || rank < 0 || rank >= int(config->rankIcon.size())) return;
    if (const auto& icon = config->rankIcon[rank].iconRank) frame->sprite = icon->ToShapeSprite();
}

// Both the image and its sprite carry a colour, so the alpha is written to both. A newly assigned
// sprite brings its own, which is why setData calls ShowItem after replacing it.
void SetIconAlpha(const Engine::Ref<Engine::Image>& icon, float alpha) {
    if (!icon) return;
    icon->color.a = alpha;
    icon->sprite.color.a = alpha;
}

}  // namespace

// --- a row ---

void SlotWeaponInventoryBehaviour::Awake() {
    // Remembers the icon's resting place before any drag can move it; ReturnIcon puts it back
    // there.
    if (icon) cachePosItem = icon->rectTransform().anchoredPosition();
}

// Redraws the whole row for a slot that may be null or marked Empty. Both count as empty: the icon
// and count are hidden and the frame falls back to rank 0.
void SlotWeaponInventoryBehaviour::setData(const SlotRef& slot) {
    BaseItem::setData(slot);
    const bool empty = !slot || slot->Empty;
    const EquipmentItem* item = empty ? nullptr : GRVUltis::GetEquipmentItem(*slot);
    ShowRankFrame(boxRank, item ? item->rank : 0);
    if (Engine::Image* own = GetComponent<Engine::Image>()) own->raycastTarget = item != nullptr;
    if (item && icon)
        if (auto picture = item->Icon()) {
            icon->sprite = picture->ToShapeSprite();
            ShowItem();
        }
    // A count is shown from two upwards; a single weapon shows none.
    if (quantity) {
        quantity->SetText(slot ? std::to_string(slot->quantity) : "");
        quantity->gameObject().SetActive(!empty && slot->quantity > 1);
    }
    if (icon) icon->gameObject().SetActive(!empty);
    CurrentStar();
}

// Level 1 has no star and each further level lights one more: level 3 lights indices 0 and 1. The
// index is cast to int because level - 2 is negative for levels 0 and 1, and an unsigned
// comparison would light every star. The group around the stars is hidden for an empty row or a
// level of 1 or less.
void SlotWeaponInventoryBehaviour::ShowStars(int level) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(int(i) <= level - 2);
    const auto& slot = Data();
    const bool empty = !slot || slot->Empty;
    if (!stars.empty() && stars.front())
        if (Engine::Transform* group = stars.front()->transform().parent())
            group->gameObject().SetActive(!empty && level > 1);
}

void SlotWeaponInventoryBehaviour::CurrentStar() {
    const auto& slot = Data();
    ShowStars(slot && slot->dataExtend ? slot->dataExtend->Level() : 1);
}

// A level 3 weapon is drawn with the single star of level 2. This changes the display only; the
// record keeps its level, and CurrentStar shows it again.
void SlotWeaponInventoryBehaviour::PreviousStar() {
    const auto& slot = Data();
    ShowStars(slot && slot->dataExtend ? slot->dataExtend->Level() - 1 : 0);
}

void SlotWeaponInventoryBehaviour::ShowItem() {
    SetIconAlpha(icon, 1);
}

void SlotWeaponInventoryBehaviour::HideItem() {
    SetIconAlpha(icon, 0);
}

void SlotWeaponInventoryBehaviour::Upgrade() {
    if (OnUpgradeFeedbacks) OnUpgradeFeedbacks->Play();
}

void SlotWeaponInventoryBehaviour::HighLight(bool on) {
    if (!OnHighlightFeedbacks) return;
    if (on)
        OnHighlightFeedbacks->Play();
    else
        OnHighlightFeedbacks->Stop();
}

// The request is stored in the shared variable before the event is raised, so a listener that
// reads the variable finds this row's weapon.
void SlotWeaponInventoryBehaviour::ShowInfoBox() {
    const SlotRef& slot = Data();
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!slot || slot->Empty || !reg || !reg->informationItemDataSoVariable) return;
    auto request = std::make_shared<InfoItems::InformationItemDataSo>();
    request->boxInfoItem = const_cast<EquipmentItem*>(GRVUltis::GetEquipmentItem(*slot));
    request->currentSlot = slot;
    reg->informationItemDataSoVariable->SetValue(request);
    if (reg->onShowBoxInfo) reg->onShowBoxInfo->Raise();
}

// The first press owns the drag; a press on another row is ignored while it lasts. The row counts
// as dragged from the press on, and dragged_ turns true only once the pointer moves.
void SlotWeaponInventoryBehaviour::OnPointerDown(Engine::PointerEventData& data) {
    if (draggingSlot) return;
    draggingSlot = this;
    pointDown = data.position;
    dragged_ = false;
}

void SlotWeaponInventoryBehaviour::OnDrag(Engine::PointerEventData& data) {
    if (draggingSlot.Get() != this) return;
    // The dragged icon moves under the canvas, drawn above every row and card.
    if (!dragged_ && icon)
        if (auto* canvas = gameObject().GetComponentInParent<Engine::Canvas>()) {
            // Saved once, at the first movement, while the icon is still under its row. Later
            // moves skip this block; otherwise the index under the canvas would overwrite the one
            // ReturnIcon needs.
            iconSibling_ = icon->gameObject().GetSiblingIndex();
            icon->gameObject().SetParent(&canvas->gameObject(), true);
            icon->gameObject().SetAsLastSibling();
        }
    dragged_ = true;
    auto* rect = GetComponent<Engine::RectTransform>();
    Engine::Vector2 world;
    if (icon && rect &&
        Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, data.position, world))
        icon->transform().SetPosition(world);
}

// A row becomes the drop target only while a different row is dragged, so plain hovering does
// nothing.
void SlotWeaponInventoryBehaviour::OnPointerEnter(Engine::PointerEventData&) {
    if (!draggingSlot || draggingSlot.Get() == this) return;
    dropSlot = this;
    HighLight(true);
}

// An exit from a row that is not the current target must not clear the target another row has set.
void SlotWeaponInventoryBehaviour::OnPointerExit(Engine::PointerEventData&) {
    if (dropSlot.Get() != this) return;
    dropSlot = nullptr;
    HighLight(false);
}

// The icon goes home first, because the drop can rebuild the rows. Both static references are
// cleared last, since DropSlot still reads draggingSlot. dragged_ is left alone for OnPointerClick
// to judge and reset.
void SlotWeaponInventoryBehaviour::OnPointerUp(Engine::PointerEventData&) {
    HighLight(false);
    SlotWeaponInventoryBehaviour* dragged = draggingSlot.Get();
    SlotWeaponInventoryBehaviour* drop = dropSlot.Get();
    if (dragged) dragged->ReturnIcon();
    if (dragged && drop && dragged != drop) {
        drop->HighLight(false);
        if (auto* list = gameObject().GetComponentInParent<WeaponInventoryBehaviour>()) list->DropSlot(*drop);
    }
    draggingSlot = nullptr;
    dropSlot = nullptr;
}

void SlotWeaponInventoryBehaviour::ReturnIcon() {
    if (!icon) return;
    // The sibling index is restored only if the icon really left the row; iconSibling_ holds
    // nothing useful before the first drag.
    if (icon->gameObject().parent() != &gameObject()) {
        icon->gameObject().SetParent(&gameObject(), false);
        icon->gameObject().SetSiblingIndex(iconSibling_);
    }
    icon->rectTransform().SetAnchoredPosition(cachePosItem);
}

// The references are shared, so a row clears them only when they point to itself and leaves
// another row's drag running. Resetting dragged_ lets the first tap after re-enabling open the
// card.
void SlotWeaponInventoryBehaviour::OnDisable() {
    ReturnIcon();
    if (draggingSlot.Get() == this) draggingSlot = nullptr;
    if (dropSlot.Get() == this) dropSlot = nullptr;
    dragged_ = false;
}

void SlotWeaponInventoryBehaviour::OnPointerClick(Engine::PointerEventData&) {
    if (!dragged_) ShowInfoBox();
    dragged_ = false;
}

// --- the list ---

void WeaponInventoryBehaviour::OnEnable() {
    // Nothing is heard while the list is inactive, so it catches up with a full redraw here.
    UpdateInventory();
    Engine::EventBus::AddListener<GRV::Scripts::Core::BehaviorInventoryEvent>(this);
}

void WeaponInventoryBehaviour::OnDisable() {
    Engine::EventBus::RemoveListener<GRV::Scripts::Core::BehaviorInventoryEvent>(this);
}

void WeaponInventoryBehaviour::OnBusEvent(const GRV::Scripts::Core::BehaviorInventoryEvent& record) {
    if (record.inventory && record.inventory == RunInventory() && record.currentSlot &&
        record.currentSlot->cateGory == CategoryItem::Weapon)
        UpdateInventory();
}

// Rebuilds maxSlot rows in two passes: weapons with a valid IndexSlot claim their row, then the
// rest fill the gaps and have their new row written back. If two weapons both hold IndexSlot 3,
// the first in inventory order gets row 2 and the other moves to the first free row.
void WeaponInventoryBehaviour::UpdateInventory() {
    GRV::Scripts::Core::Inventory* inventory = RunInventory();
    std::vector<SlotRef> pool;
    if (inventory)
        for (const SlotRef& slot : inventory->slots)
            if (slot && slot->cateGory == CategoryItem::Weapon) pool.push_back(slot);
    // Counted before the first pass empties the pool, so the label includes weapons that find no
    // row.
    const int held = int(pool.size());
    // A negative maxSlot is raised to 0, as its conversion to size_t would ask for a huge vector.
    std::vector<SlotRef> rows(size_t(std::max(maxSlot, 0)));
    for (int i = 0; i < int(rows.size()); ++i)
        for (auto it = pool.begin(); it != pool.end(); ++it)
            if ((*it)->dataExtend && (*it)->dataExtend->IndexSlot() == i + 1) {
                rows[i] = *it;
                pool.erase(it);
                break;
            }
    // Weapons without a valid row take the free rows from the top, in inventory order.
    for (const SlotRef& slot : pool) {
        auto free = std::find(rows.begin(), rows.end(), nullptr);
        if (free == rows.end()) break;
        *free = slot;
        if (slot->dataExtend) slot->dataExtend->SetIndexSlot(int(free - rows.begin()) + 1);
    }
    // Free rows get a placeholder slot instead of null, so they keep a position in the list.
    for (SlotRef& row : rows)
        if (!row) {
            row = std::make_shared<SlotInventory>();
            row->Empty = true;
        }
    SetDataSource(std::move(rows));
    if (quantityItemLabel) quantityItemLabel->SetText(Engine::TextFormat::Format("{0},{1}", held, maxSlot));
}

SlotWeaponInventoryBehaviour* WeaponInventoryBehaviour::RowOf(const SlotRef& slot) const {
    return slot ? ItemFor(slot) : nullptr;
}

SlotWeaponInventoryBehaviour* WeaponInventoryBehaviour::RowAt(int index) const {
    for (SlotWeaponInventoryBehaviour* row : GetItemsActive())
        if (row->Index() == index) return row;
    return nullptr;
}

void WeaponInventoryBehaviour::DropSlot(SlotWeaponInventoryBehaviour& slotObject) {
    if (SlotWeaponInventoryBehaviour* dragged = SlotWeaponInventoryBehaviour::draggingSlot.Get())
        DragDrop(dragged->Index(), slotObject.Index());
}

// Indices are 0-based rows while IndexSlot is 1-based: dragging row 0 onto an empty row 4 stores
// 5. Equal weapons merge below the maximum level; at the maximum, or when item or level differ,
// they swap. Without a config the maximum is 0, so weapons of level 1 and up swap.
void WeaponInventoryBehaviour::DragDrop(int index1, int index2) {
    SlotWeaponInventoryBehaviour* row1 = RowAt(index1);
    SlotWeaponInventoryBehaviour* row2 = RowAt(index2);
    if (!row1 || !row2 || index1 == index2) return;
    IExtendData* r1 = row1->Data() && !row1->Data()->Empty ? row1->Data()->dataExtend.get() : nullptr;
    IExtendData* r2 = row2->Data() && !row2->Data()->Empty ? row2->Data()->dataExtend.get() : nullptr;
    const GameConfig* config = GameConfig::Instance();
    const int maxLevel = config ? config->weaponStarMaxConfig : 0;
    if (!r1 && !r2) {
    } else if (!r2) {
        r1->SetIndexSlot(index2 + 1);
    } else if (!r1) {
        r2->SetIndexSlot(index1 + 1);
    } else if (row1->Data()->item == row2->Data()->item && r1->Level() == r2->Level() &&
               r1->Level() < maxLevel) {
        MergeSlot(index1, index2);
        UpdateInventory();
        // The merged weapon keeps the target's record and so its row; it is looked up after the
        // redraw to play the effect on the row now shown there.
        if (SlotWeaponInventoryBehaviour* merged = RowAt(index2)) merged->Upgrade();
        return;
    } else {
        r1->SetIndexSlot(index2 + 1);
        r2->SetIndexSlot(index1 + 1);
    }
    UpdateInventory();
}

// Merges the weapon at index1 into the one at index2. It checks neither equal items nor the level
// cap; DragDrop does that before calling.
bool WeaponInventoryBehaviour::MergeSlot(int index1, int index2) {
    SlotWeaponInventoryBehaviour* row1 = RowAt(index1);
    SlotWeaponInventoryBehaviour* row2 = RowAt(index2);
    GRV::Scripts::Core::Inventory* inventory = RunInventory();
    if (!row1 || !row2 || !inventory) return false;
    // Copies of the shared pointers, because removing items can trigger a redraw that replaces the
    // rows' data while both slots are still needed.
    const SlotRef source = row1->Data();
    const SlotRef target = row2->Data();
    if (!source || !target || !source->dataExtend || !target->dataExtend) return false;
    const std::shared_ptr<IExtendData> record = target->dataExtend;
    record->SetLevel(record->Level() + 1);
    auto* targetPrice = dynamic_cast<ISellItem*>(record.get());
    auto* sourcePrice = dynamic_cast<ISellItem*>(source->dataExtend.get());
    // A price of 0 counts as not set and is filled from the item first, so the sum covers both
    // weapons: an unset target whose item costs 20 and a source priced 25 give 45.
    if (targetPrice && targetPrice->Price() == 0)
        if (const EquipmentItem* item = GRVUltis::GetEquipmentItem(*target))
            targetPrice->SetPrice(int(GRVUltis::GetPriceItem(*item, 0)));
    if (sourcePrice && sourcePrice->Price() == 0)
        if (const EquipmentItem* item = GRVUltis::GetEquipmentItem(*source))
            sourcePrice->SetPrice(int(GRVUltis::GetPriceItem(*item, 0)));
    if (targetPrice && sourcePrice) targetPrice->SetPrice(targetPrice->Price() + sourcePrice->Price());
    inventory->RemoveItem(source, 1);
    inventory->RemoveItem(target, 1);
    // Adding with the target's record carries over the raised level, the summed price and the row.
    inventory->AddItem(target->item, CategoryItem::Weapon, 1, record);
    return true;
}

}  // namespace Quorvale::Scripts::UI
