#pragma once
// One row of the achievement screen: an achievement at one level, with its progress, target and
// reward. The achievement manager owns the rows and publishes them in a shared collection.

#include <string>

#include "data/items/ItemWithQuantity.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

class IAchievementController;

struct AchievementData {
    std::string id;               // the achievement's id
    std::string nameAchievement;  // the achievement's name, a blank and the level number
    std::string description;      // the controller's filled template
    double current = 0;
    double destination = 0;
    bool claimed = false;
    int level = 1;
    int leveMax = 1;  // the achievement's maxLevel
    int index = 0;    // the row's position in the collection
    ItemWithQuantity reward;
    IAchievementController* controller = nullptr;  // run time only; lives as long as the manager

    bool AbleClaim() const { return current >= destination && !claimed; }
    double Percent() const { return current / destination; }
};

class AchievementDataCollection : public Engine::SharedCollection<AchievementData> {
    ENGINE_SERIALIZABLE(AchievementDataCollection)
};

// Raised on the event bus once for each newly completed level of an achievement.
struct AchievementNotifyEvent {
    AchievementData data;
};

}  // namespace GRV::Scripts::Core
