/*
 * Keeps the saved keys in one JSON document in memory and writes it out on each change, or once
 * when the outermost batch ends. Typed access lives in the header's templates, which call down to
 * Put and Get here. When a stored value does not fit, those templates come back through Reject or
 * KeepRepaired, and both rely on KeepAside to copy the value to a side file once. The set of
 * rejected keys, shared by writes, deletes and rejections, is what limits copies and warnings to
 * one per key.
 */
#include "engine/SaveStore.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace Engine {

namespace {

JsonFile& File() {
    static JsonFile file("save.json");
    return file;
}

// Keys (with their file) whose stored value has been set aside since it was last written.
std::set<std::string>& RejectedKeys() {
    static std::set<std::string> keys;
    return keys;
}

// Being a function-local static, the list exists from the first call, so types can also be
// registered from static initialisers.
std::vector<std::string>& AllowList() {
    static std::vector<std::string> names;
    return names;
}

// Turns a key into something usable in a file name: "a/b.c" becomes "a_b_c". Different keys can
// give the same result, so the caller still asks for a free name. The cast matters because isalnum
// is undefined for negative char values.
std::string SafeFileChars(const std::string& key) {
    std::string out;
    for (char c : key) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return out;
}

}  // namespace

namespace {
int batchDepth = 0;
bool batchDirty = false;
}  // namespace

SaveStore::Batch::Batch() {
    ++batchDepth;
}

bool SaveStore::Batch::Close() {
    if (!open_) return true;
    open_ = false;
    // Closing an inner batch (depth 2 to 1) writes nothing and leaves batchDirty set for the
    // outermost one. A batch in which nothing was put skips the write too.
    if (--batchDepth > 0 || !batchDirty) return true;
    batchDirty = false;
    return File().Commit();
}

bool SaveStore::Put(const std::string& key, nlohmann::json value) {
    File().Data()[key] = std::move(value);
    // A fresh value makes the key eligible again for one copy aside and one warning.
    RejectedKeys().erase(Where(key));
    Trace::Event("save", {{"key", key}});
    if (batchDepth > 0) {
        batchDirty = true;
        return true;
    }
    return File().Commit();
}

// The result points into the live document, not at a copy, so it must not be held past a deletion
// of the key. A key that stores JSON null still gives a non-null pointer.
const nlohmann::json* SaveStore::Get(const std::string& key) {
    const nlohmann::json& data = File().Data();
    auto it = data.find(key);
    return it == data.end() ? nullptr : &*it;
}

bool SaveStore::KeyExists(const std::string& key) {
    return Get(key) != nullptr;
}

bool SaveStore::DeleteKey(const std::string& key) {
    nlohmann::json& data = File().Data();
    if (!data.contains(key)) return true;
    data.erase(key);
    RejectedKeys().erase(Where(key));
    Trace::Event("save", {{"key", key}, {"deleted", true}});
    return File().Commit();
}

std::vector<std::string> SaveStore::Keys() {
    std::vector<std::string> keys;
    for (auto it = File().Data().begin(); it != File().Data().end(); ++it) keys.push_back(it.key());
    return keys;
}

bool SaveStore::AllowType(const std::string& typeName) {
    auto& names = AllowList();
    if (std::find(names.begin(), names.end(), typeName) == names.end()) names.push_back(typeName);
    return true;
}

const std::vector<std::string>& SaveStore::AllowedTypes() {
    return AllowList();
}

std::vector<std::string> SaveStore::ReaderAllowList() {
    // The reader takes an empty list as "anything goes"; a save file never gets that.
    if (AllowList().empty()) return {"(no polymorphic type is allowed in saved data)"};
    return AllowList();
}

std::string SaveStore::Where(const std::string& key) {
    return FilePath().string() + " [key \"" + key + "\"]";
}

std::optional<std::string> SaveStore::KeepAside(const std::string& key) {
    // The key is marked before the copy is tried, so later calls return nullopt whatever the
    // outcome of the first.
    if (!RejectedKeys().insert(Where(key)).second) return std::nullopt;
    const nlohmann::json* stored = Get(key);
    if (!stored || FilePath().parent_path().empty()) return std::string("kept only in memory");
    std::filesystem::path aside = File().FreeName(".rejected-" + SafeFileChars(key));
    std::ofstream out(aside, std::ios::binary);
    // The replace handler substitutes invalid UTF-8; the default one would throw in the middle of
    // a load.
    out << stored->dump(1, '\t', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Flushing first makes a failed write show in the stream state tested below.
    out.flush();
    return out ? "kept as " + aside.string() : "could not be copied to " + aside.string();
}

bool SaveStore::Reject(const std::string& key, const std::string& why) {
    std::optional<std::string> kept = KeepAside(key);
    if (kept) Log::Warning(Where(key), ": ", why, "; the stored value ", *kept);
    return kept.has_value();
}

void SaveStore::KeepRepaired(const std::string& key) {
    if (auto kept = KeepAside(key))
        Log::Warning(Where(key),
                     ": read with the repairs above, the rest of the record as stored; the stored value ",
                     *kept);
}

const nlohmann::json* SaveStore::BackupValue(const std::string& key) {
    const nlohmann::json* backup = File().Backup();
    if (!backup) return nullptr;
    auto it = backup->find(key);
    return it == backup->end() ? nullptr : &*it;
}

std::string SaveStore::BackupWhere(const std::string& key) {
    return File().path().string() + ".bak [key \"" + key + "\"]";
}

// Only logs; the backup's value is not put back into the store here.
void SaveStore::RestoredFromBackup(const std::string& key, bool restored) {
    if (restored)
        Log::Warning(Where(key), ": read from the backup ", File().path().string(), ".bak instead");
    else
        Log::Warning(Where(key), ": the backup has no usable copy; read as absent (the default)");
}

void SaveStore::Open(const std::filesystem::path& folder) {
    RejectedKeys().clear();
    File().Open(folder);
}

void SaveStore::Close() {
    RejectedKeys().clear();
    File().Close();
}

std::filesystem::path SaveStore::FilePath() {
    File().Data();
    return File().path();
}

}  // namespace Engine
