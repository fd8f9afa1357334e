#pragma once
// The game's static utilities: item, character and zone look-ups in the catalogues, stat totals,
// applying an item's effects, unlocking a character, shop prices, the run score, the comparisons of
// the AI and the particle triggers, and loading assets by reference. The table of ids, keys and
// names every subsystem shares is GRVUltis::Constant (GRVUltisConstant.h).
//
// Look-ups need their catalogues loaded; one that finds nothing returns nullptr or 0.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/items/CategoryItem.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Serialization.h"
#include "framework/game_util/AssetReference.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class BaseAbstractItem;
class BaseItem;
class Character;
class CharacterItem;
class EquipmentItem;
class Health;
class Weapon;
struct SlotInventory;
struct ZoneData;

class GRVUltis {
public:
    struct Constant;
    // Raised on the event bus by the damage path (run/damage/DamageEvents.h).
    struct DamageEvent;
    struct DodgeEvent;

    enum class CompareMethod {
        EqualTo = 0,
        GreaterThan = 1,
        LessThan = 2,
        GreaterOrEqualTo = 3,
        LessOrEqualTo = 4
    };

    // The definition of (id, category): Common and Currency in the common items, Weapon in the
    // weapons, ItemEquip in the equipment; exact id, first match. Another category writes an error
    // line (the id followed by the category's name) and gives nullptr.
    static const BaseAbstractItem* GetItem(const std::string& itemID, CategoryItem categoryItem);
    static const BaseAbstractItem* GetItem(const SlotInventory& slot);
    // The equipment of an ItemEquip or Weapon slot (a weapon is equipment); nullptr otherwise.
    static const EquipmentItem* GetEquipmentItem(const SlotInventory& slot);
    static const CharacterItem* GetCharacter(const std::string& characterID);

    // The story zone at that 0-based index; nullptr outside the catalogue.
    static const ZoneData* GetCurrentZoneByIndex(int indexZone);
    // The 0-based day inside its zone of a story day numbered from 1 across all zones; 0 past the
    // last zone.
    static int GetIndexFromLevelInZone(int level);
    // level - 1 within the endless zone's days, else 0.
    static int GetIndexFromLevelInZoneEndless(int level);

    // The capped total of the character's stat (its stat controller's sum of every contributor).
    static double GetStatValue(const Character* character, const std::string& statID);
    // The character's own stat value, without boosters.
    static double GetBaseStatValue(const Character* character, const std::string& statID);
    // The weapon's total: its owner's capped total plus the weapon's own contributors.
    static double GetStatValue(const Weapon* weapon, const std::string& statID);
    // The damage formula, ending in mainHealth.CauseDamage. On an actor: dodge (no damage at all),
    // armour (a positive hit deals at least 1, a negative amount deals 0: heals call CauseDamage)
    // and, with an attacker, critical hits; raises DamageEvent (and the weapon's OnDamageEvent)
    // with the amount after armour and critical. A dead boss's leftover hits deal 0.
    static void CalculateDamage(Health* mainHealth, double damage, Character* characterCause,
                                Weapon* weaponCause, Engine::GameObject* damageObject);
    // The experience an enemy gives at its saved level; 0 for a character that is not an enemy.
    static double GetValueExp(const Character* character);

    // The base price plus the game configuration's increase per day times the day (overrideLevel
    // when above 0, else the current day).
    static double GetPriceItem(const EquipmentItem& item, int overrideLevel = 0);
    // The price of the shop's re-roll number indexRoll on the current day.
    static double GetPriceRoll(int indexRoll);
    static int64_t CalculateScore(int day, int totalEnemy);

    // EqualTo within floatingPoint; any other method value is true.
    static bool Compare(float a, float b, CompareMethod method, float floatingPoint);
    static std::string GetCompareString(CompareMethod method);

    // Applies the item's effect prototypes in order: a clone of each, bound to the instance object
    // and initialised with the owner, item and slot, is handed to the owner, which keeps it; without
    // an owner it starts and ends at once.
    static void UseItem(const BaseItem& item, Character* Owner, Engine::GameObject* InstanceObject,
                        std::shared_ptr<SlotInventory> slot);
    // Adds the character to the owned characters of the main saved record and raises
    // UnlockCharacterEvent; nothing when it is owned already. The caller saves.
    static void UnlockCharacter(const std::string& id, bool showPanel);

    // The referenced asset, loaded now when its load is not done (the engine's loads never wait on
    // the frame loop); nullptr when it cannot be loaded or is of another type (an error line).
    static Engine::Asset* LoadAssets(const AssetReference& reference);
    template <class T>
    static T* LoadAssets(const AssetReference& reference) {
        Engine::Asset* asset = LoadAssets(reference);
        if (!asset) return nullptr;
        T* typed = dynamic_cast<T*>(asset);
        if (!typed)
            Engine::Log::Error("GRVUltis: the asset '", reference.key, "' is a ", asset->TypeName(),
                               ", not a ", T::StaticTypeName);
        return typed;
    }
    // Calls back with the referenced asset when its load completes (at once when it is done),
    // starting the load when it has not started. The callback gets nullptr for an asset of another
    // type.
    template <class T>
    static void LoadAsyncAssets(const AssetReference& reference, std::function<void(T*)> callbackResult) {
        reference.LoadAssetAsync()->OnCompleted(
            [key = reference.key, callbackResult](Engine::AsyncOperation& done) {
                if (!callbackResult) return;
                Engine::Asset* asset = static_cast<Engine::LoadOperation<Engine::Asset>&>(done).result();
                T* typed = dynamic_cast<T*>(asset);
                if (asset && !typed)
                    Engine::Log::Error("GRVUltis: the asset '", key, "' is a ", asset->TypeName(), ", not a ",
                                       T::StaticTypeName);
                callbackResult(typed);
            });
    }
};

}  // namespace GRV::Scripts::Core

// Compare methods are written by name in data ("LessThan").
ENGINE_ENUM_NAMES(GRV::Scripts::Core::GRVUltis::CompareMethod, "EqualTo", "GreaterThan", "LessThan",
                  "GreaterOrEqualTo", "LessOrEqualTo");

#include "framework/game_util/GRVUltisConstant.h"
