/*
 * Runs the winter event screen, where hats held in the account inventory buy rewards and watched
 * videos earn more hats. UpdateView works out the videos left today, writes that number into the
 * configuration's video row and hands pointers to the rows to the list, which binds each to a
 * NoelEventItem. A press on a row comes back through OnBuyEvent to the screen, which either
 * charges hats and grants the reward or starts a video. Grants are saved before their dialog is
 * posted, and closing the dialog refreshes the screen. The videos left are lowered at that closing
 * too, not when the video ends.
 */
#include "screens/home/seasonal/NoelEvent.h"

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/EventBus.h"
#include "engine/Localization.h"
#include "engine/Template.h"
#include "engine/TextFormat.h"
#include "engine/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/StringUtils.h"
#include "screens/common/UiFactory.h"
#include "screens/home/shop/BoxFrame.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI::Noel {

namespace {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::RewardType;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using Popup::DialogCanvasType;
using Popup::DialogNotificationDataSo;
namespace SaveKeys = SoScript::SaveData::SaveKeys;

// The inventory id of the hats. Reads, charges and grants must all use it with
// CategoryItem::Common, or they would work on different entries.
const std::string kHat = "NoelHat";

// Null when the register, the save variable, its value or the inventory is missing, so callers
// test the result before they use it.
std::shared_ptr<GRV::Scripts::Core::Inventory> Account() {
    auto* reg = VariablesAndEventsRegister::Instance();
    auto main = reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value() : nullptr;
    return main ? main->inventory : nullptr;
}

const SoScript::Noel::NoelEventDataContainer* Config() {
    auto* reg = VariablesAndEventsRegister::Instance();
    return reg ? reg->noelContainer.Get() : nullptr;
}

// Missing configuration or save data counts as not owned.
bool OwnsEventCharacter() {
    const auto* config = Config();
    auto* reg = VariablesAndEventsRegister::Instance();
    auto main = reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value() : nullptr;
    if (!config || !config->characterReward || !main) return false;
    for (const auto& owned : main->listCharacter)
        if (owned.characterId == config->characterReward->ID) return true;
    return false;
}

void SaveMain() {
    if (auto* data = GRV::Scripts::Core::GameManager::InstanceRaw()) data->SaveMainData();
}

// Without the register or its variable the dialog is dropped together with its ConfirmAction, so
// nothing a caller put there runs.
void PostDialog(std::shared_ptr<DialogNotificationDataSo> dialog) {
    auto* reg = VariablesAndEventsRegister::Instance();
    if (reg && reg->dialogNotificationDataSoVariable)
        reg->dialogNotificationDataSoVariable->SetValue(std::move(dialog));
}

void PostNormal(const std::string& key) {
    auto dialog = std::make_shared<DialogNotificationDataSo>();
    dialog->dialogCanvasType = DialogCanvasType::Normal;
    dialog->content = Engine::Localization::Translate(key);
    PostDialog(std::move(dialog));
}

// The IapReward dialog with one row; confirm runs when the player closes it.
void PostGranted(const NoelEventItemData& row, std::function<void()> confirm) {
    auto dialog = std::make_shared<DialogNotificationDataSo>();
    dialog->dialogCanvasType = DialogCanvasType::IapReward;
    Popup::IapBoughtSuccessData entry;
    entry.icon = row.iconType;
    entry.quantity = row.priceReward;
    dialog->listIapBoughtSuccessData = std::vector<Popup::IapBoughtSuccessData>{entry};
    dialog->ConfirmAction = std::move(confirm);
    PostDialog(std::move(dialog));
}

// The game clock: the device's time when the app data manager started, advanced by real time.
Engine::DateTime GameNow() {
    using GRV::Scripts::Core::GameManager;
    // A default GlobalTime means the game clock has not been set yet; the device clock stands in
    // until then.
    if (GameManager::GlobalTime == Engine::DateTime()) return Engine::DateTime::Now();
    return GameManager::GlobalTime.AddSeconds(Engine::Time::realtimeSinceStartup() -
                                              GameManager::timeGetGlobalTime);
}

}  // namespace

