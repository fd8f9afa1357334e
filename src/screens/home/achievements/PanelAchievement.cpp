/*
 * Shows the shared achievement rows as a sorted list and carries out claims. Each change of the
 * collection, and each Show, takes a snapshot, sorts it with ShowsBefore and binds it if the
 * container is active. A click arrives as a std::any, is resolved to a row, and ends in the typed
 * Claim, which updates the row's data, the saved instance, the main record and the claimable count
 * before saving. The rows are pointers to shared data, so marking one claimed is visible to its
 * other users as well.
 */
#include "screens/home/achievements/PanelAchievement.h"

#include <algorithm>
#include <cmath>

#include "data/GameManager.h"
#include "data/achievements/AchievementInstance.h"
#include "data/achievements/AchievementManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/home/common/HomeGrants.h"

namespace GRV::Scripts::Core {

bool PanelAchievement::ShowsBefore(const AchievementData& a, const AchievementData& b) {
    if (a.AbleClaim() != b.AbleClaim()) return a.AbleClaim();
    if (a.claimed != b.claimed) return !a.claimed;
    // Applies when both rows are equally claimable and equally claimed: of levels 2 and 3 of one
    // achievement, 3 comes first.
    if (a.index == b.index && a.level != b.level) return a.level > b.level;
    const double ra = a.Percent(), rb = b.Percent();
    if (std::fabs(ra - rb) > 1.4e-45) return ra > rb;
    return a.index < b.index;
}

void PanelAchievement::OnEnable() {
    if (!collectionAchievement)
        collectionAchievement = dynamic_cast<AchievementDataCollection*>(
            Engine::Assets::Find(AchievementManager::DATA_COLLECTION));
    if (collectionAchievement && !listening_) {
        Engine::Ref<PanelAchievement> self(this);
        collectionListener_ = collectionAchievement->onChangeCollection.AddListener([self] {
            if (self) self->OnChangeCollection();
        });
        listening_ = true;
    }
    // Changes made while the panel was disabled raised no call here, so the list is brought up to
    // date on enabling.
    OnChangeCollection();
}

void PanelAchievement::OnDisable() {
    if (listening_ && collectionAchievement)
        collectionAchievement->onChangeCollection.RemoveListener(collectionListener_);
    listening_ = false;
}

void PanelAchievement::OnChangeCollection() {
    if (!collectionAchievement) return;
    // The shared collection keeps the manager's order; the list shows a sorted copy of it.
    std::vector<AchievementData*> rows = collectionAchievement->Snapshot();
    // Only the pointers move; the rows stay where they are. Being stable, the sort keeps the
    // collection's order for rows that compare as equal.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AchievementData* a, const AchievementData* b) { return ShowsBefore(*a, *b); });
    // A hidden panel binds nothing; Show makes up for it.
    if (container && container->gameObject().activeSelf()) {
        SetDataSource(std::move(rows));
        FitContent();
    }
}

// Has to follow SetDataSource, because the preferred height is worked out from the rows then
// present. Without it the scroll range would not match the list.
void PanelAchievement::FitContent() {
    if (!attachMent) return;
    auto* layout = attachMent->GetComponent<Engine::VerticalLayoutGroup>();
    auto* rect = attachMent->GetComponent<Engine::RectTransform>();
    if (layout && rect) rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, layout->PreferredSize(1));
}

void PanelAchievement::Show() {
    // Shown first, since OnChangeCollection binds only while the container is active.
    if (container) container->show();
    OnChangeCollection();
}

void PanelAchievement::Close() {
    if (container) container->close();
}

void PanelAchievement::Claim(const std::any& item) {
    ItemAchievementUI* row = nullptr;
    // any_cast matches the exact stored type and does not convert between base and derived
    // pointers, so both forms are tried. An item of another type leaves row null and is ignored.
    if (auto* const* typed = std::any_cast<ItemAchievementUI*>(&item))
        row = *typed;
    else if (auto* const* base = std::any_cast<ZentrikEngine::UI::BaseItem<AchievementData*>*>(&item))
        row = dynamic_cast<ItemAchievementUI*>(*base);
    if (row) Claim(*row);
}

void PanelAchievement::Claim(ItemAchievementUI& row) {
    AchievementData* data = row.Data();
    // A row that is not complete, or claimed already, grants nothing: one reward per level.
    if (!data || !data->AbleClaim()) return;
    row.Claim();
    // Set before the grant, on the shared data, so that a further click on this level is turned
    // away by the check above.
    data->claimed = true;
    if (AchievementManager* manager = AchievementManager::Instance()) {
        for (const auto& controller : manager->controllers) {
            const auto& instance = controller ? controller->InstanceData() : nullptr;
            // Both must match, since several levels can share one achievement id. This instance
            // carries the claim into the saved progress; data->claimed alone only affects the
            // list.
            if (instance && instance->level == data->level && instance->achievementID == data->id) {
                instance->isClaimed = true;
                break;
            }
        }
    }

    auto* reg = VariablesAndEventsRegister::Instance();
    auto* main = reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value().get() : nullptr;
    const BaseItem* reward = data->reward.item.Get();
    if (main && reward) {
        // An ID such as "KnightPieces" goes to the character-pieces records; one without "Pieces"
        // goes to the inventory.
        if (reward->ID.find("Pieces") != std::string::npos)
            Quorvale::Scripts::UI::Home::AddCharacterPieces(*main, reward->ID, data->reward.quantity);
        else
            main->inventory->AddItem(*reward, data->reward.quantity);
    } else if (!reward) {
        Engine::Log::Error("PanelAchievement: achievement '", data->id, "' level ", data->level,
                           " has no reward item; nothing is granted");
    }

    // Binds a copy of the current list so the row redraws as claimed. The order is kept, so the
    // row stays under the player's finger until OnChangeCollection next sorts.
    SetDataSource(std::vector<AchievementData*>(DataSource()));
    if (AchievementManager* manager = AchievementManager::Instance())
        if (manager->achievementAbleClaim)
            manager->achievementAbleClaim->SetValue(manager->achievementAbleClaim->Value() - 1);
    // Last, so that the claimed mark and the reward go into the same save.
    if (GameManager* game = GameManager::InstanceRaw()) game->SaveMainData();
}

}  // namespace GRV::Scripts::Core
