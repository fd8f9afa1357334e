// The home scene "Home": the home screen with its controller, the gem counter, the story and
// endless buttons with their continue lines, the feature buttons and badges, the chapter list, the
// character selection with its weapon choice, and the character-upgraded box. The chapter rows,
// the character tabs and the weapon rows are templates of their own ("ItemStory",
// "CharacterTabItemUI", "ItemSelectWeapon").
//
// The global managers normally come from the splash loader; a home scene opened directly (tests,
// --scene Home) makes the missing ones from the stored object "Database" here.

#include "audio/QMXSoundManager.h"
#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/common/UiFactory.h"
#include "screens/home/BoxChooseCharacter.h"
#include "screens/home/BoxStoryMode.h"
#include "screens/home/HomeBoxes.h"
#include "screens/home/HomeManager.h"
#include "screens/home/ResourceObject.h"
#include "screens/home/promotion/CheckPromotionPopup.h"
#include "screens/home/seasonal/NoelEvent.h"
#include "screens/home/shop/BoxIap.h"
#include "screens/run/dialog/GlobalCanvasDialog.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI {

namespace {

using GRV::Scripts::Core::VariablesAndEventsRegister;
using ZentrikEngine::UI::UIElement;

const Engine::Color kBack{0.09f, 0.1f, 0.17f, 1};
const Engine::Color kPanel{0.14f, 0.15f, 0.24f, 0.98f};
// The alpha leaves the screen behind an open panel visible but dimmed; kLock does the same for a
// locked item at 0.75.
const Engine::Color kShade{0, 0, 0, 0.6f};
const Engine::Color kBadge{0.95f, 0.25f, 0.25f, 1};
const Engine::Color kLock{0.05f, 0.05f, 0.08f, 0.75f};
const Engine::Color kGold{1, 0.8f, 0.25f, 1};

// A run-time variable or event of the home screens, made once and kept like every asset.
template <class T>
T* HomeAsset(const std::string& name) {
    // The name is the identity: callers that pass the same name and type share one object, which
    // is how templates and panels meet without knowing each other. The dynamic_cast gives null
    // both for an unknown name and for an asset of another type, and in either case a new T is
    // added.
    if (T* existing = dynamic_cast<T*>(Engine::Assets::Find(name))) return existing;
    return static_cast<T*>(Engine::Assets::Add(std::make_unique<T>(), name));
}

// The selection panel and the character tabs all hold this one variable, so a choice made through
// a tab is visible to the panel and to the other tabs.
Engine::IntVariable* ChooseCharacterIndex() {
    return HomeAsset<Engine::IntVariable>("chooseCharacter");
}
// Shared by the weapon box, its rows and the character selection. All three must go through this
// function, since a different name would give them separate variables.
Engine::IntVariable* SelectWeaponIndex() {
    return HomeAsset<Engine::IntVariable>("selectWeaponIndex");
}
// Raised by the X button of the character selection; each "ItemStory" row receives the same event.
Engine::SharedEvent* OnCloseChooseCharacter() {
    return HomeAsset<Engine::SharedEvent>("onCloseChooseCharacter");
}

// A small round badge at a corner of its parent.
Engine::GameObject* Badge(const std::string& name, Engine::GameObject* parent,
                          const std::string& text = "!") {
    // The {1, 1} picks the parent's top-right corner, and the offset moves the badge 10 units left
    // and down from there. The position is fixed, so two badges on one parent land on the same
    // spot.
    Engine::Image* badge = CreatePanel(name, parent, {{-10, -10}, {44, 44}, {1, 1}}, kBadge);
    badge->sprite.shape = Engine::ShapeKind::Circle;
    CreateLabel(name + "Text", &badge->gameObject(), {{0, 0}, {44, 44}}, text, 28)->bold = true;
    return &badge->gameObject();
}

// A lock overlay over the whole of its parent.
Engine::GameObject* LockOverlay(const std::string& name, Engine::GameObject* parent,
                                const std::string& text = "LOCKED") {
    Engine::RectTransform* lock = CreateStretched(name, parent);
    // Translucent, so the locked item can still be made out. Children added to the parent before
    // the overlay lie under it, later ones above it, so the place of the LockOverlay call among
    // its siblings matters.
    lock->gameObject().AddComponent<Engine::Image>()->color = kLock;
    // At the foot of the overlay, so the caption under it stays readable.
    CreateLabel(name + "Text", &lock->gameObject(), {{0, 6}, {400, 40}, {0.5f, 0}}, text, 28);
    return &lock->gameObject();
}

// A full-frame panel: a shade that takes the pointer, a box, a title; switched off.
UIElement* Panel(const std::string& name, Engine::GameObject* parent, const std::string& title,
                 Engine::Vector2 size, Engine::GameObject** box) {
    // The shade is the panel's root: the returned UIElement sits on it, and showing or closing
    // that element takes the box and its content along. Callers put their content into *box and
    // their controller component on the root.
    Engine::RectTransform* shade = CreateStretched(name, parent);
    shade->gameObject().AddComponent<Engine::Image>()->color = kShade;
    Engine::Image* inner = CreatePanel(name + "Box", &shade->gameObject(), {{0, 0}, size}, kPanel);
    *box = &inner->gameObject();
    // Placed from the box centre with y pointing up. A box of {1800, 760} puts the title at y =
    // 760 / 2 - 50 = 330 and makes it 1800 - 200 = 1600 wide.
    CreateLabel(name + "Title", *box, {{0, size.y / 2 - 50}, {size.x - 200, 70}}, title, 50)->bold = true;
    auto* element = shade->gameObject().AddComponent<UIElement>();
    shade->gameObject().SetActive(false);
    return element;
}

// Creates a button and attaches its click action in one step. The callable takes no arguments and
// is moved into the listener, so whatever it captures lives as long as the listener does. The
// callers below capture Engine::Ref handles and test them at each click.
template <class Fn>
Engine::Button* Button(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                       const std::string& caption, Fn fn, Engine::Color color = {0.22f, 0.55f, 0.95f, 1}) {
    Engine::Button* button = CreateButton(name, parent, place, caption, color);
    button->onClick.AddListener(std::function<void()>(std::move(fn)));
    return button;
}

// The global managers a home scene needs, when it opens without the splash loader.
void EnsureGlobalManagers() {
    // Done before the check of the managers, so the register is loaded even when all four of them
    // already exist. The result is not kept; later code asks Instance() again.
    if (!VariablesAndEventsRegister::Instance())
        Engine::Assets::Load<VariablesAndEventsRegister>(VariablesAndEventsRegister::StaticTypeName);
    // One absent manager is enough to go on. With only QMXSoundManager absent, for example, the
    // database is loaded, the loop skips the three that exist and makes the fourth.
    const bool missing = !GRV::Scripts::Core::GameManager::InstanceRaw() || !QMXManager::InstanceRaw() ||
                         !QMX::Audio::QMXSoundManager::InstanceRaw() ||
                         !Popup::GlobalCanvasDialog::InstanceRaw();
    if (!missing) return;
    const ResourceObject* database = Engine::Assets::Load<ResourceObject>("Database");
    // Not fatal: the caller does not look at the outcome, and the scene is still built, just
    // without the managers that were absent.
    if (!database) {
        Engine::Log::Error(
            "Home: the resource object \"Database\" could not be loaded; the global managers are not made");
        return;
    }
    // Each global manager keeps the first instance; only the missing ones are made.
    for (const std::string& child : database->children) {
        // Only the four names below can set this to true; a child with any other name is
        // instantiated whenever the loop runs. A new global manager therefore needs a line here as
        // well as a term in the condition for missing.
        bool present = false;
        if (child == "GameManager") present = GRV::Scripts::Core::GameManager::InstanceRaw();
        if (child == "QMXManager") present = QMXManager::InstanceRaw();
        if (child == "QMXSoundManager") present = QMX::Audio::QMXSoundManager::InstanceRaw();
        if (child == "GlobalCanvasDialog") present = Popup::GlobalCanvasDialog::InstanceRaw();
        // A name with no template is skipped without a message.
        if (!present)
            if (const Engine::Template* made = Engine::Template::Find(child)) made->Instantiate();
    }
}

// The scene's wiring of the register's events: the selection opens on showBoxChooseCharacter.
class HomeSceneLinks : public Engine::Component {
public:
    // Filled by BuildChooseCharacter. The listener tests it when the event is raised, not when it
    // subscribes, so the panel may be assigned after OnEnable.
    Engine::Ref<UIElement> chooseCharacterPanel;

protected:
    void OnEnable() override {
        // Without the register or the event nothing is subscribed and listened_ stays null, which
        // makes OnDisable a no-op.
        auto* reg = VariablesAndEventsRegister::Instance();
        if (!reg || !reg->showBoxChooseCharacter) return;
        // Keeps the very event that was subscribed to, so OnDisable removes the listener from that
        // one and does not have to ask the register again.
        listened_ = reg->showBoxChooseCharacter.Get();
        // The lambda holds a bare this, so it must not stay on the event after the component is
        // gone; OnDisable is what takes it off.
        listener_ = listened_->AddListener([this] {
            if (chooseCharacterPanel) chooseCharacterPanel->show();
        });
    }
    void OnDisable() override {
        if (listened_) listened_->RemoveListener(listener_);
        // Marks the subscription as ended, so a further OnDisable does not remove the same id
        // twice.
        listened_ = nullptr;
    }

private:
    Engine::SharedEvent* listened_ = nullptr;
    // The id returned by AddListener; it means something only while listened_ is set.
    uint32_t listener_ = 0;
};

// ---------------- the home screen ----------------

// The boxes the home screen opens: the lucky wheel and the achievements on the controller's events,
// the settings from their button, the daily reward made at once (hidden) so that the controller
// can open it on the first visit; the achievement notices show over the home screen.
void BuildBoxes(Engine::GameObject& canvas, GRV::Scripts::Core::HomeManager& home) {
    // home.panelLuckySpin and home.achievementEvent are read right here, so BuildHomeScene must
    // have assigned them before this call.
    auto* boxes = canvas.AddComponent<Quorvale::Scripts::UI::Home::HomeBoxes>();
    boxes->Add("BoxLuckySpin", home.panelLuckySpin);
    boxes->Add("PanelAchievement", home.achievementEvent);
    Engine::Ref<Quorvale::Scripts::UI::Home::HomeBoxes> boxesRef(boxes);
    // The settings box has no event of its own: the button asks HomeBoxes for it by name.
    Button("ButtonSettings", &canvas, {{40, -40}, {220, 90}, {0, 1}}, "SETTINGS", [boxesRef] {
        if (boxesRef) boxesRef->Open("BoxSettings");
    });
    // Open both creates the box and returns its element, so it is switched off again at once. If
    // it returns null, panelDailyReward is left unset, and the DAILY REWARD button tests for that.
    if (UIElement* daily = boxes->Open("BoxDailyReward")) {
        daily->gameObject().SetActive(false);
        home.panelDailyReward = daily;
    }
    if (const Engine::Template* notices = Engine::Template::Find("PanelAchievementNotify"))
        notices->Instantiate(&canvas);
}

// Builds the visible parts of the home screen and hands each to the controller that drives it:
// HomeManager gets the texts, badges and the endless line, BoxStoryMode the story marks and the
// two groups mainStory and footerMain. The canvas is still switched off here, so both controllers
// have these fields before they are enabled.
void BuildMain(Engine::GameObject& canvas, GRV::Scripts::Core::HomeManager& home,
               StoryMode::BoxStoryMode& story) {
    CreateLabel("Title", &canvas, {{0, -70}, {1200, 110}, {0.5f, 1}}, "QUORVALE", 90)->bold = true;

    Engine::Image* gems = CreatePanel("BoxGem", &canvas, {{-40, -40}, {320, 80}, {1, 1}}, kPanel);
    Engine::Image* gemIcon =
        CreatePanel("gemIcon", &gems->gameObject(), {{-110, 0}, {56, 56}}, {0.3f, 0.7f, 1, 1});
    gemIcon->sprite.shape = Engine::ShapeKind::Triangle;
    auto* boxGem = gems->gameObject().AddComponent<BoxGem>();
    boxGem->txtGemValue = CreateLabel("txtGemValue", &gems->gameObject(), {{40, 0}, {200, 70}}, "0", 40);

    Engine::GameObject* mainStory = &CreateElement("mainStory", &canvas, {{0, 60}, {900, 520}})->gameObject();
    story.mainStory = mainStory;
    Engine::Ref<StoryMode::BoxStoryMode> storyRef(&story);
    Engine::Button* storyButton =
        Button("ButtonStory", mainStory, {{0, 150}, {620, 170}}, "STORY", [storyRef] {
            if (storyRef) storyRef->ShowStoryMode();
        });
    Engine::GameObject* continueMark =
        &CreatePanel("objContinue", &storyButton->gameObject(), {{-20, 20}, {200, 50}, {1, 0}}, kGold)
             ->gameObject();
    CreateLabel("objContinueText", continueMark, {{0, 0}, {200, 50}}, "CONTINUE", 26)->bold = true;
    // This mark and the "N" badge below both start switched off; BoxStoryMode holds them and can
    // turn them on.
    continueMark->SetActive(false);
    story.objContinue = continueMark;
    Engine::GameObject* newMark = Badge("txtNewObj", &storyButton->gameObject(), "N");
    newMark->SetActive(false);
    story.txtNewObj = newMark;
    Engine::GameObject* continueLine =
        &CreateElement("continueLine", mainStory, {{0, 30}, {900, 60}})->gameObject();
    // This line belongs to HomeManager, although the button above it is driven by BoxStoryMode.
    home.levelText = CreateLabel("levelText", continueLine, {{0, 0}, {900, 60}}, "", 34);

    Engine::Ref<GRV::Scripts::Core::HomeManager> homeRef(&home);
    Engine::Button* endless = Button("ButtonEndless", mainStory, {{0, -110}, {620, 150}}, "ENDLESS",
                                     [homeRef] {
                                         if (homeRef) homeRef->PlayEndlessMode();
                                     },
                                     {0.55f, 0.35f, 0.9f, 1});
    // Despite its name, objUnlock is the overlay that marks the mode as locked. It starts switched
    // on, so the button looks locked until the overlay is turned off.
    home.objUnlock = LockOverlay("objUnlock", &endless->gameObject());
    Engine::RectTransform* endlessLine =
        CreateElement("objContinueEndless", mainStory, {{0, -220}, {900, 60}});
    // The field takes the CanvasGroup and not the object or the label, so the controller handles
    // the whole line, text included, through one component.
    home.objContinueEndless = endlessLine->gameObject().AddComponent<Engine::CanvasGroup>();
    home.txtLevelEndless =
        CreateLabel("txtLevelEndless", &endlessLine->gameObject(), {{0, 0}, {900, 60}}, "", 34);

    // Wide enough for the five buttons: 5 * 300 plus 4 gaps of 30 is 1620 of 1700. A sixth would
    // need 1950, so the width or the cells would have to change with it.
    Engine::RectTransform* footer = CreateElement("footerMain", &canvas, {{0, 90}, {1700, 130}, {0.5f, 0}});
    story.footerMain = &footer->gameObject();
    auto* row = footer->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = 30;
    // Without forced expansion the buttons keep the size given in cell; the row decides only their
    // positions, which is why the offset in cell is zero.
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = Engine::TextAnchor::MiddleCenter;
    const UiPlace cell{{0, 0}, {300, 120}};
    Engine::Button* achievements =
        Button("ButtonAchievement", &footer->gameObject(), cell, "ACHIEVEMENTS", [homeRef] {
            if (homeRef) homeRef->ShowInventory();
        });
    // The dot is optional: with no such template the button simply goes without it.
    if (const Engine::Template* dot = Engine::Template::Find("DotAchievement"))
        dot->Instantiate(&achievements->gameObject());
    Engine::Button* spin = Button("ButtonLuckySpin", &footer->gameObject(), cell, "LUCKY WHEEL", [homeRef] {
        if (homeRef) homeRef->ShowLuckySpin();
    });
    // Starts switched on, as does the daily badge below; neither is turned off in this builder.
    home.objEffectLuckySpin = Badge("objEffectLuckySpin", &spin->gameObject());
    Engine::Button* daily =
        Button("ButtonDailyReward", &footer->gameObject(), cell, "DAILY REWARD", [homeRef] {
            if (!homeRef) return;
            // The click is logged before the panel is tested, so it counts even when there is no
            // daily reward box to show.
            homeRef->LogCloudDailyRewardClicked();
            if (homeRef->panelDailyReward) homeRef->panelDailyReward->show();
        });
    home.btnDailyReward = daily;
    home.objEffectDaily = Badge("objEffectDaily", &daily->gameObject());
    Button("ButtonLeaderBoard", &footer->gameObject(), cell, "LEADERBOARD", [homeRef] {
        if (homeRef) homeRef->ShowLeaderBoard();
    });
    Engine::Button* shop = Button("ButtonShop", &footer->gameObject(), cell, "SHOP", [homeRef] {
        if (!homeRef) return;
        // Logged first, then the event is raised. BuildShopPanel receives the same event, so this
        // button needs no pointer to the shop panel.
        homeRef->LogCloudEventShopClick();
        if (homeRef->eventShowIap) homeRef->eventShowIap->Raise();
    });
    // The same 300 by 120 as the button cell and the last child added to it, so it covers the
    // button and its caption completely. It starts switched on.
    home.objPanelShop =
        &CreatePanel("objPanelShop", &shop->gameObject(), {{0, 0}, {300, 120}}, kLock)->gameObject();
}

// Makes only the empty frame of the chapter list. The rows come from BoxStoryMode, which is given
// the parent (attachMent) and the row template (prefabItem).
void BuildChapterLayer(Engine::GameObject& canvas, StoryMode::BoxStoryMode& story) {
    Engine::GameObject* box = nullptr;
    UIElement* layer = Panel("layerStory", &canvas, "CHAPTERS", {1800, 760}, &box);
    story.layerStory = layer;
    // Room for five rows of the template's 310 units: 5 * 310 plus 4 * 24 is 1646 of 1700. Six
    // would need 1980.
    Engine::RectTransform* list = CreateElement("chapterList", box, {{0, -20}, {1700, 520}});
    auto* row = list->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = Engine::TextAnchor::MiddleCenter;
    story.attachMent = &list->gameObject();
    story.prefabItem = Engine::Template::Find("ItemStory");
    Engine::Ref<StoryMode::BoxStoryMode> storyRef(&story);
    // Calls the same method as the STORY button, so ShowStoryMode has to serve both for entering
    // the chapter list and for leaving it.
    Button("ButtonCloseStory", box, {{830, 310}, {90, 90}}, "X",
           [storyRef] {
               if (storyRef) storyRef->ShowStoryMode();
           },
           {0.8f, 0.25f, 0.25f, 1});
}

// ---------------- the character selection ----------------

void BuildChooseCharacter(Engine::GameObject& canvas, HomeSceneLinks& links) {
    using GRV::Scripts::Core::BoxChooseCharacter;
    using GRV::Scripts::Core::BoxSelectWeapon;
    // Builds three sibling panels under the canvas: the selection, the weapon choice and the
    // upgraded box. The selection's frame is made first, so the other two open above it, but its
    // controller is added only once both exist.
    Engine::GameObject* box = nullptr;
    UIElement* panel = Panel("BoxChooseCharacter", &canvas, "CHOOSE YOUR HERO", {1820, 1000}, &box);
    // From here on the showBoxChooseCharacter event has a panel to open.
    links.chooseCharacterPanel = panel;
    Engine::GameObject* root = &panel->gameObject();

    // The weapon choice and the upgraded box come first, so the selection can be given them.
    Engine::GameObject* weaponBox = nullptr;
    UIElement* weaponPanel = Panel("BoxSelectWeapon", &canvas, "STARTING WEAPON", {1400, 800}, &weaponBox);
    auto* selectWeapon = weaponPanel->gameObject().AddComponent<BoxSelectWeapon>();
    selectWeapon->selectWeaponIndex = SelectWeaponIndex();
    // Holds four weapon rows of 260: 4 * 260 plus 3 * 30 is 1130 of 1300. A fifth would bring it
    // to 1420.
    Engine::RectTransform* weaponList = CreateElement("weaponList", weaponBox, {{0, 130}, {1300, 260}});
    auto* weaponRow = weaponList->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    weaponRow->spacing = 30;
    weaponRow->childForceExpandWidth = weaponRow->childForceExpandHeight = false;
    weaponRow->childAlignment = Engine::TextAnchor::MiddleCenter;
    selectWeapon->attachMent = &weaponList->gameObject();
    selectWeapon->prefabItem = Engine::Template::Find("ItemSelectWeapon");
    // The icon, name and description form one info area for the whole box, apart from the rows;
    // the texts start empty.
    selectWeapon->boxInfoItemIcon =
        CreatePanel("boxInfoItemIcon", weaponBox, {{-500, -130}, {130, 130}}, Engine::Color::white());
    selectWeapon->boxInfoItemName =
        CreateLabel("boxInfoItemName", weaponBox, {{100, -80}, {1000, 60}}, "", 42);
    selectWeapon->boxInfoItemDescription =
        CreateLabel("boxInfoItemDescription", weaponBox, {{100, -170}, {1000, 110}}, "", 30);
    Engine::Ref<BoxSelectWeapon> weaponRef(selectWeapon);
    // Confirms through the box's Select. A click on a row calls the row's own Select, which is a
    // different method.
    Button("ButtonSelectWeaponConfirm", weaponBox, {{0, -320}, {360, 100}}, "CHOOSE", [weaponRef] {
        if (weaponRef) weaponRef->Select();
    });

    Engine::GameObject* upgradeBox = nullptr;
    UIElement* upgradePanel =
        Panel("BoxUpgradeCardCharacter", &canvas, "HERO UPGRADED", {1200, 760}, &upgradeBox);
    // The controller sits on the panel's root, while its parts are children of the inner box.
    auto* upgraded = upgradePanel->gameObject().AddComponent<Characters::BoxUpgradeCardCharacter>();
    upgraded->attachmentModel =
        CreatePanel("attachmentModel", upgradeBox, {{-380, 80}, {240, 240}}, Engine::Color::white());
    upgraded->txtInfo1 = CreateLabel("txtInfo1", upgradeBox, {{150, 170}, {760, 110}}, "", 30);
    upgraded->txtInfo2 = CreateLabel("txtInfo2", upgradeBox, {{150, 40}, {760, 110}}, "", 30);
    Engine::GameObject* weaponGroup =
        &CreateElement("boxWeapon", upgradeBox, {{0, -160}, {1000, 130}})->gameObject();
    upgraded->boxWeapon = weaponGroup;
    // The rank frame is made before the icon and shares its centre, so the icon is drawn on top
    // and (120 - 90) / 2 = 15 units of the frame show on each side.
    upgraded->boxRank = CreatePanel("boxRank", weaponGroup, {{-400, 0}, {120, 120}}, {0.4f, 0.4f, 0.45f, 1});
    upgraded->iconWeapon =
        CreatePanel("iconWeapon", weaponGroup, {{-400, 0}, {90, 90}}, Engine::Color::white());
    upgraded->txtNameOfWeapon = CreateLabel("txtNameOfWeapon", weaponGroup, {{100, 0}, {800, 60}}, "", 34);
    Engine::Ref<UIElement> upgradeRef(upgradePanel);
    // Only closes this box; the selection under it stays as it was and no event is raised.
    Button("ButtonCloseUpgrade", upgradeBox, {{0, -300}, {300, 100}}, "OK", [upgradeRef] {
        if (upgradeRef) upgradeRef->close();
    });

    // Added to the shade rather than to the inner box, so it is enabled and disabled together with
    // the panel.
    auto* choose = root->AddComponent<BoxChooseCharacter>();
    choose->chooseCharacter = ChooseCharacterIndex();
    choose->selectWeaponIndex = SelectWeaponIndex();
    // The weapon choice is passed as its controller, but the upgraded box in the next line as its
    // plain UIElement.
    choose->boxSelectWeapon = selectWeapon;
    choose->boxCharacterUpgrade = upgradePanel;

    // Fits nine tabs of 180: 9 * 180 plus 8 * 12 is 1716 of 1760. Ten would need 1908.
    Engine::RectTransform* tabs = CreateElement("characterTabs", box, {{0, 300}, {1760, 220}});
    auto* tabRow = tabs->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    tabRow->spacing = 12;
    tabRow->childForceExpandWidth = tabRow->childForceExpandHeight = false;
    tabRow->childAlignment = Engine::TextAnchor::MiddleCenter;
    choose->attachMent = &tabs->gameObject();
    choose->prefabItem = Engine::Template::Find("CharacterTabItemUI");

    choose->nameCharacter = CreateLabel("nameCharacter", box, {{-600, 150}, {520, 60}}, "", 44);
    choose->attachmentModel =
        CreatePanel("attachmentModel", box, {{-600, -10}, {220, 220}}, Engine::Color::white());
    // Same place and size as the portrait and made after it, so it covers the portrait when
    // switched on. The "?" is its child and appears with it.
    Engine::GameObject* soon =
        &CreatePanel("comingSoonObj", box, {{-600, -10}, {220, 220}}, kLock)->gameObject();
    CreateLabel("comingSoonText", soon, {{0, 0}, {220, 60}}, "?", 80);
    soon->SetActive(false);
    choose->comingSoonObj = soon;
    CreateLabel("levelCaption", box, {{-650, -160}, {120, 50}}, "Lv", 34);
    choose->txtCharacterLevel = CreateLabel("txtCharacterLevel", box, {{-560, -160}, {120, 50}}, "1", 34);
    choose->descriptionCharacter =
        CreateLabel("descriptionCharacter", box, {{200, 110}, {1100, 170}}, "", 30);

    // The frame, the weapon icon and the "N" badge share this group. The icon is given to
    // BoxChooseCharacter, the frame and the badge to BoxRankWeaponSelect, so two components work
    // on one picture.
    Engine::GameObject* rankGroup =
        &CreateElement("boxRankWeaponSelect", box, {{-100, -60}, {120, 120}})->gameObject();
    auto* rank = rankGroup->AddComponent<Characters::BoxRankWeaponSelect>();
    rank->boxRank = CreatePanel("boxRank", rankGroup, {{0, 0}, {120, 120}}, {0.4f, 0.4f, 0.45f, 1});
    choose->iconWeapon = CreatePanel("iconWeapon", rankGroup, {{0, 0}, {90, 90}}, Engine::Color::white());
    rank->iconNoticeNewWeaponUnlock = Badge("iconNoticeNewWeaponUnlock", rankGroup, "N");
    rank->iconNoticeNewWeaponUnlock->SetActive(false);
    choose->boxRankWeaponSelect = rank;
    choose->weaponName =
        CreateLabel("weaponName", box, {{250, -60}, {560, 60}}, "", 34, Engine::TextAnchor::MiddleLeft);
    // One handle serves the five buttons that follow: WEAPONS, upgrade, both purchases and START.
    // Each listener copies it and tests it before the call.
    Engine::Ref<BoxChooseCharacter> chooseRef(choose);
    Button("ButtonSelectWeapon", box, {{680, -60}, {260, 90}}, "WEAPONS", [chooseRef] {
        if (chooseRef) chooseRef->ShowSelectWeapon();
    });

    Engine::GameObject* bestDay = &CreateElement("objBestDay", box, {{200, -170}, {700, 60}})->gameObject();
    choose->objBestDay = bestDay;
    choose->txtBestDay = CreateLabel("txtBestDay", bestDay, {{0, 0}, {700, 60}}, "", 32);
    // Switching off the group takes the label with it, so the line is off until objBestDay is
    // turned on.
    bestDay->SetActive(false);

    // The lower row leaves 60 units between its places: this button spans x -660 to -240, the gem
    // purchase -180 to 180, and the last place 240 to 660.
    Engine::Button* upgrade = Button("ButtonUpgradeCharacter", box, {{-450, -380}, {420, 110}}, "",
                                     [chooseRef] {
                                         if (chooseRef) chooseRef->UpgradeCharacter();
                                     },
                                     {0.3f, 0.75f, 0.4f, 1});
    choose->objButtonUpgradeCharacter = &upgrade->gameObject();
    choose->imgUpgradeCharacter = CreatePanel("imgUpgradeCharacter", &upgrade->gameObject(),
                                              {{-150, 0}, {70, 70}}, Engine::Color::white());
    choose->txtUpgradeCharacterLevel =
        CreateLabel("txtUpgradeCharacterLevel", &upgrade->gameObject(), {{40, 0}, {300, 80}}, "", 36);
    // The button shows its own icon and level label, so the caption made by CreateButton is
    // switched off. ButtonCaption may return null, hence the test.
    if (Engine::Text* caption = ButtonCaption(*upgrade)) caption->gameObject().SetActive(false);

    Engine::Button* gem = Button("ButtonBuyCharacterGem", box, {{0, -380}, {360, 110}}, "",
                                 [chooseRef] {
                                     // The argument picks the way of paying: true for gems, false
                                     // for the button with the price icon and price label.
                                     if (chooseRef) chooseRef->BuyCharacter(true);
                                 },
                                 {0.3f, 0.6f, 1, 1});
    choose->objButtonBuyCharacterGem = &gem->gameObject();
    Engine::Button* pieces = Button("ButtonBuyCharacter", box, {{450, -380}, {420, 110}}, "",
                                    [chooseRef] {
                                        if (chooseRef) chooseRef->BuyCharacter(false);
                                    },
                                    {0.85f, 0.55f, 0.2f, 1});
    choose->objButtonBuyCharacter = &pieces->gameObject();
    choose->imgPrice =
        CreatePanel("imgPrice", &pieces->gameObject(), {{-150, 0}, {70, 70}}, Engine::Color::white());
    choose->txtPriceValue = CreateLabel("txtPriceValue", &pieces->gameObject(), {{40, 0}, {320, 80}}, "", 34);
    if (Engine::Text* caption = ButtonCaption(*pieces)) caption->gameObject().SetActive(false);
    // Takes exactly the place of the purchase button above, so only one of the two should be on at
    // a time. The controller holds both objects for that; if both were on, START would cover the
    // other.
    Engine::Button* start = Button("ButtonStart", box, {{450, -380}, {420, 110}}, "START",
                                   [chooseRef] {
                                       if (chooseRef) chooseRef->StartNewGame();
                                   },
                                   {0.95f, 0.6f, 0.15f, 1});
    choose->objButtonStart = &start->gameObject();

    Engine::Ref<UIElement> panelRef(panel);
    Button("ButtonCloseChooseCharacter", box, {{850, 440}, {90, 90}}, "X",
           [panelRef] {
               if (panelRef) panelRef->close();
               // Closing comes first, so listeners of the event find the panel already told to
               // close. Of the close buttons built here only this one raises the event.
               OnCloseChooseCharacter()->Raise();
           },
           {0.8f, 0.25f, 0.25f, 1});
}

// Puts the scene together in a fixed order: global managers, camera, a switched-off canvas, the
// controllers and their events, then the builders that fill in the controllers' fields, and last
// the canvas is switched on.
void BuildHomeScene(Engine::Scene&) {
    EnsureGlobalManagers();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>();

    auto* reg = VariablesAndEventsRegister::Instance();
    Engine::GameObject* canvas = Engine::GameObject::Create("HomeCanvas");
    // Off while it is being filled, so that the components under it are enabled only by the last
    // line, when their fields are set. Switching it on earlier would start the controllers with
    // half of their references empty.
    canvas->SetActive(false);
    canvas->AddComponent<Engine::Canvas>();
    CreateStretched("Background", canvas)->gameObject().AddComponent<Engine::Image>()->color = kBack;
    auto* links = canvas->AddComponent<HomeSceneLinks>();

    // A small object that only carries the component; what BoxStoryMode shows hangs elsewhere
    // under the canvas and is reached through its fields.
    Engine::GameObject* storyObject =
        &CreateElement("BoxStoryMode", canvas, {{0, 0}, {10, 10}})->gameObject();
    auto* story = storyObject->AddComponent<StoryMode::BoxStoryMode>();
    Engine::GameObject* homeObject = Engine::GameObject::Create("HomeManager", canvas);
    auto* home = homeObject->AddComponent<GRV::Scripts::Core::HomeManager>();
    home->continueStoryMode = story;
    // The register can still be absent if it failed to load. Then the data and the new-game event
    // stay unset, while the four events below exist in any case.
    if (reg) {
        home->mainData = reg->userDataVariable.Get();
        home->newGameEvent = reg->startNewGame.Get();
    }
    // These must be set before the builders run: BuildShopPanel takes eventShowIap and BuildBoxes
    // takes two of the others as they are at that moment.
    home->achievementEvent = HomeAsset<Engine::SharedEvent>("achievementEvent");
    home->panelLeaderBoard = HomeAsset<Engine::SharedEvent>("panelLeaderBoard");
    home->panelLuckySpin = HomeAsset<Engine::SharedEvent>("panelLuckySpin");
    home->eventShowIap = HomeAsset<Engine::SharedEvent>("eventShowIap");

    BuildMain(*canvas, *home, *story);
    // The shop, offer and event boxes sit over the home screen, under the chapters and selection.
    GRV::Scripts::Core::BuildPromotionIcon(*canvas);
    Noel::BuildNoelEvent(*canvas);
    home->panelShopIap = IAP::BuildShopPanel(*canvas, home->eventShowIap);
    GRV::Scripts::Core::BuildPromotionLayer();
    // Later siblings are drawn above earlier ones, so moving a builder call changes which box
    // covers which.
    BuildChapterLayer(*canvas, *story);
    BuildChooseCharacter(*canvas, *links);
    BuildBoxes(*canvas, *home);
    canvas->SetActive(true);
}

// The constant exists only for its initialiser: the comma expression registers the builder during
// static initialisation and then yields true.
const bool registered = (Engine::SceneManager::RegisterScene("Home", BuildHomeScene), true);

}  // namespace

