#pragma once
// Named visual styles of an object: each style name plays a feedback action.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "framework/effects/FeedBackAction.h"

namespace Copperwick {

struct VariantStyleInfo {
    std::string styleName;
    Engine::Ref<FeedBackAction> feedBackAction;
};

class VariantStyleObject : public Engine::Component {
public:
    std::vector<VariantStyleInfo> datas;

    // Plays the action of the first entry named style (when it has one); an unknown name does nothing.
    void ExecuteStyle(const std::string& style);
};

}  // namespace Copperwick
