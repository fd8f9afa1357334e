#pragma once
// Turns one particle system's frame-by-frame state into per-particle events. Sits on the same object
// as the system (added after it, or built by a template, so that set-up finds it).
//
// Every live particle gets a stable id, kept in the x component of the system's custom data stream 2
// (which belongs to the dispatcher), and one ParticleInfoItem while it is tracked. One pass per frame
// (Update, before the system steps, or LateUpdate, after it) reports a birth the first time a
// particle is seen, evaluates its triggers in the passes after that, moves the objects attached to
// it, and reports its death in the first pass that no longer sees it. Handlers run inside the pass,
// births and trigger events in particle-array order, then deaths.
//
// Cost: a pass is linear in the live particles, with one hash look-up per particle. Records, their
// lists, the particle array and the event records are reused, so once a stream is steady the pass,
// births and deaths allocate nothing. Ids count from 1 and start again at 1 whenever nothing is
// tracked; past 2^24 (the largest id a float stores exactly) they wrap to 1 with a warning, skipping
// ids that are still tracked.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/particles/EventTrigger.h"
#include "combat/particles/GOAttachment.h"
#include "combat/particles/ParticleEventInfo.h"
#include "combat/particles/ParticleInfoItem.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/particles/Particle.h"

namespace Engine {
class ParticleSystem;
}

namespace Dovrelle::Emberline {

enum class DispatchTime { Update = 0, LateUpdate = 1 };

class ParticleEventDispatcher : public Engine::Component {
public:
    // The largest particle id a float stores exactly.
    static constexpr uint32_t MaxExactParticleID = 16777216u;

    // --- authored ---
    bool doDispatch = true;  // the pass does nothing while false; set-up clears it without a system
    DispatchTime dispatchTime = DispatchTime::Update;
    bool cleanupOnDisable = false;  // on disable: drop listeners, records and ids (no deaths)
    // Triggers every new particle gets a state of; authored entries are registered at set-up.
    std::vector<EventTriggerPtr> globalTriggers;

    // Handlers that must hear births and deaths add themselves here (and remove themselves when
    // destroyed). A birth (death) is delivered only while the birth (death) listener list exists;
    // it goes to the callback list, then to the listener list.
    ParticleBirthEvent birthCallback;
    ParticleDeathEvent deathCallback;

    ParticleEventDispatcher();
    ~ParticleEventDispatcher() override;

    Engine::ParticleSystem* GetParticleSystem() const { return partSystem.Get(); }

    // --- listener lists (none once replaced by nothing) ---
    ParticleBirthEvent* birthListener() const { return birthListener_.get(); }
    ParticleDeathEvent* deathListener() const { return deathListener_.get(); }
    void SetBirthListener(std::unique_ptr<ParticleBirthEvent> list) { birthListener_ = std::move(list); }
    void SetDeathListener(std::unique_ptr<ParticleDeathEvent> list) { deathListener_ = std::move(list); }
    ParticleBirthEvent::Id AddBirthEvent(ParticleBirthEvent::Fn listener);
    void RemoveBirthEvent(ParticleBirthEvent::Id listener);
    void RemoveAllBirthEvents();
    ParticleDeathEvent::Id AddDeathEvent(ParticleDeathEvent::Fn listener);
    void RemoveDeathEvent(ParticleDeathEvent::Id listener);
    void RemoveAllDeathEvents();

    // --- per-particle data; untracked ids give nothing, 0 or false ---
    void SetClientData(uint32_t particleID, ClientDataPtr data);
    ClientDataPtr GetClientData(uint32_t particleID) const;
    // The one object particles born from now on start with (shared, not copied).
    void SetDefaultClientData(ClientDataPtr data) { defaultClientData = std::move(data); }
    void SetClientDataByKey(uint32_t particleID, std::string_view key, ClientDataPtr data);
    ClientDataPtr GetClientDataByKey(uint32_t particleID, std::string_view key) const;
    float GetTimeLived(uint32_t particleID) const;
    float GetDistanceTraveled(uint32_t particleID) const;
    Engine::Vector3 GetTotalVelocity(uint32_t particleID) const;
    // The same for an id the caller knows is tracked (the zero vector otherwise, never a failure).
    Engine::Vector3 GetParticleTotalVelocity(uint32_t particleID) const {
        return GetTotalVelocity(particleID);
    }
    bool GetEventDispatch(uint32_t particleID) const;
    void SetEventDispatch(uint32_t particleID, bool dispatch);

