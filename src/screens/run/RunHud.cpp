// The run HUD as the run scene carries it: one canvas with the bars and labels along the top, the
// overlays (low health, hit flash, boss warning), and the between-day screens the state table opens.

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Template.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Canvas.h"
#include "screens/common/UiFactory.h"
#include "screens/home/BoxUnlockCharacter.h"
#include "screens/run/BoxWinDay.h"
#include "screens/run/GUIManager.h"
#include "screens/run/PanelTryWeapon.h"
#include "screens/run/RunBoxesLayout.h"
#include "screens/run/end/EndScreens.h"
#include "screens/run/shop/ShopScreen.h"

namespace GRV::Scripts::Core {

namespace {

using Quorvale::Scripts::UI::ButtonCaption;
using Quorvale::Scripts::UI::CreateButton;
using Quorvale::Scripts::UI::CreateElement;
using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;
using Quorvale::Scripts::UI::CreateStretched;
using Quorvale::Scripts::UI::PanelTryWeapon;
using Quorvale::Scripts::UI::UiPlace;
using ZentrikEngine::UI::UIElement;

// Anchors as fractions of the parent, with y running up. That is why offsets from the top edge are
// negative in y, and those from the right corner negative in x as well.
const Engine::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
const Engine::Color kBarBack{0.08f, 0.08f, 0.12f, 0.85f};
const Engine::Color kScreen{0.1f, 0.11f, 0.18f, 0.96f};

// Two panels share one place: the back stays whole while the returned image is cut to a fraction
// from the side, so the dark back shows where the value is missing.
Engine::Image* Bar(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                   Engine::Color fill) {
    CreatePanel(name + "Back", parent, place, kBarBack);
    Engine::Image* bar = CreatePanel(name, parent, place, fill);
    bar->type = Engine::Image::Type::Filled;
    bar->fillMethod = Engine::FillMethod::Horizontal;
    return bar;
}

// A tween player on the object fading one image's alpha, on real time (the HUD runs while frozen).
Engine::TweenPlayer* AlphaTween(Engine::GameObject& object, Engine::Image& image, float from, float to,
                                float duration) {
    // The wrap mode is left to the caller: the boss flash sets it to loop, while the hit flash and
    // the black panel leave it as it is.
    auto* player = object.AddComponent<Engine::TweenPlayer>();
    player->duration = duration;
    player->timeMode = Engine::TimeMode::Unscaled;
    auto* track = player->AddTrack<Engine::TweenFunctionTrack<float>>();
    // The track's functions hold a handle, not the reference, because the tween may still tick
    // after the image is gone: get then gives 0 and set does nothing.
    Engine::Ref<Engine::Image> ref(&image);
    track->get = [ref] { return ref ? ref->color.a : 0.0f; };
    track->set = [ref](float a) {
        if (ref) ref->color.a = a;
    };
    track->from = from;
    track->to = to;
    return player;
}

// A pulsing scale, looped: the clock effect of the last seconds.
Engine::TweenPlayer* PulseTween(Engine::GameObject& object) {
    auto* player = object.AddComponent<Engine::TweenPlayer>();
    player->duration = 0.5f;
    player->timeMode = Engine::TimeMode::Unscaled;
    player->wrapMode = Engine::TweenWrapMode::Loop;
    auto* track = player->AddTrack<Engine::TweenScaleTrack>();
    track->target = &object;
    // Each half-second pulse starts enlarged and ends at normal size, so a finished loop leaves
    // the object at its own scale.
    track->from = {1.25f, 1.25f};
    track->to = {1, 1};
    return player;
}

// A full-frame screen of its own, switched by the state table.
UIElement* Screen(const std::string& name, Engine::GameObject* parent, const std::string& title,
                  Engine::Vector2 size) {
    // The shade is the screen object itself, and the box and title are its children, so switching
    // the shade off hides them all.
    Engine::RectTransform* shade = CreateStretched(name, parent);
    shade->gameObject().AddComponent<Engine::Image>()->color = {0, 0, 0, 0.55f};
    CreatePanel(name + "Box", &shade->gameObject(), {{0, 0}, size}, kScreen);
    // The title hangs from the box's upper edge: for the level-up box, 960 high, its centre is at
    // 480 - 70 = 410, and its 90 units of height end 25 below the edge.
    CreateLabel(name + "Title", &shade->gameObject(), {{0, size.y / 2 - 70}, {size.x - 80, 90}}, title, 64)
        ->bold = true;
    auto* element = shade->gameObject().AddComponent<UIElement>();
    // The screen is returned switched off, so the callers below fill it while it is inactive.
    shade->gameObject().SetActive(false);
    return element;
}

// A run-time variable or event of the run scene, shared by name with the run manager.
template <class T>
T* RunAsset(const std::string& name) {
    // Whoever asks first creates the asset and later callers get the same one. An asset of that
    // name but another type fails the cast and counts as none, so both sides must agree on name
    // and type to share it.
    if (T* existing = dynamic_cast<T*>(Engine::Assets::Find(name))) return existing;
    // The asset store takes ownership, so the HUD keeps a plain pointer. The static cast holds
    // because the object added was made as a T just here.
    return static_cast<T*>(Engine::Assets::Add(std::make_unique<T>(), name));
}

void BuildTopBar(Engine::GameObject& hud, GUIManager& gui) {
    Engine::GameObject* hp = &CreateElement("hpObj", &hud, {{40, -40}, {460, 60}, kTopLeft})->gameObject();
    gui.hpObj = hp;
    gui.fillHP = Bar("fillHP", hp, {{0, 0}, {460, 60}}, {0.9f, 0.2f, 0.25f, 1});
    gui.healthLabel = CreateLabel("healthLabel", hp, {{0, 0}, {460, 60}}, "", 34);

    Engine::GameObject* star =
        &CreateElement("starObj", &hud, {{40, -115}, {460, 50}, kTopLeft})->gameObject();
    gui.starObj = star;
    // In the group's 460 units the badge covers x -232 to -168 and the experience bar -150 to 230,
    // so they stay apart; widening either one needs the other moved.
    CreatePanel("levelBadge", star, {{-200, 0}, {64, 64}}, {1, 0.8f, 0.2f, 1})->sprite.shape =
        Engine::ShapeKind::Circle;
    gui.levelCharacterLabel = CreateLabel("levelCharacterLabel", star, {{-200, 0}, {64, 64}}, "1", 32);
    gui.fillExp = Bar("fillExp", star, {{40, 0}, {380, 30}}, {0.3f, 0.6f, 1, 1});
    gui.expLabel = CreateLabel("expLabel", star, {{40, 0}, {380, 30}}, "", 24);

    Engine::GameObject* day = &CreateElement("dayObj", &hud, {{0, -30}, {500, 60}, kTop})->gameObject();
    gui.dayObj = day;
    gui.currentLevelGameLabel = CreateLabel("currentLevelGameLabel", day, {{0, 0}, {500, 60}}, "", 44);

    Engine::GameObject* timer =
        &CreateElement("timerGroup", &hud, {{0, -100}, {130, 130}, kTop})->gameObject();
    gui.imgTimeBg = CreatePanel("imgTimeBg", timer, {{0, 0}, {130, 130}}, kBarBack);
    gui.imgTimeBg->sprite.shape = Engine::ShapeKind::Circle;
    // The 112 wide disc on the 130 wide one leaves a dark ring of 9 units, which stays in sight
    // while the radial fill runs down.
    Engine::Image* fill = CreatePanel("fillTime", timer, {{0, 0}, {112, 112}}, {0.35f, 0.85f, 0.5f, 1});
    fill->sprite.shape = Engine::ShapeKind::Circle;
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::FillMethod::Radial360;
    gui.fillTime = fill;
    gui.timeLabel = CreateLabel("timeLabel", timer, {{0, 0}, {130, 130}}, "", 48);
    gui.timeLabel->bold = true;
    // The two discs are siblings, so scaling one does not carry the other and each needs its own
    // pulse. The label gets none and stays steady. No field of gui is set to these players; they
    // are found on the objects of fillTime and imgTimeBg.
    PulseTween(fill->gameObject());
    PulseTween(gui.imgTimeBg->gameObject());

    Engine::GameObject* coin =
        &CreateElement("coinObj", &hud, {{-40, -40}, {320, 60}, kTopRight})->gameObject();
    gui.coinObj = coin;
    Engine::Image* icon = CreatePanel("coinIcon", coin, {{-130, 0}, {56, 56}}, {1, 0.83f, 0.28f, 1});
    icon->sprite.shape = Engine::ShapeKind::Circle;
    icon->sprite.glyph = "$";
    // Left-aligned, so a growing amount extends to the right, away from the icon, which ends 12
    // units before the label begins.
    gui.coinLabel =
        CreateLabel("coinLabel", coin, {{30, 0}, {240, 60}}, "0", 40, Engine::TextAnchor::MiddleLeft);

    // Created here but wired in BuildScreens, once the pause screen it opens exists.
    gui.btnPause =
        CreateButton("btnPause", &hud, {{-40, -120}, {80, 80}, kTopRight}, "II", {0.3f, 0.3f, 0.4f, 0.9f});
}

void BuildBossBar(Engine::GameObject& canvas, GUIManager& gui) {
    Engine::GameObject* layer =
        &CreateElement("layerHP", &canvas, {{0, -250}, {900, 50}, kTop})->gameObject();
    // The element sits on the group, so title, bar and number open and close together.
    gui.layerHP = layer->AddComponent<UIElement>();
    CreateLabel("bossTitle", layer, {{0, 50}, {900, 50}}, "BOSS", 36)->bold = true;
    gui.fillHPBoss = Bar("fillHPBoss", layer, {{0, 0}, {900, 50}}, {0.75f, 0.15f, 0.75f, 1});
    gui.textHpBoss = CreateLabel("textHpBoss", layer, {{0, 0}, {900, 50}}, "", 30);
    layer->SetActive(false);

    Engine::Image* flash =
        CreateStretched("warningBossEffect", &canvas)->gameObject().AddComponent<Engine::Image>();
    flash->color = {0.9f, 0.05f, 0.05f, 0};
    // The flash covers the whole frame; as a touch target it would swallow the touches meant for
    // the HUD while it is open.
    flash->raycastTarget = false;
    // Fades from 0.3 to nothing in 0.6 seconds and, being looped, starts again at full strength.
    // As the element's show tween it belongs to the opening of the effect.
    Engine::TweenPlayer* pulse = AlphaTween(flash->gameObject(), *flash, 0.3f, 0.0f, 0.6f);
    pulse->wrapMode = Engine::TweenWrapMode::Loop;
    auto* effect = flash->gameObject().AddComponent<UIElement>();
    effect->localTweenShow = pulse;
    gui.warningBossEffect = effect;
    flash->gameObject().SetActive(false);

    // The text has an element of its own beside the flash, so gui can open and close the two
    // separately.
    Engine::Text* warning =
        CreateLabel("warningBoss", &canvas, {{0, 120}, {1400, 140}}, "BOSS INCOMING!", 96);
    warning->bold = true;
    warning->color = {1, 0.25f, 0.2f, 1};
    gui.warningBoss = warning->gameObject().AddComponent<UIElement>();
    // Switched off before the sound is attached below: a sound that starts with its parent would
    // otherwise be heard while the HUD is being built.
    warning->gameObject().SetActive(false);
    // Its sound, heard each time the warning opens.
    if (const Engine::Template* sound = Engine::Template::Find("BossWarningAudio"))
        sound->Instantiate(&warning->gameObject());
}

void BuildOverlays(Engine::GameObject& canvas, GUIManager& gui) {
    Engine::Image* low = CreateStretched("lowHPLayer", &canvas)->gameObject().AddComponent<Engine::Image>();
    // A steady faint tint without any tween; gui gets the bare object, to be switched on and off
    // as a whole.
    low->color = {0.85f, 0, 0, 0.16f};
    low->raycastTarget = false;
    gui.lowHPLayer = &low->gameObject();
    low->gameObject().SetActive(false);

    Engine::Image* hit = CreateStretched("hitFlash", &canvas)->gameObject().AddComponent<Engine::Image>();
    // Unseen at alpha 0 but left active, unlike lowHPLayer: gui gets just the tween player on this
    // object, with no UIElement that would switch the object on first.
    hit->color = {1, 0.1f, 0.1f, 0};
    hit->raycastTarget = false;
    // Jumps to 0.35 and fades to 0 within 0.3 seconds, so the overlay ends unseen and ready for
    // the next hit.
    gui.OnMainCharacterHit = AlphaTween(hit->gameObject(), *hit, 0.35f, 0.0f, 0.3f);

    Engine::Text* ready = CreateLabel("readyLayer", &canvas, {{0, 80}, {1200, 200}}, "READY!", 120);
    ready->bold = true;
    ready->color = {1, 0.9f, 0.4f, 1};
    auto* readyElement = ready->gameObject().AddComponent<UIElement>();
    auto* readyTween = ready->gameObject().AddComponent<Engine::TweenPlayer>();
    readyTween->duration = 1.5f;
    // Real time, so the text leaves after its 1.5 seconds even while game time stands still.
    readyTween->timeMode = Engine::TimeMode::Unscaled;
    auto* grow = readyTween->AddTrack<Engine::TweenScaleTrack>();
    grow->target = &ready->gameObject();
    grow->from = {0.6f, 0.6f};
    grow->to = {1, 1};
    // This ease overshoots the full size a little before settling on it.
    grow->ease = Engine::Ease::OutBack;
    readyElement->localTweenShow = readyTween;
    // The get-ready text goes once it has grown.
    Engine::Ref<UIElement> readyRef(readyElement);
    readyTween->onForwardArrived.AddListener([readyRef] {
        if (readyRef) readyRef->close(true);
    });
    gui.readyLayer = readyElement;
    ready->gameObject().SetActive(false);

    Engine::Text* won = CreateLabel("winDayPanel", &canvas, {{0, 150}, {1400, 160}}, "DAY COMPLETE", 100);
    won->bold = true;
    won->color = {0.45f, 1, 0.55f, 1};
    gui.winDayPanel = won->gameObject().AddComponent<UIElement>();
    // The banner's interstitial request is heard whether or not the banner shows at that moment.
    auto* banner =
        Engine::GameObject::Create("BoxWinDay", &canvas)->AddComponent<Quorvale::Scripts::UI::BoxWinDay>();
    banner->textWinDay = won;
    // It pops in each time it opens; its text names the day once it is in.
    auto* pop = won->gameObject().AddComponent<Engine::TweenPlayer>();
    pop->duration = 0.4f;
    pop->timeMode = Engine::TimeMode::Unscaled;
    auto* popScale = pop->AddTrack<Engine::TweenScaleTrack>();
    popScale->target = &won->gameObject();
    popScale->from = {0.6f, 0.6f};
    popScale->to = {1, 1};
    popScale->ease = Engine::Ease::OutBack;
    banner->tween = pop;
    Engine::Ref<Engine::TweenPlayer> popRef(pop);
    // The pop is started from the show event and not set as localTweenShow, as the get-ready text
    // does it. The banner component holds the same player, so both work with one tween.
    gui.winDayPanel->onShowEvent.AddListener([popRef] {
        if (popRef) popRef->Play();
    });
    won->gameObject().SetActive(false);
}

// Needs gui.btnPause, gui.OnNewGameEvent and gui.timeCountDown already set: the button is used
// without a check, and the two assets are handed on as plain pointers, so setting them later would
// not reach the boxes.
void BuildScreens(Engine::GameObject& canvas, GUIManager& gui) {
    UIElement* levelUp = Screen("boxLevelUp", &canvas, "LEVEL UP!", {1760, 960});
    BuildBoxLevelUp(levelUp->gameObject());
    // gui keeps the screen's element, not the BoxLevelUp the builder returns; that component
    // remains on the same object and can be fetched from there.
    gui.boxLevelUp = levelUp;

    // The pause button opens the pause box, which pauses the run itself.
    UIElement* pause = Screen("boxGamePause", &canvas, "PAUSED", {1500, 900});
    BuildBoxPauseGame(pause->gameObject(), gui.OnNewGameEvent, gui.timeCountDown);
    Engine::Ref<UIElement> pauseRef(pause);
    gui.btnPause->onClick.AddListener([pauseRef] {
        if (pauseRef) pauseRef->show();
    });

    // The box leaves the HUD's top bar in sight: the coins stay readable while shopping.
    UIElement* shop = Screen("boxUpgrade", &canvas, "SHOP", {1800, 900});
    Quorvale::Scripts::UI::BuildShop(shop->gameObject());
    gui.boxUpgrade = shop;
    UIElement* info = Screen("boxInfoItem", &canvas, "", {760, 720});
    Quorvale::Scripts::UI::BuildInfoBox(info->gameObject());
    gui.boxInfoPanel = info;
    UIElement* lucky = Screen("panelLuckyUpgrade", &canvas, "LUCKY UPGRADE", {900, 560});
    // Unlike the shop and the info box, this builder also gets the canvas, and the panel is not
    // stored in gui.
    Quorvale::Scripts::UI::BuildLuckyUpgrade(canvas, *lucky);

    gui.revivePanel = Quorvale::Scripts::UI::BuildRevivePanel(canvas);

    // The trial-weapon offer: its listener stays active beside the panel, which shows with an offer;
    // a touch anywhere on it plays on.
    UIElement* trial = Screen("panelTryWeapon", &canvas, "TRY A WEAPON", {900, 520});
    Engine::GameObject* trialObject = &trial->gameObject();
    auto* tryWeapon = Engine::GameObject::Create("PanelTryWeapon", &canvas)->AddComponent<PanelTryWeapon>();
    tryWeapon->panel = trial;
    // White squares until OnBusEvent puts in the offered weapon's sprites. The icon, 170 wide on a
    // frame of 220, leaves 25 units of the rank frame visible on each side.
    tryWeapon->imgRank = CreatePanel("imgRank", trialObject, {{0, 35}, {220, 220}}, Engine::Color::white());
    tryWeapon->imgIcon = CreatePanel("imgIcon", trialObject, {{0, 35}, {170, 170}}, Engine::Color::white());
    CreateLabel("txtTouchToPlay", trialObject, {{0, -225}, {800, 50}}, "Touch to play on", 36);
    Engine::Ref<PanelTryWeapon> tryWeaponRef(tryWeapon);
    CreateButton("btnWatchTryWeapon", trialObject, {{0, -150}, {560, 76}}, "TRY FOR A DAY (video)",
                 {0.62f, 0.3f, 0.85f, 1})
        ->onClick.AddListener([tryWeaponRef] {
            if (tryWeaponRef) tryWeaponRef->WatchADS();
        });
    // A nearly clear sheet over the whole trial screen. WatchADS switches it on before the video
    // and OnWatched switches it off. Without it a touch in between could reach TouchGame and set
    // the run playing while the video is still pending.
    Engine::Image* trialBlock =
        CreateStretched("blockTouch", trialObject)->gameObject().AddComponent<Engine::Image>();
    trialBlock->color = {0, 0, 0, 0.01f};
    trialBlock->gameObject().AddComponent<Engine::Button>();  // takes the touches the panel would get
    tryWeapon->blockTouch = &trialBlock->gameObject();
    trialBlock->gameObject().SetActive(false);
    // The button sits on the full-frame shade, so the area around the box answers a touch too.
    trialObject->AddComponent<Engine::Button>()->onClick.AddListener([tryWeaponRef] {
        if (tryWeaponRef) tryWeaponRef->TouchGame();
    });

    Engine::Image* black = CreateStretched("blackPanel", &canvas)->gameObject().AddComponent<Engine::Image>();
    black->color = {0, 0, 0, 0};
    auto* blackElement = black->gameObject().AddComponent<UIElement>();
    // One second from clear to 0.85, short of full black, so the scene behind stays faintly
    // visible.
    blackElement->localTweenShow = AlphaTween(black->gameObject(), *black, 0, 0.85f, 1.0f);
    gui.blackPanel = blackElement;
    black->gameObject().SetActive(false);

    // Gets the same event as the pause box, so a listener on OnNewGameEvent serves both ways out
    // of the run.
    gui.losePanel = Quorvale::Scripts::UI::BuildLosePanel(canvas, gui.OnNewGameEvent);

    UIElement* unlock = Screen("unlockCharacterPanel", &canvas, "NEW HERO", {900, 700});
    auto* unlockBox =
        unlock->gameObject().AddComponent<Quorvale::Scripts::UI::Characters::BoxUnlockCharacter>();
    Engine::GameObject* unlockObject = &unlock->gameObject();
    unlockBox->txtCharacterName =
        CreateLabel("txtCharacterName", unlockObject, {{0, 200}, {800, 60}}, "", 44);
    // A white square to begin with, just as the name and description start empty; the box
    // component gets all three to fill in.
    unlockBox->attachmentModel =
        CreatePanel("attachmentModel", unlockObject, {{0, 20}, {240, 240}}, Engine::Color::white());
    unlockBox->characterDescription =
        CreateLabel("characterDescription", unlockObject, {{0, -170}, {800, 140}}, "", 32);
    Engine::Ref<UIElement> unlockRef(unlock);
    CreateButton("btnCloseUnlockInGame", unlockObject, {{0, -285}, {300, 100}}, "OK")
        ->onClick.AddListener([unlockRef] {
            if (unlockRef) unlockRef->close();
        });
    gui.unlockCharacterPanel = unlock;
}

}  // namespace

// The order matters: the shared assets come first because BuildScreens passes them on, and the top
// bar comes before the screens because they wire its pause button.
ENGINE_TEMPLATE("GUIManager", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Engine::Canvas>()->sortingOrder = 10;
    auto* gui = root.AddComponent<GUIManager>();
    // These names are the link to the run manager; a name changed on one side alone would give
    // each side its own asset, and neither would see the other's changes.
    gui->OnNewGameEvent = RunAsset<Engine::SharedEvent>("OnNewGameEvent");
    gui->timeCountDown = RunAsset<Engine::FloatVariable>("timeCountDown");
    gui->itemDrop = RunAsset<Engine::GameObjectCollection>("itemCollection");
    // Without a register worldEntities keeps its initial value, and the rest of the HUD is built
    // all the same.
    if (auto* reg = VariablesAndEventsRegister::Instance()) gui->worldEntities = reg->worldEntities.Get();
    // Only the top bar goes under this object. Overlays, boss bar and screens hang on the root, so
    // hiding hudInGame leaves them as they are.
    Engine::GameObject* hud = &CreateStretched("hudInGame", &root)->gameObject();
    gui->hudInGame = hud;
    BuildTopBar(*hud, *gui);
    BuildOverlays(root, *gui);
    BuildBossBar(root, *gui);
    BuildScreens(root, *gui);
});

}  // namespace GRV::Scripts::Core
