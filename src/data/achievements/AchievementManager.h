#pragma once
// Turns the achievement catalogue and the saved progress into live controllers, one per achievement
// and level, publishes a row for each in the shared collection, keeps the number of rewards waiting
// to be claimed, and raises AchievementNotifyEvent once for each newly completed level (the saved
// record remembers it, so a restart does not announce it again). It never saves: the achievement
// screen saves the main record after a claim.
//
// Costs: a controller's progress change costs one look-up of its row; each frame checks only the
// controllers whose progress changed since the last (all of them after the start and a reload), so
// a frame without changes costs nothing, whatever the size of the catalogue.
//
// The game makes one manager for the whole application (EnsureAchievementManager), so rows are
// never repeated; the manager takes its rows out of the collection when it goes.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/achievements/AchievementCollection.h"
#include "data/achievements/AchievementData.h"
#include "data/achievements/IAchievementController.h"
#include "data/save/MainGameData.h"
#include "engine/EventBus.h"
#include "framework/core/Singleton.h"

namespace GRV::Scripts::Core {

class AchievementManager : public ZentrikEngine::Core::Singleton<AchievementManager>,
                           public Engine::EventListener<AchievementChangeEvent> {
public:
    // The asset names of the shared values it publishes, found when not set before the start.
    static inline const std::string ABLE_CLAIM_VARIABLE = "achievementAbleClaim";
    static inline const std::string DATA_COLLECTION = "achievementDataCollection";

    std::vector<std::shared_ptr<IAchievementController>> controllers;
    Quorvale::Scripts::SoScript::SaveData::MainGameDataVariable* mainData = nullptr;  // the register's
    Engine::IntVariable* achievementAbleClaim = nullptr;  // completed, unclaimed levels
    AchievementDataCollection* collectionData = nullptr;
    const AchievementCollection* achievementContainer = nullptr;
    bool _init = false;

    // The rows, in collection order (the collection holds pointers to them).
    const std::vector<std::unique_ptr<AchievementData>>& Rows() const { return rows; }
    // The number of controllers that are complete and whose record is not claimed.
    int CountAbleClaim() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBusEvent(const AchievementChangeEvent& record) override;

private:
    static std::string Key(const std::string& id, int level) { return id + '\n' + std::to_string(level); }
    void ResolveReferences();
    void OnMainDataChanged();
    void Queue(size_t index);
    void RefreshRow(AchievementData& row) const;

    std::vector<std::unique_ptr<AchievementData>> rows;  // rows[i] belongs to controllers[i]
    std::unordered_map<std::string, size_t> rowByKey;    // the first row of (id, level)
    std::unordered_map<const AchievementInstance*, size_t> rowByRecord;
    std::vector<size_t> pending;  // controllers to check for completion at the next frame
    std::vector<bool> queued;
    uint32_t mainDataListener = 0;
    bool listeningMainData = false;
};

// Makes the application's achievement manager when there is none, on an object that lives across
// scene loads.
AchievementManager* EnsureAchievementManager();

}  // namespace GRV::Scripts::Core