    int GetNumParticlesAlive() const { return numParticlesLiving; }
    int GetNumParticlesDeceased() const { return numParticlesDeceased; }
    int GetNumParticlesDispatchDisabled() const { return numParticlesDispatchDisabled; }
    int GetNumParticlesDispatchEnabled() const { return numParticlesLiving - numParticlesDispatchDisabled; }
    void SetParticleArrayUpdate(bool doUpdate) { doParticleArrayUpdate = doUpdate; }
    // The id the next birth receives.
    uint32_t GetNextParticleID() const { return nextParticleID; }
    // The record of a tracked particle, or nullptr (valid until the particle's record is cleared).
    const ParticleInfoItem* GetParticleInfo(uint32_t particleID) const;

    // --- previewing outside a running game ---
    bool IsPlaying() const { return isPlaying; }
    void Play();  // sets IsPlaying and runs the set-up again (dropping every record)
    void Stop() { isPlaying = false; }
    void UpdateEditor() { Dispatch(); }

    // --- triggers ---
    int GetNextTriggerUid() { return ++nextTriggerUid; }
    // Marks the trigger global and gives every later birth a state of it; addToExisting also gives
    // one to every tracked particle.
    void AddGlobalTrigger(const EventTriggerPtr& trigger, bool addToExisting);
    // Nothing for an untracked particle. A state added to the particle under evaluation joins its
    // list after that particle's evaluation.
    void AddParticleTrigger(uint32_t particleID, const EventTriggerPtr& trigger, bool isGlobal);
    static EventTriggerState CreateTriggerStateFromTrigger(const EventTriggerPtr& trigger);
    void RemoveGlobalTrigger(int uid, bool removeFromExisting);
    void RemoveParticleTrigger(uint32_t particleID, int uid);

