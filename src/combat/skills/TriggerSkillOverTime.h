#pragma once
// A passive skill that runs one of its owner's active skills every coolDown seconds of scaled time:
// first coolDown seconds after the owner is enabled, then coolDown seconds after each completion of
// the skill it ran (the countdown waits at 0 while that skill runs). An id the owner has no active
// skill of fires once and then never again.

#include <memory>
#include <string>

#include "combat/skills/BaseSkillController.h"

namespace GRV::Scripts::Core {

class TriggerSkillOverTime : public BaseSkillController<TriggerSkillOverTime> {
    ENGINE_SERIALIZABLE(TriggerSkillOverTime)
public:
    std::string skillID;
    float coolDown = 10;    // seconds
    float currentTime = 0;  // run state: seconds to the next run

    void OnStart() override;
    void OnDestroy() override;
    void Update() override;
    std::shared_ptr<ISkillController> Clone() const override;

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("skillID", skillID);
        v("coolDown", coolDown);
    }
};

}  // namespace GRV::Scripts::Core
