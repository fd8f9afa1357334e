/*
 * Implements the part of an achievement controller that does not depend on its concrete kind. Init
 * stores the saved record and finds its definition by id; progress is then read and written on
 * that record, while the name and description come from the definition. Without a record, progress
 * reads as 0 and writes are ignored.
 */
#include "data/achievements/BaseAchievementController.h"

#include <vector>

#include "data/achievements/AchievementCollection.h"
#include "engine/EventBus.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(AchievementItem);
ENGINE_REGISTER_TYPE(AchievementCollection);

const AchievementItem* AchievementCollection::Find(const std::string& id) const {
    for (const auto& achievement : achievements)
        if (achievement.Get() && achievement->ID == id) return achievement.Get();
    return nullptr;
}

double AchievementControllerCore::Current() const {
    return instanceData ? instanceData->current : 0;
}

void AchievementControllerCore::SetCurrent(double value) {
    if (!instanceData) return;
    const double previous = instanceData->current;
    instanceData->current = value;
    // The record already holds the new value here, so a listener reading it through the event sees
    // the updated progress.
    if (value != previous) Engine::EventBus::Trigger(AchievementChangeEvent{instanceData.get()});
}

std::string AchievementControllerCore::GetAchievementName() const {
    return achievementItem ? achievementItem->Name() : std::string();
}

std::string AchievementControllerCore::GetDescription() const {
    return achievementItem ? FillTemplate(achievementItem->Description()) : std::string();
}

std::string AchievementControllerCore::FillTemplate(const std::string& text) const {
    struct Token {
        size_t start, length;
        std::string name;
    };
    std::vector<Token> tokens;
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open + 1);
        if (close == std::string::npos) break;
        // The shortest text between a "[" and the next "]": a later "[" before the "]" starts it.
        const size_t inner = text.rfind('[', close);
        // In "[[Count]", the "[" at 0 is skipped because the last "[" before the "]" is at 1; the
        // next pass takes "[Count]".
        if (inner != open) continue;
        tokens.push_back({open, close - open + 1, text.substr(open + 1, close - open - 1)});
        open = close;
    }
    std::string filled = text;
    // Going backwards keeps the stored offsets valid: in "[a] [b]", replacing the token at 4 first
    // leaves the one at 0 in place.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        const std::string value =
            it->name == "Current" ? FormatLevelNumber(Current()) : GetParameter(LowerCase(it->name));
        filled.replace(it->start, it->length, value);
    }
    return filled;
}

void AchievementControllerCore::Init(std::shared_ptr<AchievementInstance> instance) {
    instanceData = std::move(instance);
    const AchievementCollection* catalogue = AchievementCollection::Instance();
    achievementItem = catalogue && instanceData ? catalogue->Find(instanceData->achievementID) : nullptr;
}

}  // namespace GRV::Scripts::Core