    // The registration family: each builds a trigger under the next uid, registers it globally
    // (every later birth gets it; addToExisting: every tracked particle too) or on one particle
    // (nothing happens for an untracked one, the uid is still returned), and returns the uid.
    // OneShot fires once; a repeatCount of 0 means no limit. call takes ParticleConditionalInfo.
    using TriggerCall = ParticleConditionalEvent::Fn;
    using TriggerEvaluator = CustomTriggerEvent::Fn;
    int AddGlobalTimeLivedOneShot(float tolerance, float targetValue, TriggerCall call, std::string name,
                                  bool addToExisting);
    int AddGlobalTimeLivedRepeatByIncrement(float tolerance, float targetValue, float increment,
                                            uint32_t repeatCount, TriggerCall call, std::string name,
                                            bool addToExisting);
    int AddGlobalDistanceTraveledOneShot(float tolerance, float targetValue, TriggerCall call,
                                         std::string name, bool addToExisting);
    int AddGlobalDistanceTraveledRepeatByIncrement(float tolerance, float targetValue, float increment,
                                                   uint32_t repeatCount, TriggerCall call, std::string name,
                                                   bool addToExisting);
    int AddGlobalSizeOneShot(float tolerance, float targetValue, TriggerCall call, std::string name,
                             bool addToExisting);
    int AddGlobalSizeRepeat(float tolerance, float targetValue, uint32_t repeatCount, TriggerCall call,
                            std::string name, bool addToExisting);
    int AddGlobalSizeRepeatByIncrement(float tolerance, float targetValue, float increment,
                                       uint32_t repeatCount, TriggerCall call, std::string name,
                                       bool addToExisting);
    int AddGlobalSizeRepeatByDecrement(float tolerance, float targetValue, float decrement,
                                       uint32_t repeatCount, TriggerCall call, std::string name,
                                       bool addToExisting);
    int AddGlobalSpeedOneShot(float tolerance, float targetValue, TriggerCall call, std::string name,
                              bool addToExisting);
    int AddGlobalSpeedRepeat(float tolerance, float targetValue, uint32_t repeatCount, TriggerCall call,
                             std::string name, bool addToExisting);
    int AddGlobalSpeedRepeatByIncrement(float tolerance, float targetValue, float increment,
                                        uint32_t repeatCount, TriggerCall call, std::string name,
                                        bool addToExisting);
    int AddGlobalSpeedRepeatByDecrement(float tolerance, float targetValue, float decrement,
                                        uint32_t repeatCount, TriggerCall call, std::string name,
                                        bool addToExisting);
    int AddGlobalRemainingLifetimeOneShot(float tolerance, float targetValue, TriggerCall call,
                                          std::string name, bool addToExisting);
    int AddGlobalRemainingLifetimeRepeatByDecrement(float tolerance, float targetValue, float decrement,
                                                    uint32_t repeatCount, TriggerCall call, std::string name,
                                                    bool addToExisting);
    int AddGlobalDistanceToOneShot(float tolerance, float targetValue, Engine::GameObject* targetTransform,
                                   TriggerCall call, std::string name, bool addToExisting);
    int AddGlobalDistanceToRepeat(float tolerance, float targetValue, Engine::GameObject* targetTransform,
                                  uint32_t repeatCount, TriggerCall call, std::string name,
                                  bool addToExisting);
    int AddGlobalDistanceToRepeatByIncrement(float tolerance, float targetValue,
                                             Engine::GameObject* targetTransform, float increment,
                                             uint32_t repeatCount, TriggerCall call, std::string name,
                                             bool addToExisting);
    int AddGlobalDistanceToRepeatByDecrement(float tolerance, float targetValue,
                                             Engine::GameObject* targetTransform, float decrement,
                                             uint32_t repeatCount, TriggerCall call, std::string name,
                                             bool addToExisting);
    // Every pass (mode Repeat, no limit).
    int AddGlobalFrame(TriggerCall call, std::string name, bool addToExisting);
    // When the evaluator sets doTrigger (mode None, no limit).
    int AddGlobalCustom(TriggerEvaluator evaluator, TriggerCall call, std::string name, bool addToExisting);

    int AddParticleTimeLivedOneShot(uint32_t particleID, float tolerance, float targetValue, TriggerCall call,
                                    std::string name);
    int AddParticleTimeLivedRepeatByIncrement(uint32_t particleID, float tolerance, float targetValue,
                                              float increment, uint32_t repeatCount, TriggerCall call,
                                              std::string name);
    int AddParticleDistanceTraveledOneShot(uint32_t particleID, float tolerance, float targetValue,
                                           TriggerCall call, std::string name);
    int AddParticleDistanceTraveledRepeatByIncrement(uint32_t particleID, float tolerance, float targetValue,
                                                     float increment, uint32_t repeatCount, TriggerCall call,
                                                     std::string name);
    int AddParticleSizeOneShot(uint32_t particleID, float tolerance, float targetValue, TriggerCall call,
                               std::string name);
    int AddParticleSizeRepeat(uint32_t particleID, float tolerance, float targetValue, uint32_t repeatCount,
                              TriggerCall call, std::string name);
    int AddParticleSizeRepeatByIncrement(uint32_t particleID, float tolerance, float targetValue,
                                         float increment, uint32_t repeatCount, TriggerCall call,
                                         std::string name);
    int AddParticleSizeRepeatByDecrement(uint32_t particleID, float tolerance, float targetValue,
                                         float decrement, uint32_t repeatCount, TriggerCall call,
                                         std::string name);
    int AddParticleSpeedOneShot(uint32_t particleID, float tolerance, float targetValue, TriggerCall call,
                                std::string name);
    int AddParticleSpeedRepeat(uint32_t particleID, float tolerance, float targetValue, uint32_t repeatCount,
                               TriggerCall call, std::string name);
    int AddParticleSpeedRepeatByIncrement(uint32_t particleID, float tolerance, float targetValue,
                                          float increment, uint32_t repeatCount, TriggerCall call,
                                          std::string name);
    int AddParticleSpeedRepeatByDecrement(uint32_t particleID, float tolerance, float targetValue,
                                          float decrement, uint32_t repeatCount, TriggerCall call,
                                          std::string name);
    int AddParticleRemainingLifetimeOneShot(uint32_t particleID, float tolerance, float targetValue,
                                            TriggerCall call, std::string name);
    int AddParticleRemainingLifetimeRepeatByDecrement(uint32_t particleID, float tolerance, float targetValue,
                                                      float decrement, uint32_t repeatCount, TriggerCall call,
                                                      std::string name);
    int AddParticleDistanceToOneShot(uint32_t particleID, float tolerance, float targetValue,
                                     Engine::GameObject* targetTransform, TriggerCall call, std::string name);
    int AddParticleDistanceToRepeat(uint32_t particleID, float tolerance, float targetValue,
                                    Engine::GameObject* targetTransform, uint32_t repeatCount,
                                    TriggerCall call, std::string name);
    int AddParticleDistanceToRepeatByIncrement(uint32_t particleID, float tolerance, float targetValue,
                                               Engine::GameObject* targetTransform, float increment,
                                               uint32_t repeatCount, TriggerCall call, std::string name);
    int AddParticleDistanceToRepeatByDecrement(uint32_t particleID, float tolerance, float targetValue,
                                               Engine::GameObject* targetTransform, float decrement,
                                               uint32_t repeatCount, TriggerCall call, std::string name);
    // Every pass (mode None, no limit).
    int AddParticleFrame(uint32_t particleID, TriggerCall call, std::string name);
    int AddParticleCustom(uint32_t particleID, TriggerEvaluator evaluator, TriggerCall call,
                          std::string name);

