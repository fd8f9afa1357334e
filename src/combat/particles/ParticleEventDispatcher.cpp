/*
 * Gives each particle of a particle system a lasting identity and calls handlers when it is born,
 * dies or meets a trigger. A pass (Dispatch) copies the particles out, reads each one's id from
 * custom stream 2, makes a record for a newcomer or updates the known record and evaluates its
 * triggers, then writes both arrays back and retires the records that were not met. Records sit in
 * reusable slots: the id table maps id to slot, and living_ lists the slots in use. Setup must
 * have found the particle system before a pass does anything. Handlers run in the middle of the
 * pass, so changes to the trigger list being walked are queued.
 */
#include "combat/particles/ParticleEventDispatcher.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "combat/particles/ParticleHelper.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace Dovrelle::Emberline {

using Utilities::ParticleHelper;

namespace {
// A floor for the id table and the trigger map, so that small systems do not rehash while they
// play.
constexpr size_t InitialCapacity = 1000;
// Vectors this short count as standing still, which also keeps Direction from dividing by a length
// near 0.
constexpr float MinDirection = 1e-5f;

// Unit vector of v, or the zero vector when v is too short to have a usable direction. Callers
// rely on the zero: Face leaves the object unturned and a follower sits on the particle itself.
Engine::Vector3 Direction(Engine::Vector3 v) {
    float length = v.Magnitude();
    return length <= MinDirection ? Engine::Vector3{} : v * (1.0f / length);
}

// Face the direction of travel: the object's +x along it (no direction: unturned).
void Face(Engine::GameObject& object, Engine::Vector3 velocity) {
    Engine::Vector3 d = Direction(velocity);
    // atan2 gives radians and the rotation is set in degrees: a velocity of (0, 2, 0) gives 90,
    // (-1, 0, 0) gives 180. The z of the velocity plays no part.
    float degrees = d == Engine::Vector3{} ? 0.0f : std::atan2(d.y, d.x) * Engine::Rad2Deg;
    object.transform().SetLocalRotation(degrees);
}

// The position passes through a Vector2, so the particle's z is not handed to the object.
void Place(Engine::GameObject& object, Engine::Vector3 world) {
    object.transform().SetPosition(Engine::Vector2(world));
}
}  // namespace

// --- id table ---

void ParticleEventDispatcher::IdTable::Reserve(size_t count) {
    // Cell counts are powers of two, at least 16 and at least twice the entries: a count of 1000
    // gives 2048 cells. Probing wraps with a mask of size - 1, which works only for a power of
    // two.
    size_t want = 16;
    while (want < count * 2) want *= 2;
    // The table grows here but does not shrink; a smaller request leaves the cells as they are.
    if (want <= cells_.size()) return;
    std::vector<Cell> old = std::move(cells_);
    cells_.assign(want, Cell{});
    // Insert counts the entries again as they move over. Each one has to be placed anew because
    // its home cell depends on the table size.
    size_ = 0;
    for (const Cell& c : old)
        if (c.id != 0) Insert(c.id, c.slot);
}

// Linear probing from the home cell. An empty cell ends the search, and at least half the cells
// are empty, so the loop ends even for an id that is not there. Id 0 marks an empty cell and is
// refused up front. The pointer leads into the cell array, so it does not outlast an Insert, Erase
// or Reserve.
uint32_t* ParticleEventDispatcher::IdTable::Find(uint32_t id) {
    if (cells_.empty() || id == 0) return nullptr;
    for (size_t i = Home(id);; i = (i + 1) & (cells_.size() - 1)) {
        if (cells_[i].id == id) return &cells_[i].slot;
        if (cells_[i].id == 0) return nullptr;
    }
}

const uint32_t* ParticleEventDispatcher::IdTable::Find(uint32_t id) const {
    // The non-const Find changes nothing, so sharing it through the cast keeps one copy of the
    // probe loop.
    return const_cast<IdTable*>(this)->Find(id);
}

// Adds the id, or overwrites the slot of an id already present. The id must not be 0, which would
// read as an empty cell.
void ParticleEventDispatcher::IdTable::Insert(uint32_t id, uint32_t slot) {
    // Keeps the table at most half full. With 16 cells and 8 entries the ninth asks for 18 cells,
    // so Reserve(9) grows the table to 32. The check comes before the probe because growing moves
    // the cells.
    if ((size_ + 1) * 2 > cells_.size()) Reserve(size_ + 1);
    size_t i = Home(id);
    while (cells_[i].id != 0 && cells_[i].id != id) i = (i + 1) & (cells_.size() - 1);
    // Overwriting an existing id must not raise the count.
    if (cells_[i].id == 0) ++size_;
    cells_[i] = {id, slot};
}

// Removes the id if it is present; an absent id ends at the first empty cell and changes nothing.
// The hole cannot simply be left empty, since Find stops at an empty cell and would miss entries
// that had been pushed past it.
void ParticleEventDispatcher::IdTable::Erase(uint32_t id) {
    if (cells_.empty()) return;
    size_t mask = cells_.size() - 1;
    size_t i = Home(id);
    while (cells_[i].id != id) {
        if (cells_[i].id == 0) return;
        i = (i + 1) & mask;
    }
    // Backward shift: pull later cells of the run into the hole, so no tombstones pile up.
    for (size_t j = (i + 1) & mask; cells_[j].id != 0; j = (j + 1) & mask) {
        size_t home = Home(cells_[j].id);
        // True when the entry's home lies after the hole i and no later than its cell j, going
        // round the table; such an entry is still reachable and stays. With the hole at 3, an
        // entry in cell 5 with home 4 stays, one with home 3 moves into the hole. The second form
        // covers a wrapped run: hole 14, cell 1, home 15 stays, home 13 moves.
        bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (between) continue;
        cells_[i] = cells_[j];
        // The moved entry leaves a new hole, and the scan goes on to fill that one from further
        // along the run.
        i = j;
    }
    cells_[i] = Cell{};
    --size_;
}

// Empties the cells but keeps their number, so a later Reserve of the same size allocates nothing.
void ParticleEventDispatcher::IdTable::Clear() {
    std::fill(cells_.begin(), cells_.end(), Cell{});
    size_ = 0;
}

// --- set-up and lifecycle ---

ParticleEventDispatcher::ParticleEventDispatcher()
    : birthListener_(std::make_unique<ParticleBirthEvent>()),
      deathListener_(std::make_unique<ParticleDeathEvent>()) {
    // The two frame infos get their uid once here; the birth, death and trigger infos are filled
    // again before each call.
    frameStartInfo.uid = EventUid::FrameStart;
    frameEndInfo.uid = EventUid::FrameEnd;
}

ParticleEventDispatcher::~ParticleEventDispatcher() = default;

void ParticleEventDispatcher::Awake() {
    Setup();
}

// Starting play runs the whole set-up again, so records, counters and ids from an earlier run are
// dropped.
void ParticleEventDispatcher::Play() {
    isPlaying = true;
    Setup();
}

// Resets the dispatcher to an empty state around the particle system on its own object and
// registers the global triggers. Records are dropped without death calls. Awake and Play both come
// through here, so each step has to bear being repeated.
void ParticleEventDispatcher::Setup() {
    partSystem = GetComponent<Engine::ParticleSystem>();
    if (!partSystem) {
        Engine::Log::Error(
            "ParticleEventDispatcher: The ParticleEventDispatcher could not find a particle system. "
            "Put the ParticleEventDispatcher on an object that has a particle system. Error object: ",
            gameObject().name());
        // With dispatching off, each pass returns at its first test.
        doDispatch = false;
        return;
    }
    // The uid table is rebuilt from the global triggers alone; triggers that belonged to single
    // particles drop out together with their records.
    triggerReference.clear();
    triggerReference.reserve(InitialCapacity);
    // One entry per particle the system may hold, with a negative maximum taken as 0. Dispatch
    // enlarges the array if the maximum is raised later.
    particles.assign(size_t(std::max(partSystem->main.maxParticles, 0)), Engine::Particle{});
    customParticleData.reserve(particles.size());
    records_.clear();
    freeRecords_.clear();
    living_.clear();
    livingIndex_.clear();
    particleInfo.Clear();
    // Sized before the first pass: with up to 1000 particles the table gets 2048 cells and does
    // not have to grow while those particles are alive.
    particleInfo.Reserve(std::max(InitialCapacity, particles.size()));
    living_.reserve(particles.size());
    deadParticles.clear();
    deadParticles.reserve(particles.size());
    // Ids start at 1 because 0 stands for no id, both in the custom stream and in the id table.
    nextParticleID = 1;

    for (const EventTriggerPtr& trigger : globalTriggers) {
        if (!trigger) continue;
        // The limit is brought in line with the mode, whatever value the trigger carried: one-shot
        // means 1, endless repetition means 0, which EvaluateTriggers reads as no limit. Only a
        // repeating trigger with RepeatForCount keeps its own number.
        if (trigger->mode == EventTriggerMode::OneShot)
            trigger->triggerLimit = 1;
        else if (trigger->repeatCountType == EventTriggerRepeatCount::RepeatInfinite)
            trigger->triggerLimit = 0;
        // Global triggers are given a uid on each set-up, so a uid noted before that should not be
        // used to look them up afterwards.
        trigger->uid = GetNextTriggerUid();
        // From here on RemoveNonPersistentListeners leaves the trigger's handlers alone, which
        // lets it go on working after a disable and enable.
        trigger->isPersistent = true;
        trigger->isGlobal = true;
        triggerReference[trigger->uid] = trigger;
    }
    // Empty entries are dropped after the loop, so the passes copy only real triggers into new
    // records.
    std::erase(globalTriggers, nullptr);

    numParticlesLiving = numParticlesDeceased = numParticlesDispatchDisabled = 0;
    triggerStatesQueue.clear();
    triggerUidQueue.clear();
}

