// The stat rows and the class information lines: totals with boosters and the cap mark, the
// highlight, the counting animation, and the tier lines of a class.

#include <gtest/gtest.h>

#include <set>

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/ClassItem.h"
#include "data/stats/StatItem.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "screens/home/InfoClassCharacterEventData.h"
#include "screens/home/ItemClassUI.h"
#include "screens/home/ItemStatUI.h"
#include "screens/home/PanelInfoClassCharacter.h"
#include "screens/run/levelup/BoxTabs.h"
#include "screens/run/levelup/CardLevelUp.h"
#include "support/EngineFixture.h"

namespace {

using GRV::Scripts::Core::BoosterStat;
using GRV::Scripts::Core::ItemStatUI;
using GRV::Scripts::Core::StatConfig;
using GRV::Scripts::Core::StatInfo;

// Checks how stats, cards, class tiers and tabs turn their data into text, colour and button
// state. The helpers build that data and the row widgets in code, so the expected numbers can be
// worked out from each test alone. The game configuration and the event register are loaded
// assets; SetUp swaps the caps in the first and TearDown puts them back. Widgets are fed through
// SetData or through a register variable that the class panel reads when it is enabled, so the
// order of filling and enabling matters.
class StatRowsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot({});
        config = Engine::Assets::Load<GRV::Scripts::Core::GameConfig>("GameConfig");
        ASSERT_NE(config, nullptr);
        // The configuration may be shared with other code, so its caps are kept and restored.
        // During these tests Critical is capped at 100, while Damage and Armor have no cap.
        savedCaps = config->maxStatConfig;
        config->maxStatConfig = {{"Critical", 100}};
    }
    void TearDown() override {
        // SetUp may have stopped at its check for a null configuration, and TearDown still runs
        // then.
        if (config) config->maxStatConfig = savedCaps;
        EngineFixture::TearDown();
    }

    // A stat outside a run (upgrade level 1) with a flat base value and no level rule.
    std::shared_ptr<StatInfo> Info(const char* id, double base) {
        auto config = std::make_shared<StatConfig>();
        config->StatID = id;
        config->baseUnit = base;
        // StatInfo holds a plain pointer to its configuration, so the fixture has to own the
        // object for as long as the test uses the info.
        configs.push_back(config);
        auto info = std::make_shared<StatInfo>();
        info->stat = config.get();
        return info;
    }
    static std::shared_ptr<const BoosterStat> Booster(const char* id, double value, bool percent) {
        auto booster = std::make_shared<BoosterStat>();
        booster->stat.StatID = id;
        booster->stat.baseUnit = value;
        booster->percent = percent;
        return booster;
    }
    ItemStatUI* Row() {
        Engine::GameObject* object = Engine::GameObject::Create("row");
        auto* row = object->AddComponent<ItemStatUI>();
        row->value = Engine::GameObject::Create("value", object)->AddComponent<Engine::Text>();
        row->labelNameStat = Engine::GameObject::Create("name", object)->AddComponent<Engine::Text>();
        row->arrow = Engine::GameObject::Create("arrow", object);
        // Starts switched off, so that an arrow seen later was turned on by UpdateData.
        row->arrow->SetActive(false);
        return row;
    }

    GRV::Scripts::Core::GameConfig* config = nullptr;
    std::vector<GRV::Scripts::Core::MaxStatConfig> savedCaps;
    std::vector<std::shared_ptr<StatConfig>> configs;
};

TEST_F(StatRowsTest, TheValueShowsTheUnclampedTotalAndTheCapMarkFromTheUnroundedTotal) {
    struct Case {
        const char* id;
        double base;
        const char* text;
    };
    // The cap adds a mark but does not limit the number: 120 stays 120. The value 99.999 is shown
    // as 100 and yet gets no mark, because the unrounded total is still below the cap.
    for (const Case& c :
         {Case{"Critical", 100, "100<color=red> I 100</color>"},
          Case{"Critical", 120, "120<color=red> I 100</color>"}, Case{"Critical", 99.999, "100"},
          Case{"Damage", 500, "500"}, Case{"Damage", 2.5, "2.5"}}) {
        auto info = Info(c.id, c.base);
        EXPECT_EQ(ItemStatUI::ValueText(*info, ItemStatUI::Total(*info)), c.text) << c.id << " " << c.base;
    }
}

