// The settings box as the home scene opens it: the three sound switches, the language choice and
// the version label.

#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "screens/common/UiFactory.h"
#include "screens/home/common/HomeBoxFrame.h"
#include "screens/home/settings/BoxSettings.h"

namespace Quorvale::Scripts::UI::Settings {

namespace {

using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;

// A labelled switch: a track that takes the click and a knob shown while it is on.
Engine::Toggle* Switch(const std::string& name, Engine::GameObject* box, float y,
                       const std::string& caption) {
    // The caption belongs to the box and the track is a separate object beside it; both share y,
    // so moving a row means changing one argument.
    CreateLabel(name + "Label", box, {{-160, y}, {420, 80}}, caption, 44, Engine::TextAnchor::MiddleLeft);
    Engine::Image* track = CreatePanel(name, box, {{250, y}, {180, 80}}, {0.3f, 0.32f, 0.42f, 1});
    track->sprite.shape = Engine::ShapeKind::Capsule;
    auto* toggle = track->gameObject().AddComponent<Engine::Toggle>();
    toggle->SetTargetGraphic(track);
    // This text is never hidden. The "on" panel is created after it with the same 180 x 80 size,
    // and covers it while shown.
    CreateLabel(name + "OffText", &track->gameObject(), {{0, 0}, {180, 80}}, "OFF", 34)->color = {0.7f, 0.7f,
                                                                                                  0.75f, 1};
    Engine::Image* on =
        CreatePanel(name + "On", &track->gameObject(), {{0, 0}, {180, 80}}, {0.3f, 0.75f, 0.4f, 1});
    on->sprite.shape = Engine::ShapeKind::Capsule;
    // Leaves the pointer to the track beneath, which is the toggle's target graphic; the panel
    // covers the track completely.
    on->raycastTarget = false;
    CreateLabel(name + "OnText", &on->gameObject(), {{0, 0}, {180, 80}}, "ON", 34)->bold = true;
    // As the toggle's graphic, the panel is shown and hidden with the toggle's state, together
    // with its "ON" text.
    toggle->SetGraphic(on);
    return toggle;
}

void BuildBox(Engine::GameObject& root, const Engine::TemplateData&) {
    const Home::HomeBoxFrame frame = Home::BuildHomeBoxFrame(root, "Settings", "SETTINGS", {900, 820});
    Engine::GameObject* box = frame.box;
    auto* settings = root.AddComponent<BoxSettings>();
    // The listeners below capture this handle and test it, so a late callback does nothing once
    // the component is gone.
    Engine::Ref<BoxSettings> self(settings);
    settings->toggleSound = Switch("toggleSound", box, 200, "Sound");
    settings->toggleMusic = Switch("toggleMusic", box, 90, "Music");
    settings->toggleVibrate = Switch("toggleVibrate", box, -20, "Vibration");
    // A player's press reaches the shared switch at once, without waiting for the box to close.
    // The values OnEnable writes do not come through here, since it sets them without notifying.
    settings->toggleSound->onValueChanged.AddListener([self](bool) {
        if (self) self->ChangeSoundValue();
    });
    settings->toggleMusic->onValueChanged.AddListener([self](bool) {
        if (self) self->ChangeMusicValue();
    });
    settings->toggleVibrate->onValueChanged.AddListener([self](bool) {
        if (self) self->ChangeVibrateValue();
    });

    CreateLabel("languageLabel", box, {{-160, -140}, {420, 80}}, "Language", 44,
                Engine::TextAnchor::MiddleLeft);
    Engine::Image* field =
        CreatePanel("languageDropdown", box, {{200, -140}, {300, 80}}, {0.22f, 0.24f, 0.36f, 1});
    auto* dropdown = field->gameObject().AddComponent<Engine::Dropdown>();
    dropdown->SetTargetGraphic(field);
    // The order is a contract with CreateDropDownData and OnChangeLanguageValued, which use 0 and
    // 1 as fixed numbers. Reordering the entries would select the wrong language, and a new one
    // needs a branch in both methods.
    dropdown->options = {"English", "Tiếng Việt"};
    dropdown->SetCaptionText(
        CreateLabel("languageCaption", &field->gameObject(), {{0, 0}, {280, 80}}, "", 38));
    // Comes after the options and the caption text are set, because it writes the selected entry
    // into the caption, which was created empty.
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.AddListener([self](int choice) {
        if (self) self->OnChangeLanguageValued(choice);
    });
    settings->languageDropdown = dropdown;
    settings->spriteEng.shape = settings->spriteVie.shape = Engine::ShapeKind::Box;
    settings->spriteEng.color = {0.2f, 0.3f, 0.7f, 1};
    settings->spriteVie.color = {0.85f, 0.15f, 0.15f, 1};
    // A star glyph on the red box makes the Vietnamese flag; the English one is a plain blue box.
    settings->spriteVie.glyph = "\u2605";

    // Stays empty until BoxSettings::Start writes the first version text.
    settings->txtVersion = CreateLabel("txtVersion", box, {{0, -330}, {800, 50}}, "", 30);
    settings->txtVersion->color = {0.7f, 0.7f, 0.75f, 1};
    // CloseSetting only writes the three switches; it does not hide the box itself.
    frame.close->onClick.AddListener([self] {
        if (self) self->CloseSetting();
    });
}

}  // namespace

// The name is the key by which the template is looked up, so it must stay the same as the one its
// users ask for.
ENGINE_TEMPLATE("BoxSettings", BuildBox);

}  // namespace Quorvale::Scripts::UI::Settings
