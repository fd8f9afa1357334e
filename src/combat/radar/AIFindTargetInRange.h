#pragma once
// The radar: watches the run's live actors, keeps those on its target layers as candidates, holds up
// to limitTargetFind current targets (the nearest candidates within its radius) and tells every
// IReceiveTarget on its object and below of each target added and removed.
//
// The periodic search runs every `frequency` seconds of scaled time, not every frame; between
// searches only the watched collection's notices and explicit calls change the targets. An enemy's
// radar (enemyAI) watches nothing and its only target is the hero, at any distance.

#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/PointerIndex.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"

namespace ZentrikEngine::RPG {

class IReceiveTarget;

class AIFindTargetInRange : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> anchorPos;  // distances are measured from here; unset: own position
    float rangeRadius = 5;
    float rangeRadiusFactor = 1;
    int32_t maskTarget = 0;
    Engine::SharedCollection<Engine::GameObject>* entities = nullptr;
    bool autoFindTarget = true;
    bool enemyAI = false;
    float frequency = 0.1f;
    int limitTargetFind = 1;
    Engine::CallbackList<Engine::GameObject*> onAddTargetListener;
    Engine::CallbackList<Engine::GameObject*> onRemoveTargetListener;
    std::vector<Engine::Ref<Engine::GameObject>> ignoreObject;

    float RangeRadius() const { return rangeRadius; }
    void SetRangeRadius(float value) { rangeRadius = value; }
    const std::vector<Engine::Ref<Engine::GameObject>>& TargetFoundCollection() const {
        return targetFoundCollection;
    }
    // The candidates in the order they came; an empty handle is one that left.
    const std::vector<Engine::Ref<Engine::GameObject>>& TargetCollection() const { return targetCollection; }
    // The first current target, or nullptr.
    Engine::GameObject* FirstTarget() const;

    // Rebuild the candidates from the watched collection and drop targets that are no longer one.
    void CollectTarget();
    // Drop targets beyond the radius or ignored.
    void CheckOutRangeTarget();
    // The nearest eligible candidate, or nullptr (the hero in enemy mode).
    Engine::GameObject* RequestFindClosetTarget();
    // Replace the current targets by the nearest candidate that is not yet a target.
    void RefreshTarget();
    // Make target the only current target, with no range, layer or mode test.
    void ForceTarget(Engine::GameObject* target);
    void OnAddEntity(Engine::GameObject* entity);
    void OnRemoveEntity(Engine::GameObject* entity);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The hero's object in enemy mode: the run manager's main player.
    virtual Engine::GameObject* HeroObject() const;

private:
    Engine::Routine UpdateFindTarget();
    Engine::Vector2 AnchorPosition() const;
    bool IsIgnored(const Engine::GameObject* object) const;
    bool IsCandidate(const Engine::GameObject* object) const;
    bool IsTarget(const Engine::GameObject* object) const;
    void AddWithNotice(Engine::GameObject* target);
    void RemoveAt(size_t index);
    void AddCandidate(Engine::GameObject* object);
    void RemoveCandidate(Engine::GameObject* object);
    void ClearCandidates();
    void CompactCandidates();

    // Candidates are found by address, so an actor arriving or leaving costs no walk of them all;
    // one that leaves leaves a hole, closed once the holes are half of the list.
    std::vector<Engine::Ref<Engine::GameObject>> targetCollection;
    Engine::PointerIndex candidateIndex;
    size_t candidateHoles = 0;
    std::vector<Engine::Ref<Engine::GameObject>> targetFoundCollection;
    std::vector<IReceiveTarget*> receiveTargets;
    float waitCheckTarget = 0.1f;
    Engine::CallbackList<Engine::GameObject*>::Id addId = 0, removeId = 0;
    bool listening = false;
};

}  // namespace ZentrikEngine::RPG
