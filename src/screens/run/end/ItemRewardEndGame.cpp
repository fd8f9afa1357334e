/*
 * Fills one reward row with either an icon or a character's model, plus its quantity, and
 * registers the template the rows are made from. The template wires the references that setData
 * switches and fills.
 */
#include "screens/run/end/ItemRewardEndGame.h"

#include "engine/Template.h"
#include "engine/TextFormat.h"
#include "screens/common/UiFactory.h"

namespace Quorvale::Scripts::UI {

void ItemRewardEndGame::setData(const RewardEndGameEntry& data) {
    _data = data;
    if (objNotice) objNotice->SetActive(false);
    if (!data) return;
    // Both views are switched in either branch, because a row can be set again with other data and
    // would otherwise keep the earlier picture.
    if (data->itemCharacter) {
        if (skeletonView) {
            skeletonView->gameObject().SetActive(true);
            skeletonView->sprite = data->itemCharacter->skeletonData.ToShapeSprite();
        }
        if (imgIcon) imgIcon->gameObject().SetActive(false);
        if (objNotice) objNotice->SetActive(true);
    } else {
        if (imgIcon) {
            imgIcon->gameObject().SetActive(true);
            // An entry without an icon leaves the image's sprite as it was.
            if (data->icon) imgIcon->sprite = data->icon->ToShapeSprite();
        }
        if (skeletonView) skeletonView->gameObject().SetActive(false);
    }
    if (txtQuantity) txtQuantity->SetText(Engine::TextFormat::Format("x{0}", data->quantity));
}

namespace {

// A reward row: a plate with the icon (or the character's model and its "NEW" mark) over the
// quantity.
ENGINE_TEMPLATE("ItemRewardEndGame", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({180, 220});
    auto* row = root.AddComponent<ItemRewardEndGame>();
    CreatePanel("plate", &root, {{0, 20}, {170, 170}}, {0.2f, 0.22f, 0.32f, 1});
    row->imgIcon = CreatePanel("imgIcon", &root, {{0, 20}, {120, 120}}, Engine::Color::white());
    row->skeletonView = CreatePanel("skeletonView", &root, {{0, 20}, {150, 150}}, Engine::Color::white());
    // The model lies over the icon in the same place, so only one of the two may be on; the row
    // starts with the icon.
    row->skeletonView->gameObject().SetActive(false);
    Engine::Image* notice = CreatePanel("objNotice", &root, {{60, 90}, {70, 36}}, {0.95f, 0.25f, 0.3f, 1});
    CreateLabel("objNoticeText", &notice->gameObject(), {{0, 0}, {70, 36}}, "NEW", 22)->bold = true;
    row->objNotice = &notice->gameObject();
    notice->gameObject().SetActive(false);
    row->txtQuantity = CreateLabel("txtQuantity", &root, {{0, -85}, {170, 50}}, "", 36);
});

}  // namespace

}  // namespace Quorvale::Scripts::UI