void ParticleEventDispatcher::Update() {
    if (dispatchTime == DispatchTime::Update) Dispatch();
}

void ParticleEventDispatcher::LateUpdate() {
    if (dispatchTime == DispatchTime::LateUpdate) Dispatch();
}

// With cleanupOnDisable set, forgets the listeners and the particles; otherwise everything stays
// and the next pass carries on with the same records.
void ParticleEventDispatcher::OnDisable() {
    if (!cleanupOnDisable) return;
    RemoveNonPersistentListeners();
    // Clears the records without death calls, since the particles themselves may still be flying.
    ClearAllRecords();
    // Whatever still flies is a newborn to the next pass.
    if (Engine::ParticleSystem* ps = partSystem.Get()) {
        // Ids left in the stream could match ids handed out again from 1 and tie a particle to
        // another one's record. Zeroing the stream makes each particle read as below 1, which
        // Dispatch treats as new.
        ps->GetCustomParticleData(customParticleData, Engine::ParticleSystemCustomData::Custom2);
        std::fill(customParticleData.begin(), customParticleData.end(), Engine::Vector4{});
        ps->SetCustomParticleData(customParticleData, Engine::ParticleSystemCustomData::Custom2);
    }
}

void ParticleEventDispatcher::OnDestroy() {
    RemoveNonPersistentListeners();
}

// Empties the birth and death listener lists and strips the handlers and evaluators of triggers
// that are not persistent. The triggers stay in the table and in the particles' states; evaluation
// checks for the missing lists and does nothing. The single birth and death callbacks are not
// touched.
void ParticleEventDispatcher::RemoveNonPersistentListeners() {
    if (birthListener_) birthListener_->RemoveAllListeners();
    if (deathListener_) deathListener_->RemoveAllListeners();
    for (auto& [uid, trigger] : triggerReference) {
        if (!trigger || trigger->isPersistent) continue;
        if (trigger->eventHandlers) {
            trigger->eventHandlers->RemoveAllListeners();
            // Destroying the list as well as emptying it is what the evaluation tests see: a
            // trigger without eventHandlers neither fires nor counts.
            trigger->eventHandlers.reset();
        }
        if (trigger->customEvaluator) {
            trigger->customEvaluator->RemoveAllListeners();
            trigger->customEvaluator.reset();
        }
    }
}

// --- the pass ---

void ParticleEventDispatcher::Dispatch() {
    // Runs one pass. The order matters: read both arrays, handle each particle, write both arrays
    // back, then treat records that no particle claimed as dead.
    Engine::ParticleSystem* ps = partSystem.Get();
    if (!doDispatch || !ps) return;
    if (particles.size() < size_t(std::max(ps->main.maxParticles, 0)))
        particles.resize(size_t(ps->main.maxParticles));  // the capacity was raised after set-up
    // Works on a copy. What handlers change in particles reaches the system only through
    // SetParticles below, and only with doParticleArrayUpdate set.
    numParticles = ps->GetParticles(particles.data(), int(particles.size()));
    ps->GetCustomParticleData(customParticleData, Engine::ParticleSystemCustomData::Custom2);
    // Both arrays are read with the same index, so the loop stops at the shorter one.
    numParticles = std::min(numParticles, int(customParticleData.size()));

    // Tells EndParticle that particles[] is the live copy for now and that writing to the system
    // directly would be overtaken by the write-back.
    inLoop_ = true;
    for (int i = 0; i < numParticles; ++i) {
        // The id travels with the particle in the x of its custom data, because the particle's
        // index may change from one pass to the next. Ids start at 1, so a value below 1 is no id.
        float x = customParticleData[size_t(i)].x;
        if (x < 1.0f) {
            NewParticle(i);
            continue;
        }
        uint32_t id = uint32_t(x);
        ParticleInfoItem* record = Record(id);
        // An id we do not track (stream 2 written by something else), or one met twice in a pass:
        // the particle is new to us.
        if (!record || record->keep) {
            // The keep flags were all lowered at the end of the previous pass, so a raised one
            // here means that this id has already been claimed in this pass. The second holder
            // gets an id and a record of its own.
            NewParticle(i);
            continue;
        }
        particleID = id;
        ExistingParticle(i, *record);
    }
    inLoop_ = false;

    // The ids given out in this pass must be stored, or the same particles would be taken for
    // newborns next time.
    ps->SetCustomParticleData(customParticleData, Engine::ParticleSystemCustomData::Custom2);
    if (doParticleArrayUpdate) ps->SetParticles(particles.data(), numParticles);
    // Remembered after the writes, so that EndParticle can tell whether the indices noted in this
    // pass still fit the system's particles.
    layoutAfterWrite_ = ps->layoutVersion();
    // Comes after the write-back with inLoop_ already off, so a death handler that ends another
    // particle does not write to an array that has already been handed over.
    DeadParticles();
}

// Returns the next id that no living particle holds. Ids are kept as floats in the custom stream,
// so they must stay in the range a float holds exactly; past it the count starts again at 1.
uint32_t ParticleEventDispatcher::TakeParticleID() {
    for (;;) {
        // The warning is logged once per dispatcher, however often the count wraps.
        if (nextParticleID > MaxExactParticleID || nextParticleID == 0) {
            if (!warnedWrap_) {
                Engine::Log::Warning("ParticleEventDispatcher: particle ids passed ", MaxExactParticleID,
                                     " on '", gameObject().name(), "'; counting again from 1");
                warnedWrap_ = true;
            }
            nextParticleID = 1;
        }
        uint32_t id = nextParticleID++;
        // After a wrap low ids may still be in use: with 1 and 2 alive the loop passes over both
        // and returns 3.
        if (!particleInfo.Find(id)) return id;
    }
}

// Gives the particle at this index an id and a fresh record, then announces the birth. Its
// triggers are not evaluated in this pass; ExistingParticle does that from the next one on.
void ParticleEventDispatcher::NewParticle(int index) {
    uint32_t id = TakeParticleID();
    // Overwrites all four components, so nothing else can be kept in this custom stream.
    customParticleData[size_t(index)] = Engine::Vector4{float(id), 0, 0, 0};
    particleID = id;
    ++numParticlesLiving;

    // A slot freed by a dead particle is used first. Otherwise records_ and livingIndex_ grow by
    // one entry together, which keeps them the same length.
    uint32_t slot;
    if (!freeRecords_.empty()) {
        slot = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        slot = uint32_t(records_.size());
        records_.emplace_back();
        livingIndex_.push_back(0);
    }
    ParticleInfoItem& record = records_[slot];
    const Engine::Particle& work = particles[size_t(index)];
    // A reused slot may still hold values of its former particle, so the fields are set one by
    // one. Clearing the lists instead of replacing them keeps their memory for the next owner.
    record.dispatchEvents = true;
    // Without this mark DeadParticles would retire the newborn at the end of the same pass.
    record.keep = true;
    record.particle = work;
    record.timeLived = 0;
    record.distanceTraveled = 0;
    // The path is measured from the birth position; the first step is added in the next pass.
    record.prevPosition = work.position;
    record.triggerStates.clear();
    // Each particle gets its own state per global trigger, so counts and targets move
    // independently while the trigger itself is shared.
    for (const EventTriggerPtr& trigger : globalTriggers)
        record.triggerStates.push_back(CreateTriggerStateFromTrigger(trigger));
    record.attachments.clear();
    record.hasAttachments = false;
    // Particles start out with the same default data object; SetClientData replaces the pointer
    // for one particle without affecting the others.
    record.clientData = defaultClientData;
    record.clientDataDict.clear();
    record.id = id;
    record.index = index;
    record.endRequested = false;
    // The record is entered in the table and in living_ before the birth calls, so a birth handler
    // can already use the id to add triggers, attachments or data.
    particleInfo.Insert(id, slot);
    livingIndex_[slot] = uint32_t(living_.size());
    living_.push_back(slot);

    // Without a listener list the single callback is skipped too.
    if (!birthListener_) return;
    birthInfo.dispatcher = this;
    birthInfo.particleSystem = partSystem.Get();
    birthInfo.particles = &particles;
    birthInfo.particle = work;
    birthInfo.index = index;
    birthInfo.particleID = id;
    birthInfo.clientData = record.clientData;
    birthInfo.uid = EventUid::Birth;
    birthCallback.Invoke(birthInfo);
    // Tested again because the callback has just run and may have changed the dispatcher.
    if (birthListener_) birthListener_->Invoke(birthInfo);
}