// Zero without an account, so a row with a price above zero then shows as not affordable.
int64_t NoelHats() {
    auto account = Account();
    return account ? account->GetQuantity(kHat, CategoryItem::Common) : 0;
}

// The time from now to the start of the next day on the game clock: at 21:30:00 it gives 02:30:00.
std::string TimeToMidnight() {
    const Engine::DateTime now = GameNow();
    return (now.Date().AddDays(1) - now).ToString("hh\\:mm\\:ss");
}

// ---------------- a row ----------------

void NoelEventItem::setData(NoelEventItemData* const& data) {
    // Kept as a pointer into the configuration's list, not a copy: Update and OnBuyItem read the
    // same row that the screen writes the video count into.
    _data = data;
    if (!data) return;
    const auto* config = Config();
    _maxWatchVideoInDay = config ? config->freeVideoWatchInDay : 0;
    if (objNoticeBought) objNoticeBought->SetActive(false);
    if (btnBought) {
        // Both buttons start disabled, and later steps enable them only when their conditions
        // hold. A row bound again therefore keeps nothing from its previous data.
        btnBought->SetInteractable(false);
        btnBought->gameObject().SetActive(!data->isWatchVideo);
    }
    if (btnBoughtWatchVideo) btnBoughtWatchVideo->SetInteractable(false);

    bool ownedCharacter = false;
    if (data->isCharacterReward) {
        // Each branch sets both pictures, because they lie on the same spot and a reused row may
        // switch from one kind to the other.
        if (imgIcon) imgIcon->gameObject().SetActive(false);
        const GRV::Scripts::Core::CharacterItem* character = config ? config->characterReward.Get() : nullptr;
        if (skeletonAddressable) {
            skeletonAddressable->gameObject().SetActive(true);
            if (character) skeletonAddressable->sprite = character->skeletonData.ToShapeSprite();
        }
        if (txtValue) txtValue->SetText(character ? character->Name() : "");
        ownedCharacter = OwnsEventCharacter();
        if (txtPriceValue)
            txtPriceValue->SetText(ownedCharacter ? Engine::Localization::Translate("name/txt_button_claimed")
                                                  : "x" + StringUtils::addDotMoney(data->priceValue));
    } else {
        if (imgIcon) {
            imgIcon->gameObject().SetActive(true);
            if (data->iconType) imgIcon->sprite = data->iconType->ToShapeSprite();
        }
        if (skeletonAddressable) skeletonAddressable->gameObject().SetActive(false);
        if (txtValue) txtValue->SetText("x" + StringUtils::addDotMoney(data->priceReward));
        if (txtPriceValue) txtPriceValue->SetText("x" + StringUtils::addDotMoney(data->priceValue));
    }
    if (btnBoughtWatchVideo) btnBoughtWatchVideo->gameObject().SetActive(data->isWatchVideo);
    // Skipped for an owned character, whose button stays disabled from above however many hats
    // there are.
    if (!ownedCharacter) CheckEnableButtonBuyNormal(data->priceValue);
    if (data->isWatchVideo && btnBoughtWatchVideo) {
        btnBoughtWatchVideo->SetInteractable(true);
        // With no videos left the caption becomes the countdown, which Update keeps running;
        // otherwise it shows the count.
        if (data->currentWatchVideoInDay <= 0) {
            if (txtWatchVideo) txtWatchVideo->SetText(TimeToMidnight());
            btnBoughtWatchVideo->SetInteractable(false);
        } else {
            UpdateCountWatchVideo(data->currentWatchVideoInDay);
        }
    }
}

void NoelEventItem::CheckEnableButtonBuyNormal(int64_t price) {
    // Having exactly the price is enough. The notice mark follows the button, so it shows only on
    // rows that can be bought now.
    const bool affordable = NoelHats() >= price;
    if (btnBought) btnBought->SetInteractable(affordable);
    if (objNoticeBought) objNoticeBought->SetActive(affordable);
}

