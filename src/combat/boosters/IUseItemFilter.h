#pragma once
// The hit filter of a damage object: which of its owner's use-item controllers may react to the hits
// this object makes. Hit triggers that carry an id ask it; id-less ones do not.

#include <memory>
#include <vector>

namespace GRV::Scripts::Core {

class IBaseUseItemController;

class IUseItemFilter {
public:
    virtual ~IUseItemFilter() = default;
    // Computed anew on every call.
    virtual std::vector<std::shared_ptr<IBaseUseItemController>> FilterControllers() const = 0;
};

}  // namespace GRV::Scripts::Core
