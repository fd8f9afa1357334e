/*
 * Builds the widget trees of the in-run shop, the item info box and the lucky upgrade offer in
 * code, and fills the fields of the components that drive them. The three Build functions at the
 * end work on screen objects they are given, while the helpers above make the pieces they repeat.
 * Slot rows are registered as templates under a name, and BuildShop finds them again by that same
 * name. Button handlers hold a Ref and test it before calling, so a click on an empty ref does
 * nothing.
 */
#include "screens/run/shop/ShopScreen.h"

#include "data/stats/WeaponStatCollection.h"
#include "engine/Template.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIGrid.h"
#include "screens/common/UiFactory.h"
#include "screens/home/BoxInfo.h"
#include "screens/run/shop/EquipmentItemInventoryBehaviour.h"
#include "screens/run/shop/PanelLuckyUpgrade.h"
#include "screens/run/shop/PanelUpgrade.h"
#include "screens/run/shop/WeaponInventoryBehaviour.h"

namespace Quorvale::Scripts::UI {

namespace {

const Engine::Color kCard{0.16f, 0.18f, 0.28f, 1};
const Engine::Color kCell{0.12f, 0.13f, 0.2f, 1};
const Engine::Color kStar{1, 0.85f, 0.25f, 1};

// The weapon stats the cards list, in this order.
std::vector<const GRV::Scripts::Core::WeaponStatItem*> ShownWeaponStats() {
    // Ids the collection doesn't know are skipped, and without a collection the list is empty. The
    // cards take the result once, when they are built, so stats that become available later don't
    // reach them.
    std::vector<const GRV::Scripts::Core::WeaponStatItem*> shown;
    if (const auto* stats = GRV::Scripts::Core::WeaponStatCollection::Instance())
        for (const char* id : {"Damage", "SpeedAttack", "RangeAttack", "LivesProjectile"})
            if (const auto* stat = stats->GetStat(id)) shown.push_back(stat);
    return shown;
}

// Makes a one-column list whose rows are 34 high and as wide as the given place. The grid and the
// BoxAttribute sit on the same object, which is also the attachment point, so what is attached
// there falls under the grid's layout. The pivot at the top edge keeps the first row in place
// while further rows go below it.
GRV::Scripts::Core::BoxAttribute* AttributeList(Engine::GameObject* parent, const UiPlace& place) {
    Engine::GameObject* list = &CreateElement("boxAttributes", parent, place)->gameObject();
    auto* grid = list->AddComponent<ZentrikEngine::UI::UIGrid>();
    grid->cellSize = {place.size.x, 34};
    grid->col = 1;
    grid->hideInactive = true;
    grid->pivot = {0.5f, 1};
    auto* box = list->AddComponent<GRV::Scripts::Core::BoxAttribute>();
    box->attachMent = list;
    box->prefabItem = Engine::Template::Find("AttributeItem");
    return box;
}

// Lays count stars in a row centred on the given point and returns them from left to right, so
// index 0 is the leftmost. With 5 stars of size 18 the bar is 90 wide and the offsets are -36,
// -18, 0, 18 and 36; a single star lands at 0. Dividing by 2.0f keeps the half step an even count
// needs: 4 stars start at -1.5 sizes.
std::vector<Engine::Ref<Engine::GameObject>> Stars(Engine::GameObject* parent, Engine::Vector2 at, int count,
                                                   float size) {
    Engine::GameObject* bar = &CreateElement("stars", parent, {at, {size * count, size}})->gameObject();
    std::vector<Engine::Ref<Engine::GameObject>> stars;
    for (int i = 0; i < count; ++i) {
        Engine::Image* star = CreatePanel("star" + std::to_string(i), bar,
                                          {{(i - (count - 1) / 2.0f) * size, 0}, {size, size}}, kStar);
        star->sprite.shape = Engine::ShapeKind::Star;
        star->raycastTarget = false;
        stars.emplace_back(&star->gameObject());
    }
    return stars;
}

// A scale punch on real time: the merge's feedback.
Engine::TweenPlayer* Punch(Engine::GameObject& object) {
    // The player is only set up here and handed back; the weapon row keeps it as
    // OnUpgradeFeedbacks. Unscaled time lets the punch run even while the game's time scale is
    // zero.
    auto* player = object.AddComponent<Engine::TweenPlayer>();
    player->duration = 0.4f;
    player->timeMode = Engine::TimeMode::Unscaled;
    auto* track = player->AddTrack<Engine::TweenScaleTrack>();
    track->target = &object;
    // The row jumps to 1.35 times its size and shrinks back. OutBack overshoots its target, so the
    // scale dips a little below 1 before it settles there.
    track->from = {1.35f, 1.35f};
    track->to = {1, 1};
    track->ease = Engine::Ease::OutBack;
    return player;
}

// One weapon slot, 100 wide in the shop's 110 grid cells, which leaves a gap of 10. The name must
// stay equal to the one BuildShop looks up.
ENGINE_TEMPLATE("SlotWeaponInventory", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta({100, 100});
    root.AddComponent<Engine::Image>()->color = kCell;
    auto* row = root.AddComponent<SlotWeaponInventoryBehaviour>();
    row->boxRank = CreatePanel("boxRank", &root, {{0, 0}, {92, 92}}, Engine::Color::white());
    row->boxRank->raycastTarget = false;
    // Raised by 6 to make room for the stars: the icon reaches down to -26 and the star row,
    // centred at -36 and 18 high, begins at -27. A bigger icon or star would make them overlap.
    row->icon = CreatePanel("icon", &root, {{0, 6}, {64, 64}}, Engine::Color::white());
    row->icon->raycastTarget = false;
    row->quantity = CreateLabel("quantity", &root, {{30, 30}, {40, 30}}, "", 22);
    row->stars = Stars(&root, {0, -36}, 5, 18);
    row->OnUpgradeFeedbacks = Punch(root);
});

// The equipment counterpart of the weapon slot: no stars and no punch, so the icon can sit in the
// middle.
ENGINE_TEMPLATE("SlotEquipmentItemInventory", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta({100, 100});
    root.AddComponent<Engine::Image>()->color = kCell;
    auto* row = root.AddComponent<SlotEquipmentItemInventoryBehaviour>();
    row->boxRank = CreatePanel("boxRank", &root, {{0, 0}, {92, 92}}, Engine::Color::white());
    row->boxRank->raycastTarget = false;
    row->icon = CreatePanel("icon", &root, {{0, 0}, {64, 64}}, Engine::Color::white());
    row->icon->raycastTarget = false;
    row->quantity = CreateLabel("quantity", &root, {{30, 30}, {40, 30}}, "", 22);
});