// Brings the record of a known particle up to date, moves its attachments and evaluates its
// triggers. Attachments go first, so trigger handlers find them at this pass's position.
void ParticleEventDispatcher::ExistingParticle(int index, ParticleInfoItem& record) {
    Engine::Particle& work = particles[size_t(index)];
    // An end asked for while the particle's index was not known is carried out now that the
    // particle has been found. It precedes the copy into the record, so triggers see the lifetime
    // of 0.
    if (record.endRequested) {
        work.remainingLifetime = 0;
        record.endRequested = false;
    }
    record.keep = true;
    record.index = index;
    record.particle = work;
    // Age is counted by the dispatcher from the pass in which it first met the particle, where it
    // was 0.
    record.timeLived += Engine::Time::deltaTime();
    // Adds the length of the path, not the distance from the start: from (0, 0) to (3, 4) and back
    // again gives 5 + 5 = 10.
    record.distanceTraveled += (work.position - record.prevPosition).Magnitude();
    record.prevPosition = work.position;
    if (record.hasAttachments) MoveAttachments(record);
    // Switching dispatch off stops the triggers; age, distance and attachments above are still
    // kept up.
    if (record.dispatchEvents) EvaluateTriggers(index, record);
}

// Finds the records whose particle did not turn up in this pass, reports their deaths and then
// clears them. Handlers get the particle as it was last seen, since the system no longer has it.
void ParticleEventDispatcher::DeadParticles() {
    deadParticles.clear();
    for (size_t k = 0; k < living_.size(); ++k) {
        ParticleInfoItem& record = records_[living_[k]];
        if (record.keep) {
            // Lowers the mark for the next pass, which has to raise it again for the particle to
            // count as alive.
            record.keep = false;
            continue;
        }
        // A particle with dispatch switched off dies silently, but its record is cleared all the
        // same.
        if (record.dispatchEvents && deathListener_) {
            deathInfo.dispatcher = this;
            deathInfo.particleSystem = partSystem.Get();
            deathInfo.particleID = record.id;
            deathInfo.particle = record.particle;
            deathInfo.clientData = record.clientData;
            deathInfo.uid = EventUid::Death;
            deathCallback.Invoke(deathInfo);
            if (deathListener_) deathListener_->Invoke(deathInfo);
        }
        // Clearing waits until the loop is over: ClearRecord moves the last living slot into the
        // gap, and the loop would then pass over that record. It also lets death handlers still
        // query the dying particle by id.
        deadParticles.push_back(record.id);
    }
    for (uint32_t id : deadParticles) ClearRecord(id);
}

// Releases everything tied to one id and returns its slot to the free list. An unknown id is
// ignored, so an id that has already been cleared does no harm.
void ParticleEventDispatcher::ClearRecord(uint32_t id) {
    const uint32_t* found = particleInfo.Find(id);
    if (!found) return;
    uint32_t slot = *found;
    ParticleInfoItem& record = records_[slot];
    // Keeps the counter equal to the number of living records with dispatch off, now that this one
    // leaves.
    if (!record.dispatchEvents) --numParticlesDispatchDisabled;
    for (EventTriggerState& state : record.triggerStates) {
        EventTrigger* trigger = state.triggerDescriptor.get();
        // Global triggers serve other particles and must keep their handlers. A trigger that is
        // not global is taken to belong to this particle alone, so giving one to two particles
        // would silence it for both when the first dies.
        if (!trigger || trigger->isGlobal) continue;
        if (trigger->eventHandlers) trigger->eventHandlers->RemoveAllListeners();
        if (trigger->customEvaluator) trigger->customEvaluator->RemoveAllListeners();
        // The trigger object lives on after this, because the state still shares it until
        // triggerStates is cleared below.
        triggerReference.erase(trigger->uid);
    }
    record.triggerStates.clear();
    record.clientDataDict.clear();
    record.attachments.clear();
    record.hasAttachments = false;
    record.clientData.reset();
    record.keep = false;
    record.endRequested = false;
    // No valid position in the particle array; EndParticle tests for this before it writes by
    // index.
    record.index = -1;
    particleInfo.Erase(id);

    // Removal by swapping with the last entry, without shifting the rest. With living_ = {4, 7,
    // 2}, clearing slot 4 puts 2 in its place, sets livingIndex_[2] to 0 and leaves {2, 7}. If the
    // slot is itself the last, it is written onto itself and popped.
    uint32_t at = livingIndex_[slot];
    uint32_t last = living_.back();
    living_[at] = last;
    livingIndex_[last] = at;
    living_.pop_back();
    freeRecords_.push_back(slot);
    // With nobody alive no id can clash, so counting restarts. An id therefore names a particle
    // only while it lives; kept longer, it may come to mean a later one.
    if (particleInfo.size() == 0) nextParticleID = 1;
    --numParticlesLiving;
    ++numParticlesDeceased;
}

// Clears each record by id without death calls. The ids are copied out first because ClearRecord
// reorders living_ as it goes.
void ParticleEventDispatcher::ClearAllRecords() {
    deadParticles.clear();
    for (uint32_t slot : living_) deadParticles.push_back(records_[slot].id);
    for (uint32_t id : deadParticles) ClearRecord(id);
    deadParticles.clear();
    nextParticleID = 1;
}

// --- records and per-particle data ---

ParticleInfoItem* ParticleEventDispatcher::Record(uint32_t id) {
    // The accessors below go through this lookup. An id that is not tracked gives null, which they
    // turn into a neutral answer or no action.
    const uint32_t* slot = particleInfo.Find(id);
    return slot ? &records_[*slot] : nullptr;
}

const ParticleInfoItem* ParticleEventDispatcher::Record(uint32_t id) const {
    const uint32_t* slot = particleInfo.Find(id);
    return slot ? &records_[*slot] : nullptr;
}

// The record belongs to the dispatcher and its slot is reused after the particle's death, so look
// it up again by id instead of keeping the pointer.
const ParticleInfoItem* ParticleEventDispatcher::GetParticleInfo(uint32_t id) const {
    return Record(id);
}

void ParticleEventDispatcher::SetClientData(uint32_t id, ClientDataPtr data) {
    if (ParticleInfoItem* r = Record(id)) r->clientData = std::move(data);
}

ClientDataPtr ParticleEventDispatcher::GetClientData(uint32_t id) const {
    const ParticleInfoItem* r = Record(id);
    return r ? r->clientData : nullptr;
}

void ParticleEventDispatcher::SetClientDataByKey(uint32_t id, std::string_view key, ClientDataPtr data) {
    ParticleInfoItem* r = Record(id);
    if (!r) return;
    // A linear search over a list of pairs; an existing key has its value replaced, so keys stay
    // unique within a particle.
    for (auto& [k, v] : r->clientDataDict)
        if (k == key) {
            v = std::move(data);
            return;
        }
    r->clientDataDict.emplace_back(std::string(key), std::move(data));
}

ClientDataPtr ParticleEventDispatcher::GetClientDataByKey(uint32_t id, std::string_view key) const {
    const ParticleInfoItem* r = Record(id);
    if (!r) return nullptr;
    for (const auto& [k, v] : r->clientDataDict)
        if (k == key) return v;
    // Null can mean an unknown particle, an unknown key or a null stored under the key; the caller
    // cannot tell these apart.
    return nullptr;
}

float ParticleEventDispatcher::GetTimeLived(uint32_t id) const {
    const ParticleInfoItem* r = Record(id);
    return r ? r->timeLived : 0.0f;
}

float ParticleEventDispatcher::GetDistanceTraveled(uint32_t id) const {
    const ParticleInfoItem* r = Record(id);
    return r ? r->distanceTraveled : 0.0f;
}

Engine::Vector3 ParticleEventDispatcher::GetTotalVelocity(uint32_t id) const {
    const ParticleInfoItem* r = Record(id);
    // Velocity as of the last copy into the record, not a fresh reading from the system.
    return r ? r->particle.totalVelocity() : Engine::Vector3{};
}

bool ParticleEventDispatcher::GetEventDispatch(uint32_t id) const {
    const ParticleInfoItem* r = Record(id);
    // False for an unknown id as well as for a particle whose dispatch is off.
    return r && r->dispatchEvents;
}

void ParticleEventDispatcher::SetEventDispatch(uint32_t id, bool dispatch) {
    ParticleInfoItem* r = Record(id);
    // Setting the value it already has returns early, otherwise the counter of disabled particles
    // would drift.
    if (!r || r->dispatchEvents == dispatch) return;
    r->dispatchEvents = dispatch;
    numParticlesDispatchDisabled += dispatch ? -1 : 1;
}

// --- listener lists ---

ParticleBirthEvent::Id ParticleEventDispatcher::AddBirthEvent(ParticleBirthEvent::Fn listener) {
    if (!birthListener_) birthListener_ = std::make_unique<ParticleBirthEvent>();
    // The returned id is what RemoveBirthEvent takes to remove this listener again.
    return birthListener_->AddListener(std::move(listener));
}

void ParticleEventDispatcher::RemoveBirthEvent(ParticleBirthEvent::Id listener) {
    if (birthListener_) birthListener_->RemoveListener(listener);
}

