#pragma once
// The contract of a skill: a plain object whose prototypes sit on character and class definitions,
// chosen by "type" in data; each actor gets clones, which it starts, updates and ends.

#include <memory>

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

class Character;

class ISkillController : public Engine::Serializable {
public:
    virtual Character* Owner() const = 0;
    virtual void SetOwner(Character* owner) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual void OnStart() = 0;
    virtual void OnDestroy() = 0;
    virtual void Update() = 0;
    virtual bool IsActive() const = 0;
    virtual std::shared_ptr<ISkillController> Clone() const = 0;
    virtual void Init(Character* owner) = 0;
};

}  // namespace GRV::Scripts::Core
