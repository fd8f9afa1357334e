/*
 * Turns pickups near an actor into inventory items and pays the day's coin bonus. The frame query
 * and the trigger contacts both end in Claim, which only marks the pickup as pulled; the pickup
 * then flies over by itself and calls Collect on arrival. Collect feeds the coin count that Bonus
 * later reads, and the game state listener sets that count back to zero at PrePlay, so Bonus has
 * to run before the next PrePlay. Experience takes a separate path that never touches items.
 */
#include "run/pickups/CharacterCollectItem.h"

#include <array>

#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "engine/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TextRenderer.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/pickups/CollectItemEvent.h"
#include "run/pickups/PickAbleItem.h"

namespace GRV::Scripts::Core {

namespace {

// Rise, fade and despawn share one end: the fade starts at 1.5 s and lasts 2 - 1.5 = 0.5 s, so the
// text is fully transparent just as it goes back to the pool.
constexpr float BonusTextRise = 2;
constexpr float BonusTextSeconds = 2;
constexpr float BonusTextFadeDelay = 1.5f;

}  // namespace

// Subscribes once. When the register or its game state is not there yet, listening stays false, so
// a later enable tries again.
void CharacterCollectItem::OnEnable() {
    auto* reg = VariablesAndEventsRegister::Instance();
    if (listening || !reg || !reg->gameState) return;
    // The callback is stored in the shared game state, so it holds a handle instead of a bare this
    // and does nothing once the component is gone.
    Engine::Ref<CharacterCollectItem> self(this);
    stateListener = reg->gameState->AddListener([self](const GameState& state) {
        if (CharacterCollectItem* collect = self.Get(); collect && state == GameState::PrePlay)
            collect->cacheCoinCollect = 0;
    });
    listening = true;
}

void CharacterCollectItem::OnDisable() {
    auto* reg = VariablesAndEventsRegister::Instance();
    if (listening && reg && reg->gameState) reg->gameState->RemoveListener(stateListener);
    listening = false;
}

// The query also returns pickups whose edge alone touches the circle. With radius 2.5, a pickup of
// trigger radius 0.3 lying 2.7 away is found but left alone, since 2.7 is not below 2.5.
void CharacterCollectItem::EveryFrame() {
    Character* owner = CharacterOnwer();
    if (!owner || !itemCollection || radiusCollectItem <= 0) return;
    std::array<Engine::Collider2D*, MaxClaimsPerQuery> found{};
    const Engine::Vector2 centre = owner->transform().position();
    const int n = Engine::Physics2D::OverlapCircleNonAlloc(centre, radiusCollectItem, found,
                                                           int32_t(1u << LayerPickup));
    for (int i = 0; i < n; ++i) {
        Engine::GameObject& object = found[size_t(i)]->gameObject();
        // The query sees shapes; the claim counts the pickup's own place, strictly inside.
        if (Engine::Vector2::Distance(object.transform().position(), centre) < radiusCollectItem)
            Claim(object);
    }
}

// A contact claims without a distance test, so it also works when radiusCollectItem is 0 and the
// frame query is off.
void CharacterCollectItem::OnTriggerEnter2D(Engine::Collider2D& other) {
    Claim(other.gameObject());
}

// Contacts can come from any collider, so membership in itemCollection is what tells a pickup on
// the field from other objects. With no actor to pass on, the pickup stays unclaimed.
void CharacterCollectItem::Claim(Engine::GameObject& object) {
    if (!itemCollection || !itemCollection->Contains(&object)) return;
    PickAbleItem* pickup = object.GetComponent<PickAbleItem>();
    if (!pickup || pickup->Owner) return;
    pickup->PullToCharacter(CharacterOnwer());
}

// The count and the inventory are updated before anyone is told, so listeners already see the new
// totals. Coins are counted even when the actor has no run record to hold them.
void CharacterCollectItem::Collect(const BaseItem& item, int quantity) {
    Character* owner = CharacterOnwer();
    if (item.ID == GRVUltis::Constant::COIN_ID) cacheCoinCollect += quantity;
    if (owner && owner->Data && owner->Data->inventory) owner->Data->inventory->AddItem(item, quantity);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("collect", {{"owner", owner ? owner->name() : std::string()},
                                         {"item", item.ID},
                                         {"quantity", quantity},
                                         {"coinsOfTheDay", cacheCoinCollect}});
    if (OnCollectItem.Count() > 0) {
        ItemWithQuantity collected;
        // The cast only fits the item into the field's type; the item came in as const and
        // listeners must not change it.
        collected.item = const_cast<BaseItem*>(&item);
        collected.quantity = quantity;
        OnCollectItem.Invoke(collected);
    }
    if (triggerEventOnCollect) Engine::EventBus::Trigger(CollectItemEvent{owner, &item, quantity});
}

// The record is raised first, so a listener that reads the total finds this experience included.
void CharacterCollectItem::CollectExp(float exp) {
    Character* owner = CharacterOnwer();
    if (owner && owner->Data) owner->Data->SetCurrentExp(owner->Data->CurrentExp() + exp);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("collectExp",
                             {{"owner", owner ? owner->name() : std::string()},
                              {"exp", exp},
                              {"total", owner && owner->Data ? owner->Data->CurrentExp() : 0.0f}});
    if (OnCollectExpEvent.Count() > 0) OnCollectExpEvent.Invoke(exp);
}

// For example, a stat of 25 with 130 coins gives 32.5, paid as 32. The bonus goes straight to the
// inventory, so it neither raises cacheCoinCollect nor reaches OnCollectItem.
void CharacterCollectItem::Bonus() {
    Character* owner = CharacterOnwer();
    if (!owner) owner = GetComponent<Character>();
    if (!owner) return;
    const double v = GRVUltis::GetStatValue(owner, GRVUltis::Constant::STAT_COIN_BONUS_ID);
    // Written as a negated comparison so that a NaN stat is turned away too.
    if (!(v > 0)) return;
    const int n = int(v / 100.0 * cacheCoinCollect);
    const auto* coin =
        dynamic_cast<const BaseItem*>(GRVUltis::GetItem(GRVUltis::Constant::COIN_ID, CategoryItem::Currency));
    if (owner->Data && owner->Data->inventory) {
        // The coin is granted by ID and category when the catalogue lookup fails; the bus event is
        // then skipped, as it needs an item to point to.
        if (coin)
            owner->Data->inventory->AddItem(*coin, n);
        else
            owner->Data->inventory->AddItem(GRVUltis::Constant::COIN_ID, CategoryItem::Currency, n);
    }
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("coinBonus", {{"stat", v}, {"coinsOfTheDay", cacheCoinCollect}, {"bonus", n}});
    if (triggerEventOnCollect && coin) Engine::EventBus::Trigger(CollectItemEvent{owner, coin, n});
    showText(prefabBonusCoin, "+" + std::to_string(n));
}

void CharacterCollectItem::showText(const Engine::Template* prefab, const std::string& text) {
    if (!prefab) return;
    Engine::Ref<Engine::Pool> pool;
    Engine::GameObject* shown =
        GameObjectExtensions::SpawnFromPool(*prefab, GRVUltis::Constant::POOL_COMMON, pool, 10);
    if (!shown) return;
    const auto id = int64_t(shown->InstanceId());
    // A pooled text keeps its instance ID between uses, so this stops tweens left from its last
    // showing before they can move or fade the new one.
    Engine::Tween::Kill(id);
    Engine::TextRenderer* label = shown->GetComponentInChildren<Engine::TextRenderer>(true);
    if (label) {
        label->text = text;
        // The last showing faded the label to alpha 0, so a reused one would stay invisible
        // without this.
        Engine::Color color = label->color();
        color.a = 1;
        label->SetColor(color);
    }
    const Engine::Vector2 position = transform().position() + Engine::Random::insideUnitCircle();
    shown->transform().SetPosition(position);
    Engine::Tween::Move(shown->transform(), position + Engine::Vector2{0, BonusTextRise}, BonusTextSeconds)
        .SetUnscaled()
        .SetId(id);
    if (label) {
        // The tween outlives this call, so both lambdas go through a handle and cope with a label
        // destroyed in the meantime.
        Engine::Ref<Engine::TextRenderer> labelRef(label);
        Engine::Tween::ToAlpha([labelRef] { return labelRef ? labelRef->color() : Engine::Color{}; },
                               [labelRef](Engine::Color c) {
                                   if (labelRef) labelRef->SetColor(c);
                               },
                               0.0f, BonusTextSeconds - BonusTextFadeDelay)
            .SetDelay(BonusTextFadeDelay)
            .SetUnscaled()
            .SetTarget(label)
            .SetId(id);
    }
    if (Engine::Pool* p = pool.Get())
        p->Despawn(shown, BonusTextSeconds, Engine::TimeMode::Unscaled);
    else
        Engine::GameObject::Destroy(shown);
}

}  // namespace GRV::Scripts::Core
