/*
 * Joins the achievement catalogue to the saved progress and publishes the result. Start makes one
 * controller and one row for each level of an achievement, bound to a saved record found by id and
 * level or newly added. Progress then arrives as AchievementChangeEvent, which updates the row and
 * queues its index; Update checks the queued controllers once per frame, raises the completion
 * notice and recounts what can be claimed. The vectors rows, controllers and queued run in
 * parallel, so one index serves all three. When the main record is replaced, the controllers stay
 * and are bound to the new records.
 */
#include "data/achievements/AchievementManager.h"

#include <algorithm>
#include <functional>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Trace.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(AchievementDataCollection);

using Quorvale::Scripts::SoScript::SaveData::MainGameData;

namespace {

// An asset that is already available is preferred; otherwise it is loaded if it exists. The result
// is null when there is none, and callers carry on without it.
template <class T>
T* FindOrLoad(const std::string& name) {
    if (T* found = dynamic_cast<T*>(Engine::Assets::Find(name))) return found;
    return Engine::Assets::Exists(name) ? Engine::Assets::Load<T>(name) : nullptr;
}

}  // namespace

// Can be called repeatedly: an existing manager is returned, and a new one is put on an object
// that survives scene changes, so counting goes on from one scene to the next.
AchievementManager* EnsureAchievementManager() {
    if (AchievementManager* existing = AchievementManager::Instance()) return existing;
    Engine::GameObject* object = Engine::GameObject::Create("AchievementManager");
    Engine::SceneManager::DontDestroyOnLoad(object);
    return object->AddComponent<AchievementManager>();
}

void AchievementManager::Awake() {
    Singleton::Awake();
    // Done this early because OnEnable can only listen to mainData once it is set.
    ResolveReferences();
}

// Fills only the references that are still null, so it may run again in Start for assets that were
// not available in Awake, and keeps those already set.
void AchievementManager::ResolveReferences() {
    if (!achievementContainer) achievementContainer = AchievementCollection::Instance();
    if (!achievementContainer)
        achievementContainer = FindOrLoad<AchievementCollection>(AchievementCollection::StaticTypeName);
    if (!mainData) {
        const VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
        if (reg) mainData = reg->mainGameSaveData.Get();
    }
    if (!achievementAbleClaim) achievementAbleClaim = FindOrLoad<Engine::IntVariable>(ABLE_CLAIM_VARIABLE);
    if (!collectionData) collectionData = FindOrLoad<AchievementDataCollection>(DATA_COLLECTION);
}

void AchievementManager::OnEnable() {
    Engine::EventBus::AddListener<AchievementChangeEvent>(this);
    // The flag pairs one AddListener with one RemoveListener over repeated enabling and disabling.
    if (mainData && !listeningMainData) {
        mainDataListener = mainData->AddListener(std::function<void()>([this] { OnMainDataChanged(); }));
        listeningMainData = true;
    }
}

void AchievementManager::OnDisable() {
    Engine::EventBus::RemoveListener<AchievementChangeEvent>(this);
    if (mainData && listeningMainData) mainData->RemoveListener(mainDataListener);
    listeningMainData = false;
}

