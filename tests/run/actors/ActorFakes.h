/*
 * Lets a test steer the actor's collaborators and see what reached them. Public fields hold the
 * answers the fakes give and the counters they raise, so a test sets the former before running the
 * actor and reads the latter afterwards. Use items and effects also write their name and the step
 * to one shared log, which shows the order between objects that counters cannot. Hooks run test
 * code in the middle of an update, and the skill keeps its finish callback for the test to call.
 */
#pragma once
// Controllers and feedbacks that record what the actor does with them, for the actor's tests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/skills/IActiveController.h"
#include "combat/skills/ISkillController.h"
#include "run/actors/Character.h"
#include "run/actors/FeedbackAction.h"
#include "run/effects/IBaseEffectController.h"

namespace Testing {

using namespace GRV::Scripts::Core;

struct FakeFeedback : IFeedbackAction {
    int plays = 0, stops = 0;
    void PlayFeedbacks(Engine::Vector2) override { ++plays; }
    void StopFeedbacks() override { ++stops; }
};

// The order of calls across every fake of a test.
inline std::vector<std::string>& CallLog() {
    // A static inside an inline function is one object for the whole program, so the fakes share
    // it even across source files. Nothing here empties it: entries from an earlier test remain
    // until a test clears it.
    static std::vector<std::string> log;
    return log;
}

// A use item whose replies come straight from its fields. Init does nothing, so owner, item and
// slot change only through their setters or by direct assignment.
class FakeUseItem : public IBaseUseItemController {
    ENGINE_SERIALIZABLE(FakeUseItem)
public:
    explicit FakeUseItem(std::string name = "") : name_(std::move(name)) {}
    template <class V>
    void Fields(V&) {}

    bool complete = false, singleton = false, needUpdate = true, active = true;
    int destroyed = 0, updates = 0;
    const BaseItem* item = nullptr;
    Character* owner = nullptr;
    // The type is written out in full because the method SlotInventory hides the type of that name
    // inside this class.
    std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot;
    std::function<void()> onUpdate;  // runs inside UpdateController

    bool IsActive() const override { return active; }
    void SetIsActive(bool value) override { active = value; }
    const std::string& ID() const override { return name_; }
    Engine::GameObject* InstanceObject() const override { return nullptr; }
    void SetInstanceObject(Engine::GameObject*) override {}
    Character* Owner() const override { return owner; }
    void SetOwner(Character* value) override { owner = value; }
    const BaseItem* MainItem() const override { return item; }
    void SetMainItem(const BaseItem* value) override { item = value; }
    const std::shared_ptr<::GRV::Scripts::Core::SlotInventory>& SlotInventory() const override {
        return slot;
    }
    void SetSlotInventory(std::shared_ptr<::GRV::Scripts::Core::SlotInventory> value) override {
        slot = value;
    }
    void TriggerUseItemController(const TriggerUseItemControllerEvent&) override {}
    bool NeedUpdate() const override { return needUpdate; }
    bool isComplete() const override { return complete; }
    bool isSingleton() const override { return singleton; }
    void OnStart() override { CallLog().push_back(name_ + ".start"); }
    void OnDestroy() override {
        ++destroyed;
        CallLog().push_back(name_ + ".destroy");
    }
    void UpdateController() override {
        // Counted before the hook runs, so the hook already sees the current update in the
        // counter.
        ++updates;
        if (onUpdate) onUpdate();
    }
    void RefreshData() override {}
    std::shared_ptr<IBaseUseItemController> Clone() const override {
        // Copies the whole object, including counters, hook and name. The slot is shared with the
        // original, and both log under the same name.
        return std::make_shared<FakeUseItem>(*this);
    }
    void Init(Character*, const BaseItem*, std::shared_ptr<::GRV::Scripts::Core::SlotInventory>) override {}

private:
    std::string name_;
};

// An effect that ends by its own countdown. The duration getters return a fixed 1 and their
// setters are ignored, so only timeLeft decides when it is over.
class FakeEffect : public IBaseEffectController {
    ENGINE_SERIALIZABLE(FakeEffect)
public:
    explicit FakeEffect(std::string name = "", int chanel = 0) : name_(std::move(name)), chanel_(chanel) {}
    template <class V>
    void Fields(V&) {}

