/*
 * Turns game events into achievement progress. An OnBusEvent filters its event where needed, by
 * id, layer, category or missing data, then hands SetCurrent a new total: the old one plus an
 * amount, or a value read from the present state. The zone kinds instead wait for the register's
 * game state to become YouWon and then inspect the zone and the hero. A missing singleton or
 * record makes them count nothing. The GetParameter overrides answer the description tokens that
 * need special text and leave other names to the base class.
 */
#include "data/achievements/AchievementKinds.h"

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/SlotInventory.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/EquipmentItem.h"
#include "data/save/MainGameData.h"
#include "engine/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"
#include "screens/home/DailyRewardContainer.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(AchievementKillEnemy);
ENGINE_REGISTER_TYPE(AchievementKillCountEnemy);
ENGINE_REGISTER_TYPE(AchievementCollectCoin);
ENGINE_REGISTER_TYPE(AchievementRollCard);
ENGINE_REGISTER_TYPE(AchievementUpgradeWeapon);
ENGINE_REGISTER_TYPE(AchievementSellEquipmentItem);
ENGINE_REGISTER_TYPE(AchievementTakenDamage);
ENGINE_REGISTER_TYPE(AchievementDodge);
ENGINE_REGISTER_TYPE(AchievementCountUnlockCharacter);
ENGINE_REGISTER_TYPE(AchievementPassZoneFullHp);
ENGINE_REGISTER_TYPE(AchievementPassZoneWith10Character);

namespace {

// The object is on the named physics layer (a look-up by index, whatever the number of layers).
bool OnLayer(const Engine::GameObject& object, const char* layerName) {
    return Engine::LayerMask::LayerToName(object.layer()) == layerName;
}

// Null when the register, its save variable or the record itself is absent, so callers test it. It
// is looked up at each use rather than kept, because a profile change can put another record in
// the variable.
const Quorvale::Scripts::SoScript::SaveData::MainGameData* MainRecord() {
    const VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->mainGameSaveData) return nullptr;
    return reg->mainGameSaveData->Value().get();
}

// The parameter names that give the target in the kill and daily-reward kinds.
bool NamesTarget(const std::string& nameField, const char* targetName) {
    // Both sides are lowered, so "enemyCount" and "ENEMYCOUNT" name the same target.
    return AchievementControllerCore::LowerCase(nameField) ==
           AchievementControllerCore::LowerCase(targetName);
}

}  // namespace

// ---------------- kills ----------------

std::string AchievementKillEnemy::GetParameter(const std::string& nameField) const {
    // Answered from Destination, so the description shows the same number that the manager puts in
    // the row as its target.
    if (NamesTarget(nameField, "enemyCount")) return FormatLevelNumber(Destination());
    return BaseAchievementController::GetParameter(nameField);
}

void AchievementKillEnemy::OnBusEvent(const CharacterDeathEvent& record) {
    const Character* dead = record.deathEntity;
    // The tests run left to right, so a death without an entity, or an entity without data, is
    // skipped before the id is read.
    if (dead && dead->Data && dead->Data->characterID == enemyID.enemyID) SetCurrent(Current() + 1);
}

std::string AchievementKillCountEnemy::GetParameter(const std::string& nameField) const {
    if (NamesTarget(nameField, "enemyCount")) return FormatLevelNumber(Destination());
    return BaseAchievementController::GetParameter(nameField);
}

void AchievementKillCountEnemy::OnBusEvent(const CharacterDeathEvent& record) {
    // The test excludes one layer rather than asking for an enemy layer, so an actor on any third
    // layer counts too.
    if (record.deathEntity && !OnLayer(record.deathEntity->gameObject(), "Player")) SetCurrent(Current() + 1);
}

// ---------------- run and shop ----------------

void AchievementCollectCoin::OnBusEvent(const CollectItemEvent& record) {
    // The whole quantity is added: at progress 100, a pickup of 25 gives 125.
    if (record.item && record.item->ID == "Coin") SetCurrent(Current() + record.quantity);
}

void AchievementRollCard::OnBusEvent(const Quorvale::Scripts::UI::ReRollEvent&) {
    SetCurrent(Current() + 1);
}

std::string AchievementUpgradeWeapon::GetParameter(const std::string& nameField) const {
    if (nameField == "rankweapon") {
        const GameConfig* config = GameConfig::Instance();
        // The level's value serves as an index into rankIcon, with any fraction dropped. A missing
        // configuration or a rank outside the list gives an empty text instead of an invalid read.
        const int rank = int(ValueAtLevel(rankWeapon));
        if (!config || rank < 0 || size_t(rank) >= config->rankIcon.size()) return {};
        return config->rankIcon[size_t(rank)].rankName;
    }
    return BaseAchievementController::GetParameter(nameField);
}

void AchievementUpgradeWeapon::OnBusEvent(const BehaviorInventoryEvent& record) {
    const SlotInventory* slot = record.currentSlot.get();
    if (!slot || slot->cateGory != CategoryItem::Weapon) return;
    // The cast gives null both for an empty slot payload and for one of another type, so one test
    // covers the two cases.
    const auto* weapon = dynamic_cast<const WeaponInstance*>(slot->dataExtend.get());
    if (!weapon) return;
    const EquipmentItem* definition = GRVUltis::GetEquipmentItem(*slot);
    if (!definition) return;
    // With star 4 a weapon of level 5 passes (5 - 1 >= 4) and one of level 4 does not. The rank
    // must be equal, so a higher rank does not count. Progress is set to 1, not added to, so
    // repeated inventory events for the same weapon change nothing.
    if (weapon->Level() - 1 >= star && definition->rank == int(ValueAtLevel(rankWeapon))) SetCurrent(1);
}

