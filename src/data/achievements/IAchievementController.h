#pragma once
// The contract of an achievement controller: a plain object whose prototype sits on an achievement
// definition, chosen by "type" in data. The achievement manager clones it once per level of the
// definition, gives the clone that level's saved progress (Init), starts it (OnStart attaches its
// listeners) and ends it when the manager goes (OnDestroy removes them). Progress changes only
// through SetCurrent, which raises AchievementChangeEvent when the value changes.

#include <memory>
#include <string>

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

class AchievementItem;
struct AchievementInstance;

class IAchievementController : public Engine::Serializable {
public:
    virtual double Current() const = 0;
    virtual void SetCurrent(double value) = 0;
    // The target of the record's level.
    virtual double Destination() const = 0;
    virtual const AchievementItem* GetAchievementItem() const = 0;
    virtual void SetAchievementItem(const AchievementItem* item) = 0;
    virtual const std::shared_ptr<AchievementInstance>& InstanceData() const = 0;
    virtual void SetInstanceData(std::shared_ptr<AchievementInstance> instance) = 0;
    // The text of a tuning field by its lower-case name; empty for a name the kind does not have.
    virtual std::string GetParameter(const std::string& nameField) const = 0;
    // The definition's description with its [name] tokens filled.
    virtual std::string GetDescription() const = 0;
    virtual std::string GetAchievementName() const = 0;
    virtual bool IsOneShot() const = 0;
    virtual bool IsComplete() const = 0;
    virtual void OnStart() = 0;
    virtual void OnDestroy() = 0;
    virtual void Update() = 0;
    // A fresh controller of the same kind carrying the kind's tuning fields only.
    virtual std::shared_ptr<IAchievementController> Clone() const = 0;
    // Takes the saved record and finds its definition in the achievement catalogue by id.
    virtual void Init(std::shared_ptr<AchievementInstance> instance) = 0;
};

// Raised on the event bus whenever a controller's progress changes. The record is valid during the
// delivery only.
struct AchievementChangeEvent {
    const AchievementInstance* data = nullptr;
};

}  // namespace GRV::Scripts::Core