void ParticleEventDispatcher::RemoveAllBirthEvents() {
    if (birthListener_) birthListener_->RemoveAllListeners();
}

ParticleDeathEvent::Id ParticleEventDispatcher::AddDeathEvent(ParticleDeathEvent::Fn listener) {
    if (!deathListener_) deathListener_ = std::make_unique<ParticleDeathEvent>();
    return deathListener_->AddListener(std::move(listener));
}

void ParticleEventDispatcher::RemoveDeathEvent(ParticleDeathEvent::Id listener) {
    if (deathListener_) deathListener_->RemoveListener(listener);
}

void ParticleEventDispatcher::RemoveAllDeathEvents() {
    if (deathListener_) deathListener_->RemoveAllListeners();
}

// --- triggers ---

EventTriggerState ParticleEventDispatcher::CreateTriggerStateFromTrigger(const EventTriggerPtr& trigger) {
    // Builds one particle's starting state: no firings yet, the trigger's own target as the first
    // target, and the step for the two stepping modes. For other modes deltaFloat stays 0, which
    // the evaluators read as a target that does not move.
    EventTriggerState state;
    state.triggerDescriptor = trigger;
    if (!trigger) return state;
    state.nextTriggerFloat = trigger->TargetValue();
    if (trigger->mode == EventTriggerMode::RepeatByDecrement) state.deltaFloat = trigger->decrement;
    if (trigger->mode == EventTriggerMode::RepeatByIncrement) state.deltaFloat = trigger->increment;
    return state;
}

// Adds the trigger to the list that NewParticle copies from and, if asked, to the particles
// already alive. A trigger added twice is not detected and would give a particle two states that
// fire separately.
void ParticleEventDispatcher::AddGlobalTrigger(const EventTriggerPtr& trigger, bool addToExisting) {
    if (!trigger) return;
    trigger->isGlobal = true;
    triggerReference[trigger->uid] = trigger;
    globalTriggers.push_back(trigger);
    if (!addToExisting) return;
    // Each living particle gets a fresh state with a count of 0. If a trigger handler makes this
    // call, the state of the particle being evaluated is queued instead of added at once.
    for (size_t k = 0; k < living_.size(); ++k) AddParticleTrigger(records_[living_[k]].id, trigger, true);
}

// Gives one particle a state for the trigger. The uid table gets the trigger even if the id is
// unknown.
void ParticleEventDispatcher::AddParticleTrigger(uint32_t id, const EventTriggerPtr& trigger, bool isGlobal) {
    if (!trigger) return;
    triggerReference[trigger->uid] = trigger;
    ParticleInfoItem* r = Record(id);
    if (!r) return;
    trigger->isGlobal = isGlobal;
    // While this particle's triggers are being walked, a push_back could move the states that the
    // evaluation holds references to. The new state waits in the queue and is first evaluated in
    // the next pass. The id is widened so that -1 can stand for no particle.
    if (int64_t(id) == triggerEvalParticleID)
        triggerStatesQueue.push_back(CreateTriggerStateFromTrigger(trigger));
    else
        r->triggerStates.push_back(CreateTriggerStateFromTrigger(trigger));
}

// --- the registration family ---

int ParticleEventDispatcher::RegisterGlobal(EventTriggerType type, EventTriggerMode mode, float tolerance,
                                            float targetValue, float delta, uint32_t limit,
                                            Engine::GameObject* targetTransform, TriggerCall call,
                                            std::string name, bool addToExisting) {
    // Common end of the AddGlobal methods: takes a uid, builds the trigger and registers it. The
    // uid is what RemoveGlobalTrigger, GetNumTimesTriggered and FindTrigger take.
    const int uid = GetNextTriggerUid();
    auto trigger = std::make_shared<EventTrigger>(type, mode, targetValue, delta, limit, tolerance,
                                                  targetTransform, std::move(call), std::move(name), uid);
    triggerReference[uid] = trigger;
    AddGlobalTrigger(trigger, addToExisting);
    return uid;
}

// The same for a single particle. An unknown id still returns a uid, but no particle evaluates the
// trigger.
int ParticleEventDispatcher::RegisterParticle(uint32_t id, EventTriggerType type, EventTriggerMode mode,
                                              float tolerance, float targetValue, float delta, uint32_t limit,
                                              Engine::GameObject* targetTransform, TriggerCall call,
                                              std::string name) {
    const int uid = GetNextTriggerUid();
    auto trigger = std::make_shared<EventTrigger>(type, mode, targetValue, delta, limit, tolerance,
                                                  targetTransform, std::move(call), std::move(name), uid);
    triggerReference[uid] = trigger;
    AddParticleTrigger(id, trigger, false);
    return uid;
}

