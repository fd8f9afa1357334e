/*
 * Keeps two lists: candidates, taken from the entities collection by layer, and current targets,
 * chosen from them by distance. OnEnable rebuilds the candidates, subscribes to the collection and
 * starts UpdateFindTarget, which first drops targets out of range and then fills a free place.
 * RemoveAt is the only way out of the target list and tells receivers and listeners. These may
 * call back and change the list, so the sweeps over it go from the back and test the index again.
 * With enemyAI set, candidates are not used and the search returns HeroObject.
 */
#include "combat/radar/AIFindTargetInRange.h"

#include <algorithm>

#include "combat/radar/IReceiveTarget.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"

namespace ZentrikEngine::RPG {

using Engine::GameObject;
using Engine::LayerMask;
using Engine::Ref;

namespace {

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return object && std::any_of(list.begin(), list.end(),
                                 [object](const Ref<GameObject>& r) { return r.Get() == object; });
}

}  // namespace

GameObject* AIFindTargetInRange::FirstTarget() const {
    for (const auto& t : targetFoundCollection)
        if (GameObject* g = t.Get()) return g;
    return nullptr;
}

void AIFindTargetInRange::Awake() {
    if (enemyAI) entities = nullptr;
}

void AIFindTargetInRange::OnEnable() {
    // The routine waits on this copy, so a change of frequency counts from the next enabling.
    waitCheckTarget = frequency;
    receiveTargets.clear();
    gameObject().GetComponentsInChildren(receiveTargets, true);
    // Arrivals and departures were not heard while disabled, so the candidates are rebuilt; the
    // receivers are gathered first because dropped targets are reported to them.
    CollectTarget();
    if (entities && !listening) {
        addId = entities->onItemAdded.AddListener([this](GameObject* e) { OnAddEntity(e); });
        removeId = entities->onItemRemoved.AddListener([this](GameObject* e) { OnRemoveEntity(e); });
        listening = true;
    }
    StartCoroutine(UpdateFindTarget());
}

void AIFindTargetInRange::OnDisable() {
    if (entities && listening) {
        entities->onItemAdded.RemoveListener(addId);
        entities->onItemRemoved.RemoveListener(removeId);
    }
    listening = false;
    StopAllCoroutines();
}

GameObject* AIFindTargetInRange::HeroObject() const {
    auto* manager = GRV::Scripts::Core::GameCoreManager::InstanceRaw();
    auto* hero = manager ? manager->MainPlayer() : nullptr;
    return hero ? &hero->gameObject() : nullptr;
}

Engine::Vector2 AIFindTargetInRange::AnchorPosition() const {
    if (GameObject* a = anchorPos.Get()) return a->transform().position();
    return transform().position();
}

bool AIFindTargetInRange::IsIgnored(const GameObject* object) const {
    return Holds(ignoreObject, object);
}
bool AIFindTargetInRange::IsCandidate(const GameObject* object) const {
    const uint32_t* at = object ? candidateIndex.Find(object) : nullptr;
    // The address alone is not enough: a new object can sit where a destroyed one was, and the
    // handle tells them apart.
    return at && targetCollection[*at].Get() == object;
}

void AIFindTargetInRange::AddCandidate(GameObject* object) {
    candidateIndex.Set(object, uint32_t(targetCollection.size()));
    targetCollection.emplace_back(object);
}

void AIFindTargetInRange::RemoveCandidate(GameObject* object) {
    uint32_t* at = candidateIndex.Find(object);
    if (!at) return;
    const uint32_t index = *at;
    candidateIndex.EraseFound(at);
    if (targetCollection[index].Get() != object) return;  // that place's actor went without a notice
    // A hole keeps the other stored indices valid. Compaction waits until more than half are
    // holes: of 4 places, the third removal triggers it (6 > 4), the second does not.
    targetCollection[index].Reset();
    if (++candidateHoles * 2 > targetCollection.size()) CompactCandidates();
}

void AIFindTargetInRange::ClearCandidates() {
    targetCollection.clear();
    candidateIndex.Clear();
    candidateHoles = 0;
}

void AIFindTargetInRange::CompactCandidates() {
    size_t w = 0;
    candidateIndex.Clear();
    for (size_t r = 0; r < targetCollection.size(); ++r) {
        GameObject* o = targetCollection[r].Get();
        if (!o) continue;
        candidateIndex.Insert(o, uint32_t(w));
        targetCollection[w++] = targetCollection[r];
    }
    targetCollection.resize(w);
    candidateHoles = 0;
}
bool AIFindTargetInRange::IsTarget(const GameObject* object) const {
    return Holds(targetFoundCollection, object);
}

void AIFindTargetInRange::AddWithNotice(GameObject* target) {
    targetFoundCollection.push_back(target);
    for (IReceiveTarget* r : receiveTargets) r->AddTarget(target);
    onAddTargetListener.Invoke(target);
}

