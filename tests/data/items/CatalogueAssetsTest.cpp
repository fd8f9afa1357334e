// Every authored catalogue entry loads without a data problem and holds together: ids, references,
// texts in both languages, stat ranks, and the spread of characters, weapons and items the game
// needs.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "data/achievements/AchievementCollection.h"
#include "data/config/GameConfig.h"
#include "data/items/CharacterCollection.h"
#include "data/items/CharacterPiecesCollection.h"
#include "data/items/ClassItemCollection.h"
#include "data/items/CommonItemCollection.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponCollection.h"
#include "data/stats/StatCollection.h"
#include "data/stats/WeaponStatCollection.h"
#include "engine/Asset.h"
#include "engine/Localization.h"
#include "framework/game_util/GRVUltis.h"

using namespace GRV::Scripts::Core;
using Quorvale::Scripts::SoScript::Characters::CharacterPiecesCollection;
namespace fs = std::filesystem;

namespace {

// Each test starts from an empty asset store, with nine collections loaded by name and the item
// texts read into a map. The collection pointers are borrowed: the fixture does not delete them,
// and they must not be used after UnloadAll.
class CatalogueAssetsTest : public ::testing::Test {
protected:
    // Unloading and clearing come before the loads, so the problems found in DataIssues afterwards
    // come from this test's own loading. Clearing after the loads would throw away what the first
    // test reports.
    void SetUp() override {
        Engine::Assets::UnloadAll();
        Engine::DataIssues::Clear();
        characters = Engine::Assets::Load<CharacterCollection>("CharacterCollection");
        weapons = Engine::Assets::Load<WeaponCollection>("WeaponCollection");
        equipment = Engine::Assets::Load<EquipmentItemCollection>("EquipmentItemCollection");
        common = Engine::Assets::Load<CommonItemCollection>("CommonItemCollection");
        classes = Engine::Assets::Load<ClassItemCollection>("ClassItemCollection");
        pieces = Engine::Assets::Load<CharacterPiecesCollection>("CharacterPiecesCollection");
        stats = Engine::Assets::Load<StatCollection>("StatCollection");
        weaponStats = Engine::Assets::Load<WeaponStatCollection>("WeaponStatCollection");
        achievements = Engine::Assets::Load<AchievementCollection>("AchievementCollection");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
        // pointers without checking them for null.
        ASSERT_TRUE(characters && weapons && equipment && common && classes && pieces && stats &&
                    weaponStats && achievements);

        std::ifstream in(Engine::Assets::Root() / "localization" / "items.json");
        ASSERT_TRUE(in) << "assets/localization/items.json is missing";
        nlohmann::json table = nlohmann::json::parse(in);
        // A missing language becomes an empty string through value(), to be reported later, while
        // a missing key field throws from at(). On a duplicate key emplace keeps the first pair
        // and returns false, and the loop goes on, so one run reports all duplicates.
        for (const auto& entry : table.at("entries")) {
            std::string key = entry.at("key");
            EXPECT_TRUE(
                texts.emplace(key, std::make_pair(entry.value("en", ""), entry.value("vi", ""))).second)
                << "the text " << key << " is defined twice";
        }
    }
    void TearDown() override { Engine::Assets::UnloadAll(); }