// Shows videos left, not videos watched: with 5 a day and 2 watched the caption ends in 3/5.
// Values below zero are shown as 0.
void NoelEventItem::UpdateCountWatchVideo(int current) {
    if (current <= 0) {
        if (btnBoughtWatchVideo) btnBoughtWatchVideo->SetInteractable(false);
        current = 0;
    }
    if (txtWatchVideo)
        txtWatchVideo->SetText(
            Engine::TextFormat::Format("Watch Video\n{0}/{1}", current, _maxWatchVideoInDay));
}

void NoelEventItem::Update() {
    // Only an exhausted video row needs a new text every frame; reaching midnight here does not
    // bring the videos back, which takes an UpdateView.
    if (_data && _data->isWatchVideo && _data->currentWatchVideoInDay <= 0 && txtWatchVideo)
        txtWatchVideo->SetText(TimeToMidnight());
}

void NoelEventItem::OnBuyItem() {
    if (OnBuyEvent && _data) OnBuyEvent(_data);
}

// ---------------- the screen ----------------

void NoelEvent::OnEnable() {
    UpdateView();
}

void NoelEvent::UpdateView() {
    // The constness is cast away because the remaining count is written into a row and the list
    // takes non-const row pointers.
    auto* config = const_cast<SoScript::Noel::NoelEventDataContainer*>(Config());
    _lastTimeWatchVideo = {};
    // Starts from a full allowance; the saved count replaces it only while its stamp is recent
    // enough.
    _maxWatchVideo = _countWatchVideo = config ? config->freeVideoWatchInDay : 0;
    const auto last = SaveKeys::LastTimeWatchFree.Get();
    // The stamp is a midnight (see ClaimReward), so 86400 seconds end at the next one. After a
    // video at 15:00, 23:59 is 86340 seconds from the stamp and keeps the saved count; 00:00 is
    // 86400 and gives the full allowance again.
    if (last && (Engine::DateTime::Now() - *last).TotalSeconds() < 86400)
        _countWatchVideo = SaveKeys::WatchCountToday.Get().value_or(_maxWatchVideo);
    std::vector<NoelEventItemData*> rows;
    if (config) {
        // Only the first video row gets the count, the same row that ClaimReward pays out.
        for (NoelEventItemData& row : config->listNoelItem)
            if (row.isWatchVideo) {
                row.currentWatchVideoInDay = _countWatchVideo;
                break;
            }
        // These pointers go into the configuration's own list, so it must not be resized while
        // rows are bound to it.
        for (NoelEventItemData& row : config->listNoelItem) rows.push_back(&row);
    }
    SetDataSource(std::move(rows));
    UpdateTextNoelHat();
    // The character purchase relies on this save: OnBuyItem charges the hats, unlocks the
    // character and calls UpdateView without a SaveMain of its own.
    SaveMain();
}

void NoelEvent::setDataItem(NoelEventItemData* const& data, NoelEventItem& row) {
    // The handler holds a checked handle, so a press after the screen is gone does nothing.
    Engine::Ref<NoelEvent> self(this);
    row.OnBuyEvent = [self](NoelEventItemData* bought) {
        if (self) self->OnBuyItem(bought);
    };
    BaseBox::setDataItem(data, row);
}

void NoelEvent::UpdateTextNoelHat() {
    if (txtCurrentNoelHat) txtCurrentNoelHat->SetText(StringUtils::convertMoneyAndAddText(NoelHats()));
}

