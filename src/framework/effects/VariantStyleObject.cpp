/*
 * Walks the entries in order and stops at the first matching name, even when its action is gone.
 */
#include "framework/effects/VariantStyleObject.h"

namespace Copperwick {

void VariantStyleObject::ExecuteStyle(const std::string& style) {
    for (const VariantStyleInfo& info : datas) {
        if (info.styleName != style) continue;
        if (FeedBackAction* action = info.feedBackAction.Get()) action->Play();
        return;
    }
}

}  // namespace Copperwick
