/*
 * Checks that saved values and preferences survive restarts, wrong shapes, damaged files and a
 * killed process. Most tests write through the store, or straight into its file, then open the
 * same folder again to see what a new process would read. Sample records with a Fields visitor
 * stand for nested and polymorphic data. Each store keeps its state globally, so fixtures open it
 * on a temporary folder and close it afterwards. Refused or damaged data must end up in a side
 * file next to the save, and the tests compare those files with what was written.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SaveStore.h"
#include "engine/Trace.h"
#include "support/EngineFixture.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A saved record shaped like the game's: nested lists and a polymorphic extra-data member.
struct StatRecord {
    std::string statId;
    int level = 0;
    // One visitor serves saving and loading, and the strings are the names in the file. Renaming
    // one would leave values saved under the old name unread.
    template <class V>
    void Fields(V& v) {
        v("statId", statId);
        v("level", level);
    }
};

// Base for members whose concrete type is known only from the saved data; Slot holds it by
// pointer, so a derived object survives the round trip whole.
class ExtraData : public Serializable {};

class SavedWeapon : public ExtraData {
    ENGINE_SERIALIZABLE(SavedWeapon)
public:
    std::string id;
    int levelWeapon = 1;
    std::vector<StatRecord> stats;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("levelWeapon", levelWeapon);
        v("stats", stats);
    }
};
ENGINE_REGISTER_TYPE(SavedWeapon);
// Registering a type makes it constructible by name, while saved data needs this further
// permission. Both happen during static initialisation, before a test opens the store.
const bool savedWeaponAllowed = SaveStore::AllowType("SavedWeapon");

// Registered (data assets may use it) but never allowed in saved data.
class ShellCommand : public ExtraData {
    ENGINE_SERIALIZABLE(ShellCommand)
public:
    std::string command;
    template <class V>
    void Fields(V& v) {
        v("command", command);
    }
};
ENGINE_REGISTER_TYPE(ShellCommand);

// The extra data may be null, which has to come back as null. A non-null one is stored with its
// type name under "type", as the hand-written JSON further down shows.
struct Slot {
    std::string item;
    int quantity = 0;
    std::shared_ptr<ExtraData> dataExtend;
    template <class V>
    void Fields(V& v) {
        v("item", item);
        v("quantity", quantity);
        v("dataExtend", dataExtend);
    }
};

struct Zone {
    int currentZoneIndex = 0;
    std::vector<std::string> clearedBy;
    template <class V>
    void Fields(V& v) {
        v("currentZoneIndex", currentZoneIndex);
        v("clearedBy", clearedBy);
    }
};

struct Profile {
    std::vector<Zone> listZoneSave;
    std::vector<Slot> inventory;
    template <class V>
    void Fields(V& v) {
        v("listZoneSave", listZoneSave);
        v("inventory", inventory);
    }
};

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file behind the store's back. The temporary stream is destroyed at the end of
// the statement, so the text is on file before the next step.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Issues are collected globally, so they are cleared before opening; a test that expects
        // none then sees just its own.
        DataIssues::Clear();
        SaveStore::Open(dir.path());
    }
    void TearDown() override {
        SaveStore::Close();
        DataIssues::Clear();
    }
    // What a new process would find.
    void Restart() { SaveStore::Open(dir.path()); }
    // The suffix follows the full name, so File(".tmp") is save.json.tmp.
    fs::path File(const std::string& suffix = "") const { return dir.path() / ("save.json" + suffix); }

    Testing::TempDir dir;
};

TEST_F(SaveStoreTest, TypedValuesRoundTripThroughTheFile) {
    // The added ticks give a fraction finer than the milliseconds the constructor takes, so a
    // format that stops at milliseconds would fail the tick comparison.
    const DateTime spin = DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Local).AddTicks(1234567);
    const DateTime utc = DateTime(2023, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc);
    SaveStore::Save("Level", 12);
    SaveStore::Save("CanContinue", true);
    SaveStore::Save("first_opened_day", "05/03/2024");
    SaveStore::Save("BestScore", int64_t(9'007'199'254'740'993));  // beyond a double's integers
    SaveStore::Save("fraction", 0.1f);
    SaveStore::Save("price", 1.0 / 3.0);
    SaveStore::Save("LIST_UPGRADE0", std::vector<int>{2, 0, 1});
    SaveStore::Save("LastTimeRoll", spin);
    SaveStore::Save("utc", utc);
    // Reopening makes the loads below read the file instead of values still in memory.
    Restart();

    EXPECT_EQ(SaveStore::Load("Level", 1), 12);
    EXPECT_EQ(SaveStore::Load("CanContinue", false), true);
    EXPECT_EQ(SaveStore::Load("first_opened_day", ""), "05/03/2024");
    EXPECT_EQ(SaveStore::Load<int64_t>("BestScore", 0), 9'007'199'254'740'993);
    // Compared exactly and without tolerance: the text in the file must carry enough digits to
    // restore the same float, and likewise the double below.
    EXPECT_EQ(SaveStore::Load("fraction", 0.0f), 0.1f);
    EXPECT_EQ(SaveStore::Load("price", 0.0), 1.0 / 3.0);
    EXPECT_EQ(SaveStore::Load<std::vector<int>>("LIST_UPGRADE0", {}), (std::vector<int>{2, 0, 1}));
    auto roll = SaveStore::TryLoad<DateTime>("LastTimeRoll");
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->Ticks(), spin.Ticks());
    EXPECT_EQ(roll->Kind(), DateTimeKind::Local);
    EXPECT_EQ(SaveStore::Load("utc", DateTime()).Ticks(), utc.Ticks());
    EXPECT_EQ(SaveStore::Load("utc", DateTime()).Kind(), DateTimeKind::Utc);

    // Absent keys read as their defaults; a deleted key stays deleted.
    EXPECT_EQ(SaveStore::Load("PlayerRevive", true), true);
    EXPECT_FALSE(SaveStore::TryLoad<DateTime>("LastTimeWatchFree"));
    EXPECT_TRUE(SaveStore::KeyExists("LastTimeRoll"));
    SaveStore::DeleteKey("LastTimeRoll");
    Restart();
    EXPECT_FALSE(SaveStore::KeyExists("LastTimeRoll"));
    EXPECT_EQ(SaveStore::Load("Level", 1), 12);
    // Neither a missing key nor a deleted one counts as an issue.
    EXPECT_TRUE(DataIssues::All().empty());
}

TEST_F(SaveStoreTest, NestedRecordWithPolymorphicMemberRoundTrips) {
    Profile p;
    // The second zone has an empty list, which must come back as an empty list and not make the
    // record unreadable.
    p.listZoneSave = {{0, {"Character_01"}}, {99, {}}};
    auto weapon = std::make_shared<SavedWeapon>();
    weapon->id = "Bow";
    weapon->levelWeapon = 3;
    weapon->stats = {{"Damage", 2}, {"SpeedAttack", 1}};
    p.inventory = {{"Bow", 1, weapon}, {"Coin", 150, nullptr}};
    SaveStore::Save("SaveMainData", p);
    Restart();

    Profile back = SaveStore::Load("SaveMainData", Profile{});
    ASSERT_EQ(back.listZoneSave.size(), 2u);
    EXPECT_EQ(back.listZoneSave[0].clearedBy, (std::vector<std::string>{"Character_01"}));
    EXPECT_EQ(back.listZoneSave[1].currentZoneIndex, 99);
    ASSERT_EQ(back.inventory.size(), 2u);
    // The member is declared as the base type, so this cast succeeds only if the stored type name
    // led back to a SavedWeapon.
    auto* w = dynamic_cast<SavedWeapon*>(back.inventory[0].dataExtend.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->levelWeapon, 3);
    ASSERT_EQ(w->stats.size(), 2u);
    EXPECT_EQ(w->stats[1].statId, "SpeedAttack");
    EXPECT_EQ(back.inventory[1].dataExtend, nullptr);
    EXPECT_EQ(back.inventory[1].quantity, 150);
}

// A value that does not fit the type asked for reads as the default (a polymorphic type outside the
// allow-list as an empty member), is reported with file and key, and is copied aside before a later
// save can replace it.
TEST_F(SaveStoreTest, ValuesOfTheWrongShapeReadAsAbsentAndAreKeptAside) {
    WriteText(File(), R"({
        "Level": "three",
        "CanContinue": {"yes": 1},
        "LIST_UPGRADE0": [1, "two"],
        "LastTimeRoll": 12,
        "SaveMainData": {"inventory": [{"item": "Gem", "quantity": 5,
                          "dataExtend": {"type": "ShellCommand", "command": "rm -rf ~"}}]},
        "SelectData": 7
    })");
    Restart();

    Log::BeginCapture();
    EXPECT_EQ(SaveStore::Load("Level", 1), 1);
    EXPECT_EQ(SaveStore::Load("CanContinue", false), false);
    // One unfit element rejects the whole list: the leading 1 is not kept, and the caller gets its
    // own empty default.
    EXPECT_TRUE(SaveStore::Load<std::vector<int>>("LIST_UPGRADE0", {}).empty());
    EXPECT_FALSE(SaveStore::TryLoad<DateTime>("LastTimeRoll"));
    // A type outside the allow-list is never made: the member reads as empty, the rest as stored.
    std::optional<Profile> main = SaveStore::TryLoad<Profile>("SaveMainData");
    ASSERT_TRUE(main);
    ASSERT_EQ(main->inventory.size(), 1u);
    EXPECT_EQ(main->inventory[0].dataExtend, nullptr);
    EXPECT_EQ(main->inventory[0].quantity, 5);
    EXPECT_FALSE(SaveStore::TryLoad<Profile>("SelectData"));
    EXPECT_TRUE(SaveStore::TryLoad<Profile>("SaveMainData"));  // asked again: kept aside once
    std::string logged = Log::EndCapture();

    EXPECT_NE(logged.find(File().string() + " [key \"SaveMainData\"]"), std::string::npos) << logged;
    EXPECT_NE(logged.find("'ShellCommand' is not accepted"), std::string::npos) << logged;
    // Each refused key gets a side file of its own, such as save.json.rejected-Level, so one bad
    // value does not hide another.
    for (const char* key :
         {"Level", "CanContinue", "LIST_UPGRADE0", "LastTimeRoll", "SaveMainData", "SelectData"})
        EXPECT_TRUE(fs::exists(File(std::string(".rejected-") + key))) << key;
    // The second load of SaveMainData met the same value again and must not have made a numbered
    // second copy.
    EXPECT_FALSE(fs::exists(File(".rejected-SaveMainData.1")));
    // The copy holds the value as it stood in the file, including the member that the loaded
    // Profile lacks.
    EXPECT_NE(ReadText(File(".rejected-SaveMainData")).find("rm -rf ~"), std::string::npos);

    // Saving over a rejected key is safe now: its old value is aside.
    SaveStore::Save("Level", 4);
    Restart();
    EXPECT_EQ(SaveStore::Load("Level", 1), 4);
}

// The damaged file is kept aside byte for byte, the backup (the file before the last write) is
// used, and the message names the files.
TEST_F(SaveStoreTest, DamagedSaveFileFallsBackToTheBackup) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // The cases cover a cut-off file, binary bytes, no bytes at all, and valid JSON whose top
    // level is a list. The explicit length 18 keeps the zero bytes inside the garbage text, where
    // a plain conversion would stop at the first of them.
    const std::vector<Case> cases = {
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"garbage", [](const fs::path& f) { WriteText(f, std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18)); }},
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"not an object", [](const fs::path& f) { WriteText(f, "[1, 2, 3]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own per case keeps the side file's name at save.json.corrupt; in a
        // shared folder later cases would get numbered names.
        Testing::TempDir folder;
        SaveStore::Open(folder.path());
        SaveStore::Save("Level", 7);
        SaveStore::Save("UnlockZone2", true);  // the backup now holds Level alone
        const fs::path file = folder.path() / "save.json";
        c.damage(file);
        // Taken before reopening, since opening moves the damaged file aside and the comparison
        // needs its exact bytes.
        const std::string damaged = ReadText(file);

        Log::BeginCapture();
        SaveStore::Open(folder.path());
        // The 7 comes from the backup; the default would have been 1. UnlockZone2 was not in that
        // backup, which is why it is saved again below.
        EXPECT_EQ(SaveStore::Load("Level", 1), 7);
        std::string logged = Log::EndCapture();
        EXPECT_NE(logged.find(file.string()), std::string::npos) << logged;
        EXPECT_NE(logged.find(file.string() + ".corrupt"), std::string::npos) << logged;
        EXPECT_NE(logged.find("restored from " + file.string() + ".bak"), std::string::npos) << logged;
        EXPECT_EQ(ReadText(folder.path() / "save.json.corrupt"), damaged);

        // Writing again works and keeps the kept-aside file.
        SaveStore::Save("UnlockZone2", true);
        SaveStore::Open(folder.path());
        EXPECT_EQ(SaveStore::Load("Level", 1), 7);
        EXPECT_TRUE(SaveStore::Load("UnlockZone2", false));
        EXPECT_EQ(ReadText(folder.path() / "save.json.corrupt"), damaged);
    }
}

TEST_F(SaveStoreTest, KeptAsideFilesAreNeverOverwritten) {
    SaveStore::Save("Level", 2);
    // The closing brace is missing here and in the second text, so neither parses. The different
    // numbers show which damaged file ended up under which name.
    WriteText(File(), "{\"Level\": 3");
    Restart();
    WriteText(File(), "{\"Level\": 4");
    Restart();
    EXPECT_EQ(ReadText(File(".corrupt")), "{\"Level\": 3");
    EXPECT_EQ(ReadText(File(".corrupt.1")), "{\"Level\": 4");
}

TEST_F(SaveStoreTest, BackupDamagedTooStartsEmptyAndKeepsBoth) {
    SaveStore::Save("Level", 2);
    // The second save is what creates a backup: the file holding 2 becomes save.json.bak when 3 is
    // written.
    SaveStore::Save("Level", 3);
    WriteText(File(), "{oops");
    WriteText(File(".bak"), "{also oops");
    Log::BeginCapture();
    Restart();
    // With both files unreadable no stored level is left, so the caller's default is returned and
    // neither 2 nor 3.
    EXPECT_EQ(SaveStore::Load("Level", 1), 1);
    std::string logged = Log::EndCapture();
    EXPECT_NE(logged.find("starting empty"), std::string::npos) << logged;
    EXPECT_EQ(ReadText(File(".corrupt")), "{oops");
    EXPECT_EQ(ReadText(File(".bak.corrupt")), "{also oops");
}

// A kill during a write leaves a partial temporary file beside the last complete save.
TEST_F(SaveStoreTest, TemporaryFileLeftByAnInterruptedWriteIsIgnored) {
    SaveStore::Save("Level", 5);
    SaveStore::Save("BestScore", int64_t(12345));
    WriteText(File(".tmp"), R"({"Level": 6, "BestSc)");
    Log::BeginCapture();
    Restart();
    // The partial file says 6, but the complete save still says 5, and that is the one to be read.
    EXPECT_EQ(SaveStore::Load("Level", 1), 5);
    EXPECT_EQ(SaveStore::Load<int64_t>("BestScore", 0), 12345);
    std::string logged = Log::EndCapture();
    EXPECT_NE(logged.find(File(".tmp").string()), std::string::npos) << logged;
    // Opening clears the leftover away, and the intact main file must not be taken for a damaged
    // one.
    EXPECT_FALSE(fs::exists(File(".tmp")));
    EXPECT_FALSE(fs::exists(File(".corrupt")));
}

// A process killed while it keeps saving loses none of the values whose Save had returned.
TEST_F(SaveStoreTest, KilledWhileSavingLosesNothingThatWasSaved) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The child saves without pause until it is killed, while the parent learns through the pipe
    // which iterations are complete.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SaveStore::Open(dir.path());
        for (int i = 0;; ++i) {
            SaveStore::Save("key" + std::to_string(i % 50), i);
            // Written after the numbered key, so "last" can lag behind the keys by one iteration
            // but cannot run ahead of them.
            SaveStore::Save("last", i);
            // The number is sent after both saves have returned, so whatever the parent reads must
            // be in the file. On failure _exit leaves without running the exit handlers and
            // destructors copied from the parent.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // With the parent's own write end closed, read reports the end of the pipe if the child dies
    // early, instead of blocking for ever.
    close(pipeFds[1]);
    int confirmed = -1, value;
    while (confirmed < 100 && read(pipeFds[0], &value, sizeof value) == sizeof value) confirmed = value;
    kill(child, SIGKILL);
    // Waiting makes sure the child is gone before the parent opens the same folder.
    waitpid(child, nullptr, 0);
    close(pipeFds[0]);
    ASSERT_GE(confirmed, 100);

    Restart();
    int last = SaveStore::Load("last", -1);
    // The child may have completed more iterations after the last number the parent read, so a
    // higher value is correct.
    EXPECT_GE(last, confirmed);
    // For example, with last = 103, key 7 must hold 57, the latest number up to 103 that ends its
    // cycle on 7. Key 4 may hold 54, or 104 if the kill came just after that key was saved.
    for (int k = 0; k < 50; ++k) {
        // key k holds the latest i <= last with i % 50 == k, or the one after when the kill came
        // between the two saves of an iteration.
        int atLeast = last - ((last - k) % 50 + 50) % 50;
        int v = SaveStore::Load("key" + std::to_string(k), -1);
        EXPECT_EQ(v % 50, k);
        EXPECT_GE(v, atLeast) << k;
        EXPECT_LE(v, last + 1) << k;
    }
}

TEST_F(SaveStoreTest, EveryWriteTracesItsKeyOnly) {
    std::vector<nlohmann::json> events;
    Trace::SetListener([&](const nlohmann::json& e) {
        if (e.value("event", "") == "save") events.push_back(e);
    });
    SaveStore::Save("first_opened_day", "05/03/2024");
    SaveStore::DeleteKey("first_opened_day");
    // The listener refers to the local vector, so it has to be removed before the test returns.
    Trace::SetListener(nullptr);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["key"], "first_opened_day");
    // The value must not appear anywhere in the event; only the key may be traced. The deletion is
    // traced as a "save" event too, hence the count of two.
    EXPECT_EQ(events[0].dump().find("05/03/2024"), std::string::npos);
    EXPECT_EQ(events[1]["key"], "first_opened_day");
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::Open(dir.path()); }
    void TearDown() override { Preferences::Close(); }
    Testing::TempDir dir;
};

TEST_F(PreferencesTest, ValuesRoundTripWithDefaultsAndTypes) {
    EXPECT_EQ(Preferences::GetInt("Sound", 1), 1);
    // Reading with a default does not create the key.
    EXPECT_FALSE(Preferences::HasKey("Sound"));
    Preferences::SetInt("Sound", 0);
    Preferences::SetFloat("volume", 0.35f);
    Preferences::SetString("last_time_show_inter", "05/03/2024 14:07:09");
    Preferences::Open(dir.path());

    EXPECT_EQ(Preferences::GetInt("Sound", 1), 0);
    EXPECT_EQ(Preferences::GetFloat("volume", 1.0f), 0.35f);
    EXPECT_EQ(Preferences::GetString("last_time_show_inter"), "05/03/2024 14:07:09");
    EXPECT_TRUE(Preferences::HasKey("Sound"));
    // Another type than the one set reads as the default (an int is also a float).
    EXPECT_EQ(Preferences::GetString("Sound", "x"), "x");
    // A stored 0.35 is not cut down to an int; the default 9 comes back instead.
    EXPECT_EQ(Preferences::GetInt("volume", 9), 9);
    EXPECT_EQ(Preferences::GetFloat("Sound", 9.0f), 0.0f);

    Preferences::DeleteKey("Sound");
    Preferences::Open(dir.path());
    EXPECT_FALSE(Preferences::HasKey("Sound"));
    EXPECT_EQ(Preferences::GetInt("Sound", 1), 1);
    // A write keeps the previous file as a backup, here as in the save store.
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.json.bak"));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndTheBackupUsed) {
    Preferences::SetInt("Music", 0);
    // The second write turns the file holding just Music into the backup, which is what the
    // reopened store falls back to.
    Preferences::SetInt("Vibration", 0);
    WriteText(dir.path() / "prefs.json", "\x01\x02");
    Log::BeginCapture();
    Preferences::Open(dir.path());
    std::string logged = Log::EndCapture();
    // The stored 0 differs from the default 1, so this value can only have come from the backup.
    EXPECT_EQ(Preferences::GetInt("Music", 1), 0);
    EXPECT_NE(logged.find((dir.path() / "prefs.json").string()), std::string::npos) << logged;
    EXPECT_EQ(ReadText(dir.path() / "prefs.json.corrupt"), "\x01\x02");
}

TEST_F(PreferencesTest, ANumberBeyondItsTypeReadsAsTheDefault) {
    // 1e300 is beyond the largest float, about 3.4e38, and both 1e20 and 5000000000 are beyond the
    // largest 32-bit int, 2147483647. A plain conversion would give infinity or an unrelated
    // number instead of the default.
    WriteText(dir.path() / "prefs.json", R"({"volume": 1e300, "Sound": 1e20, "Music": 5000000000})");
    Preferences::Open(dir.path());
    EXPECT_EQ(Preferences::GetFloat("volume", 0.7f), 0.7f);
    EXPECT_EQ(Preferences::GetInt("Sound", 1), 1);
    EXPECT_EQ(Preferences::GetInt("Music", 1), 1);
}

// Without an explicit folder both stores live in the application's data folder.
class DataFolderTest : public Testing::EngineFixture {};

TEST_F(DataFolderTest, StoresFollowTheApplicationDataFolder) {
    // Closing drops any folder set by an earlier test. Neither store is opened by hand after this,
    // so the saves below have to find the data folder themselves.
    SaveStore::Close();
    Preferences::Close();
    Boot({});
    SaveStore::Save("Level", 3);
    Preferences::SetInt("Sound", 0);
    EXPECT_TRUE(fs::exists(Application::dataDir() / "save.json"));
    EXPECT_TRUE(fs::exists(Application::dataDir() / "prefs.json"));
    EXPECT_EQ(SaveStore::FilePath(), Application::dataDir() / "save.json");
}

}  // namespace

namespace {

// A purchase's grants and its record must reach the disk together or not at all.
TEST(SaveStoreBatchTest, SavesInsideABatchReachTheDiskTogetherAtItsEnd) {
    Testing::TempDir dir;
    Engine::SaveStore::Open(dir.path());
    // Reads the file itself and not the store. Parsing is told not to throw, so a missing or
    // partial file simply counts as not containing the key.
    auto onDisk = [&](const char* key) {
        std::ifstream in(dir.path() / "save.json");
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return !j.is_discarded() && j.contains(key);
    };
    {
        Engine::SaveStore::Batch batch;
        Engine::SaveStore::Save("Gems", 100);
        {
            // Its end at the closing brace leaves the writing to the outer batch, so code that
            // batches its own saves can be called from within another batch.
            Engine::SaveStore::Batch inner;
            Engine::SaveStore::Save("Granted", std::vector<std::string>{"T1"});
        }
        EXPECT_FALSE(onDisk("Gems"));
        EXPECT_FALSE(onDisk("Granted")) << "an inner batch does not write";
        EXPECT_EQ(Engine::SaveStore::Load("Gems", 0), 100) << "the store already reads the new value";
        // Closing by hand reports whether the write succeeded, and the file is checked while the
        // batch object still exists.
        EXPECT_TRUE(batch.Close());
        EXPECT_TRUE(onDisk("Gems") && onDisk("Granted"));
    }
    Engine::SaveStore::Save("After", true);
    EXPECT_TRUE(onDisk("After")) << "outside a batch every save writes through";
    // No fixture closes the store here, so it is done before the temporary folder goes out of
    // scope.
    Engine::SaveStore::Close();
}

}  // namespace