void AchievementManager::Start() {
    ResolveReferences();
    MainGameData* main = mainData ? mainData->Value().get() : nullptr;
    if (!achievementContainer || !main) {
        Engine::Log::Error(
            "AchievementManager: ", !achievementContainer ? "no achievement catalogue" : "no main record",
            " is loaded; achievements are not counted");
        return;
    }
    // The saved records by (id, level), the first of each: a duplicate left in the save is not used.
    std::unordered_map<std::string, std::shared_ptr<AchievementInstance>> saved;
    for (const auto& instance : main->achievementInstances)
        if (instance) saved.emplace(Key(instance->achievementID, instance->level), instance);

    int ableClaim = 0;
    for (const auto& entry : achievementContainer->achievements) {
        const AchievementItem* achievement = entry.Get();
        if (!achievement) continue;
        if (!achievement->achievementController) {
            Engine::Log::Warning("AchievementManager: the achievement '", achievement->ID,
                                 "' has no controller; it is not counted");
            continue;
        }
        // Levels count from 1 up to and including maxLevel: 3 gives three rows, 0 gives none.
        for (int level = 1; level <= achievement->maxLevel; ++level) {
            // A reference into the map, where a missing key has just been given an empty pointer.
            // Filling it below therefore also stores the new record in the map, and a later
            // achievement with the same id shares it instead of adding a second one to the save.
            std::shared_ptr<AchievementInstance>& instance = saved[Key(achievement->ID, level)];
            if (!instance) {
                instance = std::make_shared<AchievementInstance>();
                instance->achievementID = achievement->ID;
                instance->level = level;
                main->achievementInstances.push_back(instance);
            }
            // Each level needs its own copy, as a controller holds the record it counts in; the
            // catalogue's prototype stays unbound.
            std::shared_ptr<IAchievementController> controller = achievement->achievementController->Clone();
            if (!controller) continue;
            // Init must come first, since the target and the description below depend on the level
            // in the record.
            controller->Init(instance);
            // The definition is this one even when another of the catalogue shares its id.
            controller->SetAchievementItem(achievement);
            controller->OnStart();

            // Allocated singly so that its address stays the same while rows grows; the shared
            // collection is given that bare pointer.
            auto row = std::make_unique<AchievementData>();
            row->id = achievement->ID;
            row->index = int(rows.size());
            row->nameAchievement = achievement->Name() + " " + std::to_string(level);
            row->claimed = instance->isClaimed;
            row->current = instance->current;
            row->destination = controller->Destination();
            row->level = level;
            row->leveMax = achievement->maxLevel;
            row->description = controller->GetDescription();
            row->controller = controller.get();
            row->reward.item = achievement->rewards.item;
            row->reward.quantity = int(achievement->rewards.quantity.GetValueLevel(level));
            // emplace keeps the first row when a key occurs twice, so a look-up by id and level
            // leads to the earliest one.
            rowByKey.emplace(Key(row->id, level), rows.size());
            rowByRecord.emplace(instance.get(), rows.size());  // the first row of a shared record
            if (controller->IsComplete() && !instance->isClaimed) ++ableClaim;
            if (collectionData) collectionData->Add(row.get());
            rows.push_back(std::move(row));
            controllers.push_back(std::move(controller));
            queued.push_back(false);
            // Also checks progress that came from the save, so a level completed there but not yet
            // announced gets its notice at the next Update.
            Queue(controllers.size() - 1);
        }
        // ableClaim is a running total over the catalogue so far, so the value set after the last
        // achievement covers them all.
        if (achievementAbleClaim) achievementAbleClaim->SetValue(ableClaim);
        if (collectionData) collectionData->onChangeCollection.Invoke();
    }
    // Until this is set, OnMainDataChanged ignores changes, as there are no controllers to bind
    // again.
    _init = true;
}

int AchievementManager::CountAbleClaim() const {
    int count = 0;
    for (const auto& controller : controllers)
        if (controller->IsComplete() && controller->InstanceData() && !controller->InstanceData()->isClaimed)
            ++count;
    return count;
}

// The flag keeps an index in pending at most once, so ten changes to a level in one frame cost a
// single check.
void AchievementManager::Queue(size_t index) {
    if (index >= queued.size() || queued[index]) return;
    queued[index] = true;
    pending.push_back(index);
}