void NoelEvent::OnBuyItem(NoelEventItemData* row) {
    if (!row) return;
    // Handled before the price check, because a video row costs a video and no hats.
    if (row->isWatchVideo) {
        StartWatchVideo();
        return;
    }
    // The buttons already refuse these; a press that reaches here anyway buys nothing, so hats are
    // never spent below zero and the event character is never paid for twice.
    if (NoelHats() < row->priceValue || (row->isCharacterReward && OwnsEventCharacter())) return;
    auto account = Account();
    if (!account) return;
    // A charge is a negative addition. The balance was checked above, so it cannot fall below zero
    // here.
    account->AddItem(kHat, CategoryItem::Common, -int(row->priceValue));
    if (row->isCharacterReward) {
        const auto* config = Config();
        if (config && config->characterReward)
            GRV::Scripts::Core::GRVUltis::UnlockCharacter(config->characterReward->ID, true);
        UpdateView();
        return;
    }
    RewardNormal(row);
    // Sent once the reward is granted and saved, without waiting for the player to close the
    // dialog.
    Engine::EventBus::Trigger(NoelEventBoughtItem{row});
}

void NoelEvent::RewardNormal(NoelEventItemData* row) {
    auto account = Account();
    if (account && row->rewardType == RewardType::Currency)
        account->AddItem("Gem", CategoryItem::Currency, int(row->priceReward));
    else if (account && row->rewardType == RewardType::UpgradeCard)
        account->AddItem("UpgradeCard", CategoryItem::Common, int(row->priceReward));
    // Saved at once, so the price and the grant reach the disk together even if the game stops
    // before the dialog is closed.
    SaveMain();
    Engine::Ref<NoelEvent> self(this);
    // The rows and the hat total are redrawn when the dialog closes, so until then they show the
    // state before the purchase.
    PostGranted(*row, [self] {
        if (self) self->UpdateView();
    });
}

void NoelEvent::StartWatchVideo() {
    // Tests the screen's own count, so a press that gets past a disabled button still starts no
    // video.
    if (_countWatchVideo <= 0) return;
    if (!QMXManager::IsRewardAdsReady("Default")) {
        PostNormal("des/txt_no_video_available");
        return;
    }
    QMXManager* hub = QMXManager::InstanceRaw();
    if (!hub) return;
    Engine::Ref<NoelEvent> self(this);
    hub->ShowVideoRewards(
        [self](QMXAdsManager::ShowAdsStatus status) {
            // The result arrives later, possibly after the screen is gone; in that case nothing is
            // granted and no message is posted.
            if (!self) return;
            if (status == QMXAdsManager::ShowAdsStatus::SUCCESS)
                self->ClaimReward();
            else
                PostNormal("des/txt_watch_video_failure");
        },
        false, "noel_event", this);
}

void NoelEvent::ClaimReward() {
    const auto* config = Config();
    const NoelEventItemData* video = nullptr;
    if (config)
        for (const NoelEventItemData& row : config->listNoelItem)
            if (row.isWatchVideo) {
                video = &row;
                break;
            }
    // Without a video row in the configuration there is no amount to pay, so nothing is granted or
    // counted.
    if (!video) return;
    // For the video row priceReward is a number of hats, unlike the bought rows, where it counts
    // gems or upgrade cards.
    if (auto account = Account()) account->AddItem(kHat, CategoryItem::Common, int(video->priceReward));
    SaveMain();
    Engine::Ref<NoelEvent> self(this);
    PostGranted(*video, [self] {
        if (!self) return;
        // Compared before the count is lowered, so only the first video of the day writes the
        // stamp. With 3 a day, the first closing finds 3 of 3 and stamps today's midnight; the
        // second finds 2 and leaves the stamp alone.
        if (self->_countWatchVideo == self->_maxWatchVideo)
            SaveKeys::LastTimeWatchFree.Set(Engine::DateTime::Today());
        self->_countWatchVideo -= 1;
        // Must be saved before UpdateView below, which reads the count back from the save and
        // would otherwise restore the old one.
        SaveKeys::WatchCountToday.Set(self->_countWatchVideo);
        Engine::EventBus::Trigger(NoelEventWatchVideo{self->_countWatchVideo});
        self->UpdateView();
    });
}

// ---------------- building ----------------

