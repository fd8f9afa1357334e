#pragma once
// The achievement kinds. Each counts from one kind of game event: it listens to that event alone
// from OnStart to OnDestroy, so an event reaches only the controllers that count it. Targets are
// levelled tuning values taken at the saved record's level; the clone copies exactly the fields
// each kind declares.
//
//   kind                               counts                                       target
//   AchievementKillEnemy               deaths of actors of the enemy id              enemyCount
//   AchievementKillCountEnemy          deaths of actors not on layer "Player"        enemyCount
//   AchievementCollectCoin             "Coin" collected, by quantity                 countCollect
//   AchievementRollCard                shop re-rolls                                 countRoll
//   AchievementUpgradeWeapon           a weapon of rank rankWeapon above star stars  1
//   AchievementSellEquipmentItem       equipment and weapons sold                    countSell
//   AchievementTakenDamage             damage dealt by actors on layer "Enemies"     damageTaken
//   AchievementDodge                   dodges of healths on layer "Player"           countDodge
//   AchievementCountUnlockCharacter    owned characters (set, not added)             countUnlock
//   AchievementPassZoneFullHp          zone zoneLevelPass won at full health         1
//   AchievementPassZoneWith10Character the same, with 10 characters having cleared   1
//   AchievementDailyReward             daily rewards claimed                         dailyRewardCount

#include <string>

#include "data/achievements/BaseAchievementController.h"
#include "data/inventory/BehaviorInventoryEvent.h"
#include "engine/EventBus.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/game_util/UnlockCharacterEvent.h"
#include "run/damage/DamageEvents.h"
#include "run/damage/DeathEvents.h"
#include "run/pickups/CollectItemEvent.h"
#include "run/spawning/EnemySelector.h"
#include "screens/home/DailyRewardEvent.h"
#include "screens/home/SellItemEvent.h"
#include "screens/run/ReRollEvent.h"

namespace GRV::Scripts::Core {

// A kind that listens to one event record on the bus while it runs.
template <class T, class Event>
class EventAchievementController : public BaseAchievementController<T>, public Engine::EventListener<Event> {
public:
    void OnStart() override { Engine::EventBus::AddListener<Event>(this); }
    void OnDestroy() override { Engine::EventBus::RemoveListener<Event>(this); }
};

class AchievementKillEnemy : public EventAchievementController<AchievementKillEnemy, CharacterDeathEvent> {
    ENGINE_SERIALIZABLE(AchievementKillEnemy)
public:
    EnemySelector enemyID;
    DoubleValueLevel enemyCount;

    double Destination() const override { return ValueAtLevel(enemyCount); }
    std::string GetParameter(const std::string& nameField) const override;
    void OnBusEvent(const CharacterDeathEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("enemyID", enemyID);
        v("enemyCount", enemyCount);
    }
};

class AchievementKillCountEnemy
    : public EventAchievementController<AchievementKillCountEnemy, CharacterDeathEvent> {
    ENGINE_SERIALIZABLE(AchievementKillCountEnemy)
public:
    DoubleValueLevel enemyCount;

    double Destination() const override { return ValueAtLevel(enemyCount); }
    std::string GetParameter(const std::string& nameField) const override;
    void OnBusEvent(const CharacterDeathEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("enemyCount", enemyCount);
    }
};

class AchievementCollectCoin : public EventAchievementController<AchievementCollectCoin, CollectItemEvent> {
    ENGINE_SERIALIZABLE(AchievementCollectCoin)
public:
    DoubleValueLevel countCollect;

