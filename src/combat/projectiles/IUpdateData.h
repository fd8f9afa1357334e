#pragma once
// A component that refreshes itself from its weapon's data: called on every one below a weapon when
// its data is refreshed and below a projectile when the projectile is initialised.

namespace GRV::Scripts::Core {

class IUpdateData {
public:
    virtual ~IUpdateData() = default;
    virtual void UpdateData() = 0;
};

}  // namespace GRV::Scripts::Core