void AchievementSellEquipmentItem::OnBusEvent(const Quorvale::Scripts::UI::InfoItems::SellItemEvent& record) {
    // One event adds one, whatever was sold in it; slots of other categories and events without a
    // slot are passed over.
    if (record.slot &&
        (record.slot->cateGory == CategoryItem::ItemEquip || record.slot->cateGory == CategoryItem::Weapon))
        SetCurrent(Current() + 1);
}

// ---------------- damage ----------------

void AchievementTakenDamage::OnBusEvent(const GRVUltis::DamageEvent& record) {
    // The layer tested is that of the character that caused the hit, not of the one that was hit.
    if (record.CharacterCause && OnLayer(record.CharacterCause->gameObject(), "Enemies"))
        SetCurrent(Current() + record.damage);
}

void AchievementDodge::OnBusEvent(const GRVUltis::DodgeEvent& record) {
    if (record.mainHealth && OnLayer(record.mainHealth->gameObject(), "Player")) SetCurrent(Current() + 1);
}

// ---------------- characters ----------------

void AchievementCountUnlockCharacter::Init(std::shared_ptr<AchievementInstance> instance) {
    BaseAchievementController::Init(std::move(instance));
    const auto* main = MainRecord();
    // Written straight into the record: the manager calls Init before it builds the row from that
    // record, so no change notice is needed to bring the row up to date.
    if (instanceData && main) instanceData->current = double(main->listCharacter.size());
}

void AchievementCountUnlockCharacter::OnBusEvent(const Quorvale::Scripts::UI::Popup::UnlockCharacterEvent&) {
    // Taking the list's size keeps the count right even if the event is raised twice for one
    // unlock.
    if (const auto* main = MainRecord()) SetCurrent(double(main->listCharacter.size()));
}

// ---------------- zones ----------------

void ZoneWonAchievementCore::OnStart() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // A second registration would overwrite stateListener and leave the first callback impossible
    // to remove.
    if (listening || !reg || !reg->gameState) return;
    // The callback holds a bare this, so OnDestroy must remove it before the controller is freed.
    stateListener = reg->gameState->AddListener([this](const GameState& state) {
        if (state == GameState::YouWon) OnYouWon();
    });
    listening = true;
}

void ZoneWonAchievementCore::OnDestroy() {
    if (!listening) return;
    listening = false;
    if (VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance(); reg && reg->gameState)
        reg->gameState->RemoveListener(stateListener);
}

bool ZoneWonAchievementCore::ZoneWonAtFullHealth(int zoneLevelPass) const {
    const VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // The zone is compared for equality, so winning a later zone does not complete an earlier
    // one's achievement.
    if (!reg || !reg->currentZoneLevel || reg->currentZoneLevel->Value() != zoneLevelPass) return false;
    const GameCoreManager* core = GameCoreManager::Instance();
    const Character* hero = core ? core->MainPlayer() : nullptr;
    const Health* health = hero ? hero->GetComponent<Health>() : nullptr;
    // Health above the maximum still counts as full; 99 of 100 does not.
    return health && !health->IsDead() && health->CurrentHealth() >= health->MaxHealth;
}

void AchievementPassZoneFullHp::OnYouWon() {
    if (ZoneWonAtFullHealth(int(ValueAtLevel(zoneLevelPass)))) SetCurrent(1);
}

void AchievementPassZoneWith10Character::OnYouWon() {
    if (!GameCoreManager::Instance()) return;
    // The same index serves the win test and the look-up of the zone's saved record, so both speak
    // of one zone.
    const int zone = int(ValueAtLevel(zoneLevelPass));
    if (!ZoneWonAtFullHealth(zone)) return;
    const auto* main = MainRecord();
    const auto record =
        main ? main->GetListZoneSave(Quorvale::Scripts::SoScript::SaveData::PlayMode::Story, zone) : nullptr;
    // The list of clearing characters must hold at least 10 entries; 9 leave the progress
    // untouched, as does a zone with no Story record.
    if (record && record->listCharacterClearZone.size() >= 10) SetCurrent(1);
}

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::SoScript::DailyReward {

ENGINE_REGISTER_TYPE(AchievementDailyReward);

std::string AchievementDailyReward::GetParameter(const std::string& nameField) const {
    // The name is lowered first, so the literal has to stay in lower case to match.
    if (GRV::Scripts::Core::AchievementControllerCore::LowerCase(nameField) == "dailyrewardcount")
        return GRV::Scripts::Core::FormatLevelNumber(Destination());
    return BaseAchievementController::GetParameter(nameField);
}

void AchievementDailyReward::OnBusEvent(const DailyRewardEvent& record) {
    // An event that carries no reward item information is not counted.
    if (record.dailyRewardItemInfo) SetCurrent(Current() + 1);
}

}  // namespace Quorvale::Scripts::SoScript::DailyReward
