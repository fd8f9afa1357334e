/*
 * Checks four kinds of single instance against scene loads and asset loads: persistent components,
 * scene components, configuration assets and collection assets. Small probe types stand in for
 * real managers, and three scenes registered at start-up supply the objects. A persistent instance
 * is created on demand and outlives its scene, while a scene instance is only looked up and ends
 * with its scene. The asset kinds stay null until an asset of the type is loaded.
 */
#include <gtest/gtest.h>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/core/GlobalConfig.h"
#include "framework/core/Singleton.h"
#include "framework/core/SingletonCollection.h"
#include "support/EngineFixture.h"

namespace {

class AppManager : public ZentrikEngine::Core::PersistentSingleton<AppManager> {};

// Looks itself up before its creation hook runs, the way a manager that reads globals from its
// own creation does.
class EarlyLookupManager : public ZentrikEngine::Core::PersistentSingleton<EarlyLookupManager> {
protected:
    void Awake() override {
        // The lookup comes before the base hook on purpose: Instance() then finds an object that
        // has not registered itself, and the base hook that follows must accept it and not take it
        // for a duplicate.
        foundItself = Instance() == this;
        PersistentSingleton::Awake();
    }

public:
    bool foundItself = false;
};

class SceneManagerProbe : public ZentrikEngine::Core::Singleton<SceneManagerProbe> {};

class ProbeConfig : public ZentrikEngine::Core::GlobalConfig<ProbeConfig> {
    ENGINE_SERIALIZABLE(ProbeConfig)
public:
    // Visits nothing, as the probe carries no data of its own.
    template <class V>
    void Fields(V&) {}
};

class ProbeObjects : public ZentrikEngine::Core::SingletonCollection<ProbeObjects, int> {
    ENGINE_SERIALIZABLE(ProbeObjects)
};
// A second collection type with the same element type, there to show that loading one does not
// fill the other's slot.
class OtherProbeObjects : public ZentrikEngine::Core::SingletonCollection<OtherProbeObjects, int> {
    ENGINE_SERIALIZABLE(OtherProbeObjects)
};

// Scenes: "SingletonFirst" and "SingletonSecond" each hold one AppManager; "SingletonEmpty" none.
const bool scenes = [] {
    // The lambda runs while the constant is initialised, so the scenes are known before a test
    // boots into one.
    Engine::SceneManager::RegisterScene("SingletonFirst", [](Engine::Scene&) {
        Engine::GameObject::Create("ManagerA")->AddComponent<AppManager>();
        // Added after ManagerA, so this is the one that has to give way.
        Engine::GameObject::Create("ManagerB")->AddComponent<AppManager>();
        Engine::GameObject::Create("Probe")->AddComponent<SceneManagerProbe>();
    });
    Engine::SceneManager::RegisterScene("SingletonSecond", [](Engine::Scene&) {
        Engine::GameObject::Create("ManagerCopy")->AddComponent<AppManager>();
    });
    Engine::SceneManager::RegisterScene("SingletonEmpty", [](Engine::Scene&) {});
    return true;
}();

class SingletonTest : public Testing::EngineFixture {
protected:
    void BootInto(const char* scene) {
        Engine::AppOptions options;
        options.scene = scene;
        Boot(options);
    }
    // The load is asynchronous, so a few frames run before returning and the caller's checks see
    // the new scene.
    static void Load(const char* scene) {
        Engine::SceneManager::LoadSceneAsync(scene);
        Frames(3);
    }
};

TEST_F(SingletonTest, TheFirstPersistentInstanceStaysAndSurvivesLoadsWhileLaterCopiesRemoveThemselves) {
    BootInto("SingletonFirst");
    // Gives ManagerB's object a frame to be removed before the instances are counted.
    Frames(1);
    AppManager* first = AppManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "ManagerA");
    EXPECT_TRUE(first->isRegistered());
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<AppManager>().size(), 1u)
        << "ManagerB removed its object";

    // Held through a Ref because it can be tested after the load, when a plain pointer could not
    // tell whether the object is still there.
    Engine::Ref<AppManager> kept(first);
    Load("SingletonSecond");
    ASSERT_TRUE(kept);
    EXPECT_EQ(AppManager::Instance(), kept.Get());
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<AppManager>().size(), 1u)
        << "the copy in the new scene went";
}