// ---------------- the rows ----------------

// A chapter: its label, the zone's name, the lock overlay with its hint; the whole row is its button.
ENGINE_TEMPLATE("ItemStory", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({310, 480});
    auto* face = root.AddComponent<Engine::Image>();
    face->color = {0.22f, 0.3f, 0.5f, 1};
    auto* row = root.AddComponent<StoryMode::ItemStory>();
    // The row's background is the root's own image, so changing it restyles the whole clickable
    // face.
    row->imgBackground = face;
    auto* button = root.AddComponent<Engine::Button>();
    row->_button = button;
    Engine::Ref<StoryMode::ItemStory> rowRef(row);
    button->onClick.AddListener([rowRef] {
        if (rowRef) rowRef->SetCurrentZoneData();
    });
    row->txtChapter = CreateLabel("txtChapter", &root, {{0, 170}, {290, 60}}, "", 40);
    row->txtChapter->bold = true;
    row->txtNameChapter = CreateLabel("txtNameChapter", &root, {{0, 60}, {290, 120}}, "", 32);
    // The overlay's own caption stays empty because the hint below takes its place. As a child of
    // the overlay, the hint comes and goes with it.
    Engine::GameObject* lock = LockOverlay("objUnlock", &root, "");
    row->txtUnlockZone = CreateLabel("txtUnlockZone", lock, {{0, -120}, {290, 140}}, "", 28);
    row->objUnlock = lock;
    // Found by name, so it is the same event object that the selection's X button raises.
    row->onCloseChooseCharacter = OnCloseChooseCharacter();
});