// One shop card. The face carries its own button for the item's info, with the buy buttons as
// children on top; the rank box and icon take no raycasts, so a tap on them reaches the face. The
// index only makes the object names distinct, such as btnBuy0 and btnBuy1.
CardEquipmentItem* Card(Engine::GameObject* parent, int index, Engine::Vector2 at) {
    const std::string n = std::to_string(index);
    Engine::Image* face = CreatePanel("cardItem" + n, parent, {at, {380, 600}}, kCard);
    Engine::GameObject* root = &face->gameObject();
    auto* card = root->AddComponent<CardEquipmentItem>();
    card->cardButton = root->AddComponent<Engine::Button>();
    Engine::Ref<CardEquipmentItem> ref(card);
    card->cardButton->onClick.AddListener([ref] {
        if (ref) ref->ShowWeaponInfo();
    });
    card->boxRank = CreatePanel("boxRank", root, {{0, 200}, {150, 150}}, Engine::Color::white());
    card->boxRank->raycastTarget = false;
    card->icon = CreatePanel("icon", root, {{0, 205}, {104, 104}}, Engine::Color::white());
    card->icon->raycastTarget = false;
    card->nameLabel = CreateLabel("nameLabel", root, {{0, 98}, {360, 50}}, "", 34);
    card->nameLabel->bold = true;
    card->categoryWeapon = CreateLabel("categoryWeapon", root, {{0, 60}, {360, 34}}, "", 26);
    card->boxAttributes = AttributeList(root, {{0, 20}, {340, 34}, {0.5f, 0.5f}});
    card->des = CreateLabel("des", root, {{0, -165}, {350, 70}}, "", 22);
    card->displayStatForWeapon = ShownWeaponStats();
    card->btnBuy = CreateButton("btnBuy" + n, root, {{0, -248}, {300, 76}}, "");
    // The price label is the buy button's own caption, so writing the price changes the text on
    // the button.
    card->priceItem = ButtonCaption(*card->btnBuy);
    card->btnBuy->onClick.AddListener([ref] {
        if (ref) ref->Buy();
    });
    // Has the same position and size as btnBuy, so the two are alternatives: with both active, one
    // would cover the other. It starts hidden, which leaves the coin purchase as the initial
    // state.
    card->btnBuyADS =
        CreateButton("btnBuyADS" + n, root, {{0, -248}, {300, 76}}, "FREE (video)", {0.62f, 0.3f, 0.85f, 1});
    card->btnBuyADS->onClick.AddListener([ref] {
        if (ref) ref->BuySecondChoice();
    });
    card->btnBuyADS->gameObject().SetActive(false);
    return card;
}

}  // namespace