TEST_F(SingletonTest, PersistentInstanceMakesOneWhenNoneExistsAndItStays) {
    BootInto("SingletonEmpty");
    // The scene has no manager, so this call itself creates the object.
    AppManager* made = AppManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isRegistered());
    Engine::Ref<AppManager> kept(made);
    Load("SingletonEmpty");
    // Checked before Instance() is called again, since that call would create a replacement and
    // hide the loss of the first one.
    EXPECT_TRUE(kept);
    EXPECT_EQ(AppManager::Instance(), kept.Get());
}

TEST_F(SingletonTest, AnInstanceFoundBeforeItsCreationHookAlsoSurvivesSceneLoads) {
    BootInto("SingletonEmpty");
    Engine::GameObject* object = Engine::GameObject::Create("Early");
    auto* manager = object->AddComponent<EarlyLookupManager>();
    ASSERT_TRUE(manager->foundItself);
    EXPECT_TRUE(manager->isRegistered());
    Engine::Ref<EarlyLookupManager> kept(manager);
    Load("SingletonEmpty");
    ASSERT_TRUE(kept) << "it would die with its scene and a blank one would replace it";
    EXPECT_EQ(EarlyLookupManager::Instance(), kept.Get());
}

TEST_F(SingletonTest, ASceneSingletonIsNeverMadeAndGoesWithItsScene) {
    BootInto("SingletonFirst");
    SceneManagerProbe* probe = SceneManagerProbe::Instance();
    ASSERT_NE(probe, nullptr);
    Load("SingletonEmpty");
    // The old instance must not be kept in a stale pointer after its scene is gone, and unlike the
    // persistent kind none is made in its place.
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<SceneManagerProbe>(), nullptr)
        << "Instance created nothing";
    // Found again as soon as one exists.
    Engine::GameObject::Create("Late")->AddComponent<SceneManagerProbe>();
    EXPECT_NE(SceneManagerProbe::Instance(), nullptr);
}

TEST_F(SingletonTest, AConfigurationIsEmptyUntilAnAssetOfItsTypeLoads) {
    EXPECT_EQ(ProbeConfig::Instance(), nullptr);
    auto* loaded = Engine::Assets::Add(std::make_unique<ProbeConfig>(), "ProbeConfigForTest");
    // The asset is built in code and not read from data, so the test runs the hook itself before
    // it expects an instance.
    static_cast<ProbeConfig*>(loaded)->OnAfterDeserialize();
    EXPECT_EQ(ProbeConfig::Instance(), loaded);
}

TEST_F(SingletonTest, ACollectionAssetIsTheInstanceOfItsOwnTypeOnceLoadedUntilUnloaded) {
    EXPECT_EQ(ProbeObjects::Instance(), nullptr);
    auto* first = static_cast<ProbeObjects*>(Engine::Assets::Add(std::make_unique<ProbeObjects>(), "ProbeA"));
    // Adding the asset is enough here, with no hook called by the test as for the configuration.
    EXPECT_EQ(ProbeObjects::Instance(), first);
    EXPECT_EQ(OtherProbeObjects::Instance(), nullptr) << "one slot per type";

    // A reload of the type replaces the instance, and the collection works as any list asset.
    auto* second =
        static_cast<ProbeObjects*>(Engine::Assets::Add(std::make_unique<ProbeObjects>(), "ProbeB"));
    ASSERT_EQ(ProbeObjects::Instance(), second);
    int listed = 7;
    // The collection is given the address of a local variable, which is fine while the unload
    // below comes before the end of the test.
    second->Add(&listed);
    EXPECT_EQ(ProbeObjects::Instance()->Count(), 1u);

    Engine::Assets::UnloadAll();
    EXPECT_EQ(ProbeObjects::Instance(), nullptr) << "an unloaded asset is not handed out";
}

}  // namespace
