#pragma once
// The base of the skills an actor runs on demand, by id, through Character::ActiveSkill.
//
// An execution (OnExecuteController) makes the skill active for durationSkill seconds of scaled time
// (0: until something completes it), finds the owner's feedback record of the skill's id, optionally
// locks onto the radar's target (at once, or after timeLockTarget seconds), and runs the activation
// step OnActiveSkill at once or after the wind-up of delayActive seconds. The wind-up counts toward
// the active period. Completion (OnComplete) cancels a pending wind-up, makes the skill idle and
// calls the finish callback of the last execution; the callback is kept, so each later completion
// of the same execution calls it again. There is no cooldown: a skill can be executed again at any
// time, which restarts its period and replaces the callback (a wind-up still waiting from the
// earlier execution is not stopped and still activates).
//
// The waits are routines started on the owner's Character component, so they stand still with
// scaled time and stop when the owner is disabled. A skill freed without OnDestroy stops them too.

#include <functional>
#include <memory>
#include <string>

#include "combat/skills/BaseSkillController.h"
#include "combat/skills/IActiveController.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}
namespace ZentrikEngine::RPG {
class AIFindTargetInRange;
}

namespace GRV::Scripts::Core {

struct CharacterActiveSkillFeedBack;

class BaseSkillActiveControllerCore : public BaseSkillControllerCore, public IActiveController {
public:
    ~BaseSkillActiveControllerCore() override;

    // Tuning, set in the definition.
    std::string id;
    float durationSkill = 0;  // seconds active once executed; 0: never ends by time
    float delayActive = 0;    // seconds of wind-up before OnActiveSkill; 0: at once
    bool delayLockTarget = false;
    float timeLockTarget = 0;  // seconds before the lock; 0 or less: at once

    // Run state.
    std::function<void()> callBackEndSkill;
    float currentTime = 0;  // seconds left of the active period
    bool isActive = false;
    Engine::RoutineHandle delayLockTargetCoroutine;
    Engine::RoutineHandle delayActiveCoroutine;
    const CharacterActiveSkillFeedBack* feedbacks = nullptr;  // the owner's record, while it runs

    const std::string& ID() const override { return id; }
    bool IsActive() const override { return isActive; }
    bool IsComplete() const { return currentTime <= 0; }
    void OnExecuteController(std::function<void()> onFinish) override;
    // Counts the active period down by the frame's scaled delta; OnComplete when it runs out.
    void Update() override;
    void OnComplete() override;
    // Completes an active skill, then stops both pending waits.
    void OnDestroy() override;

    // The owner's radar (cached while its object lives), or nullptr.
    ZentrikEngine::RPG::AIFindTargetInRange* Radar();
    // The radar's first current target, or nullptr.
    Engine::GameObject* Target();

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("id", id);
        v("durationSkill", durationSkill);
        v("delayActive", delayActive);
        v("delayLockTarget", delayLockTarget);
        v("timeLockTarget", timeLockTarget);
    }

    // The concrete skill acts here; nothing in the base.
    virtual void OnActiveSkill() {}
    // Leaves the on-target feedback where the target stands now and plays its "LockState" child.
    virtual void LockTarget();

protected:
    // The wind-up: waits delayActive seconds of scaled time, then OnActiveSkill.
    Engine::Routine DelayActive();
    void CopyTuning(BaseSkillActiveControllerCore& clone) const;

private:
    Engine::Routine DelayLockTarget();
    void StopRoutine(Engine::RoutineHandle& handle);

    Engine::Ref<ZentrikEngine::RPG::AIFindTargetInRange> _radar;
};

template <class T>
using BaseSkillActiveController = BaseSkillController<T, BaseSkillActiveControllerCore>;

}  // namespace GRV::Scripts::Core
