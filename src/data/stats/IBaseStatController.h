#pragma once
// One contributor to an owner's stat: the owner's own stat controller, or a booster from equipment,
// classes, effects and skills. A stat's total is the sum of every contributor of the same stat id
// in the owner's `statsInstance` list.
//
// Contributors are polymorphic data (prototypes held by definitions, cloned per owner), so the
// interface is a Serializable: each concrete kind declares ENGINE_SERIALIZABLE and registers itself.

#include <string>

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

class IBaseStatController : public Engine::Serializable {
public:
    // The stat this contributor adds to. A reference into the contributor or its definition; valid
    // while the contributor lives.
    virtual const std::string& StatID() const = 0;
    // This contributor's own value.
    virtual double CurrentStatValue() const = 0;
    // The total of this stat for the owner (0 for contributors that do not compute one).
    virtual double GetAllValueSameStat() const = 0;
    // Push the total into the owner's components.
    virtual void OnRefreshData() = 0;
};

}  // namespace GRV::Scripts::Core
