#pragma once
// The typed key-value save store that holds the player's progress: save.json in the data folder
// (Application::dataDir()), one JSON object of keys.
//
//     SaveStore::Save("Level", 3);
//     int day = SaveStore::Load("Level", 1);
//     SaveStore::Save("SaveMainData", mainData);            // a whole record, through its Fields
//     MainGameData data = SaveStore::Load("SaveMainData", DefaultData());
//     std::optional<DateTime> last = SaveStore::TryLoad<DateTime>("LastTimeRoll");
//     SaveStore::Save("first_opened_day", DateTime::UtcNow().ToString("dd/MM/yyyy"));
//     SaveStore::Save("SaveDailyRewardTime", DateTime::Now().Ticks());     // an int64
//
// Value types: bool, integers (int64 exactly), float, double, std::string, DateTime (saved in the
// round-trip text form), std::vector of those (the list of int), and records with Fields, nested
// records and lists included. A polymorphic member (shared_ptr/unique_ptr of a Serializable) is
// saved with its "type" name and restored only when that name is on the store's allow-list
// (AllowType): save files come from outside the program, so they choose no other classes.
//
// When writes happen: every Save and DeleteKey writes the whole file through before it returns
// (atomically, see JsonFile.h; the previous file is kept as save.json.bak). Saves are rare (a
// granted reward, a finished day), so nothing is deferred: a value is on the disk once saved, and
// a kill at any moment loses nothing that was saved.
//
// Reading is forgiving and loses nothing: an absent key reads as the default. A record whose fields
// are of the right shape but out of range (a number beyond its type, a polymorphic type not on the
// allow-list, and whatever the record's own checks refuse, see data/save/SavedFieldChecks.h) is
// repaired field by field: each repair is logged with the file, key and field, the rest of the
// record is kept, and the stored value is copied aside. A value of the wrong shape for the type
// asked (a text where a number is kept, a record missing its shape) cannot be repaired: it is
// copied aside, and the key's copy in the backup (save.json.bak) is read instead when it has the
// right shape, else the key reads as the default. Copies aside go to save.json.rejected-KEY (then
// .1, .2, ...: never overwritten), once per key until the key is written again. A file that does
// not parse is handled as JsonFile.h says.
//
// Every write traces {"event": "save", "key": key} (the key only, never the content).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Serialization.h"

namespace Engine {

class SaveStore {
public:
    template <class T>
    static bool Save(const std::string& key, const T& value) {
        return Put(key, ToJson(value));
    }
    static bool Save(const std::string& key, const char* value) { return Save(key, std::string(value)); }

    template <class T>
    static T Load(const std::string& key, const T& defaultValue) {
        std::optional<T> v = TryLoad<T>(key);
        return v ? std::move(*v) : defaultValue;
    }
    static std::string Load(const std::string& key, const char* defaultValue) {
        return Load<std::string>(key, defaultValue);
    }
    // Nothing when the key is absent or its value does not fit T.
    template <class T>
    static std::optional<T> TryLoad(const std::string& key);

    // Several saves that must reach the disk together (a purchase's grants and its transaction
    // record): while a Batch lives, saves change the store in memory only, and its end writes the
    // file once. Batches nest; the outermost one writes.
    class Batch {
    public:
        Batch();
        ~Batch() { Close(); }
        // Ends the batch now; false (logged) when the outermost one could not write the file.
        bool Close();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        bool open_ = true;
    };

    static bool KeyExists(const std::string& key);
    // Removes the key and writes the file; nothing happens for an absent key.
    static bool DeleteKey(const std::string& key);
    static std::vector<std::string> Keys();

    // Adds a polymorphic type name that saved records may restore (registered once by the game's
    // saved types, e.g. the inventory slot's extra data).
    static bool AllowType(const std::string& typeName);
    static const std::vector<std::string>& AllowedTypes();

    // Tests and tools: read the store of this folder now, as a new process would; Close goes back
    // to following the application's data folder.
    static void Open(const std::filesystem::path& folder);
    static void Close();
    static std::filesystem::path FilePath();

private:
    template <class T>
    static nlohmann::json ToJson(const T& value) {
        if constexpr (std::is_same_v<T, DateTime>)
            return value.ToString("O");
        else
            return WriteRecord(value);
    }
    enum class ReadOutcome { Clean, Repaired, Failed };
    template <class T>
    static ReadOutcome ReadSaved(const nlohmann::json& stored, T& out, const std::string& where);

    static bool Put(const std::string& key, nlohmann::json value);
    static const nlohmann::json* Get(const std::string& key);
    // The key's value in the backup file; nullptr when the backup or the key is absent or unreadable.
    static const nlohmann::json* BackupValue(const std::string& key);
    static std::string BackupWhere(const std::string& key);
    // Logs where a rejected key's value came from: the backup's copy, or the default.
    static void RestoredFromBackup(const std::string& key, bool restored);
    // Logs that the value was repaired and keeps the stored value aside (once per key).
    static void KeepRepaired(const std::string& key);
    // Copies the stored value aside unless done since the key was last written; what was done.
    static std::optional<std::string> KeepAside(const std::string& key);
    static std::string Where(const std::string& key);
    static std::vector<std::string> ReaderAllowList();
    // Logs the mismatch and keeps the value aside (once per key until it is written again); false
    // when that was done already.
    static bool Reject(const std::string& key, const std::string& why);
};

template <class T>
std::optional<T> SaveStore::TryLoad(const std::string& key) {
    const nlohmann::json* stored = Get(key);
    if (!stored) return std::nullopt;
    if constexpr (std::is_same_v<T, DateTime>) {
        DateTime out;
        if (stored->is_string() && DateTime::TryParseExact(stored->get<std::string>(), "O", out)) return out;
        Reject(key, "expected a date and time in the round-trip form");
        return std::nullopt;
    } else {
        T out{};
        switch (ReadSaved(*stored, out, Where(key))) {
            case ReadOutcome::Clean:
                return out;
            case ReadOutcome::Repaired:
                KeepRepaired(key);
                return out;
            case ReadOutcome::Failed:
                break;
        }
        const bool first = Reject(key, "the value does not have the shape of the type asked for");
        if (const nlohmann::json* backup = BackupValue(key)) {
            T fromBackup{};
            if (ReadSaved(*backup, fromBackup, BackupWhere(key)) != ReadOutcome::Failed) {
                if (first) RestoredFromBackup(key, true);
                return fromBackup;
            }
        }
        if (first) RestoredFromBackup(key, false);
        return std::nullopt;
    }
}

template <class T>
SaveStore::ReadOutcome SaveStore::ReadSaved(const nlohmann::json& stored, T& out, const std::string& where) {
    auto source = std::make_shared<FieldReader::Source>();
    source->file = where;
    source->allowedTypes = ReaderAllowList();
    source->repairRanges = true;
    static const nlohmann::json empty = nlohmann::json::object();
    FieldReader reader(empty, source);
    if (!stored.is_null()) reader.ReadValue(stored, out, "value");
    if (reader.failed()) return ReadOutcome::Failed;
    return reader.repaired() ? ReadOutcome::Repaired : ReadOutcome::Clean;
}

}  // namespace Engine
