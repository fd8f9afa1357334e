#pragma once
// One completion toast: the achievement's name and level in the toast's template text, and the
// completion's analytics request.

#include <string>

#include "data/achievements/AchievementData.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "framework/util/LocalizeString.h"

namespace GRV::Scripts::Core {

class AchievementItemNotify : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txtContent;
    LocalizeString templateString{"Achievement completed: {0}"};  // one placeholder

    void setData(const AchievementData& row);
    void LogEventCloud(const std::string& achievementName);
};

}  // namespace GRV::Scripts::Core