    // -1 when the particle is untracked or has no state of that uid.
    int GetNumTimesTriggered(uint32_t particleID, int uid) const;
    // Every registered trigger by uid.
    const EventTrigger* FindTrigger(int uid) const;

    // --- attachments ---
    void AddPositionAttachment(uint32_t particleID, Engine::GameObject* object, Engine::Vector3 offset,
                               bool alignToTravelDirection);
    // smoothing: seconds to turn towards a new direction; 0 turns at once.
    void AddFollowerAttachment(uint32_t particleID, Engine::GameObject* object, float followDistance,
                               float smoothing, bool alignToTravelDirection);
    // The point distance behind followedPosition, against followedVelocity (the point itself for a
    // velocity of length 1e-5 or less).
    static Engine::Vector3 GetFollowerPosition(Engine::Vector3 followedPosition,
                                               Engine::Vector3 followedVelocity, float distance);
    // The attached objects in order; nothing when the particle is untracked or never had one (an
    // empty list once all were removed). Allocates: the overload below fills the caller's list.
    std::optional<std::vector<Engine::Ref<Engine::GameObject>>> GetAttachments(uint32_t particleID) const;
    bool GetAttachments(uint32_t particleID, std::vector<Engine::Ref<Engine::GameObject>>& out) const;
    // The attached objects of every tracked particle.
    std::vector<Engine::Ref<Engine::GameObject>> GetAllAttachments() const;
    void GetAllAttachments(std::vector<Engine::Ref<Engine::GameObject>>& out) const;
    // Detach the object and end its particle: the system removes it at its next step and the death
    // follows in the first pass that no longer sees it.
    void RemoveAttachment(uint32_t particleID, const Engine::GameObject* object);
    // Empty the particle's list (every tracked particle's); no particle ends.
    void RemoveAllAttachments(uint32_t particleID);
    void RemoveAllAttachments();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // id -> record slot, open addressing with linear probing; id 0 marks an empty cell. Grows
    // (rehashing) past half full, so a steady stream never allocates.
    class IdTable {
    public:
        void Reserve(size_t count);
        uint32_t* Find(uint32_t id);
        const uint32_t* Find(uint32_t id) const;
        void Insert(uint32_t id, uint32_t slot);
        void Erase(uint32_t id);
        size_t size() const { return size_; }
        void Clear();

    private:
        struct Cell {
            uint32_t id = 0;
            uint32_t slot = 0;
        };
        size_t Home(uint32_t id) const { return (id * 2654435761u) & (cells_.size() - 1); }
        std::vector<Cell> cells_;
        size_t size_ = 0;
    };