    float timeLeft = 1;
    // The answer HaveToClone gives; Clone itself does not look at it.
    bool clone = true;
    int enabled = 0, disabled = 0, merged = 0, clones = 0;
    int level = 0;
    const EffectItem* item = nullptr;
    Character* affected = nullptr;
    std::function<void()> onUpdate;

    int Chanel() const override { return chanel_; }
    const EffectItem* DataEffect() const override { return item; }
    void SetDataEffect(const EffectItem* value) override { item = value; }
    Character* AffectedCharacter() const override { return affected; }
    void SetAffectedCharacter(Character* value) override { affected = value; }
    Weapon* WeaponCause() const override { return nullptr; }
    void SetWeaponCause(Weapon*) override {}
    int Level() const override { return level; }
    void SetLevel(int value) override { level = value; }
    void InitData(Character* a, Weapon*, const EffectItem* i) override {
        affected = a;
        item = i;
    }
    void OnEnable() override {
        ++enabled;
        CallLog().push_back(name_ + ".enable");
    }
    void OnDisable() override {
        ++disabled;
        CallLog().push_back(name_ + ".disable");
    }
    void Update() override {
        // Each update takes off a quarter, whatever the frame time. From the default of 1 the
        // values are 0.75, 0.5, 0.25 and 0, all exact in binary, so EndEffect turns true after the
        // fourth update.
        timeLeft -= 0.25f;
        if (onUpdate) onUpdate();
    }
    bool EndEffect() const override { return timeLeft <= 0; }
    bool HaveToClone() const override { return clone; }
    std::shared_ptr<IBaseEffectController> Clone() const override {
        // Clone is const, yet the count belongs to the original, hence the cast.
        ++const_cast<FakeEffect*>(this)->clones;
        // The copy of "burn" is named "burn'", which tells the two apart in the log. Only name,
        // channel and remaining time are carried over; counters, level, item, character and hook
        // start at their defaults.
        auto copy = std::make_shared<FakeEffect>(name_ + "'", chanel_);
        copy->timeLeft = timeLeft;
        return copy;
    }
    void MergeOldEffect(IBaseEffectController&) override { ++merged; }
    float DurationEffect() const override { return 1; }
    void SetDurationEffect(float) override {}
    float BaseDuration() const override { return 1; }
    void SetBaseDuration(float) override {}

private:
    std::string name_;
    int chanel_ = 0;
};

// Plays both roles of an active skill, the controller that is updated and the one that is
// executed.
class FakeSkill : public ISkillController, public IActiveController {
    ENGINE_SERIALIZABLE(FakeSkill)
public:
    explicit FakeSkill(std::string id = "") : id_(std::move(id)) {}
    template <class V>
    void Fields(V&) {}

    int level = 0, updates = 0, destroyed = 0, executed = 0;
    Character* owner = nullptr;
    // The callback of the latest execution. The skill never calls it, so it stays unfinished until
    // the test does; executing again replaces it.
    std::function<void()> pendingFinish;

    Character* Owner() const override { return owner; }
    void SetOwner(Character* value) override { owner = value; }
    int Level() const override { return level; }
    void SetLevel(int value) override { level = value; }
    void OnStart() override {}
    void OnDestroy() override { ++destroyed; }
    void Update() override { ++updates; }
    bool IsActive() const override { return true; }
    // Only the id goes into the clone; level, owner and counters start afresh.
    std::shared_ptr<ISkillController> Clone() const override { return std::make_shared<FakeSkill>(id_); }
    void Init(Character* value) override { owner = value; }
    const std::string& ID() const override { return id_; }
    void OnExecuteController(std::function<void()> onFinish) override {
        ++executed;
        pendingFinish = std::move(onFinish);
    }

private:
    std::string id_;
};

}  // namespace Testing
