#pragma once
// The base of every skill: the owner, set by Init, and the level (1 until the owner writes it).
//
// BaseSkillControllerCore holds the state and the do-nothing operations; BaseSkillController<T>
// adds the clone of the concrete class T. A clone is a fresh T: the base copies nothing (Level 1, no
// owner), and each class copies exactly its own tuning fields on top, so a field a class does not
// copy keeps its constructor default and run-time state never travels to a clone.
//
// Passive skills answer IsActive true and are updated every frame of their owner; they hook what
// they need in OnStart and release it in OnDestroy, which the owner calls once, when it is disabled.

#include <memory>

#include "combat/skills/ISkillController.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

class BaseSkillControllerCore : public ISkillController {
public:
    Character* Owner() const override;
    void SetOwner(Character* owner) override;
    int Level() const override { return level; }
    void SetLevel(int value) override { level = value; }
    void OnStart() override {}
    void OnDestroy() override {}
    void Update() override {}
    bool IsActive() const override { return true; }
    void Init(Character* owner) override { SetOwner(owner); }

    template <class V>
    void Fields(V& v) {}

protected:
    // Copies the tuning fields of this level of the hierarchy (none here) into clone.
    void CopyTuning(BaseSkillControllerCore& clone) const {}
    // Lives as long as this skill: a callback handed to others, who may call it after the skill is
    // freed (a chained skill keeps its finish callback), locks it before reaching the skill.
    std::weak_ptr<BaseSkillControllerCore*> AliveToken() {
        if (!alive) alive = std::make_shared<BaseSkillControllerCore*>(this);
        return alive;
    }

private:
    std::shared_ptr<BaseSkillControllerCore*> alive;
    // A handle, so that a skill whose owner is gone sees no owner rather than a freed one.
    Engine::Ref<Character> owner;
    int level = 1;
};

// Base is the core the concrete class builds on (BaseSkillControllerCore or a derived core).
template <class T, class Base = BaseSkillControllerCore>
class BaseSkillController : public Base {
public:
    std::shared_ptr<ISkillController> Clone() const override { return CloneBase(); }

protected:
    // A fresh T with the bases' tuning copied; a class with tuning of its own copies it on top.
    std::shared_ptr<T> CloneBase() const {
        auto clone = std::make_shared<T>();
        Base::CopyTuning(*clone);
        return clone;
    }
};

}  // namespace GRV::Scripts::Core