    void Setup();
    void Dispatch();
    uint32_t TakeParticleID();
    void NewParticle(int index);
    void ExistingParticle(int index, ParticleInfoItem& record);
    void DeadParticles();
    void ClearRecord(uint32_t id);
    void ClearAllRecords();
    void RemoveNonPersistentListeners();
    void EvaluateTriggers(int index, ParticleInfoItem& record);
    void EvaluateState(int index, ParticleInfoItem& record, size_t stateIndex);
    // Lived time and distance travelled: fire when the value is in [next, next + tolerance).
    void EvaluateThreshold(int index, ParticleInfoItem& record, size_t stateIndex, float v);
    // Remaining lifetime: fire when it is in (next - tolerance, next].
    void EvaluateRemainingLifetime(int index, ParticleInfoItem& record, size_t stateIndex);
    // Size, distance to a point and speed: fire on entering [next - tolerance, next + tolerance].
    void EvaluateWindow(int index, ParticleInfoItem& record, size_t stateIndex, float v);
    // The registration family's common step: a new trigger under the next uid, global or on one
    // particle; returns the uid.
    int RegisterGlobal(EventTriggerType type, EventTriggerMode mode, float tolerance, float targetValue,
                       float delta, uint32_t limit, Engine::GameObject* targetTransform,
                       ParticleConditionalEvent::Fn call, std::string name, bool addToExisting);
    int RegisterParticle(uint32_t particleID, EventTriggerType type, EventTriggerMode mode, float tolerance,
                         float targetValue, float delta, uint32_t limit, Engine::GameObject* targetTransform,
                         ParticleConditionalEvent::Fn call, std::string name);
    void Fire(int index, ParticleInfoItem& record, size_t stateIndex);
    void RemoveStateNow(ParticleInfoItem& record, int uid);
    void MoveAttachments(ParticleInfoItem& record);
    void EndParticle(ParticleInfoItem& record);
    ParticleInfoItem* Record(uint32_t id);
    const ParticleInfoItem* Record(uint32_t id) const;

    Engine::Ref<Engine::ParticleSystem> partSystem;
    std::unique_ptr<ParticleBirthEvent> birthListener_;
    std::unique_ptr<ParticleDeathEvent> deathListener_;
    std::vector<Engine::Particle> particles;
    int numParticles = 0;
    std::vector<Engine::Vector4> customParticleData;
    uint32_t nextParticleID = 1;
    uint32_t particleID = 0;
    int nextTriggerUid = 256;
    std::unordered_map<int, EventTriggerPtr> triggerReference;
    int numParticlesLiving = 0;
    int numParticlesDeceased = 0;
    int numParticlesDispatchDisabled = 0;
    std::vector<uint32_t> deadParticles;
    ClientDataPtr defaultClientData;
    bool doParticleArrayUpdate = true;
    int64_t triggerEvalParticleID = -1;
    std::vector<EventTriggerState> triggerStatesQueue;
    std::vector<int> triggerUidQueue;
    bool isPlaying = false;

    // The work records, one of each kind, filled again for every event.
    ParticleBirthInfo birthInfo;
    ParticleDeathInfo deathInfo;
    ParticleConditionalInfo conditionalInfo;
    CustomTriggerInfo customInfo;
    DispatcherFrameStartInfo frameStartInfo;
    DispatcherFrameEndInfo frameEndInfo;

    // Records by slot (a deque: a record stays put while others are added), the free slots, the
    // slots of tracked particles in tracking order, and the id table.
    std::deque<ParticleInfoItem> records_;
    std::vector<uint32_t> freeRecords_;
    std::vector<uint32_t> living_;
    std::vector<uint32_t> livingIndex_;  // by slot: place in living_
    IdTable particleInfo;
    bool inLoop_ = false;              // walking the particle array of a pass
    uint32_t layoutAfterWrite_ = ~0u;  // the system's layout version after the last write-back
    bool warnedWrap_ = false;
};

}  // namespace Dovrelle::Emberline