// Fills the PanelUpgrade it adds to the screen. The panel is created first because the handlers
// below capture a Ref to it.
void BuildShop(Engine::GameObject& screen) {
    auto* panel = screen.AddComponent<PanelUpgrade>();
    Engine::Ref<PanelUpgrade> ref(panel);
    // The cards are centred at x = -660, -250 and 160; with a width of 380 the step of 410 leaves
    // 30 between them. They are added from left to right, and that order is the card order the
    // panel works with.
    for (int i = 0; i < 3; ++i) panel->cardItemChoose.emplace_back(Card(&screen, i, {-660.0f + 410 * i, 30}));

    CreateLabel("weaponsTitle", &screen, {{560, 330}, {300, 50}}, "WEAPONS", 30,
                Engine::TextAnchor::MiddleLeft);
    // 440 by 220 holds four columns and two lines of 110 cells, so eight slots fit. Changing the
    // cell size or the column count means resizing this area too.
    Engine::GameObject* weapons =
        &CreateElement("weaponInventory", &screen, {{640, 210}, {440, 220}})->gameObject();
    auto* weaponGrid = weapons->AddComponent<ZentrikEngine::UI::UIGrid>();
    weaponGrid->cellSize = {110, 110};
    weaponGrid->col = 4;
    auto* weaponList = weapons->AddComponent<WeaponInventoryBehaviour>();
    weaponList->attachMent = weapons;
    weaponList->prefabItem = Engine::Template::Find("SlotWeaponInventory");
    weaponList->quantityItemLabel =
        CreateLabel("quantityItemLabel", &screen, {{800, 330}, {140, 50}}, "", 30);
    panel->weaponInventory = weaponList;

    CreateLabel("equipmentTitle", &screen, {{560, 60}, {300, 50}}, "EQUIPMENT", 30,
                Engine::TextAnchor::MiddleLeft);
    Engine::GameObject* equipment =
        &CreateElement("equipmentInventory", &screen, {{640, -10}, {440, 110}})->gameObject();
    auto* equipmentGrid = equipment->AddComponent<ZentrikEngine::UI::UIGrid>();
    equipmentGrid->cellSize = {110, 110};
    equipmentGrid->col = 4;
    // The area is only one line high, so its growth has to go downwards, away from the title above
    // it.
    equipmentGrid->pivot = {0.5f, 1};  // the first line at the top, more lines below
    auto* equipmentList = equipment->AddComponent<EquipmentItemInventoryBehaviour>();
    equipmentList->attachMent = equipment;
    equipmentList->prefabItem = Engine::Template::Find("SlotEquipmentItemInventory");
    // Repeats the grid's col and has to change together with it; the minimum of 4 slots is exactly
    // one full line.
    equipmentList->columInventory = 4;
    equipmentList->minSlot = 4;
    panel->equipmentInventory = equipmentList;

    CreateLabel("reRollTitle", &screen, {{-450, -330}, {300, 40}}, "RE-ROLL", 26);
    // The "0" is just a first caption; the panel puts the current price into this text.
    panel->btnReRoll =
        CreateButton("btnReRoll", &screen, {{-450, -385}, {300, 80}}, "0", {0.95f, 0.6f, 0.2f, 1});
    panel->btnReRoll->onClick.AddListener([ref] {
        if (ref) ref->ReRoll();
    });

    Engine::Image* lockBox = CreatePanel("toggleLock", &screen, {{-170, -385}, {70, 70}}, kCell);
    Engine::Image* check =
        CreatePanel("toggleLockCheck", &lockBox->gameObject(), {{0, 0}, {50, 50}}, {0.35f, 0.85f, 0.5f, 1});
    // The check mark lies over the middle of the box, and the Toggle is on the box. Without this,
    // the mark could catch the taps meant for the toggle.
    check->raycastTarget = false;
    auto* toggle = lockBox->gameObject().AddComponent<Engine::Toggle>();
    toggle->SetGraphic(check);
    // Sets the unlocked start state silently and before the listener is added, so building the
    // screen never counts as the player changing the lock.
    toggle->SetIsOnWithoutNotify(false);
    // The new value is dropped here because OnLockValueChanged takes no argument; the panel has
    // toggleLock to read it from.
    toggle->onValueChanged.AddListener([ref](bool) {
        if (ref) ref->OnLockValueChanged();
    });
    panel->toggleLock = toggle;
    CreateLabel("lockLabel", &screen, {{-40, -385}, {160, 60}}, "LOCK", 30, Engine::TextAnchor::MiddleLeft);

    CreateButton("ButtonContinue", &screen, {{640, -385}, {380, 100}}, "CONTINUE")
        ->onClick.AddListener([ref] {
            if (ref) ref->ContinueGame();
        });

    // The merge tutorial, once for good.
    Engine::RectTransform* tutorial = CreateStretched("tutorialMerge", &screen);
    tutorial->gameObject().AddComponent<Engine::Image>()->color = {0, 0, 0, 0.6f};
    Engine::GameObject* tutorialObject = &tutorial->gameObject();
    CreatePanel("tutorialBox", tutorialObject, {{0, 0}, {900, 420}}, kCard);
    CreateLabel("tutorialText", tutorialObject, {{0, 140}, {840, 80}},
                "Drag a weapon onto its twin to merge them", 34);
    // The pair stands at x = -130 and 130, leaving the middle to the plus sign. Both icons start
    // blank and are kept in iconsTutorial, left one first, for the panel to fill.
    for (int i = 0; i < 2; ++i)
        panel->iconsTutorial.emplace_back(CreatePanel("tutorialIcon" + std::to_string(i), tutorialObject,
                                                      {{-130.0f + 260 * i, 10}, {120, 120}},
                                                      Engine::Color::white()));
    CreateLabel("tutorialArrow", tutorialObject, {{0, 10}, {120, 120}}, "+", 80);
    auto* tutorialElement = tutorialObject->AddComponent<ZentrikEngine::UI::UIElement>();
    Engine::Ref<ZentrikEngine::UI::UIElement> tutorialRef(tutorialElement);
    CreateButton("btnCloseTutorialMerge", tutorialObject, {{0, -140}, {240, 90}}, "OK")
        ->onClick.AddListener([tutorialRef] {
            if (tutorialRef) tutorialRef->close();
        });
    panel->tutorialElement = tutorialElement;
    // Hidden until the panel opens it through tutorialElement; the OK button closes it through
    // that same element.
    tutorialObject->SetActive(false);
}

