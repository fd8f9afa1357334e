/*
 * Fills one reward row from its entry and registers the template that builds such a row. The
 * template creates the effect, plate, icon and label and stores them in the row's fields, which
 * setData then switches and fills.
 */
#include "screens/run/dialog/ItemRewardIapDialog.h"

#include "engine/Template.h"
#include "engine/TextFormat.h"
#include "screens/common/UiFactory.h"

namespace Quorvale::Scripts::UI::Popup {

void ItemRewardIapDialog::setData(const IapBoughtSuccessEntry& data) {
    _data = data;
    // Both start hidden, so a row reused for a null or ad-removal entry doesn't keep the plate and
    // effect of its former entry.
    if (effectObj) effectObj->SetActive(false);
    if (bgValue) bgValue->SetActive(false);
    if (!data) return;
    if (!data->isNoAds) {
        if (effectObj) effectObj->SetActive(true);
        if (bgValue) bgValue->SetActive(true);
    }
    // Runs for the ad-removal entry too; a quantity of 5 reads "x5".
    if (txtValue) txtValue->SetText(Engine::TextFormat::Format("x{0}", data->quantity));
    if (iconReward && data->icon) iconReward->sprite = data->icon->ToShapeSprite();
}

namespace {

// A row of the dialog's list: an icon over a glowing value plate.
ENGINE_TEMPLATE("ItemRewardIapDialog", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({180, 220});
    auto* row = root.AddComponent<ItemRewardIapDialog>();
    row->effectObj =
        &CreatePanel("effectObj", &root, {{0, 20}, {170, 170}}, {1, 0.85f, 0.3f, 0.35f})->gameObject();
    row->bgValue =
        &CreatePanel("bgValue", &root, {{0, -80}, {160, 50}}, {0.1f, 0.1f, 0.2f, 0.9f})->gameObject();
    row->iconReward = CreatePanel("iconReward", &root, {{0, 20}, {120, 120}}, Engine::Color::white());
    // Same position and size as bgValue, so the quantity sits on the plate.
    row->txtValue = CreateLabel("txtValue", &root, {{0, -80}, {160, 50}}, "", 32);
});

}  // namespace

}  // namespace Quorvale::Scripts::UI::Popup
