/*
 * Moves values between the box's widgets and two shared places, the sound manager's switches and
 * the localization service. Enabling resolves the switches first, then copies them and the
 * language into the widgets without raising change events. From then on data flows the other way:
 * each Change method writes its toggle to its switch, and closing writes all three once more. The
 * language listener lives only between enable and disable.
 */
#include "screens/home/settings/BoxSettings.h"

#include "audio/QMXSoundManager.h"
#include "engine/Asset.h"
#include "engine/Localization.h"
#include "services/QMXAdsManager.h"

namespace Quorvale::Scripts::UI::Settings {

namespace {

constexpr const char* kEnglish = "en";
constexpr const char* kVietnamese = "vi";

// The asset is loaded when there is no manager or when the manager's own switch is null.
Engine::BoolVariable* Switch(Engine::BoolVariable* managers, const char* asset) {
    return managers ? managers : Engine::Assets::Load<Engine::BoolVariable>(asset);
}

}  // namespace

void BoxSettings::ResolveSwitches() {
    QMX::Audio::QMXSoundManager* manager = QMX::Audio::QMXSoundManager::Instance();
    // A pointer that is already set is kept, so a switch assigned beforehand wins over the
    // manager's.
    if (!sfx) sfx = Switch(manager ? manager->sfx : nullptr, "sfx");
    if (!music) music = Switch(manager ? manager->music : nullptr, "music");
    if (!vibrate) vibrate = Switch(manager ? manager->vibrate : nullptr, "vibrate");
}

void BoxSettings::OnEnable() {
    // Must run first: the lines below skip a toggle whose switch is still null.
    ResolveSwitches();
    // A notifying setter would run ChangeSoundValue and write back the value just read.
    if (toggleSound && sfx) toggleSound->SetIsOnWithoutNotify(sfx->Value());
    if (toggleMusic && music) toggleMusic->SetIsOnWithoutNotify(music->Value());
    if (toggleVibrate && vibrate) toggleVibrate->SetIsOnWithoutNotify(vibrate->Value());
    CreateDropDownData();
    // Without the flag a second enable would add another listener and overwrite the only id that
    // can remove the first.
    if (!listening_) {
        Engine::Ref<BoxSettings> self(this);
        languageListener_ = Engine::Localization::onLanguageChanged.AddListener([self] {
            if (self) self->OnUpdateChangeLanguage();
        });
        listening_ = true;
    }
}

void BoxSettings::OnDisable() {
    if (listening_) Engine::Localization::onLanguageChanged.RemoveListener(languageListener_);
    listening_ = false;
}

void BoxSettings::Start() {
    OnUpdateChangeLanguage();
}

void BoxSettings::ChangeSoundValue() {
    if (sfx && toggleSound) sfx->SetValue(toggleSound->isOn());
}

void BoxSettings::ChangeMusicValue() {
    if (music && toggleMusic) music->SetValue(toggleMusic->isOn());
}

void BoxSettings::ChangeVibrateValue() {
    if (vibrate && toggleVibrate) vibrate->SetValue(toggleVibrate->isOn());
}

void BoxSettings::SaveSetting() {
    ChangeSoundValue();
    ChangeMusicValue();
    ChangeVibrateValue();
}

void BoxSettings::CloseSetting() {
    SaveSetting();
}

void BoxSettings::OnUpdateChangeLanguage() {
    if (!txtVersion) return;
    // With a translation of "Version", the default version text and isBTesting false, this gives
    // "Version 1.0.0(A)".
    txtVersion->SetText(Engine::Localization::Translate("name/txt_version") + " " + applicationVersion + "(" +
                        (QMXAdsManager::isBTesting ? "B" : "A") + ")");
}

void BoxSettings::CreateDropDownData() {
    if (!languageDropdown) return;
    const std::string code = Engine::Localization::CurrentLanguage();
    // The numbers are positions in the dropdown's options; any other language code leaves the
    // selection as it is.
    if (code == kVietnamese)
        languageDropdown->SetValueWithoutNotify(1);
    else if (code == kEnglish)
        languageDropdown->SetValueWithoutNotify(0);
}

void BoxSettings::OnChangeLanguageValued(int choice) {
    // Any choice other than 0 or 1 sets the current language again, so the language stays the
    // same.
    if (choice == 1)
        Engine::Localization::SetLanguage(kVietnamese);
    else if (choice == 0)
        Engine::Localization::SetLanguage(kEnglish);
    else
        Engine::Localization::SetLanguage(Engine::Localization::CurrentLanguage());
}

}  // namespace Quorvale::Scripts::UI::Settings