// A character tab: the model, the name, the class icon, the chosen frame, the lock and three badges.
ENGINE_TEMPLATE("CharacterTabItemUI", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({180, 210});
    root.AddComponent<Engine::Image>()->color = {0.2f, 0.22f, 0.34f, 1};
    auto* tab = root.AddComponent<GRV::Scripts::Core::CharacterTabItemUI>();
    tab->currentChooseCharacterIndex = ChooseCharacterIndex();
    // As large as the tab and only 45 percent opaque. It is made before the model and the name, so
    // it tints the background behind them without covering them.
    Engine::GameObject* chosen =
        &CreatePanel("chooseLayer", &root, {{0, 0}, {180, 210}}, {1, 0.8f, 0.25f, 0.45f})->gameObject();
    tab->chooseLayer = chosen;
    tab->skeletonView = CreatePanel("skeletonView", &root, {{0, 20}, {110, 110}}, Engine::Color::white());
    tab->nameCharacterLabel = CreateLabel("nameCharacterLabel", &root, {{0, -80}, {175, 40}}, "", 24);
    tab->iconClass = CreatePanel("iconClass", &root, {{16, -16}, {40, 40}, {0, 1}}, Engine::Color::white());
    // Made after the model, the name and the class icon, so it darkens them; the coming-soon icon
    // and the badges follow and stay clear above it.
    tab->lockLayer = LockOverlay("lockLayer", &root, "");
    tab->iconComingSoon = CreatePanel("iconComingSoon", &root, {{0, 20}, {80, 80}}, kLock);
    // Both of these badges land on the same corner spot, so they can be read only one at a time;
    // canUpgrade, made second, would cover canBuyCharacter.
    tab->canBuyCharacter = Badge("canBuyCharacter", &root, "$");
    tab->canUpgrade = Badge("canUpgrade", &root, "^");
    tab->bestOfDay = &CreatePanel("bestOfDay", &root, {{0, 10}, {60, 40}, {0.5f, 0}}, kGold)->gameObject();
    auto* button = root.AddComponent<Engine::Button>();
    Engine::Ref<GRV::Scripts::Core::CharacterTabItemUI> tabRef(tab);
    button->onClick.AddListener([tabRef] {
        if (tabRef) tabRef->Choose();
    });
});

