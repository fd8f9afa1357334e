#pragma once
// A component that wants to know whom its radar is aiming at: the radar on its object or above it
// tells it of every target added and removed.

namespace Engine {
class GameObject;
}

namespace ZentrikEngine::RPG {

class IReceiveTarget {
public:
    virtual ~IReceiveTarget() = default;
    virtual void AddTarget(Engine::GameObject* target) = 0;
    virtual void RemoveTarget(Engine::GameObject* target) = 0;
    // A priority each receiver reports; the radar does not sort by it.
    virtual int OrderComponent() const = 0;
};

}  // namespace ZentrikEngine::RPG