// The methods from here down to the DistanceTo pairs differ in the type and mode they fix.
// One-shots pass a step of 0 and a limit of 1; types other than DistanceTo pass no target object.
// The global form takes addToExisting, the particle form an id.
int ParticleEventDispatcher::AddGlobalTimeLivedOneShot(float tolerance, float targetValue, TriggerCall call,
                                                       std::string name, bool addToExisting) {
    return RegisterGlobal(EventTriggerType::TimeLived, EventTriggerMode::OneShot, tolerance, targetValue, 0,
                          1, nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleTimeLivedOneShot(uint32_t particleID, float tolerance,
                                                         float targetValue, TriggerCall call,
                                                         std::string name) {
    return RegisterParticle(particleID, EventTriggerType::TimeLived, EventTriggerMode::OneShot, tolerance,
                            targetValue, 0, 1, nullptr, std::move(call), std::move(name));
}

// With target 1, increment 0.5 and tolerance 0.1 the call comes as the age passes 1, 1.5, 2 and so
// on. A repeatCount of 0 sets no limit.
int ParticleEventDispatcher::AddGlobalTimeLivedRepeatByIncrement(float tolerance, float targetValue,
                                                                 float increment, uint32_t repeatCount,
                                                                 TriggerCall call, std::string name,
                                                                 bool addToExisting) {
    return RegisterGlobal(EventTriggerType::TimeLived, EventTriggerMode::RepeatByIncrement, tolerance,
                          targetValue, increment, repeatCount, nullptr, std::move(call), std::move(name),
                          addToExisting);
}

int ParticleEventDispatcher::AddParticleTimeLivedRepeatByIncrement(uint32_t particleID, float tolerance,
                                                                   float targetValue, float increment,
                                                                   uint32_t repeatCount, TriggerCall call,
                                                                   std::string name) {
    return RegisterParticle(particleID, EventTriggerType::TimeLived, EventTriggerMode::RepeatByIncrement,
                            tolerance, targetValue, increment, repeatCount, nullptr, std::move(call),
                            std::move(name));
}

// The distance is the length of the path flown since the dispatcher first met the particle, so a
// particle that circles goes on gathering distance.
int ParticleEventDispatcher::AddGlobalDistanceTraveledOneShot(float tolerance, float targetValue,
                                                              TriggerCall call, std::string name,
                                                              bool addToExisting) {
    return RegisterGlobal(EventTriggerType::DistanceTraveled, EventTriggerMode::OneShot, tolerance,
                          targetValue, 0, 1, nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleDistanceTraveledOneShot(uint32_t particleID, float tolerance,
                                                                float targetValue, TriggerCall call,
                                                                std::string name) {
    return RegisterParticle(particleID, EventTriggerType::DistanceTraveled, EventTriggerMode::OneShot,
                            tolerance, targetValue, 0, 1, nullptr, std::move(call), std::move(name));
}

// Fires at steps along the path, for instance each 2 units after the first 5 with target 5 and
// increment 2.
int ParticleEventDispatcher::AddGlobalDistanceTraveledRepeatByIncrement(float tolerance, float targetValue,
                                                                        float increment, uint32_t repeatCount,
                                                                        TriggerCall call, std::string name,
                                                                        bool addToExisting) {
    return RegisterGlobal(EventTriggerType::DistanceTraveled, EventTriggerMode::RepeatByIncrement, tolerance,
                          targetValue, increment, repeatCount, nullptr, std::move(call), std::move(name),
                          addToExisting);
}

int ParticleEventDispatcher::AddParticleDistanceTraveledRepeatByIncrement(
    uint32_t particleID, float tolerance, float targetValue, float increment, uint32_t repeatCount,
    TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::DistanceTraveled,
                            EventTriggerMode::RepeatByIncrement, tolerance, targetValue, increment,
                            repeatCount, nullptr, std::move(call), std::move(name));
}

// Size is compared within the tolerance on both sides: target 2 and tolerance 0.1 fires from about
// 1.9 to 2.1, whether the particle is growing or shrinking.
int ParticleEventDispatcher::AddGlobalSizeOneShot(float tolerance, float targetValue, TriggerCall call,
                                                  std::string name, bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Size, EventTriggerMode::OneShot, tolerance, targetValue, 0, 1,
                          nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleSizeOneShot(uint32_t particleID, float tolerance, float targetValue,
                                                    TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Size, EventTriggerMode::OneShot, tolerance,
                            targetValue, 0, 1, nullptr, std::move(call), std::move(name));
}

// Fires each time the size enters the band around the target. It must be seen outside the band
// before it can fire again, so a particle that stays at the target size fires once.
int ParticleEventDispatcher::AddGlobalSizeRepeat(float tolerance, float targetValue, uint32_t repeatCount,
                                                 TriggerCall call, std::string name, bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Size, EventTriggerMode::Repeat, tolerance, targetValue, 0,
                          repeatCount, nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleSizeRepeat(uint32_t particleID, float tolerance, float targetValue,
                                                   uint32_t repeatCount, TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Size, EventTriggerMode::Repeat, tolerance,
                            targetValue, 0, repeatCount, nullptr, std::move(call), std::move(name));
}

// After each firing the target moves up by whole increments, which suits a growing particle; a
// size that falls does not bring the target back.
int ParticleEventDispatcher::AddGlobalSizeRepeatByIncrement(float tolerance, float targetValue,
                                                            float increment, uint32_t repeatCount,
                                                            TriggerCall call, std::string name,
                                                            bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Size, EventTriggerMode::RepeatByIncrement, tolerance, targetValue,
                          increment, repeatCount, nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleSizeRepeatByIncrement(uint32_t particleID, float tolerance,
                                                              float targetValue, float increment,
                                                              uint32_t repeatCount, TriggerCall call,
                                                              std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Size, EventTriggerMode::RepeatByIncrement,
                            tolerance, targetValue, increment, repeatCount, nullptr, std::move(call),
                            std::move(name));
}

// The decrement is given as a positive number; EvaluateWindow subtracts it.
int ParticleEventDispatcher::AddGlobalSizeRepeatByDecrement(float tolerance, float targetValue,
                                                            float decrement, uint32_t repeatCount,
                                                            TriggerCall call, std::string name,
                                                            bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Size, EventTriggerMode::RepeatByDecrement, tolerance, targetValue,
                          decrement, repeatCount, nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleSizeRepeatByDecrement(uint32_t particleID, float tolerance,
                                                              float targetValue, float decrement,
                                                              uint32_t repeatCount, TriggerCall call,
                                                              std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Size, EventTriggerMode::RepeatByDecrement,
                            tolerance, targetValue, decrement, repeatCount, nullptr, std::move(call),
                            std::move(name));
}

// Speed is the length of the particle's total velocity, so it is not negative and the direction
// does not matter.
int ParticleEventDispatcher::AddGlobalSpeedOneShot(float tolerance, float targetValue, TriggerCall call,
                                                   std::string name, bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Speed, EventTriggerMode::OneShot, tolerance, targetValue, 0, 1,
                          nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleSpeedOneShot(uint32_t particleID, float tolerance, float targetValue,
                                                     TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Speed, EventTriggerMode::OneShot, tolerance,
                            targetValue, 0, 1, nullptr, std::move(call), std::move(name));
}

// As with size, the speed has to leave the band around the target before the next firing.
int ParticleEventDispatcher::AddGlobalSpeedRepeat(float tolerance, float targetValue, uint32_t repeatCount,
                                                  TriggerCall call, std::string name, bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Speed, EventTriggerMode::Repeat, tolerance, targetValue, 0,
                          repeatCount, nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleSpeedRepeat(uint32_t particleID, float tolerance, float targetValue,
                                                    uint32_t repeatCount, TriggerCall call,
                                                    std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Speed, EventTriggerMode::Repeat, tolerance,
                            targetValue, 0, repeatCount, nullptr, std::move(call), std::move(name));
}

int ParticleEventDispatcher::AddGlobalSpeedRepeatByIncrement(float tolerance, float targetValue,
                                                             float increment, uint32_t repeatCount,
                                                             TriggerCall call, std::string name,
                                                             bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Speed, EventTriggerMode::RepeatByIncrement, tolerance,
                          targetValue, increment, repeatCount, nullptr, std::move(call), std::move(name),
                          addToExisting);
}

int ParticleEventDispatcher::AddParticleSpeedRepeatByIncrement(uint32_t particleID, float tolerance,
                                                               float targetValue, float increment,
                                                               uint32_t repeatCount, TriggerCall call,
                                                               std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Speed, EventTriggerMode::RepeatByIncrement,
                            tolerance, targetValue, increment, repeatCount, nullptr, std::move(call),
                            std::move(name));
}

// For slowing particles: target 10 and decrement 2 aims at 10, then 8, then 6, as each is met.
int ParticleEventDispatcher::AddGlobalSpeedRepeatByDecrement(float tolerance, float targetValue,
                                                             float decrement, uint32_t repeatCount,
                                                             TriggerCall call, std::string name,
                                                             bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Speed, EventTriggerMode::RepeatByDecrement, tolerance,
                          targetValue, decrement, repeatCount, nullptr, std::move(call), std::move(name),
                          addToExisting);
}

int ParticleEventDispatcher::AddParticleSpeedRepeatByDecrement(uint32_t particleID, float tolerance,
                                                               float targetValue, float decrement,
                                                               uint32_t repeatCount, TriggerCall call,
                                                               std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Speed, EventTriggerMode::RepeatByDecrement,
                            tolerance, targetValue, decrement, repeatCount, nullptr, std::move(call),
                            std::move(name));
}