    // Every text of a definition is a key of the item texts with both languages written.
    void ExpectTexts(const BaseAbstractItem& item) {
        auto check = [&](const std::vector<DictionaryString>& list, const char* what) {
            EXPECT_FALSE(list.empty()) << item.name() << " has no " << what;
            for (const DictionaryString& entry : list) {
                const LocalizeString& text = entry.value;
                EXPECT_TRUE(text.IsLocalizeValue)
                    << item.name() << ": " << what << " '" << text.value << "' is not a localization key";
                // operator[] would add an empty pair for an unknown key, so find is used. The
                // continue keeps the end iterator from being dereferenced.
                auto found = texts.find(text.value);
                if (found == texts.end()) {
                    ADD_FAILURE() << item.name() << ": no text for " << text.value;
                    continue;
                }
                EXPECT_FALSE(found->second.first.empty()) << text.value << " has no English";
                EXPECT_FALSE(found->second.second.empty()) << text.value << " has no Vietnamese";
            }
        };
        check(item.Names, "name");
        check(item.Descriptions, "description");
        EXPECT_TRUE(item.Icon().has_value()) << item.name() << " does not say how it is drawn";
    }
    template <class List>
    void ExpectUniqueIds(const List& list, const char* catalogue) {
        std::set<std::string> ids;
        for (const auto& ref : list) {
            // The ASSERT leaves this helper and not the calling test, so the remaining catalogues
            // are still checked. It has to come before ref is dereferenced below.
            ASSERT_TRUE(ref) << catalogue << " lists an entry that did not resolve";
            EXPECT_FALSE(ref->ID.empty()) << ref->name() << " has no id";
            EXPECT_TRUE(ids.insert(ref->ID).second) << catalogue << " holds the id " << ref->ID << " twice";
        }
    }
    void ExpectStatsResolve(const std::vector<StatConfig>& list, const std::string& owner) {
        for (const StatConfig& config : list)
            EXPECT_NE(config.statItem(), nullptr) << owner << ": no stat " << config.StatID;
    }
    void ExpectBoostersResolve(const std::vector<BoosterStat>& list, const std::string& owner) {
        for (const BoosterStat& booster : list)
            EXPECT_NE(booster.stat.statItem(), nullptr)
                << owner << ": a booster of unknown stat " << booster.stat.StatID;
    }