    double Destination() const override { return ValueAtLevel(countCollect); }
    void OnBusEvent(const CollectItemEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("countCollect", countCollect);
    }
};

class AchievementRollCard
    : public EventAchievementController<AchievementRollCard, Quorvale::Scripts::UI::ReRollEvent> {
    ENGINE_SERIALIZABLE(AchievementRollCard)
public:
    DoubleValueLevel countRoll;

    double Destination() const override { return ValueAtLevel(countRoll); }
    void OnBusEvent(const Quorvale::Scripts::UI::ReRollEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("countRoll", countRoll);
    }
};

// Complete once a weapon slot of the inventories holds a weapon of rank rankWeapon whose level - 1
// is at least star (star 2: level 3). A slot without weapon data is ignored.
class AchievementUpgradeWeapon
    : public EventAchievementController<AchievementUpgradeWeapon, BehaviorInventoryEvent> {
    ENGINE_SERIALIZABLE(AchievementUpgradeWeapon)
public:
    int star = 0;
    DoubleValueLevel rankWeapon;

    // rankWeapon gives the rank's name in the game configuration.
    std::string GetParameter(const std::string& nameField) const override;
    void OnBusEvent(const BehaviorInventoryEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("star", star);
        v("rankWeapon", rankWeapon);
    }
};

class AchievementSellEquipmentItem
    : public EventAchievementController<AchievementSellEquipmentItem,
                                        Quorvale::Scripts::UI::InfoItems::SellItemEvent> {
    ENGINE_SERIALIZABLE(AchievementSellEquipmentItem)
public:
    DoubleValueLevel countSell;

    double Destination() const override { return ValueAtLevel(countSell); }
    void OnBusEvent(const Quorvale::Scripts::UI::InfoItems::SellItemEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("countSell", countSell);
    }
};

// A hit without a causing character is ignored.
class AchievementTakenDamage
    : public EventAchievementController<AchievementTakenDamage, GRVUltis::DamageEvent> {
    ENGINE_SERIALIZABLE(AchievementTakenDamage)
public:
    DoubleValueLevel damageTaken;

    double Destination() const override { return ValueAtLevel(damageTaken); }
    void OnBusEvent(const GRVUltis::DamageEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("damageTaken", damageTaken);
    }
};

class AchievementDodge : public EventAchievementController<AchievementDodge, GRVUltis::DodgeEvent> {
    ENGINE_SERIALIZABLE(AchievementDodge)
public:
    DoubleValueLevel countDodge;

    double Destination() const override { return ValueAtLevel(countDodge); }
    void OnBusEvent(const GRVUltis::DodgeEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("countDodge", countDodge);
    }
};

// Progress is the number of owned characters of the main record, taken at Init (without a change
// notice) and again at every unlock.
class AchievementCountUnlockCharacter
    : public EventAchievementController<AchievementCountUnlockCharacter,
                                        Quorvale::Scripts::UI::Popup::UnlockCharacterEvent> {
    ENGINE_SERIALIZABLE(AchievementCountUnlockCharacter)
public:
    DoubleValueLevel countUnlock;

    double Destination() const override { return ValueAtLevel(countUnlock); }
    void Init(std::shared_ptr<AchievementInstance> instance) override;
    void OnBusEvent(const Quorvale::Scripts::UI::Popup::UnlockCharacterEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("countUnlock", countUnlock);
    }
};

// The kinds that look at the end of a won zone: they listen to the register's run state.
class ZoneWonAchievementCore : public AchievementControllerCore {
public:
    void OnStart() override;
    void OnDestroy() override;

protected:
    virtual void OnYouWon() = 0;
    // The run's zone is zoneLevelPass (0-based, as the register's currentZoneLevel) and the hero
    // lives at its maximum health.
    bool ZoneWonAtFullHealth(int zoneLevelPass) const;

private:
    uint32_t stateListener = 0;
    bool listening = false;
};

template <class T>
class ZoneWonAchievementController : public ZoneWonAchievementCore {
public:
    std::string GetParameter(const std::string& nameField) const override {
        AchievementParameterReader reader{nameField, Level(), {}};
        const_cast<T*>(static_cast<const T*>(this))->Fields(reader);
        return reader.text;
    }
    std::shared_ptr<IAchievementController> Clone() const override {
        return std::shared_ptr<IAchievementController>(
            Engine::CloneThroughFields<T>(static_cast<const T&>(*this)));
    }
};

class AchievementPassZoneFullHp : public ZoneWonAchievementController<AchievementPassZoneFullHp> {
    ENGINE_SERIALIZABLE(AchievementPassZoneFullHp)
public:
    DoubleValueLevel zoneLevelPass;

    template <class V>
    void Fields(V& v) {
        v("zoneLevelPass", zoneLevelPass);
    }

protected:
    void OnYouWon() override;
};

class AchievementPassZoneWith10Character
    : public ZoneWonAchievementController<AchievementPassZoneWith10Character> {
    ENGINE_SERIALIZABLE(AchievementPassZoneWith10Character)
public:
    DoubleValueLevel zoneLevelPass;

    template <class V>
    void Fields(V& v) {
        v("zoneLevelPass", zoneLevelPass);
    }

protected:
    void OnYouWon() override;
};

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::SoScript::DailyReward {

class AchievementDailyReward
    : public GRV::Scripts::Core::EventAchievementController<AchievementDailyReward, DailyRewardEvent> {
    ENGINE_SERIALIZABLE(AchievementDailyReward)
public:
    GRV::Scripts::Core::DoubleValueLevel dailyRewardCount;

    double Destination() const override { return ValueAtLevel(dailyRewardCount); }
    std::string GetParameter(const std::string& nameField) const override;
    void OnBusEvent(const DailyRewardEvent& record) override;
    template <class V>
    void Fields(V& v) {
        v("dailyRewardCount", dailyRewardCount);
    }
};

}  // namespace Quorvale::Scripts::SoScript::DailyReward
