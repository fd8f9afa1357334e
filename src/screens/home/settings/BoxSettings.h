#pragma once
// The home screen's settings box: switches for sound effects, music and vibration, which set the
// sound manager's shared switches (the sound manager applies and stores them in the preferences),
// the choice of language (English or Vietnamese), and a version label with the player's ad group.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/render/ShapeSprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Quorvale::Scripts::UI::Settings {

class BoxSettings : public Engine::Component {
public:
    // The application's version text, shown in the version label.
    static inline std::string applicationVersion = "1.0.0";

    Engine::Ref<Engine::Toggle> toggleSound, toggleMusic, toggleVibrate;
    Engine::Ref<Engine::Text> txtVersion;
    Engine::Ref<Engine::Dropdown> languageDropdown;  // entry 0 English, entry 1 Vietnamese
    Engine::ShapeSprite spriteVie, spriteEng;        // the two languages' flags
    // The sound manager's switches; when not set, the manager's, else the assets "sfx", "music"
    // and "vibrate".
    Engine::BoolVariable* sfx = nullptr;
    Engine::BoolVariable* music = nullptr;
    Engine::BoolVariable* vibrate = nullptr;

    void ChangeSoundValue();
    void ChangeMusicValue();
    void ChangeVibrateValue();
    // Sets all three switches' variables from the switches.
    void SaveSetting();
    // The close button's action.
    void CloseSetting();
    void OnChangeLanguageValued(int choice);
    void OnUpdateChangeLanguage();
    void CreateDropDownData();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ResolveSwitches();

    uint32_t languageListener_ = 0;
    bool listening_ = false;
};

}  // namespace Quorvale::Scripts::UI::Settings
