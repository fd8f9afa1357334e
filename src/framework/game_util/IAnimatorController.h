#pragma once
// A component told that the animator controller of its object (or of an object below it) was
// replaced, so it can read the animator's parameters again.

namespace GRV::Scripts::Core {

class IAnimatorController {
public:
    virtual ~IAnimatorController() = default;
    virtual void UpdateAnimator(bool forceUpdate) = 0;
};

}  // namespace GRV::Scripts::Core
