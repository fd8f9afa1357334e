// The settings box from its template with the game's sound manager: switches pressed as a player
// would, stored in the preferences by the sound manager; the language choice and the version label.

#include <gtest/gtest.h>

#include "audio/QMXSoundManager.h"
#include "engine/Localization.h"
#include "engine/Preferences.h"
#include "screens/home/HomeBoxFixture.h"
#include "screens/home/settings/BoxSettings.h"

namespace {

using QMX::Audio::QMXSoundManager;
using Quorvale::Scripts::UI::Settings::BoxSettings;

// Presses the settings switches and checks three places that must agree: the switch, the sound
// manager's variables and the stored preferences. The sound manager is created before the box is
// opened, since the box takes its first state from it. Language, version and ad group are static
// values, so SetUp and TearDown put them into a known state around each test.
class BoxSettingsTest : public Testing::HomeBoxFixture {
protected:
    void SetUp() override {
        HomeBoxFixture::SetUp();
        sound = Engine::GameObject::Create("QMXSoundManager")->AddComponent<QMXSoundManager>();
        Frames(1);
        BoxSettings::applicationVersion = "1.2.3";
        Engine::Localization::SetLanguage("en");
    }
    void TearDown() override {
        Engine::Localization::SetLanguage("en");
        QMXAdsManager::isBTesting = false;
        HomeBoxFixture::TearDown();
    }
    BoxSettings* OpenSettings() {
        root = Open("BoxSettings");
        return root->GetComponent<BoxSettings>();
    }

    QMXSoundManager* sound = nullptr;
    Engine::GameObject* root = nullptr;
};

TEST_F(BoxSettingsTest, SwitchesShowTheSoundManagersStateAndPressesChangeAndStoreIt) {
    // Music is turned off before the box opens, so a switch that merely showed its default would
    // be noticed.
    sound->music->SetValue(false);
    BoxSettings* box = OpenSettings();
    EXPECT_TRUE(box->toggleSound->isOn());
    EXPECT_FALSE(box->toggleMusic->isOn());
    EXPECT_EQ(box->toggleVibrate->isOn(), sound->vibrate->Value());

    // Only the change is checked, so the starting state of vibration does not matter.
    const bool vibrateBefore = sound->vibrate->Value();
    ASSERT_TRUE(Press("toggleSound"));
    ASSERT_TRUE(Press("toggleMusic"));
    ASSERT_TRUE(Press("toggleVibrate"));
    EXPECT_FALSE(sound->SfxOn());
    EXPECT_TRUE(sound->MusicOn());
    EXPECT_EQ(sound->Vibration(), !vibrateBefore);
    // The fallback is the opposite of the expected value, 1 here and 0 for music below, so a key
    // that was never written fails the check.
    EXPECT_NE(Engine::Preferences::GetInt("Sound", 1), 1) << "effects off is stored";
    EXPECT_EQ(Engine::Preferences::GetInt("Music", 0), 1);

    // Reopened: the switches show what was stored.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(box->toggleSound->isOn());
    EXPECT_TRUE(box->toggleMusic->isOn());
}

TEST_F(BoxSettingsTest, ClosingStoresTheThreeSwitchesEvenUntouched) {
    BoxSettings* box = OpenSettings();
    int notices = 0;
    for (Engine::BoolVariable* v : {sound->sfx, sound->music, sound->vibrate})
        v->AddListener([&] { ++notices; });
    ASSERT_TRUE(Press("btnCloseSettings"));
    // One notice per switch, although no value changed: closing writes all three variables again.
    EXPECT_EQ(notices, 3);
    EXPECT_TRUE(box->toggleSound->isOn());
}

TEST_F(BoxSettingsTest, TheVersionLabelNamesTheAdGroupAndFollowsTheLanguage) {
    BoxSettings* box = OpenSettings();
    EXPECT_EQ(box->txtVersion->text(), "Version 1.2.3(A)");
    // Changing the group does not redraw the label by itself; the language change that follows
    // does, and shows both the new group and the new words.
    QMXAdsManager::isBTesting = true;
    ASSERT_TRUE(Press("languageDropdown"));
    ASSERT_TRUE(Press("Item 1: Tiếng Việt"));
    EXPECT_EQ(Engine::Localization::CurrentLanguage(), "vi");
    EXPECT_EQ(box->txtVersion->text(), "Phiên bản 1.2.3(B)");

    // Reopened in Vietnamese, the drop-down shows it; choosing entry 0 goes back to English.
    root->SetActive(false);
    // Puts the drop-down on the wrong entry without triggering a language change, so the 1 read
    // after reopening must come from the current language.
    box->languageDropdown->SetValueWithoutNotify(0);
    root->SetActive(true);
    EXPECT_EQ(box->languageDropdown->value(), 1);
    box->OnChangeLanguageValued(0);
    EXPECT_EQ(Engine::Localization::CurrentLanguage(), "en");
    box->OnChangeLanguageValued(7);  // no such entry: the language stays
    EXPECT_EQ(Engine::Localization::CurrentLanguage(), "en");
}

}  // namespace