void AIFindTargetInRange::RemoveAt(size_t index) {
    // Read before the erase. It is null when the target was destroyed, and the notices then carry
    // null.
    GameObject* target = targetFoundCollection[index].Get();
    targetFoundCollection.erase(targetFoundCollection.begin() + index);
    for (IReceiveTarget* r : receiveTargets) r->RemoveTarget(target);
    onRemoveTargetListener.Invoke(target);
}

void AIFindTargetInRange::CollectTarget() {
    if (enemyAI) return;
    if (entities) {
        ClearCandidates();
        for (GameObject* e : entities->Snapshot())
            if (e && LayerMask::Contains(maskTarget, e->layer()) && !IsCandidate(e)) AddCandidate(e);
    }
    // This also drops a forced target that is not a candidate.
    for (size_t i = targetFoundCollection.size(); i-- > 0;)
        if (i < targetFoundCollection.size() && !IsCandidate(targetFoundCollection[i].Get())) RemoveAt(i);
}

Engine::Routine AIFindTargetInRange::UpdateFindTarget() {
    for (;;) {
        co_await Engine::WaitForSeconds(waitCheckTarget);
        if (!autoFindTarget) continue;
        // Checked first, so a place freed now can be filled in the same pass. One target is added
        // per pass: with limitTargetFind 3, filling an empty list takes three.
        CheckOutRangeTarget();
        if (int(targetFoundCollection.size()) < limitTargetFind)
            if (GameObject* c = RequestFindClosetTarget()) AddWithNotice(c);
    }
}

void AIFindTargetInRange::CheckOutRangeTarget() {
    if (enemyAI) return;
    const float radius = rangeRadius * rangeRadiusFactor;
    const Engine::Vector2 anchor = AnchorPosition();
    for (size_t i = targetFoundCollection.size(); i-- > 0;) {
        if (i >= targetFoundCollection.size()) continue;
        GameObject* t = targetFoundCollection[i].Get();
        // A target destroyed without a removal notice is beyond every radius.
        if (!t || Engine::Vector2::Distance(anchor, t->transform().position()) > radius || IsIgnored(t))
            RemoveAt(i);
    }
}

GameObject* AIFindTargetInRange::RequestFindClosetTarget() {
    if (enemyAI) return HeroObject();
    const float radius = rangeRadius * rangeRadiusFactor;
    const Engine::Vector2 anchor = AnchorPosition();
    // With places free, current targets are skipped so that a new one is found. With none free
    // they compete too, so the result may be a target already, and RefreshTarget then changes
    // nothing.
    const bool full = int(targetFoundCollection.size()) >= limitTargetFind;
    GameObject* best = nullptr;
    float bestDistance = 99999.0f;
    for (size_t i = targetCollection.size(); i-- > 0;) {
        GameObject* c = targetCollection[i].Get();
        if (!c || IsIgnored(c)) continue;
        if (!full && IsTarget(c)) continue;
        const float d = Engine::Vector2::Distance(anchor, c->transform().position());
        // The walk starts at the newest candidate and the test is strict, so at equal distance the
        // latest arrival wins. A candidate exactly on the radius counts, as in
        // CheckOutRangeTarget.
        if (d <= radius && d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void AIFindTargetInRange::RefreshTarget() {
    GameObject* c = RequestFindClosetTarget();
    if (enemyAI || !c || IsTarget(c)) return;
    while (!targetFoundCollection.empty()) RemoveAt(targetFoundCollection.size() - 1);
    // Not met when limitTargetFind is 0: the old targets go and none replaces them.
    if (int(targetFoundCollection.size()) < limitTargetFind) {
        onAddTargetListener.Invoke(c);
        targetFoundCollection.push_back(c);
        for (IReceiveTarget* r : receiveTargets) r->AddTarget(c);
    }
}

// The periodic check still applies afterwards: outside enemy mode, with autoFindTarget on, a
// forced target that is ignored or beyond the radius is dropped at the next pass.
void AIFindTargetInRange::ForceTarget(GameObject* target) {
    while (!targetFoundCollection.empty()) RemoveAt(targetFoundCollection.size() - 1);
    onAddTargetListener.Invoke(target);
    targetFoundCollection.push_back(target);
    for (IReceiveTarget* r : receiveTargets) r->AddTarget(target);
}

void AIFindTargetInRange::OnAddEntity(GameObject* entity) {
    if (enemyAI || !entity) return;
    // The layer is read on arrival; a later change is noticed only when CollectTarget rebuilds the
    // list.
    if (LayerMask::Contains(maskTarget, entity->layer()) && !IsCandidate(entity)) AddCandidate(entity);
}

void AIFindTargetInRange::OnRemoveEntity(GameObject* entity) {
    if (enemyAI || !entity) return;
    // Removed first, or RefreshTarget could choose the leaving actor again.
    RemoveCandidate(entity);
    for (size_t i = 0; i < targetFoundCollection.size(); ++i) {
        if (targetFoundCollection[i].Get() == entity) {
            RemoveAt(i);
            RefreshTarget();
            return;
        }
    }
}

}  // namespace ZentrikEngine::RPG