TEST_F(StatRowsTest, BoostersAddFlatOrAsAShareOfTheBaseAndHighlightTheRow) {
    auto info = Info("Damage", 50);
    EXPECT_FALSE(ItemStatUI::Highlighted(*info));
    info->BoosterStats = {Booster("Damage", 10, true)};
    // Ten percent of the base of 50 adds 5. The flat booster below adds 10 more for 65; if the
    // percentage applied to the sum instead, the result would be 66.
    EXPECT_DOUBLE_EQ(ItemStatUI::Total(*info), 55);
    EXPECT_TRUE(ItemStatUI::Highlighted(*info));
    info->BoosterStats.push_back(Booster("Damage", 10, false));
    EXPECT_DOUBLE_EQ(ItemStatUI::Total(*info), 65);

    auto raised = Info("Armor", 5);
    raised->statInstance = std::make_shared<GRV::Scripts::Core::StatInstance>("Armor", 2);
    EXPECT_TRUE(ItemStatUI::Highlighted(*raised)) << "a stat above level 1";
    ItemStatUI* row = Row();
    row->SetData(raised);
    EXPECT_FLOAT_EQ(row->value->color.b, ItemStatUI::HighlightColor.b);
    // The same row is used again, so this also shows that the highlight colour is taken back.
    row->SetData(Info("Armor", 5));
    EXPECT_FLOAT_EQ(row->value->color.b, 0) << "a plain stat is black";
}

TEST_F(StatRowsTest, AnUpdateCountsTheWholeNumbersAndThenShowsTheTotal) {
    auto info = Info("Damage", 3.7);
    ItemStatUI* row = Row();
    row->SetData(info);
    EXPECT_EQ(row->value->text(), "3.7");
    // The base is changed inside the same info object, so the old total can no longer be read from
    // it. The row must have kept 3.7 itself in order to count up from there.
    const_cast<StatConfig*>(info->stat)->baseUnit = 12.5;
    row->UpdateData(info);
    EXPECT_TRUE(row->arrow->activeSelf());
    std::set<std::string> shown;
    for (int f = 0; f < 95; ++f) {
        Frames(1);
        shown.insert(row->value->text());
    }
    EXPECT_EQ(row->value->text(), "12.5");
    // Either whole number will do for a start at 3.7, since it may be cut to 3 or rounded to 4.
    EXPECT_TRUE(shown.count("3") || shown.count("4")) << "it counts from the last total";
    EXPECT_TRUE(shown.count("12"));
    EXPECT_DOUBLE_EQ(row->_currentValue, 12.5);
    row->gameObject().SetActive(false);
    EXPECT_FALSE(row->arrow->activeSelf()) << "the arrow goes with the row";
}

TEST_F(StatRowsTest, ACardReadsPlusTheRanksIncrementAndTheNameAndNamesItsRank) {
    using GRV::Scripts::Core::CardLevelUp;
    GRV::Scripts::Core::StatItem stat;
    stat.listLevelUpRank = {{0, "Common", 10}, {1, "Rare", 2.5}, {2, "Legendary", 40}};
    stat.percent = true;
    stat.Names = {{"Default", LocalizeString{"Crit", false}}};
    EXPECT_EQ(CardLevelUp::ExtraText(stat, 0), "+10% Crit");
    stat.percent = false;
    EXPECT_EQ(CardLevelUp::ExtraText(stat, 1), "+2.5 Crit");
    stat.Names = {{"Default", LocalizeString{"%Crit", false}}};
    EXPECT_EQ(CardLevelUp::ExtraText(stat, 2), "+40%Crit") << "a name that begins with % takes no blank";
    EXPECT_STREQ(CardLevelUp::RankName(0), "Common");
    EXPECT_STREQ(CardLevelUp::RankName(1), "Rare");
    EXPECT_STREQ(CardLevelUp::RankName(2), "Legendary");
    // A rank beyond the last one falls back to the highest name.
    EXPECT_STREQ(CardLevelUp::RankName(7), "Legendary");
}