    CharacterCollection* characters = nullptr;
    WeaponCollection* weapons = nullptr;
    EquipmentItemCollection* equipment = nullptr;
    CommonItemCollection* common = nullptr;
    ClassItemCollection* classes = nullptr;
    CharacterPiecesCollection* pieces = nullptr;
    StatCollection* stats = nullptr;
    WeaponStatCollection* weaponStats = nullptr;
    AchievementCollection* achievements = nullptr;
    std::map<std::string, std::pair<std::string, std::string>> texts;  // key -> (en, vi)
};

TEST_F(CatalogueAssetsTest, EveryFileLoadsWithoutADataProblemAndIsListedByItsCatalogue) {
    std::set<std::string> listed;
    auto list = [&](const auto& refs) {
        for (const auto& ref : refs) listed.insert(ref.name());
    };
    list(characters->characters);
    list(weapons->weapons);
    list(equipment->items);
    list(common->items);
    list(classes->classCharacters);
    list(pieces->listPieces);
    list(stats->collectionStat);
    list(weaponStats->collectionStat);
    list(achievements->achievements);

    int definitions = 0;
    // The folder is dropped and the stem alone names the asset: a file Sword.json in a subfolder
    // is loaded as Sword.
    for (const auto& file : fs::recursive_directory_iterator(Engine::Assets::Root() / "catalogues")) {
        if (file.path().extension() != ".json") continue;
        std::string name = file.path().stem().string();
        Engine::Asset* asset = Engine::Assets::LoadAny(name);
        ASSERT_NE(asset, nullptr) << file.path();
        // Assets that are not items are still loaded, for their data problems, but need neither a
        // listing nor texts.
        if (auto* item = dynamic_cast<BaseAbstractItem*>(asset)) {
            ++definitions;
            EXPECT_TRUE(listed.count(name)) << name << " is in no catalogue";
            ExpectTexts(*item);
        }
    }
    // Guards against a walk that finds too little: with an empty folder the loop would check
    // nothing and still pass.
    EXPECT_GT(definitions, 80);
    // Read after the walk, so it covers both the loads of SetUp and those made by LoadAny above.
    for (const Engine::DataIssue& issue : Engine::DataIssues::All()) ADD_FAILURE() << issue.ToString();

    EXPECT_EQ(CharacterCollection::Instance(), characters);
    EXPECT_EQ(StatCollection::Instance(), stats);
    ExpectUniqueIds(characters->characters, "CharacterCollection");
    ExpectUniqueIds(weapons->weapons, "WeaponCollection");
    ExpectUniqueIds(equipment->items, "EquipmentItemCollection");
    ExpectUniqueIds(common->items, "CommonItemCollection");
    ExpectUniqueIds(classes->classCharacters, "ClassItemCollection");
    ExpectUniqueIds(pieces->listPieces, "CharacterPiecesCollection");
    ExpectUniqueIds(stats->collectionStat, "StatCollection");
    ExpectUniqueIds(weaponStats->collectionStat, "WeaponStatCollection");
}

TEST_F(CatalogueAssetsTest, EveryStatOfTheTableHasADefinitionWithThreeRanks) {
    using C = GRVUltis::Constant;
    for (const std::string* id :
         {&C::STAT_DAMAGE_ID, &C::STAT_RANGE_DAMAGE_ID, &C::STAT_RANGE_ATTACK_ID, &C::STAT_DODGE_ID,
          &C::STAT_ARMOR_ID, &C::STAT_CRITICAL_ID, &C::STAT_CRITICAL_DAMAGE_ID, &C::STAT_SPEED_MOVE_ID,
          &C::STAT_LIVES_PROJECTILE_ID, &C::STAT_KNOCK_BACK_ID, &C::STAT_SPEED_ATTACK_ID,
          &C::STAT_DURATION_ID, &C::STAT_COIN_BONUS_ID})
        EXPECT_NE(stats->FindStat(*id), nullptr) << "no stat definition for " << *id;
    for (const auto& stat : stats->collectionStat) {
        EXPECT_GE(stat->listLevelUpRank.size(), 3u) << stat->ID;
        EXPECT_NE(stat->statController, nullptr) << stat->ID << " has no controller";
        EXPECT_EQ(stat->categoryItem, CategoryItem::Stat) << stat->ID;
    }
    for (const auto& stat : weaponStats->collectionStat)
        EXPECT_EQ(stat->categoryItem, CategoryItem::WeaponStat);
}

TEST_F(CatalogueAssetsTest, PlayableCharactersHoldTogether) {
    int playable = 0, free = 0;
    std::set<std::string> classNames;
    for (const auto& ref : characters->characters) {
        const CharacterItem& c = *ref;
        if (c.categoryItem != CategoryItem::Character) continue;
        ++playable;
        free += c.freeUnlock;
        // Category and type have to agree. An EnemyCharacterItem marked Character would be counted
        // as playable here and as an enemy in the next test.
        EXPECT_FALSE(dynamic_cast<const EnemyCharacterItem*>(&c)) << c.ID;
        // The cast matters because std::isdigit is undefined for a negative char. An id such as
        // Hero1 passes, Hero does not.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c.ID.back())))
            << c.ID << " does not end in a number";
        ASSERT_TRUE(c.classCharacter) << c.ID << " has no class";
        classNames.insert(c.classCharacter->ID);
        ASSERT_FALSE(c.defaultWeapons.empty()) << c.ID;
        for (const ListWeaponItem& w : c.defaultWeapons) {
            ASSERT_TRUE(w.defaultWeapon) << c.ID;
            // Compares addresses, so looking the weapon up by id has to lead to the same object
            // the character refers to. A different weapon with an equal id would fail.
            EXPECT_EQ(GRVUltis::GetItem(w.defaultWeapon->ID, CategoryItem::Weapon), w.defaultWeapon.Get())
                << c.ID;
        }
        EXPECT_GE(c.stats.size(), 3u) << c.ID;
        ExpectStatsResolve(c.stats, c.ID);
        ExpectBoostersResolve(c.characterStatsBooster, c.ID);
        // Rows are numbered from 1 without gaps: row 0 needs level 1, row 1 needs level 2, and so
        // on. An empty list passes.
        for (size_t i = 0; i < c.listPieceConfig.size(); ++i)
            EXPECT_EQ(c.listPieceConfig[i].levelNeeded, int(i) + 1) << c.ID << " upgrade row " << i;
        EXPECT_FALSE(c.GetDescription(GRVUltis::Constant::UNLOCK_RULE).empty()) << c.ID;

        // Character and pieces are tied by id: the pieces item carries the character's id followed
        // by the PiecesId suffix.
        std::string pieceID = c.ID + GRVUltis::Constant::PiecesId;
        bool hasPieces = false;
        for (const auto& p : pieces->listPieces)
            hasPieces |= p->ID == pieceID && p->categoryItem == CategoryItem::Pieces;
        EXPECT_TRUE(hasPieces) << "no " << pieceID;
        EXPECT_TRUE(c.freeUnlock || !c.characterUnlockRule.empty()) << c.ID << " can never be unlocked";
        // Rules of other kinds are passed over. A pieces rule has to point at this character's own
        // pieces, so a rule copied from another character is caught.
        for (const CharacterUnlockRule& rule : c.characterUnlockRule)
            if (rule.unlockRule == UnlockRule::PiecesCharacter) {
                ASSERT_TRUE(rule.piecesCharacterValue.characterPiecesItem) << c.ID;
                EXPECT_EQ(rule.piecesCharacterValue.characterPiecesItem->ID, pieceID);
            }
    }
    // These are lower bounds, so adding characters does not break the test. classNames is a set,
    // so characters that share a class count it once.
    EXPECT_GE(playable, 9);
    EXPECT_GE(free, 1);
    EXPECT_GE(classNames.size(), 3u);
    // Walks the classes themselves, which also covers a class that no playable character uses.
    for (const auto& cls : classes->classCharacters)
        ExpectBoostersResolve(cls->characterStatsBooster, cls->ID);
}

TEST_F(CatalogueAssetsTest, EnemiesAndBossesHaveWeaponsAndStats) {
    // An enemy counts as a boss when its id starts with Boss. rfind with position 0 can match only
    // at the start, so Boss6 is a boss while MiniBoss would be an ordinary kind.
    int kinds = 0, bosses = 0;
    for (const auto& ref : characters->characters) {
        // Entries are picked by type here and by category in the playable test. The category check
        // below catches an enemy for which the two disagree.
        const auto* enemy = dynamic_cast<const EnemyCharacterItem*>(ref.Get());
        if (!enemy) continue;
        EXPECT_EQ(enemy->categoryItem, CategoryItem::EnemyCharacter) << enemy->ID;
        (enemy->ID.rfind("Boss", 0) == 0 ? bosses : kinds)++;
        ASSERT_TRUE(enemy->weapon) << enemy->ID << " has no weapon";
        EXPECT_EQ(GRVUltis::GetItem(enemy->weapon->ID, CategoryItem::Weapon), enemy->weapon.Get())
            << enemy->ID;
        EXPECT_FALSE(enemy->stats.empty()) << enemy->ID;
        ExpectStatsResolve(enemy->stats, enemy->ID);
        EXPECT_GT(enemy->GetExpLevel(2), enemy->GetExpLevel(1)) << enemy->ID;
    }
    EXPECT_GE(kinds, 8);
    EXPECT_GE(bosses, 1);
    EXPECT_NE(GRVUltis::GetCharacter("Boss6"), nullptr);  // the boss the tutorial waits for
}

TEST_F(CatalogueAssetsTest, TheShopCoversEveryWeaponCategoryAndRank) {
    std::set<WeaponCategory> categories;
    std::set<int> weaponRanks, equipmentRanks;
    int shopWeapons = 0;
    for (const auto& ref : equipment->items) {
        const EquipmentItem& item = *ref;
        ExpectBoostersResolve(item.characterStatsBooster, item.ID);
        EXPECT_GT(item.price, 0) << item.ID;
        // The equipment collection mixes weapons with other equipment, and the type tells them
        // apart. Their ranks go into two sets because the item tables and the weapon tables are
        // checked separately below.
        if (const auto* weapon = dynamic_cast<const WeaponItem*>(&item)) {
            ++shopWeapons;
            EXPECT_EQ(weapon->categoryItem, CategoryItem::Weapon) << weapon->ID;
            EXPECT_EQ(GRVUltis::GetItem(weapon->ID, CategoryItem::Weapon), weapon)
                << weapon->ID << " is not a known weapon";
            categories.insert(weapon->WeaponCategory);
            weaponRanks.insert(weapon->rank);
        } else {
            EXPECT_EQ(item.categoryItem, CategoryItem::ItemEquip) << item.ID;
            EXPECT_EQ(GRVUltis::GetItem(item.ID, CategoryItem::ItemEquip), &item);
            equipmentRanks.insert(item.rank);
        }
    }
    for (const auto& weapon : weapons->weapons) {
        EXPECT_FALSE(weapon->stats.empty()) << weapon->ID;
        // Levels run one past the number of groups because level 1 uses the base stats: with two
        // groups, levels 1, 2 and 3 reach the base set, group 0 and group 1. Without groups just
        // level 1 is read.
        for (int level = 1; level <= int(weapon->groupRankStats.size()) + 1; ++level)
            for (const WeaponStatConfig& config : weapon->StatsAtLevel(level))
                EXPECT_NE(config.statItem(), nullptr) << weapon->ID << ": no weapon stat " << config.StatID;
    }
    EXPECT_GE(shopWeapons, 24);
    EXPECT_EQ(categories.size(), 6u);
    EXPECT_EQ(weaponRanks, (std::set<int>{1, 2, 3, 4, 5, 6}));

    // Every rank a drop or shop table can draw has something to draw: equipment for the item
    // tables, weapons for the weapon tables, in story zones and in endless mode alike.
    const auto* config = Engine::Assets::Load<GameConfig>("GameConfig");
    ASSERT_NE(config, nullptr);
    // The index in weightRank is the rank itself, counted from 0. Weights of 0, 70 and 30 give the
    // ranks 1 and 2, since a weight of 0 is left out. The rows are merged, so a rank counts if at
    // least one row can draw it.
    auto drawable = [](const std::vector<RateEachLevelConfig>& rows) {
        std::set<int> ranks;
        for (const RateEachLevelConfig& row : rows)
            for (size_t rank = 0; rank < row.weightRank.size(); ++rank)
                if (row.weightRank[rank] > 0) ranks.insert(int(rank));
        return ranks;
    };
    auto expectCovered = [&](const std::set<int>& ranks, const std::set<int>& authored, const char* table) {
        for (int rank : ranks) EXPECT_TRUE(authored.count(rank)) << table << " can draw rank " << rank;
    };
    // Story tables are checked zone by zone, while the endless tables are a single list of rows
    // and go in directly.
    for (const auto& zone : config->rateDropItemRank)
        expectCovered(drawable(zone.rateEachLevelConfigs), equipmentRanks, "rateDropItemRank");
    expectCovered(drawable(config->rateDropItemRankEndlessMode), equipmentRanks,
                  "rateDropItemRankEndlessMode");
    for (const auto& zone : config->rateDropWeaponRank)
        expectCovered(drawable(zone.rateEachLevelConfigs), weaponRanks, "rateDropWeaponRank");
    expectCovered(drawable(config->rateDropWeaponRankEndLess), weaponRanks, "rateDropWeaponRankEndLess");
}

TEST_F(CatalogueAssetsTest, EveryCharacterHasItsOwnStatsAndPersonalBooster) {
    // What a character brings: its base stats and its personal boosters, by stat id.
    using Profile = std::pair<std::map<std::string, double>, std::map<std::string, double>>;
    // The profiles themselves are the map keys. std::map compares by content, so two characters
    // with equal values collide whatever order their stats were authored in, and one differing
    // value is enough to keep them apart.
    std::map<std::map<std::string, double>, std::string> seenStats, seenBoosters;
    for (const auto& ref : characters->characters) {
        const CharacterItem& character = *ref;
        if (character.categoryItem != CategoryItem::Character) continue;  // heroes, not enemies
        Profile profile;
        for (const StatConfig& stat : character.stats) profile.first[stat.StatID] = stat.GetValueAtLevel(1);
        // Boosters of the same stat are added up, each at level 2: two worth 3 and 4 count as 7,
        // the same as a single one worth 7.
        for (const BoosterStat& booster : character.characterStatsBooster)
            profile.second[booster.stat.StatID] += booster.stat.GetValueAtLevel(2);
        EXPECT_FALSE(profile.second.empty()) << character.ID << " has no personal booster";
        // When the key is already present, emplace inserts nothing and returns the earlier entry,
        // whose character id goes into the message. The name stats hides the fixture's collection
        // for the rest of the loop body.
        auto [stats, freshStats] = seenStats.emplace(profile.first, character.ID);
        EXPECT_TRUE(freshStats) << character.ID << " has the same base stats as " << stats->second;
        auto [boosters, freshBoosters] = seenBoosters.emplace(profile.second, character.ID);
        EXPECT_TRUE(freshBoosters) << character.ID << " has the same booster as " << boosters->second;
    }
}

// Searches the raw text rather than parsed fields, so a key is found whichever field holds it. The
// pattern takes a whole quoted string that begins with name/ or des/, and its group 1 is the key
// without the quotes.
TEST_F(CatalogueAssetsTest, EveryTextKeyInTheAuthoredDataHasItsText) {
    // Names and descriptions are reached by key from catalogues, levels and configuration alike.
    const std::regex key(R"re("((?:name|des)/[A-Za-z0-9_]+)")re");
    std::set<std::string> known;  // the keys of every localization table
    // Whatever lies in this folder is parsed as JSON, so a file of another kind put there would
    // make parse throw and fail the test.
    for (const auto& table : fs::directory_iterator(Engine::Assets::Root() / "localization")) {
        std::ifstream in(table.path());
        const nlohmann::json parsed = nlohmann::json::parse(in);
        for (const auto& entry : parsed.at("entries")) known.insert(entry.at("key").get<std::string>());
    }
    for (const auto& entry : fs::recursive_directory_iterator(Engine::Assets::Root())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The tables define the keys, so searching them would only find each key in its own
        // definition.
        if (entry.path().parent_path().filename() == "localization") continue;
        std::ifstream in(entry.path());
        // The extra parentheses around the first iterator stop the line from being read as a
        // function declaration. The string must outlive the loop below, as the matches point into
        // it.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
            EXPECT_TRUE(known.count((*it)[1].str()))
                << fs::relative(entry.path(), Engine::Assets::Root()).string() << " uses " << (*it)[1].str()
                << ", which has no text";
    }
}

TEST_F(CatalogueAssetsTest, TheCommonItemsAreFoundByTheirIds) {
    using C = GRVUltis::Constant;
    // Coin and gem are looked up as Currency, the three items below as Common. The collection may
    // hold both categories but no other, which the last loop checks.
    EXPECT_NE(GRVUltis::GetItem(C::COIN_ID, CategoryItem::Currency), nullptr);
    EXPECT_NE(GRVUltis::GetItem(C::GEM_ID, CategoryItem::Currency), nullptr);
    for (const std::string* id : {&C::UPGRADE_CARD_ID, &C::NOEL_HAT_ID, &C::TREASURE_TRY_WEAPON})
        EXPECT_NE(GRVUltis::GetItem(*id, CategoryItem::Common), nullptr) << *id;
    for (const auto& item : common->items)
        EXPECT_TRUE(item->categoryItem == CategoryItem::Common ||
                    item->categoryItem == CategoryItem::Currency)
            << item->ID;
}

TEST_F(CatalogueAssetsTest, TheTextsReadInBothLanguagesThroughTheLocalization) {
    for (const auto& [key, text] : texts) {
        EXPECT_FALSE(text.first.empty()) << key;
        EXPECT_FALSE(text.second.empty()) << key;
        EXPECT_TRUE(key.rfind("name/", 0) == 0 || key.rfind("des/", 0) == 0) << key;
    }
    // From here the texts come from the engine's own localization rather than from the map SetUp
    // parsed, with one sample for each language.
    Engine::Localization::Reload();
    // Compared byte by byte, so this source file and the JSON must encode the accented letter in
    // the same way.
    EXPECT_EQ(Engine::Localization::Translate("name/item_gem", "vi"), "Ngọc");
    EXPECT_EQ(Engine::Localization::Translate("name/char_knight1", "en"), "Knight");
}

}  // namespace
