/*
 * Checks the audio data itself: the table of group names, the shipped database, and the rules by
 * which an element finds its clip and a group picks a variant. The shipped data is loaded and
 * rendered for real, so a name without an audible sound fails here and not in play. The other
 * tests build small databases by hand. Problems found on loading are collected in one global list,
 * which tests clear before the load they want to judge.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/AudioDatabase.h"
#include "audio/AudioFixture.h"
#include "audio/AudioGroupConstrant.h"
#include "engine/Asset.h"
#include "engine/Serialization.h"
#include "engine/audio/AudioClip.h"

using QMX::Audio::AudioDatabase;
using QMX::Audio::AudioElementInfo;
using QMX::Audio::AudioGroupSelector;

namespace {

TEST(AudioGroupConstrantTest, NinetyNamesInDeclaredOrderEachNamedLikeItsText) {
    // The checks by index below need the full table, so a wrong size ends the test.
    ASSERT_EQ(AudioGroupConstrant::All.size(), 90u);
    EXPECT_STREQ(AudioGroupConstrant::All.front(), "character_die");
    EXPECT_STREQ(AudioGroupConstrant::All[7], "ui_purchase");
    EXPECT_STREQ(AudioGroupConstrant::All[34], "music_win");
    EXPECT_STREQ(AudioGroupConstrant::All[68], "music_menu");
    EXPECT_STREQ(AudioGroupConstrant::All.back(), "weapon_lasersword_cast_special");
    EXPECT_STREQ(AudioGroupConstrant::ui_negative, "ui_negative");
    EXPECT_STREQ(AudioGroupConstrant::MusicRegion::MusicBoss, "MusicBoss");
    // A set drops repeated names, so 90 entries left means there are no duplicates.
    std::set<std::string> unique(AudioGroupConstrant::All.begin(), AudioGroupConstrant::All.end());
    EXPECT_EQ(unique.size(), 90u);
}

// Every name of the table can be played: the shipped database has a sound group for it with a
// variant of positive weight whose clips render to something audible; the music loops too.
TEST(ShippedAudioDatabaseTest, EveryGroupNameHasAnAudibleVariantAndTheMusicLoopsRender) {
    // The list is global and may hold reports from earlier tests.
    Engine::DataIssues::Clear();
    AudioDatabase* db = Engine::Assets::Load<AudioDatabase>("AudioDatabase");
    ASSERT_TRUE(db);
    db->OnAfterDeserialize();
    for (auto& issue : Engine::DataIssues::All()) ADD_FAILURE() << issue.ToString();
    // A missing clip or one that cannot be loaded counts as silent. Otherwise the loudest sample,
    // of either sign, must be above 3000 on the 16-bit scale.
    auto audible = [](Engine::AudioClip* clip) {
        if (!clip || !clip->LoadAudioData()) return false;
        int peak = 0;
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(int(s)));
        return peak > 3000;
    };
    std::vector<std::string> sounds = db->ArrayGroupNameSound();
    for (const char* name : AudioGroupConstrant::All) {
        SCOPED_TRACE(name);
        auto group =
            std::find_if(db->groups.begin(), db->groups.end(), [&](auto& g) { return g.groupName == name; });
        ASSERT_NE(group, db->groups.end());
        // With a total weight of 0 there is no roll that could pick a variant, so the group would
        // stay silent even with good clips.
        ASSERT_GT(QMX::Audio::TotalWeight(group->clips), 0);
        // All variants are checked, also those of weight 0 that the pick would pass over.
        for (auto& variant : group->clips)
            for (auto& element : variant.elements) EXPECT_TRUE(audible(element.Clip()));
    }
    for (const char* music : {"MusicGame", "MusicMenu", "MusicBoss"}) {
        SCOPED_TRACE(music);
        auto group =
            std::find_if(db->musics.begin(), db->musics.end(), [&](auto& g) { return g.groupName == music; });
        ASSERT_NE(group, db->musics.end());
        AudioElementInfo& element = group->clips.at(0).elements.at(0);
        Engine::AudioClip* clip = element.LoadFromReference();
        EXPECT_TRUE(audible(clip));
        EXPECT_GT(clip->length(), 4.0f);
        // The element keeps the clip it loaded by reference, so asking for it again gives the same
        // object.
        EXPECT_EQ(element.Clip(), clip);
    }
}

TEST(AudioDatabaseTest, AnElementReadsItsCachedClipFirstAndItsDirectClipOnce) {
    // Ten zero samples are enough, because these clips are compared by pointer and not played.
    Engine::AudioClip* a =
        Engine::AudioClips::Add(std::make_unique<Engine::AudioClip>("test_db_a", std::vector<int16_t>(10)));
    Engine::AudioClip* b =
        Engine::AudioClips::Add(std::make_unique<Engine::AudioClip>("test_db_b", std::vector<int16_t>(10)));
    AudioElementInfo empty;
    EXPECT_EQ(empty.Clip(), nullptr);
    AudioElementInfo element;
    element.clip = "test_db_a";
    // This first read looks the name up and stores the result in the element.
    EXPECT_EQ(element.Clip(), a);
    element.clip = "test_db_b";  // copied into the cache already: the direct clip is not read again
    EXPECT_EQ(element.Clip(), a);
    // Setting a clip replaces the stored one, and the direct name set afterwards is again ignored.
    element.SetClip(b);
    element.clip = "test_db_a";
    EXPECT_EQ(element.Clip(), b);
}

TEST(AudioDatabaseTest, APreloadedClipServesTheFirstElementOfTheFirstGroupOfItsName) {
    // Clips are registered for the whole process, so one that an earlier test brought in is used
    // again.
    Engine::AudioClip* click = Engine::AudioClips::Find("ui_click");
    if (!click)
        click = Engine::AudioClips::Add(
            std::make_unique<Engine::AudioClip>("ui_click", std::vector<int16_t>(10)));
    AudioDatabase db;
    EXPECT_TRUE(db.ArrayGroupNameSound().empty());
    EXPECT_FALSE(db.StorePreloadedClip(click));  // no group of that name
    // Two groups share the clip's name and the first has spare variants and elements, so each
    // place that must stay empty can be checked.
    db.groups.resize(3);
    db.groups[0].groupName = "ui_click";
    db.groups[0].clips.resize(2);
    db.groups[0].clips[0].elements.resize(2);
    db.groups[0].clips[1].elements.resize(1);
    db.groups[1].groupName = "ui_click";
    db.groups[1].clips.resize(1);
    db.groups[1].clips[0].elements.resize(1);
    db.groups[2].groupName = "ui_claim";
    EXPECT_TRUE(db.StorePreloadedClip(click));
    EXPECT_EQ(db.groups[0].clips[0].elements[0].Clip(), click);
    EXPECT_EQ(db.groups[0].clips[0].elements[1].Clip(), nullptr);
    EXPECT_EQ(db.groups[0].clips[1].elements[0].Clip(), nullptr);
    EXPECT_EQ(db.groups[1].clips[0].elements[0].Clip(), nullptr);  // only the first group of the name
    // Names are listed in group order and repeated ones are kept.
    EXPECT_EQ(db.ArrayGroupNameSound(), (std::vector<std::string>{"ui_click", "ui_click", "ui_claim"}));
    // A group without a variant to hold it ignores the clip.
    db.groups.erase(db.groups.begin(), db.groups.begin() + 2);
    // What is left is the former third group, which has no variants. Renamed, it matches the clip,
    // so the missing variant is the reason for the refusal.
    db.groups[0].groupName = "ui_click";
    EXPECT_FALSE(db.StorePreloadedClip(click));
}

TEST(AudioDatabaseTest, TheSelectorComparesItsNameExactly) {
    // A plain string converts to a selector, which then stands for a sound group.
    AudioGroupSelector selector = std::string("ui_click");
    EXPECT_FALSE(selector.isMusic);
    EXPECT_TRUE(selector == std::string("ui_click"));
    EXPECT_FALSE(selector == std::string("UI_CLICK"));
    // The hash is that of the name alone, so equal names hash alike.
    EXPECT_EQ(std::hash<AudioGroupSelector>()(selector), std::hash<std::string>()("ui_click"));
    const std::string& text = selector;
    EXPECT_EQ(text, "ui_click");
}

TEST(AudioDatabaseTest, TheWeightedPickChoosesByRunningSumAndNeverAZeroWeight) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> pickByRoll;
    };
    // The pick takes the first variant whose running sum is above the roll. Weights 3, 0, 1 give
    // sums 3, 3, 4: rolls 0 to 2 pick variant 0, and roll 3 passes variant 1, whose sum is still
    // 3, and picks variant 2.
    for (const Case& c :
         {Case{{1, 1, 1}, {0, 1, 2}}, Case{{3, 0, 1}, {0, 0, 0, 2}}, Case{{0, 5}, {1, 1, 1, 1, 1}}}) {
        std::vector<QMX::Audio::AudioElementInfos> variants(c.weights.size());
        for (size_t i = 0; i < c.weights.size(); ++i) variants[i].weight = c.weights[i];
        // Valid rolls run from 0 to the total minus 1, so each case lists one expected pick per
        // unit of weight.
        ASSERT_EQ(QMX::Audio::TotalWeight(variants), int(c.pickByRoll.size()));
        for (int roll = 0; roll < int(c.pickByRoll.size()); ++roll)
            EXPECT_EQ(QMX::Audio::PickVariant(variants, roll), c.pickByRoll[size_t(roll)]) << "roll " << roll;
    }
    std::vector<QMX::Audio::AudioElementInfos> none(2);
    none[0].weight = none[1].weight = 0;
    EXPECT_EQ(QMX::Audio::TotalWeight(none), 0);
}

// Gives these tests a booted game and a fresh database under a suite name of their own.
class AudioGroupSelectorTest : public Testing::AudioFixture {};

TEST_F(AudioGroupSelectorTest, ADatabaseSaysWhichGroupCannotPlayWhenItLoads) {
    // This clip exists, so the weight of 0 is the one thing wrong with the first group.
    Clip("test_present");
    Group("test_silent_group", {Element("test_present")}, {0});
    Group("test_missing_clip", {Element("test_absent_clip")});
    // Cleared just before the load, so the reports below come from this database.
    Engine::DataIssues::Clear();
    UseDatabase();
    std::vector<std::string> found;
    for (auto& issue : Engine::DataIssues::All()) found.push_back(issue.field + ": " + issue.message);
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "groups[0].clips: 'test_silent_group' has no variant of positive weight; it plays nothing",
                  "groups[1].clips[0].elements[0].clip: no clip bank holds 'test_absent_clip'"}));
}

TEST_F(AudioGroupSelectorTest, TheChoiceListIsTheMusicOrTheSoundGroups) {
    Group("test_sel_sound", {Element("x")});
    Music("test_sel_music", {Element("x")});
    UseDatabase();
    AudioGroupSelector sound, music;
    // The flag alone decides which list is offered; no name is set on either selector.
    music.isMusic = true;
    // The selectors are not handed a database. They read the global one, which UseDatabase has
    // just set.
    EXPECT_EQ(sound.ArrayGroup(), std::vector<std::string>{"test_sel_sound"});
    EXPECT_EQ(music.ArrayGroup(), std::vector<std::string>{"test_sel_music"});
}

}  // namespace