TEST_F(StatRowsTest, AClassShowsOneColouredLinePerBonusTier) {
    using namespace Quorvale::Scripts::UI::InfoClassCharacter;
    auto* reg =
        Engine::Assets::Load<GRV::Scripts::Core::VariablesAndEventsRegister>("VariablesAndEventsRegister");
    ASSERT_NE(reg, nullptr);
    GRV::Scripts::Core::ClassItem item;
    item.Descriptions.clear();
    for (const char* text : {"class text", "tier one", "tier two", "tier three"})
        item.Descriptions.emplace_back("Default", LocalizeString{text, false});
    auto info = std::make_shared<GRV::Scripts::Core::ClassItemInfo>();
    // The reference points at a local object, so the item has to outlive every use of the info
    // made from it.
    info->item = Engine::AssetRef<GRV::Scripts::Core::ClassItem>(&item);
    info->unlockedCharacters.resize(2);  // two owned characters of the class

    Engine::GameObject* object = Engine::GameObject::Create("panel");
    // The panel is built while inactive, so that its enabling happens after the rows and the
    // request are in place.
    object->SetActive(false);
    auto* panel = object->AddComponent<PanelInfoClassCharacter>();
    std::vector<InfoClassCharacterItem*> rows;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* line = Engine::GameObject::Create("tier", object);
        auto* row = line->AddComponent<InfoClassCharacterItem>();
        row->txtDes = line->AddComponent<Engine::Text>();
        rows.push_back(row);
    }
    panel->SetItems(rows);
    auto request = std::make_shared<InfoClassCharacterEventData>();
    request->classItemInfo = info;
    reg->infoClassCharacterEventDataVariable->SetValue(request);
    object->SetActive(true);

    ASSERT_EQ(panel->DataSource().size(), 3u) << "entry 0 is the class's own text";
    // The total counts the tiers without the class's own text: four descriptions give 3.
    EXPECT_EQ(rows[0]->txtDes->text(), "1/3: tier one");
    EXPECT_EQ(rows[2]->txtDes->text(), "3/3: tier three");
    EXPECT_FLOAT_EQ(rows[1]->txtDes->color.r, rows[1]->effectColor.r);
    EXPECT_FLOAT_EQ(rows[2]->txtDes->color.r, rows[2]->normalColor.r)
        << "two owned characters reach two tiers";

    item.Descriptions.resize(1);
    // Switching the panel off and on makes it read the descriptions again; shortening the list
    // alone does not do that here.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(panel->DataSource().empty()) << "a class with its own text only has no tiers";

    // A class row shows its owned count and asks for the panel with its own class.
    auto* row = Engine::GameObject::Create("classRow")->AddComponent<GRV::Scripts::Core::ItemClassUI>();
    row->countUnlockTxt = row->gameObject().AddComponent<Engine::Text>();
    row->SetData(info);
    EXPECT_EQ(row->countUnlockTxt->text(), "2");
    // Cleared first, so that a value found after the click can only have come from the click.
    reg->infoClassCharacterEventDataVariable->SetValueRaw(nullptr);
    row->OnClickEvent();
    ASSERT_NE(reg->infoClassCharacterEventDataVariable->Value(), nullptr);
    EXPECT_EQ(reg->infoClassCharacterEventDataVariable->Value()->classItemInfo, info);
    // The register would otherwise keep hold of the info, whose item ends with this test.
    reg->infoClassCharacterEventDataVariable->SetValueRaw(nullptr);
}

TEST_F(StatRowsTest, AnEnabledTabBecomesPressableAfterATenthOfASecondOfGameTime) {
    using namespace Quorvale::Scripts::UI::LevelUp;
    Engine::GameObject* object = Engine::GameObject::Create("tab");
    object->SetActive(false);
    auto* tab = object->AddComponent<ItemTab>();
    tab->button = object->AddComponent<Engine::Button>();
    tab->SetData(std::make_shared<InformationTab>(InformationTab{1, false}));
    // At time scale 0 the half second that follows adds no game time, so the button keeps its
    // initial state. After the scale returns to 1, 0.15 s exceeds the tenth of a second and the
    // delayed step applies the tab's own flag, which is false here and turns the button off.
    Engine::Time::SetTimeScale(0);
    object->SetActive(true);
    Seconds(0.5f);
    EXPECT_TRUE(tab->button->interactable()) << "the wait counts game time only";
    Engine::Time::SetTimeScale(1);
    Seconds(0.15f);
    EXPECT_FALSE(tab->button->interactable()) << "a tab that is not enabled";
}

}  // namespace
