/*
 * Fills one completion toast and posts the matching analytics event. The name comes from the
 * achievement catalogue when it can be found there, and from the row itself otherwise. The same
 * name serves the text and the event, so setData resolves it once and passes it on to
 * LogEventCloud.
 */
#include "screens/home/achievements/AchievementItemNotify.h"

#include "data/achievements/AchievementCollection.h"
#include "data/achievements/AchievementItem.h"
#include "data/achievements/AchievementManager.h"
#include "engine/TextFormat.h"
#include "services/QMXCloudManager.h"
#include "services/QmxLogEventData.h"

namespace GRV::Scripts::Core {

void AchievementItemNotify::setData(const AchievementData& row) {
    const AchievementManager* manager = AchievementManager::Instance();
    const AchievementCollection* catalogue = manager ? manager->achievementContainer : nullptr;
    const AchievementItem* definition = catalogue ? catalogue->Find(row.id) : nullptr;
    const std::string name = definition ? definition->Name() : row.nameAchievement;
    // The level is part of the single template argument: "Hunter" at level 3 fills {0} with
    // "Hunter 3".
    if (txtContent)
        txtContent->SetText(
            Engine::TextFormat::Format(templateString.Value(), name + " " + std::to_string(row.level)));
    // Runs even when there is no text to fill, so each setData call posts one event.
    LogEventCloud(QMXCloudManager::NormalizeEventName(name) + "_" + std::to_string(row.level));
}

void AchievementItemNotify::LogEventCloud(const std::string& achievementName) {
    ZentrikEngine::QMXManager::QmxLogEventData::Post(
        ZentrikEngine::QMXManager::QmxLogEventData::AchievementDone(achievementName));
}

}  // namespace GRV::Scripts::Core
