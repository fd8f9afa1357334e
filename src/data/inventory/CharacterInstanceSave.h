#pragma once
// The run's character record: which character, its experience, the health fraction carried to the
// next day, its run level and permanent upgrade level, its stat records, the run inventory and the
// three pending level-up choices. Saved under "SelectData" and inside zone records; published to
// the run and the screens through CharacterInstanceSaveVariable.

#include <memory>
#include <string>
#include <vector>

#include "data/inventory/Inventory.h"
#include "data/inventory/WeaponInstance.h"
#include "data/save/SavedFieldChecks.h"
#include "data/stats/StatInstance.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

class Character;
class CharacterItem;
class CharacterCollection;

class CharacterInstanceSave {
public:
    std::string characterID;
    float currentExp = 0;
    float currentHealthPercentLeft = 1;  // fraction of maximum health carried to the next day
    int levelCharacter = 1;              // run level
    int levelCharacterUpgrade = 1;       // the character's permanent upgrade level
    std::vector<std::shared_ptr<StatInstance>> statInstances;
    // The run inventory, shared with the run inventory variable while the record is the run's.
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();

    // The character's definition: the cached one while its id matches, else the catalogue's
    // (then cached); nullptr when the catalogue has none.
    const ::GRV::Scripts::Core::CharacterItem* CharacterItem() const;

    float CurrentExp() const { return currentExp; }
    // Stores the value and raises ChangeExpEvent, also when the value is unchanged.
    void SetCurrentExp(float value);

    // The saved state of every Weapon slot of the run inventory that has one, in slot order.
    std::vector<std::shared_ptr<WeaponInstance>> weaponInstances() const;

    // The three pending level-up choices (positions in character.stats): the stored ones when
    // there are three valid ones, else a new draw, stored. The draw takes distinct positions among
    // the eligible stats (no `maxUnit`, or the hero's own value not above it) and offers fewer
    // than three when fewer are eligible. The hero is the run manager's.
    std::vector<int> GetArrayIndexStatUpLevel(const ::GRV::Scripts::Core::CharacterItem& character);
    // Forget the stored choices and draw anew (the level-up box, once a card has been taken).
    std::vector<int> NewArrayIndexStatUpLevel(const ::GRV::Scripts::Core::CharacterItem& character);
    // The same with the hero given (null: no hero, every stat's value counts as 0).
    std::vector<int> GetArrayIndexStatUpLevel(const ::GRV::Scripts::Core::CharacterItem& character,
                                              const Character* hero);
    std::vector<int> NewArrayIndexStatUpLevel(const ::GRV::Scripts::Core::CharacterItem& character,
                                              const Character* hero);

    const std::vector<int>& StoredStatUpChoices() const { return arrayIndexStatUpLevel; }

    template <class V>
    void Fields(V& v) {
        v("characterID", characterID);
        Quorvale::Scripts::SoScript::SaveData::FloatRangeField(v, "currentExp", currentExp, 0.0f,
                                                               std::numeric_limits<float>::max());
        Quorvale::Scripts::SoScript::SaveData::FloatRangeField(v, "currentHealthPercentLeft",
                                                               currentHealthPercentLeft, 0.0f, 1.0f);
        Quorvale::Scripts::SoScript::SaveData::LevelField(
            v, "levelCharacter", levelCharacter, Quorvale::Scripts::SoScript::SaveData::RunLevelCap());
        // Capped by the character's own highest upgrade level once the record is checked whole.
        Quorvale::Scripts::SoScript::SaveData::LevelField(v, "levelCharacterUpgrade", levelCharacterUpgrade);
        v("statInstances", statInstances);
        v("inventory", inventory);
        v("arrayIndexStatUpLevel", arrayIndexStatUpLevel);
    }

private:
    std::vector<int> arrayIndexStatUpLevel;  // saved with the record

    mutable const ::GRV::Scripts::Core::CharacterItem* cachedCharacter_ = nullptr;
    mutable const CharacterCollection* cachedFrom_ = nullptr;  // the catalogue the cache came from
};

ENGINE_SHARED_VARIABLE(CharacterInstanceSaveVariable, std::shared_ptr<CharacterInstanceSave>);

}  // namespace GRV::Scripts::Core
