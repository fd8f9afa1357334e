#pragma once
// Feedback step: an object flown from the feedback's owner to a target. When played it takes an
// instance of the template from the named pool (made on demand), places it at the player's object
// and moves it to where the target is at that moment over `time` seconds. The step runs while the
// instance is out; stopping it sends the instance back to its pool (or destroys one that has none).

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Pool.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace ZentrikEngine {

class InstantiateObjectMoveToTarget : public Engine::FeedbackStep {
    ENGINE_SERIALIZABLE(InstantiateObjectMoveToTarget)
public:
    std::string PoolName;
    std::string Prefab;  // the template's name
    Engine::Ref<Engine::GameObject> target;
    float time = 0.5f;
    Engine::Ref<Engine::GameObject> instanceObject;
    Engine::Ref<Engine::Pool> cachePool;

    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("PoolName", PoolName);
        v("Prefab", Prefab);
        v("time", time);
    }

    void Play(Engine::FeedbackPlayer& player, Engine::Vector2 position, float intensity) override;
    bool Step(Engine::FeedbackPlayer& player, float seconds) override;
    void Stop(Engine::FeedbackPlayer& player) override;
};

}  // namespace ZentrikEngine
