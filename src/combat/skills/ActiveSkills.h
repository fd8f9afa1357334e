#pragma once
// The concrete active skills: moves and self-buffs an actor performs when Character::ActiveSkill
// runs them by id (an enemy's brain or behaviour graph, TriggerSkillOverTime, a chained skill). Each
// uses the active base's execution, lock-on, wind-up, active period and completion; what follows is
// what each adds. Each is chosen by "type" in a character's SkillController list.
//
// They stop and speed their owner through its movement's speed multipliers: an entry 0 holds the
// actor in place and removing one entry 0 releases that hold, so holds of several skills and effects
// stack. A hold a skill placed is released by its normal step, or by OnDestroy when the owner is
// disabled first.

#include <memory>
#include <vector>

#include "combat/skills/BaseSkillActiveController.h"
#include "data/stats/BoosterStat.h"
#include "data/stats/DoubleValueLevel.h"
#include "engine/AnimationCurve.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "run/effects/EffectInstance.h"

namespace GRV::Scripts::Core {

class CharacterMovement;

// A dash: the actor stands still during the wind-up, then runs toward its target with speedExtra
// added to its base speed until the active period ends. Without lock-on it steers toward the
// target's current place every frame; with lock-on, toward the place taken at the lock.
class SkillRun : public BaseSkillActiveController<SkillRun> {
    ENGINE_SERIALIZABLE(SkillRun)
public:
    int speedExtra = 5;
    bool flipToTarget = true;
    bool updateDirectionToTarget = true;

    // Run state.
    Engine::Vector2 posLock;
    Engine::Ref<CharacterMovement> movement;
    bool lockTarget = false;
    bool stopMove = false;  // this skill holds a 0 in the multipliers

    void OnStart() override;
    void OnExecuteController(std::function<void()> onFinish) override;
    void LockTarget() override;
    void OnActiveSkill() override;
    void Update() override;
    // Lowers the base speed by what the activations since the last completion raised it: a dash
    // completed in its wind-up (its owner disabled) leaves the speed as it found it, and a second
    // completion of the same execution lowers nothing more.
    void OnComplete() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;

    template <class V>
    void Fields(V& v) {
        BaseSkillActiveControllerCore::Fields(v);
        v("speedExtra", speedExtra);
        v("flipToTarget", flipToTarget);
        v("updateDirectionToTarget", updateDirectionToTarget);
    }

private:
    void Steer(Engine::Vector2 aim);
    void ReleaseHolds();
    int holds = 0;        // 0 entries this skill placed (one per execution still winding up)
    int speedRaises = 0;  // activations whose speedExtra no completion has taken back yet
};

// A leap: the actor stands still from execution to landing and flies along a parabola of
// jumpHeight, over durationJump seconds eased by curveJump, to the place locked on its target (the
// last locked place when this execution locked none). The flight and the active period are
// independent: the skill completes when its period runs out, landed or not.
class SkillJumpCore : public BaseSkillActiveControllerCore {
public:
    float jumpHeight = 1;
    std::shared_ptr<Engine::AnimationCurve> curveJump =
        std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    float durationJump = 1;  // seconds

    // Run state.
    Engine::Vector2 posJump;
    bool stopMove = true;  // this skill holds a 0 in the multipliers (true from construction)
    Engine::TweenHandle tween;

    ~SkillJumpCore() override;
    void OnExecuteController(std::function<void()> onFinish) override;
    void LockTarget() override;
    void OnActiveSkill() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        BaseSkillActiveControllerCore::Fields(v);
        v("jumpHeight", jumpHeight);
        v("curveJump", curveJump);
        v("durationJump", durationJump);
    }

protected:
    void CopyTuning(SkillJumpCore& clone) const;
    // The landing: the holds are released.
    virtual void OnLanded();

private:
    void ReleaseHolds();
    // 0 entries this skill placed: one per execution, all released at the next landing (a flight
    // cut short by a new execution never lands itself).
    int holds = 0;
};

class SkillJump : public BaseSkillController<SkillJump, SkillJumpCore> {
    ENGINE_SERIALIZABLE(SkillJump)
};

// The leap of SkillJump; on landing the owner runs its skill "Skill3_1", whose completion completes
// this one (with durationSkill 0, this skill ends exactly when that one does).
class PigSkill : public BaseSkillController<PigSkill, SkillJumpCore> {
    ENGINE_SERIALIZABLE(PigSkill)
public:
    static inline const std::string ChainedSkill = "Skill3_1";

protected:
    void OnLanded() override;
};

// Temporary character stat boosters: at each execution a level-set copy of every booster of
// boosterStats joins the owner's stats (refreshed at once); completion takes every copy added
// since the last completion out again, without a refresh.
class SkillGiant : public BaseSkillActiveController<SkillGiant> {
    ENGINE_SERIALIZABLE(SkillGiant)
public:
    std::vector<std::shared_ptr<BoosterStat>> boosterStats;  // prototypes, shared by the clones
    std::vector<std::shared_ptr<BoosterStat>> boosters;      // run state: the copies placed

    void OnExecuteController(std::function<void()> onFinish) override;
    void OnComplete() override;
    std::shared_ptr<ISkillController> Clone() const override;

    template <class V>
    void Fields(V& v) {
        BaseSkillActiveControllerCore::Fields(v);
        v("boosterStats", boosterStats);
    }
};

// A speed multiplier of 1 + extraSpeed at the skill's level while active; at completion the
// multiplier goes and, when the owner still lives, effectOnComplete is cast on itself.
class MaySayRunning : public BaseSkillActiveController<MaySayRunning> {
    ENGINE_SERIALIZABLE(MaySayRunning)
public:
    EffectInstance effectOnComplete;
    DoubleValueLevel extraSpeed;
    float extraSpeedValue = 0;  // run state: the multiplier added
    bool speedAdded = false;    // run state: extraSpeedValue sits in the multipliers

    void OnActiveSkill() override;
    void OnComplete() override;
    std::shared_ptr<ISkillController> Clone() const override;

    template <class V>
    void Fields(V& v) {
        BaseSkillActiveControllerCore::Fields(v);
        v("effectOnComplete", effectOnComplete);
        v("extraSpeed", extraSpeed);
    }
};

// A status effect cast on itself at activation.
class CastEffectOnSelf : public BaseSkillActiveController<CastEffectOnSelf> {
    ENGINE_SERIALIZABLE(CastEffectOnSelf)
public:
    EffectInstance effect;

    void OnActiveSkill() override;
    std::shared_ptr<ISkillController> Clone() const override;

    template <class V>
    void Fields(V& v) {
        BaseSkillActiveControllerCore::Fields(v);
        v("effect", effect);
    }
};

}  // namespace GRV::Scripts::Core
