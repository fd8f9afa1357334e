#pragma once
// The shop's weapon list: every weapon of the run inventory at a fixed row of its own (the row lives
// in the weapon's record, IndexSlot, 1-based; 0 = not placed yet), its level shown as stars. The
// player drags a weapon's icon onto another row to move it there, swap two weapons, or merge two
// equal weapons of one level below the configured maximum into one of the next level. A tap on a
// filled row opens its information card. The list redraws whenever the run inventory's weapons
// change while it is active.

#include <memory>
#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/inventory/SlotInventory.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"

namespace Quorvale::Scripts::UI {

using SlotRef = std::shared_ptr<GRV::Scripts::Core::SlotInventory>;

class WeaponInventoryBehaviour;

class SlotWeaponInventoryBehaviour : public ZentrikEngine::UI::BaseItem<SlotRef>,
                                     public Engine::IPointerDownHandler,
                                     public Engine::IDragHandler,
                                     public Engine::IPointerEnterHandler,
                                     public Engine::IPointerExitHandler,
                                     public Engine::IPointerUpHandler,
                                     public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::Text> quantity;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> boxRank;
    Engine::Ref<Engine::TweenPlayer> OnHighlightFeedbacks;
    Engine::Ref<Engine::TweenPlayer> OnUpgradeFeedbacks;
    std::vector<Engine::Ref<Engine::GameObject>> stars;  // under one parent, the star group
    Engine::Vector2 pointDown;
    Engine::Vector2 cachePosItem;  // the icon's place in the row

    // Shared by every weapon row and the list: the row being dragged and the row under the pointer.
    static inline Engine::Ref<SlotWeaponInventoryBehaviour> draggingSlot;
    static inline Engine::Ref<SlotWeaponInventoryBehaviour> dropSlot;

    void setData(const SlotRef& slot) override;
    void ShowItem();
    void HideItem();
    // The stars of the level below (the purchase flight shows them while the icon flies).
    void PreviousStar();
    void CurrentStar();
    void Upgrade();
    void HighLight(bool on);
    void ShowInfoBox();

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override { ShowItem(); }
    // A row switched off mid-drag takes its icon back and ends the drag.
    void OnDisable() override;

private:
    void ShowStars(int level);
    // The icon back under the row at cachePosItem, after a drag carried it above everything.
    void ReturnIcon();
    int iconSibling_ = 0;
    bool dragged_ = false;  // the pointer moved since the press: the release is a drop, not a tap
};

class WeaponInventoryBehaviour : public ZentrikEngine::UI::BaseBox<SlotWeaponInventoryBehaviour, SlotRef>,
                                 public Engine::EventListener<GRV::Scripts::Core::BehaviorInventoryEvent> {
public:
    Engine::Ref<Engine::Text> quantityItemLabel;
    int maxSlot = 8;

    void UpdateInventory();
    void DropSlot(SlotWeaponInventoryBehaviour& slotObject);
    void DragDrop(int index1, int index2);
    bool MergeSlot(int index1, int index2);
    // The row showing that slot, or nullptr.
    SlotWeaponInventoryBehaviour* RowOf(const SlotRef& slot) const;
    // The shown row at that position, or nullptr.
    SlotWeaponInventoryBehaviour* RowAt(int index) const;

    void OnBusEvent(const GRV::Scripts::Core::BehaviorInventoryEvent& record) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Quorvale::Scripts::UI