PanelNoelEvent* BuildNoelEvent(Engine::GameObject& canvas) {
    // The button first, so the panel draws over it.
    Engine::Button* open = CreateButton("ButtonNoelEvent", &canvas, {{40, -160}, {260, 110}, {0, 1}}, "EVENT",
                                        {0.82f, 0.19f, 0.18f, 1});
    BoxFrame frame = CreateBoxFrame("PanelNoelEvent", canvas, "WINTER EVENT", {1800, 900});
    auto* holder = frame.panel->gameObject().AddComponent<PanelNoelEvent>();
    holder->contentData = frame.panel;
    Engine::Image* hat =
        CreatePanel("iconNoelHat", frame.box, {{-800, 390}, {60, 60}}, {0.82f, 0.19f, 0.18f, 1});
    hat->sprite.shape = Engine::ShapeKind::Triangle;
    Engine::RectTransform* list = CreateElement("listNoelItem", frame.box, {{0, -40}, {1740, 700}});
    auto* grid = list->gameObject().AddComponent<Engine::GridLayoutGroup>();
    // Three columns take 3 x 560 + 2 x 20 = 1720 of the list's 1740 width, and two lines take 2 x
    // 330 + 20 = 680 of its 700 height, so six rows fit.
    grid->cellSize = {560, 330};
    grid->spacing = {20, 20};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // The screen goes on the list's object: it is enabled, and refreshes, when the panel opens.
    auto* screen = list->gameObject().AddComponent<NoelEvent>();
    // The screen's own object is also the parent for the rows, so the grid on it lays them out.
    screen->attachMent = &list->gameObject();
    screen->prefabItem = Engine::Template::Find("NoelEventItem");
    screen->txtCurrentNoelHat = CreateLabel("txtCurrentNoelHat", frame.box, {{-640, 390}, {240, 60}}, "0", 40,
                                            Engine::TextAnchor::MiddleLeft);

    Engine::Ref<ZentrikEngine::UI::UIElement> panelRef(frame.panel);
    open->onClick.AddListener([panelRef] {
        if (panelRef) panelRef->show();
    });
    return holder;
}

namespace {

// A row: icon or character picture, what it grants, the hat price on the buy button with its
// notice, and the video button.
ENGINE_TEMPLATE("NoelEventItem", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({560, 330});
    root.AddComponent<Engine::Image>()->color = {0.2f, 0.22f, 0.34f, 1};
    auto* row = root.AddComponent<NoelEventItem>();
    row->imgIcon = CreatePanel("imgIcon", &root, {{0, 70}, {120, 120}}, Engine::Color::white());
    row->skeletonAddressable =
        CreatePanel("skeletonAddressable", &root, {{0, 70}, {120, 150}}, Engine::Color::white());
    row->txtValue = CreateLabel("txtValue", &root, {{0, -30}, {540, 50}}, "", 34);
    row->txtValue->bold = true;
    Engine::Ref<NoelEventItem> rowRef(row);
    // One action serves both buttons; the screen tells a purchase from a video by the row's
    // isWatchVideo.
    auto press = [rowRef] {
        if (rowRef) rowRef->OnBuyItem();
    };
    Engine::Button* buy =
        CreateButton("btnBought", &root, {{0, -110}, {300, 80}}, "", {0.25f, 0.64f, 0.3f, 1});
    buy->onClick.AddListener(press);
    row->btnBought = buy;
    row->txtPriceValue = ButtonCaption(*buy);
    // A child of the buy button, so on a video row it disappears together with that button.
    row->objNoticeBought = &CreatePanel("objNoticeBought", &buy->gameObject(), {{-6, -6}, {30, 30}, {1, 1}},
                                        {0.95f, 0.25f, 0.25f, 1})
                                ->gameObject();
    // Placed over the buy button; setData shows one of the two, depending on the kind of row.
    Engine::Button* video =
        CreateButton("btnBoughtWatchVideo", &root, {{0, -110}, {300, 90}}, "", {0.55f, 0.35f, 0.9f, 1});
    video->onClick.AddListener(press);
    row->btnBoughtWatchVideo = video;
    row->txtWatchVideo = ButtonCaption(*video);
    row->txtWatchVideo->fontSize = 28;
});

}  // namespace

}  // namespace Quorvale::Scripts::UI::Noel
