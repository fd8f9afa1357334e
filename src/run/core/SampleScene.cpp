// The run scene "SampleScene": the run manager with the run-time variables it drives, its animator
// of the states "Main" and "Boss" and its two virtual cameras (the hero's, the boss's), the main
// camera, the on-screen stick, the HUD with its day-complete banner and the tutorial dialogue.
//
// The global managers normally come from the splash loader; a run scene opened directly (tests,
// --scene SampleScene) makes sure here that the register is loaded and that the app data manager,
// the achievement manager, the service hub, the sound manager and the dialog canvas exist, each
// made the way it is made at start-up.

#include <algorithm>
#include <memory>

#include "audio/QMXSoundManager.h"
#include "combat/weapons/WeaponModels.h"
#include "data/GameManager.h"
#include "data/achievements/AchievementManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/FollowCamera2D.h"
#include "engine/cameras/VirtualCamera2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "run/core/GameCoreManager.h"
#include "run/input/OnScreenJoyStick.h"
#include "run/input/Vector2GameEvent.h"
#include "run/spawning/ZoneData.h"
#include "screens/run/GUIManager.h"
#include "screens/run/dialog/GlobalCanvasDialog.h"
#include "services/QMXManager.h"

namespace GRV::Scripts::Core {

namespace {

// A run-time variable or list of the run scene, made once and kept like every asset.
template <class T>
T* RunAsset(const std::string& name) {
    if (T* existing = dynamic_cast<T*>(Engine::Assets::Find(name))) return existing;
    return static_cast<T*>(Engine::Assets::Add(std::make_unique<T>(), name));
}

void EnsureGlobalManagers() {
    if (!VariablesAndEventsRegister::Instance())
        Engine::Assets::Load<VariablesAndEventsRegister>(VariablesAndEventsRegister::StaticTypeName);
    GameManager::Instance();
    // After the app data manager, whose creation loads the main record it counts into.
    EnsureAchievementManager();
    if (!QMXManager::InstanceRaw() && !Engine::SceneManager::FindObjectOfType<QMXManager>()) {
        if (const Engine::Template* hub = Engine::Template::Find("QMXManager"))
            hub->Instantiate();
        else
            Engine::Log::Error("SampleScene: no \"QMXManager\" template; the services are not started");
    }
    if (!QMX::Audio::QMXSoundManager::Instance())
        ZentrikEngine::Core::PersistentSingleton<QMX::Audio::QMXSoundManager>::Instance();
    using Quorvale::Scripts::UI::Popup::GlobalCanvasDialog;
    if (!GlobalCanvasDialog::InstanceRaw() && !Engine::SceneManager::FindObjectOfType<GlobalCanvasDialog>())
        Engine::Template::Find("GlobalCanvasDialog")->Instantiate();
}

// The orthographic size (half the view's height) at which a map of this size fills the reference
// frame in its tighter direction.
float OrthographicSizeFor(Engine::Vector2 sizeMap) {
    const float aspect = Engine::Graphics::ReferenceWidth / Engine::Graphics::ReferenceHeight;
    return std::max(sizeMap.y / 2, sizeMap.x / 2 / aspect);
}

// The main camera looks at the run manager, where the map is centred, and shows all of the map.
void CreateMainCamera(GameCoreManager& manager) {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(manager.transform().position());
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    // A zone without a map size keeps the camera's default view.
    const ZoneData* zone = manager.PlayedZone();
    // The rig follows the hero once the run gives it one, never showing past the map's edges.
    auto* rig = cameraObject->AddComponent<Engine::FollowCamera2D>();
    if (zone && zone->MapInfo.sizeMap.x > 0 && zone->MapInfo.sizeMap.y > 0) {
        camera->orthographicSize = OrthographicSizeFor(zone->MapInfo.sizeMap);
        Engine::Vector2 centre = manager.transform().position(), half = zone->MapInfo.sizeMap * 0.5f;
        rig->SetConfiner(centre - half, centre + half);
    }
    // The auxiliary camera, switched on when a day ends by a death: it dims the field under the
    // screens that follow.
    Engine::GameObject* auxiliary = Engine::GameObject::Create("Auxiliary Camera", cameraObject);
    auto* dim = auxiliary->AddComponent<Engine::SpriteRenderer>();
    dim->sprite.shape = Engine::ShapeKind::Box;
    const float height = 2 * camera->orthographicSize;
    dim->sprite.size = {height * Engine::Graphics::ReferenceWidth / Engine::Graphics::ReferenceHeight,
                        height};
    dim->sprite.color = {0, 0, 0, 0.45f};
    dim->sortingOrder = 100;  // over the field and its actors
    auxiliary->SetActive(false);

    // What the rig follows is picked by the manager's animator: "Main" the hero's virtual camera,
    // "Boss" the boss's (the manager sets their targets).
    auto* animator = manager.gameObject().AddComponent<Engine::Animator>();
    if (const auto* controller = Engine::Assets::Load<Engine::AnimatorController>("GameCoreManagerAnimator"))
        animator->SetController(controller);
    auto* driver = manager.gameObject().AddComponent<Engine::StateDrivenCamera2D>();
    driver->animatedTarget = animator;
    driver->rig = rig;
    for (const char* state : {"Main", "Boss"}) {
        Engine::GameObject* camera =
            Engine::GameObject::Create(std::string("CM ") + state, &manager.gameObject());
        driver->instructions.push_back({state, camera->AddComponent<Engine::VirtualCamera2D>()});
    }
}

void BuildSampleScene(Engine::Scene&) {
    EnsureGlobalManagers();
    // The models of the catalogue's weapons, before any actor equips one.
    WeaponModels::Load();

    Engine::GameObject* managerObject = Engine::GameObject::Create("GameCoreManager");
    auto* manager = managerObject->AddComponent<GameCoreManager>();
    manager->itemCollection = RunAsset<Engine::GameObjectCollection>("itemCollection");
    manager->timeCountDown = RunAsset<Engine::FloatVariable>("timeCountDown");
    manager->isShowingBoss = RunAsset<Engine::BoolVariable>("isShowingBoss");
    manager->inputMove = RunAsset<Vector2GameEvent>("inputMove");
    manager->prefabPreSpawnEnemy = Engine::Template::Find("EnemyMarker");
    CreateMainCamera(*manager);

    Engine::GameObject* inputCanvas = Engine::GameObject::Create("InputCanvas");
    inputCanvas->AddComponent<Engine::Canvas>();
    OnScreenJoyStick::Create(*inputCanvas, manager->inputMove);

    // The HUD finds the run manager's timer and pickups by their names.
    Engine::Template::Find("GUIManager")->Instantiate();
    Engine::Template::Find("DialogueTutorialManager")->Instantiate();
    if (const Engine::Template* music = Engine::Template::Find("RunMusic")) music->Instantiate();
}

const bool registered = (Engine::SceneManager::RegisterScene("SampleScene", BuildSampleScene), true);

}  // namespace

}  // namespace GRV::Scripts::Core
