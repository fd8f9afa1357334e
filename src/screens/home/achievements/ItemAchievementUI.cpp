/*
 * Draws one achievement level into the row's widgets and plays the row's part of a claim. setData
 * may run again on the same row for other data, so it sets the texts, the button and the overlay
 * afresh each time. Claim changes neither the data nor the inventory: PanelAchievement calls it
 * first, then marks the level and grants the reward. Widgets that are not set are skipped.
 */
#include "screens/home/achievements/ItemAchievementUI.h"

#include "data/achievements/IAchievementController.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/RectTransform.h"
#include "services/QmxLogEventData.h"

namespace GRV::Scripts::Core {

void ItemAchievementUI::setData(AchievementData* const& data) {
    BaseItem::setData(data);
    // A row bound to null keeps its last drawn look.
    if (!data) return;
    const AchievementData& row = *data;
    if (const GRV::Scripts::Core::BaseItem* item = row.reward.item.Get()) {
        // The icon can arrive after the row is gone, so the callback holds a Ref to the image and
        // checks it, and does not capture the row.
        Engine::Ref<Engine::Image> icon(iconReward.Get());
        item->LoadAssetAsync([icon](std::optional<Quorvale::Scripts::SoScript::ItemIcon> loaded) {
            if (icon && loaded) icon->sprite = loaded->ToShapeSprite();
        });
    }
    if (txtQuantityReward)
        txtQuantityReward->SetText(Engine::TextFormat::Format("x{0}", row.reward.quantity));
    // The controller's text is preferred; the strings stored in the row stand in when it has no
    // controller.
    if (txtDescription)
        txtDescription->SetText(row.controller ? row.controller->GetDescription() : row.description);
    if (txtNameAchievement)
        txtNameAchievement->SetText(
            row.controller
                ? Engine::TextFormat::Format("{0} {1}", row.controller->GetAchievementName(), row.level)
                : row.nameAchievement);
    if (txtProcess) txtProcess->SetText(Engine::TextFormat::Format("{0}/{1}", row.current, row.destination));
    if (claimedLayer) claimedLayer->SetActive(row.claimed);
    if (btnClaim) {
        // At 7/10 the button shows but cannot be pressed, at 10/10 it can, and once claimed it
        // gives way to the overlay.
        btnClaim->gameObject().SetActive(!row.claimed);
        btnClaim->SetInteractable(row.current >= row.destination);
    }
    if (fillProcess)
        fillProcess->SetFillAmount(row.destination > 0 ? float(row.current / row.destination) : 1.0f);
}

void ItemAchievementUI::Claim() {
    if (feedBackOnClaim) feedBackOnClaim->PlayFeedbacks();
    if (iconReward) {
        // The reward flies up from the row and fades, on real time, and is gone after 2 s.
        Engine::GameObject* parent = iconReward->gameObject().parent();
        // A copy under the same parent, so the row's own icon stays put and can be rebound while
        // the effect plays.
        Engine::GameObject* copy = Engine::GameObject::Create("iconRewardFly", parent);
        auto* rect = copy->AddComponent<Engine::RectTransform>();
        const auto* source = iconReward->gameObject().GetComponent<Engine::RectTransform>();
        if (source) {
            // Anchors, pivot and size are copied before the position, since an anchored position
            // only means the same place under the same anchors and pivot.
            rect->SetAnchors(source->anchorMin(), source->anchorMax());
            rect->SetPivot(source->pivot());
            rect->SetSizeDelta(source->sizeDelta());
            rect->SetAnchoredPosition(source->anchoredPosition());
        }
        copy->transform().SetLocalScale({1, 1});
        auto* image = copy->AddComponent<Engine::Image>();
        image->sprite = iconReward->sprite;
        image->color = iconReward->color;
        // The growing copy must not catch presses meant for the widgets under it.
        image->raycastTarget = false;
        auto* tween = copy->AddComponent<Engine::TweenPlayer>();
        tween->duration = 0.8f;
        // Unscaled, so the effect also plays while the game's time scale is 0.
        tween->timeMode = Engine::TimeMode::Unscaled;
        // In 0.8 s the template's 80 wide icon grows to 80 * 1.8 = 144.
        auto* grow = tween->AddTrack<Engine::TweenScaleTrack>();
        grow->target = copy;
        grow->from = {1, 1};
        grow->to = {1.8f, 1.8f};
        tween->PlayForward(Engine::TweenPlayFrom::Start);
        // The delay has to outlast the tween's 0.8 s, or the copy would vanish in the middle of
        // it.
        Engine::GameObject::Destroy(copy, 2.0f);
    }
    LogEvent();
}

void ItemAchievementUI::LogEvent() {
    if (!_data) return;
    ZentrikEngine::QMXManager::QmxLogEventData::Post(
        ZentrikEngine::QMXManager::QmxLogEventData::AchievementClaim(_data->nameAchievement));
}

}  // namespace GRV::Scripts::Core