// Builds two cards in the same spot, one for an owned item with stars and a sell button, one for a
// catalogue item with neither. Both start inactive, and BoxInfo gets a reference to each. The
// screen must already have its UIElement, since the close button looks it up once, here.
void BuildInfoBox(Engine::GameObject& screen) {
    using InfoItems::BoxInfoItem;
    using InfoItems::BoxInfoItemHome;
    auto* box = screen.AddComponent<InfoItems::BoxInfo>();
    // Fills the views both cards share. It takes them as InfoCardViews, so a card type has to
    // derive from that to be passed in.
    auto fill = [](Engine::GameObject* root, InfoItems::InfoCardViews& views) {
        views.boxRank = CreatePanel("boxRank", root, {{0, 220}, {150, 150}}, Engine::Color::white());
        views.icon = CreatePanel("icon", root, {{0, 225}, {104, 104}}, Engine::Color::white());
        views.nameLabel = CreateLabel("nameLabel", root, {{0, 110}, {600, 56}}, "", 40);
        views.nameLabel->bold = true;
        views.rank = CreateLabel("rank", root, {{0, 68}, {600, 36}}, "", 28);
        views.boxAttributes = AttributeList(root, {{0, 30}, {400, 34}, {0.5f, 0.5f}});
        views.des = CreateLabel("des", root, {{0, -170}, {600, 80}}, "", 26);
        views.displayStatForWeapon = ShownWeaponStats();
    };
    Engine::GameObject* owned = &CreateElement("cardItemChoose", &screen, {{0, 0}, {700, 640}})->gameObject();
    auto* ownedCard = owned->AddComponent<BoxInfoItem>();
    fill(owned, *ownedCard);
    ownedCard->stars = Stars(owned, {0, 150}, 5, 26);
    // On this card the field btnBuy holds the sell button: its click calls SellItem, and priceItem
    // is the caption of that button.
    ownedCard->btnBuy = CreateButton("btnSell", owned, {{0, -265}, {420, 84}}, "", {0.3f, 0.7f, 0.35f, 1});
    ownedCard->priceItem = ButtonCaption(*ownedCard->btnBuy);
    Engine::Ref<BoxInfoItem> ownedRef(ownedCard);
    ownedCard->btnBuy->onClick.AddListener([ownedRef] {
        if (ownedRef) ownedRef->SellItem();
    });
    owned->SetActive(false);
    box->cardItemChoose = ownedCard;

    Engine::GameObject* catalogue =
        &CreateElement("cardItemChoose1", &screen, {{0, 0}, {700, 640}})->gameObject();
    auto* catalogueCard = catalogue->AddComponent<BoxInfoItemHome>();
    fill(catalogue, *catalogueCard);
    catalogue->SetActive(false);
    box->cardItemChoose1 = catalogueCard;

    Engine::Ref<ZentrikEngine::UI::UIElement> element(screen.GetComponent<ZentrikEngine::UI::UIElement>());
    CreateButton("btnCloseInfo", &screen, {{300, 290}, {80, 80}}, "X", {0.8f, 0.25f, 0.25f, 1})
        ->onClick.AddListener([element] {
            if (element) element->close();
        });
}