// A starting weapon: its icon in the rank frame, its name, the focus marker, the lock and the notice.
ENGINE_TEMPLATE("ItemSelectWeapon", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({260, 250});
    root.AddComponent<Engine::Image>()->color = {0.2f, 0.22f, 0.34f, 1};
    auto* row = root.AddComponent<GRV::Scripts::Core::ItemSelectWeapon>();
    // All rows share this variable with the weapon box and the character selection, so they refer
    // to the same chosen index.
    row->selectWeaponIndex = SelectWeaponIndex();
    Engine::GameObject* focus =
        &CreatePanel("selectWeapon", &root, {{0, 0}, {260, 250}}, {1, 0.8f, 0.25f, 0.45f})->gameObject();
    row->selectWeapon = focus;
    row->boxRank = CreatePanel("boxRank", &root, {{0, 30}, {140, 140}}, {0.4f, 0.4f, 0.45f, 1});
    row->icon = CreatePanel("icon", &root, {{0, 30}, {100, 100}}, Engine::Color::white());
    row->nameLabel = CreateLabel("nameLabel", &root, {{0, -85}, {250, 50}}, "", 28);
    // Placed after the icon and the name to darken both, and before the "N" badge, which therefore
    // stays bright on a locked weapon.
    Engine::GameObject* lock = LockOverlay("objLock", &root, "");
    row->txtLock = CreateLabel("txtLock", lock, {{0, -40}, {250, 80}}, "", 26);
    row->objLock = lock;
    row->iconNoticeNewWeaponUnlock = Badge("iconNoticeNewWeaponUnlock", &root, "N");
    auto* button = root.AddComponent<Engine::Button>();
    // The row keeps its button as well, so it can reach it without a lookup.
    row->currentButton = button;
    Engine::Ref<GRV::Scripts::Core::ItemSelectWeapon> rowRef(row);
    button->onClick.AddListener([rowRef] {
        if (rowRef) rowRef->Select();
    });
});

}  // namespace Quorvale::Scripts::UI
