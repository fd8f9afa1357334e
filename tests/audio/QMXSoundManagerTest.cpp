/*
 * Checks how the manager's sound, music and vibration switches are read from the preferences,
 * written back and announced, and how the one manager is found. Tests create managers by hand,
 * since asking for the instance does not make one. A listener registered around each test gathers
 * the SfxNotifi notices, so that what was announced can be compared with what was stored.
 */
#include <gtest/gtest.h>

#include <any>

#include "audio/QMXSoundManager.h"
#include "audio/SfxNotifi.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

using QMX::Audio::QMXSoundManager;
using QMX::Audio::SfxNotifi;
using QMX::Audio::TypeNotifySfx;

namespace {

class QMXSoundManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        listener = Engine::EventBus::AddListener<SfxNotifi>([this](const SfxNotifi& n) {
            // any_cast throws if the notice carries anything but a bool, so a notice with another
            // payload would fail the test instead of being passed over.
            notices.push_back({n.type, std::any_cast<bool>(n.value)});
        });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture does.
        Engine::EventBus::RemoveListener<SfxNotifi>(listener);
        EngineFixture::TearDown();
    }
    static QMXSoundManager* MakeManager() {
        return Engine::GameObject::Create("QMXSoundManager")->AddComponent<QMXSoundManager>();
    }

    Engine::EventBus::ListenerId listener = 0;
    std::vector<std::pair<TypeNotifySfx, bool>> notices;
};

TEST_F(QMXSoundManagerTest, SwitchesReadThePreferencesOnCreation) {
    struct Case {
        const char* name;
        // An empty optional means the key is deleted before the manager is made, which is
        // different from a stored 0.
        std::optional<int> sound, music, vibration;
        bool sfxOn, musicOn, vibrationOn;
    };
    // First start: nothing stored, everything on. Only a stored 1 means on.
    for (Case c : {Case{"first start", {}, {}, {}, true, true, true},
                   Case{"stored values", 0, 1, 0, false, true, false},
                   Case{"a 2 reads as off", 2, 2, 1, false, false, true}}) {
        SCOPED_TRACE(c.name);
        for (auto [key, value] :
             {std::pair{"Sound", c.sound}, {"Music", c.music}, {"Vibration", c.vibration}}) {
            if (value)
                Engine::Preferences::SetInt(key, *value);
            else
                Engine::Preferences::DeleteKey(key);
        }
        // The manager must be made after the preferences are in place, because it reads them on
        // creation.
        QMXSoundManager* manager = MakeManager();
        EXPECT_EQ(manager->SfxOn(), c.sfxOn);
        EXPECT_EQ(manager->MusicOn(), c.musicOn);
        EXPECT_EQ(manager->Vibration(), c.vibrationOn);
        Engine::GameObject::Destroy(&manager->gameObject());
        // The frame lets the destruction take effect. A manager still present would make the next
        // case's manager a duplicate, and duplicates are removed.
        Frames(1);
    }
}

TEST_F(QMXSoundManagerTest, SwitchingEffectsOffAndBackWritesTwiceAndAnnouncesOnlyChanges) {
    QMXSoundManager* manager = MakeManager();
    ASSERT_TRUE(manager->SfxOn());

    // What the run manager does around a mass kill.
    bool before = manager->SfxOn();
    manager->SetSfxOn(false);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Engine::Preferences::GetInt("Sound", -1), 0);
    manager->SetSfxOn(before);
    EXPECT_EQ(Engine::Preferences::GetInt("Sound", -1), 1);
    EXPECT_TRUE(manager->SfxOn());
    std::vector<std::pair<TypeNotifySfx, bool>> expected = {{TypeNotifySfx::TurnSound, false},
                                                            {TypeNotifySfx::TurnSound, true}};
    EXPECT_EQ(notices, expected);

    // Writing the value it already has writes the preference again and announces nothing.
    notices.clear();
    // 7 is a value the switch does not write itself, so reading 1 afterwards proves a fresh write.
    Engine::Preferences::SetInt("Sound", 7);
    manager->SetSfxOn(true);
    EXPECT_EQ(Engine::Preferences::GetInt("Sound", -1), 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(QMXSoundManagerTest, TheSwitchPersistsIntoTheNextRun) {
    MakeManager()->SetSfxOn(false);
    // Tearing down and booting by hand plays the part of a restart, and the test framework's own
    // TearDown then ends the second run. The manager object is gone in between, so the switch can
    // only come back from the preferences.
    TearDown();
    SetUp();
    EXPECT_FALSE(MakeManager()->SfxOn());
}

TEST_F(QMXSoundManagerTest, InstanceFindsAManagerButNeverCreatesOne) {
    EXPECT_EQ(QMXSoundManager::Instance(), nullptr);
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<QMXSoundManager>().empty());

    QMXSoundManager* manager = MakeManager();
    EXPECT_EQ(QMXSoundManager::Instance(), manager);
    // A second manager goes, and the first stays the one found.
    Engine::Ref<QMXSoundManager> duplicate(MakeManager());
    // The duplicate is gone after a frame. The Ref then reads as empty, which a raw pointer could
    // not show.
    Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(QMXSoundManager::Instance(), manager);
}

}  // namespace