// The PanelLuckyUpgrade component gets an object of its own under the canvas, while its widgets go
// under the screen it holds as container. Hiding the screen therefore doesn't deactivate the
// component's object.
void BuildLuckyUpgrade(Engine::GameObject& canvas, ZentrikEngine::UI::UIElement& screen) {
    auto* offer = Engine::GameObject::Create("PanelLuckyUpgrade", &canvas)->AddComponent<PanelLuckyUpgrade>();
    offer->container = &screen;
    Engine::GameObject* root = &screen.gameObject();
    offer->bgRank1 = CreatePanel("bgRank1", root, {{-200, 30}, {170, 170}}, Engine::Color::white());
    offer->icon1 = CreatePanel("icon1", root, {{-200, 30}, {110, 110}}, Engine::Color::white());
    CreateLabel("luckyArrow", root, {{0, 30}, {120, 120}}, ">", 90);
    offer->bgRank2 = CreatePanel("bgRank2", root, {{200, 30}, {170, 170}}, Engine::Color::white());
    offer->icon2 = CreatePanel("icon2", root, {{200, 30}, {110, 110}}, Engine::Color::white());
    // A fixed decoration under the right-hand item; the returned references are dropped because
    // nothing changes this star later.
    Stars(root, {200, -75}, 1, 34);
    Engine::Ref<PanelLuckyUpgrade> ref(offer);
    CreateButton("btnWatchLuckyUpgrade", root, {{-160, -190}, {300, 90}}, "WATCH VIDEO",
                 {0.62f, 0.3f, 0.85f, 1})
        ->onClick.AddListener([ref] {
            if (ref) ref->WatchADS();
        });
    // Declining closes the screen's element directly and doesn't call the offer, unlike the video
    // button, which goes through WatchADS.
    Engine::Ref<ZentrikEngine::UI::UIElement> element(&screen);
    CreateButton("btnCloseLuckyUpgrade", root, {{160, -190}, {260, 90}}, "NO THANKS",
                 {0.35f, 0.35f, 0.45f, 1})
        ->onClick.AddListener([element] {
            if (element) element->close();
        });
    // A cover over the whole screen, added after the buttons and nearly invisible at an alpha of
    // 0.01. Its raycastTarget is left alone, unlike that of the decorative images elsewhere, as it
    // is there to take touches. It starts inactive so the buttons can be used, and the offer holds
    // it in blockTouch to switch it.
    Engine::Image* block = CreateStretched("blockTouch", root)->gameObject().AddComponent<Engine::Image>();
    block->color = {0, 0, 0, 0.01f};
    offer->blockTouch = &block->gameObject();
    block->gameObject().SetActive(false);
}

}  // namespace Quorvale::Scripts::UI