// Fires as the remaining lifetime falls to the target. With target 1 and tolerance 0.2 it must be
// seen above 0.8 and no higher than 1, so a particle born with 0.5 left does not fire it.
int ParticleEventDispatcher::AddGlobalRemainingLifetimeOneShot(float tolerance, float targetValue,
                                                               TriggerCall call, std::string name,
                                                               bool addToExisting) {
    return RegisterGlobal(EventTriggerType::RemainingLifetime, EventTriggerMode::OneShot, tolerance,
                          targetValue, 0, 1, nullptr, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleRemainingLifetimeOneShot(uint32_t particleID, float tolerance,
                                                                 float targetValue, TriggerCall call,
                                                                 std::string name) {
    return RegisterParticle(particleID, EventTriggerType::RemainingLifetime, EventTriggerMode::OneShot,
                            tolerance, targetValue, 0, 1, nullptr, std::move(call), std::move(name));
}

// Counts down towards the end of life: target 3 and decrement 1 aims at 3, 2 and 1 seconds left.
int ParticleEventDispatcher::AddGlobalRemainingLifetimeRepeatByDecrement(float tolerance, float targetValue,
                                                                         float decrement,
                                                                         uint32_t repeatCount,
                                                                         TriggerCall call, std::string name,
                                                                         bool addToExisting) {
    return RegisterGlobal(EventTriggerType::RemainingLifetime, EventTriggerMode::RepeatByDecrement, tolerance,
                          targetValue, decrement, repeatCount, nullptr, std::move(call), std::move(name),
                          addToExisting);
}

int ParticleEventDispatcher::AddParticleRemainingLifetimeRepeatByDecrement(
    uint32_t particleID, float tolerance, float targetValue, float decrement, uint32_t repeatCount,
    TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::RemainingLifetime,
                            EventTriggerMode::RepeatByDecrement, tolerance, targetValue, decrement,
                            repeatCount, nullptr, std::move(call), std::move(name));
}

// Measures to a moving object: its position is read afresh at each evaluation. While there is no
// target object the trigger stays idle.
int ParticleEventDispatcher::AddGlobalDistanceToOneShot(float tolerance, float targetValue,
                                                        Engine::GameObject* targetTransform, TriggerCall call,
                                                        std::string name, bool addToExisting) {
    return RegisterGlobal(EventTriggerType::DistanceTo, EventTriggerMode::OneShot, tolerance, targetValue, 0,
                          1, targetTransform, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleDistanceToOneShot(uint32_t particleID, float tolerance,
                                                          float targetValue,
                                                          Engine::GameObject* targetTransform,
                                                          TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::DistanceTo, EventTriggerMode::OneShot, tolerance,
                            targetValue, 0, 1, targetTransform, std::move(call), std::move(name));
}

// Fires on each arrival in the shell between target - tolerance and target + tolerance around the
// object, from inside or outside.
int ParticleEventDispatcher::AddGlobalDistanceToRepeat(float tolerance, float targetValue,
                                                       Engine::GameObject* targetTransform,
                                                       uint32_t repeatCount, TriggerCall call,
                                                       std::string name, bool addToExisting) {
    return RegisterGlobal(EventTriggerType::DistanceTo, EventTriggerMode::Repeat, tolerance, targetValue, 0,
                          repeatCount, targetTransform, std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleDistanceToRepeat(uint32_t particleID, float tolerance,
                                                         float targetValue,
                                                         Engine::GameObject* targetTransform,
                                                         uint32_t repeatCount, TriggerCall call,
                                                         std::string name) {
    return RegisterParticle(particleID, EventTriggerType::DistanceTo, EventTriggerMode::Repeat, tolerance,
                            targetValue, 0, repeatCount, targetTransform, std::move(call), std::move(name));
}

// For a particle moving away from the object: the distance aimed at grows by the increment after
// each firing.
int ParticleEventDispatcher::AddGlobalDistanceToRepeatByIncrement(float tolerance, float targetValue,
                                                                  Engine::GameObject* targetTransform,
                                                                  float increment, uint32_t repeatCount,
                                                                  TriggerCall call, std::string name,
                                                                  bool addToExisting) {
    return RegisterGlobal(EventTriggerType::DistanceTo, EventTriggerMode::RepeatByIncrement, tolerance,
                          targetValue, increment, repeatCount, targetTransform, std::move(call),
                          std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleDistanceToRepeatByIncrement(uint32_t particleID, float tolerance,
                                                                    float targetValue,
                                                                    Engine::GameObject* targetTransform,
                                                                    float increment, uint32_t repeatCount,
                                                                    TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::DistanceTo, EventTriggerMode::RepeatByIncrement,
                            tolerance, targetValue, increment, repeatCount, targetTransform, std::move(call),
                            std::move(name));
}

// For a particle closing in: the distance aimed at shrinks by the decrement after each firing.
int ParticleEventDispatcher::AddGlobalDistanceToRepeatByDecrement(float tolerance, float targetValue,
                                                                  Engine::GameObject* targetTransform,
                                                                  float decrement, uint32_t repeatCount,
                                                                  TriggerCall call, std::string name,
                                                                  bool addToExisting) {
    return RegisterGlobal(EventTriggerType::DistanceTo, EventTriggerMode::RepeatByDecrement, tolerance,
                          targetValue, decrement, repeatCount, targetTransform, std::move(call),
                          std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleDistanceToRepeatByDecrement(uint32_t particleID, float tolerance,
                                                                    float targetValue,
                                                                    Engine::GameObject* targetTransform,
                                                                    float decrement, uint32_t repeatCount,
                                                                    TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::DistanceTo, EventTriggerMode::RepeatByDecrement,
                            tolerance, targetValue, decrement, repeatCount, targetTransform, std::move(call),
                            std::move(name));
}

// Calls the handler for each particle in each pass after the one of its birth. Target, tolerance
// and step are unused, and the evaluation of Frame triggers does not look at the mode, so this and
// the particle form behave alike.
int ParticleEventDispatcher::AddGlobalFrame(TriggerCall call, std::string name, bool addToExisting) {
    return RegisterGlobal(EventTriggerType::Frame, EventTriggerMode::Repeat, 0, 0, 0, 0, nullptr,
                          std::move(call), std::move(name), addToExisting);
}

int ParticleEventDispatcher::AddParticleFrame(uint32_t particleID, TriggerCall call, std::string name) {
    return RegisterParticle(particleID, EventTriggerType::Frame, EventTriggerMode::None, 0, 0, 0, 0, nullptr,
                            std::move(call), std::move(name));
}

// The evaluator runs in each pass and asks for the call by setting doTrigger in the info it is
// given. It is built here directly because RegisterGlobal has no place for an evaluator.
int ParticleEventDispatcher::AddGlobalCustom(TriggerEvaluator evaluator, TriggerCall call, std::string name,
                                             bool addToExisting) {
    const int uid = GetNextTriggerUid();
    auto trigger =
        std::make_shared<EventTrigger>(EventTriggerType::Custom, EventTriggerMode::None, std::move(evaluator),
                                       std::move(call), std::move(name), uid);
    triggerReference[uid] = trigger;
    AddGlobalTrigger(trigger, addToExisting);
    return uid;
}

int ParticleEventDispatcher::AddParticleCustom(uint32_t particleID, TriggerEvaluator evaluator,
                                               TriggerCall call, std::string name) {
    const int uid = GetNextTriggerUid();
    auto trigger =
        std::make_shared<EventTrigger>(EventTriggerType::Custom, EventTriggerMode::None, std::move(evaluator),
                                       std::move(call), std::move(name), uid);
    triggerReference[uid] = trigger;
    AddParticleTrigger(particleID, trigger, false);
    return uid;
}

// Stops new particles from receiving the trigger. Particles already alive keep their states, and
// go on firing, unless removeFromExisting is set.
void ParticleEventDispatcher::RemoveGlobalTrigger(int uid, bool removeFromExisting) {
    auto it = std::find_if(globalTriggers.begin(), globalTriggers.end(),
                           [uid](const EventTriggerPtr& t) { return t && t->uid == uid; });
    if (it == globalTriggers.end()) return;
    globalTriggers.erase(it);
    if (!removeFromExisting) return;
    for (size_t k = 0; k < living_.size(); ++k) RemoveParticleTrigger(records_[living_[k]].id, uid);
}

// Removes the first state with this uid from one particle, or notes the uid for later if that
// particle's triggers are being walked now. In the latter case triggers later in the same walk,
// even the removed one, may still fire in this pass.
void ParticleEventDispatcher::RemoveParticleTrigger(uint32_t id, int uid) {
    ParticleInfoItem* r = Record(id);
    if (!r) return;
    if (int64_t(id) == triggerEvalParticleID) {
        triggerUidQueue.push_back(uid);
        return;
    }
    RemoveStateNow(*r, uid);
}

void ParticleEventDispatcher::RemoveStateNow(ParticleInfoItem& record, int uid) {
    auto it = std::find_if(
        record.triggerStates.begin(), record.triggerStates.end(),
        [uid](const EventTriggerState& s) { return s.triggerDescriptor && s.triggerDescriptor->uid == uid; });
    if (it == record.triggerStates.end()) return;
    EventTrigger* trigger = it->triggerDescriptor.get();
    // Same rule as in ClearRecord: only a trigger owned by this particle loses its handlers and
    // its table entry.
    if (!trigger->isGlobal) {
        if (trigger->eventHandlers) trigger->eventHandlers->RemoveAllListeners();
        if (trigger->customEvaluator) trigger->customEvaluator->RemoveAllListeners();
        triggerReference.erase(uid);
    }
    // Last on purpose: until here the state's shared pointer keeps the trigger object alive for
    // the lines above.
    record.triggerStates.erase(it);
}

// Firings of one trigger on one particle, or -1 if the particle or the trigger is not found on it.
// A state still waiting in the queue also gives -1.
int ParticleEventDispatcher::GetNumTimesTriggered(uint32_t id, int uid) const {
    const ParticleInfoItem* r = Record(id);
    if (!r) return -1;
    for (const EventTriggerState& s : r->triggerStates)
        if (s.triggerDescriptor && s.triggerDescriptor->uid == uid) return s.numTimesTriggered;
    return -1;
}

// The pointer does not keep the trigger alive, so it should not be held across removals or passes.
const EventTrigger* ParticleEventDispatcher::FindTrigger(int uid) const {
    auto it = triggerReference.find(uid);
    return it == triggerReference.end() ? nullptr : it->second.get();
}

// Walks one particle's triggers in the order they were added and then applies what handlers queued
// in the meantime.
void ParticleEventDispatcher::EvaluateTriggers(int index, ParticleInfoItem& record) {
    // From here until the reset to -1, additions and removals for this particle go to the queues,
    // so the vector is not resized by them under the loop.
    triggerEvalParticleID = int64_t(record.id);
    // The size is read again on each round because a handler may have cleared the record's states.
    for (size_t s = 0; s < record.triggerStates.size(); ++s) {
        const EventTriggerState& state = record.triggerStates[s];
        const EventTrigger* trigger = state.triggerDescriptor.get();
        if (trigger &&
            (trigger->triggerLimit == 0 || uint32_t(state.numTimesTriggered) < trigger->triggerLimit))
            EvaluateState(index, record, s);
        // The next trigger sees what a handler wrote.
        record.particle = particles[size_t(index)];
    }
    // Must precede the queue handling, which puts an end to the deferral for this particle.
    triggerEvalParticleID = -1;
    if (!triggerStatesQueue.empty()) {
        // Additions come before removals, so a handler that adds a trigger and removes it again in
        // the same walk ends up without it.
        for (EventTriggerState& state : triggerStatesQueue) record.triggerStates.push_back(std::move(state));
        triggerStatesQueue.clear();
    }
    if (!triggerUidQueue.empty()) {
        for (int uid : triggerUidQueue) RemoveStateNow(record, uid);
        triggerUidQueue.clear();
    }
}

// Picks the value a trigger watches and the rule it is tested by. Age and path length only need a
// test from below, remaining lifetime one from above, and values that can rise and fall a band
// around the target.
void ParticleEventDispatcher::EvaluateState(int index, ParticleInfoItem& record, size_t stateIndex) {
    EventTriggerState& state = record.triggerStates[stateIndex];
    EventTrigger& trigger = *state.triggerDescriptor;
    switch (trigger.type) {
        case EventTriggerType::Frame:
            if (!trigger.eventHandlers) return;
            // Counted before the call, so a handler asking GetNumTimesTriggered sees its own
            // firing included. The other paths keep the same order.
            ++state.numTimesTriggered;
            Fire(index, record, stateIndex);
            return;
        case EventTriggerType::Custom: {
            if (!trigger.customEvaluator) return;
            customInfo.dispatcher = this;
            customInfo.particleSystem = partSystem.Get();
            customInfo.particles = &particles;
            customInfo.particle = record.particle;
            customInfo.index = index;
            customInfo.particleID = record.id;
            customInfo.uid = trigger.uid;
            customInfo.clientData = record.clientData;
            // customInfo is reused for all custom triggers, so the answer of the previous
            // evaluator has to be wiped before this one is asked.
            customInfo.doTrigger = false;
            trigger.customEvaluator->Invoke(customInfo);
            // The evaluator has run by now even if there is no handler to call; without one the
            // firing is not counted.
            if (!customInfo.doTrigger || !trigger.eventHandlers) return;
            ++state.numTimesTriggered;
            Fire(index, record, stateIndex);
            return;
        }
        case EventTriggerType::TimeLived:
            EvaluateThreshold(index, record, stateIndex, record.timeLived);
            return;
        case EventTriggerType::DistanceTraveled:
            EvaluateThreshold(index, record, stateIndex, record.distanceTraveled);
            return;
        case EventTriggerType::RemainingLifetime:
            EvaluateRemainingLifetime(index, record, stateIndex);
            return;
        case EventTriggerType::Size:
            // Read from the array and not from the record's copy, with the system passed in to
            // work out the current size.
            EvaluateWindow(index, record, stateIndex, particles[size_t(index)].GetCurrentSize(*partSystem));
            return;
        case EventTriggerType::DistanceTo: {
            // Without a point to measure against there is no distance, and the trigger waits.
            const Engine::GameObject* to = trigger.distanceToTarget.Get();
            // Returning before EvaluateWindow leaves the re-arm flag as it was.
            if (!to) return;
            // The target's position is in world space, so the particle's position is converted
            // first; otherwise the two could not be subtracted when the system simulates in its
            // own space.
            Engine::Vector3 p =
                ParticleHelper::ParticlePositionToWorldSpace(*partSystem, particles[size_t(index)].position);
            Engine::Vector3 t = to->transform().position();
            EvaluateWindow(index, record, stateIndex, (p - t).Magnitude());
            return;
        }
        case EventTriggerType::Speed:
            EvaluateWindow(index, record, stateIndex, record.particle.totalVelocity().Magnitude());
            return;
    }
}

namespace {
const char* ModeName(EventTriggerMode mode) {
    switch (mode) {
        case EventTriggerMode::OneShot:
            return "OneShot";
        case EventTriggerMode::Repeat:
            return "Repeat";
        case EventTriggerMode::RepeatByIncrement:
            return "RepeatByIncrement";
        case EventTriggerMode::RepeatByDecrement:
            return "RepeatByDecrement";
        case EventTriggerMode::None:
            return "None";
    }
    // Null for a value outside the enum; WarnMode then prints the number instead of a name.
    return nullptr;
}

// Called from the evaluators, so a trigger with an unsupported mode logs at each evaluation until
// its mode is changed or it is removed.
void WarnMode(const char* typeName, EventTriggerMode mode) {
    const char* name = ModeName(mode);
    if (name)
        Engine::Log::Warning("WARNING: ParticleEventDispatcher - Event type of ", typeName,
                             " does not support event mode of ", name);
    else
        Engine::Log::Warning("WARNING: ParticleEventDispatcher - Event type of ", typeName,
                             " does not support event mode of ", int(mode));
}

const char* TypeName(EventTriggerType type) {
    switch (type) {
        case EventTriggerType::TimeLived:
            return "TimeLived";
        case EventTriggerType::DistanceTraveled:
            return "DistanceTraveled";
        case EventTriggerType::Size:
            return "Size";
        case EventTriggerType::RemainingLifetime:
            return "RemainingLifetime";
        case EventTriggerType::DistanceTo:
            return "DistanceTo";
        case EventTriggerType::Frame:
            return "Frame";
        case EventTriggerType::Custom:
            return "Custom";
        case EventTriggerType::Speed:
            return "Speed";
    }
    return "";
}

// The next target of a stepping trigger: whole steps from the trigger's own target. Callers keep the
// target where it is for a step of 0, which would divide by nothing.
float Step(float base, float delta, float steps) {
    // Always counting from the base, not from the previous target, keeps rounding errors from
    // adding up over many steps.
    return base + delta * std::floor(steps);
}
}  // namespace

// Tests a growing value, age or path length, against [next, next + tolerance). A tolerance of 0
// makes that range empty, and a tolerance smaller than the growth in one pass can be jumped over,
// after which a growing value does not come back to it. Supports OneShot and RepeatByIncrement.
void ParticleEventDispatcher::EvaluateThreshold(int index, ParticleInfoItem& record, size_t stateIndex,
                                                float v) {
    EventTriggerState& state = record.triggerStates[stateIndex];
    const EventTrigger& trigger = *state.triggerDescriptor;
    if (trigger.mode != EventTriggerMode::OneShot && trigger.mode != EventTriggerMode::RepeatByIncrement) {
        WarnMode(TypeName(trigger.type), trigger.mode);
        return;
    }
    if (trigger.mode == EventTriggerMode::OneShot && state.numTimesTriggered > 0) return;
    const float next = state.nextTriggerFloat;
    // The trigger needs a handler as well as a match; without one neither the count nor the target
    // moves.
    if (!(next <= v && v < next + trigger.toleranceFloat) || !trigger.eventHandlers) return;
    ++state.numTimesTriggered;
    if (trigger.mode == EventTriggerMode::RepeatByIncrement) {
        const float base = trigger.TargetValue(), d = state.deltaFloat;
        // The next target is the first step beyond v. With base 1 and step 0.5, a value of 1.2
        // gives floor(0.7 / 0.5) = 1, so 1.5. A value of 2.2, met under a wide tolerance, gives
        // floor(1.7 / 0.5) = 3, so 2.5: the steps at 1.5 and 2 are skipped, not made up for.
        if (d != 0) state.nextTriggerFloat = Step(base, d, (v - base + d) / d);
    }
    // Fire comes last because a handler may clear the record's states, after which the reference
    // to this state must not be used.
    Fire(index, record, stateIndex);
}

// The mirror image of EvaluateThreshold for a falling value: it matches in (next - tolerance,
// next] and steps downwards. Supports OneShot and RepeatByDecrement.
void ParticleEventDispatcher::EvaluateRemainingLifetime(int index, ParticleInfoItem& record,
                                                        size_t stateIndex) {
    EventTriggerState& state = record.triggerStates[stateIndex];
    const EventTrigger& trigger = *state.triggerDescriptor;
    if (trigger.mode != EventTriggerMode::OneShot && trigger.mode != EventTriggerMode::RepeatByDecrement) {
        WarnMode(TypeName(trigger.type), trigger.mode);
        return;
    }
    if (trigger.mode == EventTriggerMode::OneShot && state.numTimesTriggered > 0) return;
    // Taken from the array, so a lifetime changed by an earlier handler in this pass counts at
    // once.
    const float v = particles[size_t(index)].remainingLifetime;
    const float next = state.nextTriggerFloat, tol = trigger.toleranceFloat;
    if (!(next - tol < v && v <= next) || !trigger.eventHandlers) return;
    ++state.numTimesTriggered;
    if (trigger.mode == EventTriggerMode::RepeatByDecrement) {
        const float base = trigger.TargetValue(), d = state.deltaFloat;
        // With base 3, step 1 and tolerance 0.1, a remaining lifetime of 2.95 gives floor(1 + 0.1
        // + 0.05) = 1, so the next target is 3 - 1 = 2.
        if (d != 0) state.nextTriggerFloat = Step(base, -d, (d + tol + base - v) / d);
    }
    Fire(index, record, stateIndex);
}

// Tests a value that may move either way against the closed band from next - tolerance to next +
// tolerance. Repeating modes fire on entering the band and are re-armed on leaving it; a one-shot
// relies on its count instead.
void ParticleEventDispatcher::EvaluateWindow(int index, ParticleInfoItem& record, size_t stateIndex,
                                             float v) {
    EventTriggerState& state = record.triggerStates[stateIndex];
    const EventTrigger& trigger = *state.triggerDescriptor;
    const float next = state.nextTriggerFloat, tol = trigger.toleranceFloat;
    const bool inside = next - tol <= v && v <= next + tol;
    // Re-arms the trigger. After a step the band lies around the new target, so the flag usually
    // falls in the next evaluation; if the value is already inside the new band, it must leave
    // that one first.
    if (!inside) state.waitingForNonEquality = false;
    if (int(trigger.mode) < int(EventTriggerMode::OneShot) ||
        int(trigger.mode) > int(EventTriggerMode::RepeatByDecrement)) {
        WarnMode(TypeName(trigger.type), trigger.mode);
        return;
    }
    if (trigger.mode == EventTriggerMode::OneShot) {
        if (!inside || state.numTimesTriggered > 0) return;
    } else {
        if (!inside || state.waitingForNonEquality) return;
        // Set even if there is no handler, so a handler list gained while the value is still
        // inside does not fire until the next entry.
        state.waitingForNonEquality = true;
    }
    if (!trigger.eventHandlers) return;
    ++state.numTimesTriggered;
    // The tolerance in both formulas is needed because the band is met on its near side. Falling
    // with base 10, step 2 and tolerance 0.5, a value of 10.3 gives floor(2.2 / 2) = 1, so 8;
    // without the tolerance it would be floor(1.7 / 2) = 0 and the target would stay at 10. A step
    // of 0 leaves the target in place.
    const float base = trigger.TargetValue(), d = state.deltaFloat;
    if (d != 0 && trigger.mode == EventTriggerMode::RepeatByDecrement)
        state.nextTriggerFloat = Step(base, -d, (d + tol + base - v) / d);
    else if (d != 0 && trigger.mode == EventTriggerMode::RepeatByIncrement)
        state.nextTriggerFloat = Step(base, d, (v - base + tol + d) / d);
    Fire(index, record, stateIndex);
}

// Fills the shared info and runs the trigger's handlers, timing them. The caller must have checked
// that eventHandlers exists and must have finished with the state.
void ParticleEventDispatcher::Fire(int index, ParticleInfoItem& record, size_t stateIndex) {
    EventTrigger& trigger = *record.triggerStates[stateIndex].triggerDescriptor;
    conditionalInfo.dispatcher = this;
    conditionalInfo.particleSystem = partSystem.Get();
    // Handlers get the array itself besides a copy of the particle: changes to the copy are lost,
    // changes to the array entry are picked up by EvaluateTriggers and by the write-back.
    conditionalInfo.particles = &particles;
    conditionalInfo.particle = record.particle;
    conditionalInfo.index = index;
    conditionalInfo.particleID = record.id;
    conditionalInfo.uid = trigger.uid;
    conditionalInfo.clientData = record.clientData;
    auto started = std::chrono::steady_clock::now();
    trigger.eventHandlers->Invoke(conditionalInfo);
    auto ticks = (std::chrono::steady_clock::now() - started).count();
    // A handler may have cleared the particle's records (a clean-up on disable).
    if (stateIndex < record.triggerStates.size())
        record.triggerStates[stateIndex].ticksInEventHandlers += double(ticks);
}

// --- attachments ---

Engine::Vector3 ParticleEventDispatcher::GetFollowerPosition(Engine::Vector3 p, Engine::Vector3 v, float d) {
    // The point d behind p against the direction of v. For p = (5, 0, 0), v = (2, 0, 0) and d = 1
    // it is (4, 0, 0). Without a usable direction it is p.
    return p - Direction(v) * d;
}

// Ties the object to the particle and places it at once, since MoveAttachments will not reach it
// before a later update of this record. An unknown id, a null object or a missing system leaves
// the object where it is.
void ParticleEventDispatcher::AddPositionAttachment(uint32_t id, Engine::GameObject* object,
                                                    Engine::Vector3 offset, bool align) {
    ParticleInfoItem* r = Record(id);
    if (!r || !object || !partSystem) return;
    r->hasAttachments = true;
    // A smoothing rate of 0 keeps the smoothed velocity of this type at zero; alignment uses the
    // particle's own velocity instead.
    r->attachments.push_back({AttachmentType::Position, object, offset, 0, align, {}, 0});
    Engine::Vector3 p = ParticleHelper::ParticlePositionToWorldSpace(*partSystem, r->particle.position);
    Place(*object, p + offset);
    if (align) Face(*object, r->particle.totalVelocity());
}

void ParticleEventDispatcher::AddFollowerAttachment(uint32_t id, Engine::GameObject* object,
                                                    float followDistance, float smoothing, bool align) {
    ParticleInfoItem* r = Record(id);
    if (!r || !object || !partSystem) return;
    Engine::Vector3 v = r->particle.totalVelocity();
    // Smoothing is a time in seconds and its sign is ignored: 0.25 gives a rate of 4. For 0 the
    // largest float stands in for an instant response. Unlike infinity it gives 0 and not NaN when
    // multiplied by a frame time of 0.
    float rate = smoothing != 0 ? 1.0f / std::abs(smoothing) : std::numeric_limits<float>::max();
    r->hasAttachments = true;
    // The smoothing starts from the current velocity, so the follower does not swing round from a
    // zero direction in its first frames.
    r->attachments.push_back({AttachmentType::Follower, object, {}, followDistance, align, v, rate});
    Engine::Vector3 p = ParticleHelper::ParticlePositionToWorldSpace(*partSystem, r->particle.position);
    Place(*object, GetFollowerPosition(p, v, followDistance));
    if (align) Face(*object, v);
}

// Moves the objects of one particle to its current place. Needs the record's particle copy to be
// fresh, which ExistingParticle sees to before the call.
void ParticleEventDispatcher::MoveAttachments(ParticleInfoItem& record) {
    const Engine::ParticleSystem& ps = *partSystem;
    const float dt = Engine::Time::deltaTime();
    const Engine::Vector3 v = record.particle.totalVelocity();
    const Engine::Vector3 p = ParticleHelper::ParticlePositionToWorldSpace(ps, record.particle.position);
    for (GOAttachment& a : record.attachments) {
        // The share of the gap to the true velocity closed in this pass: rate 4 and a frame of
        // 0.02 s give 0.08. The clamp at 1 keeps a long frame or a huge rate from overshooting.
        float t = std::clamp(a.smoothing * dt, 0.0f, 1.0f);
        a.smoothedVelocity = a.smoothedVelocity + (v - a.smoothedVelocity) * t;
        Engine::GameObject* object = a.go.Get();
        // An object that is gone leaves its entry in the list; the entry is passed over here.
        if (!object) continue;
        if (a.type == AttachmentType::Follower) {
            Place(*object, GetFollowerPosition(p, a.smoothedVelocity, a.followDistance));
            if (a.alignToTravel) Face(*object, a.smoothedVelocity);
        } else {
            Place(*object, p + a.offset);
            if (a.alignToTravel) Face(*object, v);
        }
    }
}

// Convenience form of the overload below: nullopt where that one returns false.
std::optional<std::vector<Engine::Ref<Engine::GameObject>>> ParticleEventDispatcher::GetAttachments(
    uint32_t id) const {
    std::vector<Engine::Ref<Engine::GameObject>> out;
    if (!GetAttachments(id, out)) return std::nullopt;
    return out;
}

// Fills a list supplied by the caller, whose memory can be reused from call to call. It is emptied
// first, even when the answer is false because the particle is unknown or has had no attachment.
bool ParticleEventDispatcher::GetAttachments(uint32_t id,
                                             std::vector<Engine::Ref<Engine::GameObject>>& out) const {
    out.clear();
    const ParticleInfoItem* r = Record(id);
    if (!r || !r->hasAttachments) return false;
    for (const GOAttachment& a : r->attachments) out.push_back(a.go);
    return true;
}

std::vector<Engine::Ref<Engine::GameObject>> ParticleEventDispatcher::GetAllAttachments() const {
    std::vector<Engine::Ref<Engine::GameObject>> out;
    GetAllAttachments(out);
    return out;
}

// Objects come in the order of living_, which is not the order of birth once a particle has died,
// since removal moves the last entry forward.
void ParticleEventDispatcher::GetAllAttachments(std::vector<Engine::Ref<Engine::GameObject>>& out) const {
    out.clear();
    for (uint32_t slot : living_)
        for (const GOAttachment& a : records_[slot].attachments) out.push_back(a.go);
}

// Takes the object off the particle and also ends the particle, whether or not it has other
// attachments. If the object is not attached to it, nothing happens.
void ParticleEventDispatcher::RemoveAttachment(uint32_t id, const Engine::GameObject* object) {
    ParticleInfoItem* r = Record(id);
    if (!r || r->attachments.empty()) return;
    auto it = std::find_if(r->attachments.begin(), r->attachments.end(),
                           [object](const GOAttachment& a) { return a.go.Get() == object; });
    if (it == r->attachments.end()) return;
    r->attachments.erase(it);
    EndParticle(*r);
}

// Brings the particle's remaining lifetime to 0 by whichever route still reaches it: the pass's
// working array, the system itself, or a request kept in the record. Its record stays until a pass
// no longer finds the particle, so the death calls come from DeadParticles as usual.
void ParticleEventDispatcher::EndParticle(ParticleInfoItem& record) {
    Engine::ParticleSystem* ps = partSystem.Get();
    if (!ps) return;
    if (inLoop_ && record.keep) {
        // Seen in this pass: the array goes back to the system at the end of the pass.
        particles[size_t(record.index)].remainingLifetime = 0;
        record.particle.remainingLifetime = 0;
    } else if (!inLoop_ && record.index >= 0 && ps->layoutVersion() == layoutAfterWrite_) {
        // Nothing has moved since the pass wrote the particles back: its index still holds.
        ps->SetRemainingLifetime(record.index, 0);
        record.particle.remainingLifetime = 0;
    } else {
        // The system has stepped since; the next pass ends it where it finds it.
        record.endRequested = true;
    }
}

// Unlike RemoveAttachment this lets the particle live on. hasAttachments stays set, so
// GetAttachments still returns true afterwards, with an empty list.
void ParticleEventDispatcher::RemoveAllAttachments(uint32_t id) {
    ParticleInfoItem* r = Record(id);
    if (!r || !r->hasAttachments) return;
    r->attachments.clear();
}

void ParticleEventDispatcher::RemoveAllAttachments() {
    // Goes through the living records only; free slots had their lists emptied when they were
    // cleared.
    for (uint32_t slot : living_) records_[slot].attachments.clear();
}

}  // namespace Dovrelle::Emberline