void AchievementManager::Update() {
    if (pending.empty()) return;
    // From the last controller to the first, as the rows were appended.
    std::vector<size_t> checking;
    checking.swap(pending);
    std::sort(checking.begin(), checking.end(), std::greater<>());
    // Cleared before the checks, because a listener of a notice may change progress again and
    // Queue would refuse an index still marked. Such an index lands in the emptied pending list
    // and waits for the next frame.
    for (size_t index : checking) queued[index] = false;
    for (size_t index : checking) {
        IAchievementController& controller = *controllers[index];
        AchievementInstance* record = controller.InstanceData().get();
        // isNotify is stored with the saved record, so a level announced in an earlier session is
        // not announced again.
        if (!record || record->isNotify || !controller.IsComplete()) continue;
        // Set before the notice goes out, so its listeners already see the new count.
        if (!record->isClaimed && achievementAbleClaim) achievementAbleClaim->SetValue(CountAbleClaim());
        // Marked before the event is raised; another controller on the same record later in this
        // pass is then skipped.
        record->isNotify = true;
        if (Engine::Trace::Enabled())
            Engine::Trace::Event(
                "achievement",
                {{"id", record->achievementID}, {"level", record->level}, {"current", record->current}});
        auto row = rowByKey.find(Key(record->achievementID, record->level));
        // The event carries a copy of the row, so later changes to the row do not alter it.
        if (row != rowByKey.end()) Engine::EventBus::Trigger(AchievementNotifyEvent{*rows[row->second]});
    }
    // Keep the buffer for the next frame unless a notice queued more meanwhile.
    if (pending.empty()) {
        // After the swap pending holds the old buffer with its capacity, and clear drops the
        // indices already handled.
        pending.swap(checking);
        pending.clear();
    }
}

void AchievementManager::OnBusEvent(const AchievementChangeEvent& record) {
    if (!record.data) return;
    size_t index = rows.size();
    // The record's address is tried first, which avoids building a key string; the id and level
    // serve for a record that is not the bound one.
    if (auto own = rowByRecord.find(record.data); own != rowByRecord.end()) {
        index = own->second;
    } else if (auto byKey = rowByKey.find(Key(record.data->achievementID, record.data->level));
               byKey != rowByKey.end()) {
        index = byKey->second;
    }
    // index still equals rows.size() when neither look-up succeeded, and the event is dropped.
    if (index >= rows.size()) return;
    rows[index]->current = record.data->current;
    rows[index]->claimed = record.data->isClaimed;
    Queue(index);
}

void AchievementManager::RefreshRow(AchievementData& row) const {
    const AchievementInstance* record = row.controller ? row.controller->InstanceData().get() : nullptr;
    if (!record) return;
    row.current = record->current;
    row.claimed = record->isClaimed;
}

void AchievementManager::OnMainDataChanged() {
    if (!_init || !mainData) return;
    MainGameData* main = mainData->Value().get();
    if (!main) return;
    std::unordered_map<std::string, std::shared_ptr<AchievementInstance>> saved;
    for (const auto& instance : main->achievementInstances)
        if (instance) saved.emplace(Key(instance->achievementID, instance->level), instance);
    // The addresses of the previous records must not lead to rows any more.
    rowByRecord.clear();
    for (size_t i = 0; i < controllers.size(); ++i) {
        IAchievementController& controller = *controllers[i];
        const AchievementInstance* old = controller.InstanceData().get();
        if (!old) continue;
        // The id and level come from the old record, which has to be read before SetInstanceData
        // lets go of it.
        std::shared_ptr<AchievementInstance>& instance = saved[Key(old->achievementID, old->level)];
        if (!instance) {
            // A profile without this level: it starts from nothing there, in the record that is
            // saved, rather than counting on in the previous profile's record.
            instance = std::make_shared<AchievementInstance>();
            instance->achievementID = old->achievementID;
            instance->level = old->level;
            main->achievementInstances.push_back(instance);
        }
        controller.SetInstanceData(instance);
        rowByRecord.emplace(instance.get(), i);
        RefreshRow(*rows[i]);
        // The new record may hold a completed level without a notice, so each rebound controller
        // is checked again.
        Queue(i);
    }
    // Counted once after the loop, when no controller refers to the previous profile any longer.
    if (achievementAbleClaim) achievementAbleClaim->SetValue(CountAbleClaim());
    if (collectionData) collectionData->onChangeCollection.Invoke();
}

void AchievementManager::OnDestroy() {
    // Controllers stop listening before they are freed, since the event bus and the game state
    // still point at them.
    for (size_t i = controllers.size(); i-- > 0;) controllers[i]->OnDestroy();
    controllers.clear();
    if (collectionData)
        for (const auto& row : rows) collectionData->Remove(row.get());
    rows.clear();
    // The maps and the queue hold positions in rows, so they are emptied along with it.
    rowByKey.clear();
    rowByRecord.clear();
    pending.clear();
    queued.clear();
}

}  // namespace GRV::Scripts::Core
