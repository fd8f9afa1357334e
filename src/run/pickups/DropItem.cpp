/*
 * Rewards the actor that brought an enemy down and puts the enemy's drops on the field. Health
 * changes record the cause, and OnDeath uses it to grant experience and then call Drop. Each entry
 * of the drop list takes one of three ways: merged into a coin already lying there, queued for a
 * particle, or spawned at once. Queued entries are finished later by OnSpawnObject, in the order
 * they were queued. The coin cache is shared by all drop handlers.
 */
#include "run/pickups/DropItem.h"

#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/BaseItem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/pickups/CharacterCollectItem.h"
#include "run/pickups/PickAbleItem.h"

namespace GRV::Scripts::Core {

namespace {

constexpr const char* ModelState = "Game";
constexpr int DropPoolSize = 10;

// The coin found last: it stays the first coin for as long as it stays on the field, since every
// entry before it is no coin and every new entry comes after it.
struct FirstCoinCache {
    Engine::GameObjectCollection* collection = nullptr;
    Engine::Ref<PickAbleItem> pickup;
    uint32_t serial = 0;
};
FirstCoinCache firstCoin;

// The match is case-sensitive and goes by object name, not by item ID.
bool IsCoinObject(const Engine::GameObject& object) {
    return object.name().find("Coin") != std::string::npos;
}

}  // namespace

// The scan runs only when the cached coin no longer holds. A result of nullptr is not cached, so a
// field without coins is searched again at the next call.
PickAbleItem* DropItem::FirstCoin(Engine::GameObjectCollection& collection) {
    // A pooled coin can leave the field and come back as the same object at a later place in the
    // list. Its serial grows at each enable, so the comparison exposes that even though Contains
    // would succeed.
    if (PickAbleItem* cached = firstCoin.pickup.Get(); cached && firstCoin.collection == &collection &&
                                                       cached->SpawnSerial() == firstCoin.serial &&
                                                       collection.Contains(&cached->gameObject()))
        return cached;
    firstCoin = {};
    const size_t count = collection.Count();
    for (size_t i = 0; i < count; ++i) {
        Engine::GameObject* object = collection[i];
        if (!object || !IsCoinObject(*object)) continue;
        PickAbleItem* pickup = object->GetComponent<PickAbleItem>();
        if (!pickup) continue;
        firstCoin = {&collection, Engine::Ref<PickAbleItem>(pickup), pickup->SpawnSerial()};
        return pickup;
    }
    return nullptr;
}

Character* DropItem::MainCharacter() {
    if (!_mainCharacter) _mainCharacter = GetComponent<Character>();
    return _mainCharacter.Get();
}

// The latest change wins, and one without an actor clears the cause recorded before it.
void DropItem::OnChangeHeath(double, double, Character* characterCause, Weapon*) {
    _characterCause = characterCause;
}

// A cause without a collection ability gets no experience, but the items still drop.
void DropItem::OnDeath() {
    Character* cause = _characterCause.Get();
    if (!cause) return;
    if (auto* collect = cause->GetComponent<CharacterCollectItem>())
        collect->CollectExp(float(GRVUltis::GetValueExp(MainCharacter())));
    Drop(true);
}

// Drops still waiting for a particle belong to the previous life and must not appear in the next
// one.
void DropItem::OnRevive() {
    queueDrop.clear();
}

void DropItem::Drop(bool limit) {
    for (const ItemWithQuantity& drop : items) {
        const BaseItem* item = drop.item.Get();
        if (!item) continue;
        // With 100 pickups out, a drop of 5 coins turns a lying coin of 3 into 8; with 99 it
        // becomes its own pickup. If no coin is on the field, the entry falls through and is
        // spawned despite the limit.
        if (limit && item->categoryItem == CategoryItem::Currency && itemCollection &&
            itemCollection->Count() >= MergeLimit) {
            if (PickAbleItem* coin = FirstCoin(*itemCollection)) {
                // The quantity is read when the coin arrives, so adding to one already flying to
                // its owner still counts.
                coin->quantity += drop.quantity;
                if (Engine::Trace::Enabled())
                    Engine::Trace::Event("drop", {{"item", item->ID},
                                                  {"quantity", drop.quantity},
                                                  {"merged", true},
                                                  {"onField", itemCollection->Count()}});
                continue;
            }
        }
        // The entry is queued before Play, so it is already there if a particle is born during
        // that call.
        if (Engine::ParticleSystem* particles = spawnerCoin.Get()) {
            queueDrop.push_back(drop);
            particles->Play();
            continue;
        }
        SpawnPickup(*item, drop.quantity);
    }
    // The hat is extra to the drop list and goes straight to SpawnPickup, past both the merge and
    // the particles.
    Character* self = MainCharacter();
    if (self && self->Data && self->Data->characterID.find("Noel") != std::string::npos) {
        if (const auto* hat = dynamic_cast<const BaseItem*>(
                GRVUltis::GetItem(GRVUltis::Constant::NOEL_HAT_ID, CategoryItem::Common)))
            SpawnPickup(*hat, 1);
        else
            Engine::Log::Warning("DropItem: no item '", GRVUltis::Constant::NOEL_HAT_ID,
                                 "' in the catalogues; the seasonal hat is not dropped");
    }
}

void DropItem::SpawnPickup(const BaseItem& item, int quantity) {
    const Engine::Template* model = item.GetModel(ModelState);
    if (!model) {
        Engine::Log::Warning("DropItem: the item '", item.ID, "' has no \"", ModelState,
                             "\" model; its drop is not shown");
        return;
    }
    Engine::GameObject* object =
        GameObjectExtensions::SpawnFromPool(*model, GRVUltis::Constant::POOL_DROP_ITEM, DropPoolSize);
    PickAbleItem* pickup = object ? object->GetComponent<PickAbleItem>() : nullptr;
    if (!pickup) {
        Engine::Log::Warning("DropItem: the model of '", item.ID, "' makes no pickup; its drop is not shown");
        // An object without a pickup component could never be collected, so it goes back to its
        // pool.
        if (Engine::Pool* pool = object ? Engine::Pool::PoolOf(object) : nullptr) pool->Despawn(object);
        return;
    }
    // The position comes before the push, because AddForce takes the current place as its starting
    // point.
    object->transform().SetPosition(transform().position());
    const float distance = Engine::Random::Range(forceFrom, forceToo);
    // The random point lies anywhere in the unit circle, so distance is an upper bound: a distance
    // of 2 and a point of length 0.5 push the pickup 1 unit.
    pickup->AddForce(Engine::Random::insideUnitCircle() * distance);
    pickup->SetData(&item, quantity);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("drop", {{"item", item.ID},
                                      {"quantity", quantity},
                                      {"merged", false},
                                      {"x", transform().position().x},
                                      {"y", transform().position().y},
                                      {"onField", itemCollection ? itemCollection->Count() : 0}});
}

void DropItem::OnSpawnObject(Engine::GameObject& itemModel, int) {
    if (queueDrop.empty()) return;
    PickAbleItem* pickup = itemModel.GetComponent<PickAbleItem>();
    if (!pickup) return;
    // Copied, because the erase below destroys the queue's own entry.
    const ItemWithQuantity drop = queueDrop.front();
    queueDrop.erase(queueDrop.begin());
    pickup->SetData(drop.item.Get(), drop.quantity);
    // This pickup gets no push from AddForce, whose end would otherwise make it ready.
    pickup->SetReadyToPull(true);
}

}  // namespace GRV::Scripts::Core
