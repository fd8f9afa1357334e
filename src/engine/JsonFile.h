#pragma once
// One JSON object kept in a file of the data folder (the save store's save.json, the
// preferences' prefs.json). Internal to those two.
//
// Writing is atomic: the text goes to NAME.tmp, which is flushed to the disk and renamed over NAME,
// so a kill at any point leaves either the old or the new file whole; the file being replaced is
// kept as NAME.bak first. Reading sets aside what cannot be used, never deleting it:
// - NAME that does not parse (or is not an object) is renamed NAME.corrupt (NAME.corrupt.1, ... when
//   that name is taken) and NAME.bak is used when it parses, else the object starts empty;
// - a NAME.tmp left by an interrupted write is removed (the write never completed, so nothing in it
//   was saved);
// - NAME larger than kLimits.maxBytes, nested deeper than kLimits.maxDepth, holding a number out of
//   range, or a folder in place of the file, is damaged like one that does not parse.
// Commit refuses to write what a later read would refuse (the file is then left as it was).
// Each of these is logged with the file's path.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/JsonText.h"

namespace Engine {

class JsonFile {
public:
    // What the file may hold: far above any real save, far below what could exhaust memory or stack.
    static constexpr Json::Limits kLimits{size_t(8) << 20, 64};

    explicit JsonFile(std::string fileName) : fileName_(std::move(fileName)) {}

    // Use this folder from now on, reading the file again (as a new process would).
    void Open(const std::filesystem::path& folder);
    // Forget the loaded object; the next use opens the application's data folder again.
    void Close();

    // The object, loaded on first use from the application's data folder (followed when it
    // changes, unless Open chose a folder).
    nlohmann::json& Data();
    // Writes the object now; false (logged) when the file cannot be written, the object is then
    // kept in memory only.
    bool Commit();

    // The object in NAME.bak (the file before the last write), read once per load or write;
    // nullptr when there is none or it does not read.
    const nlohmann::json* Backup();

    std::filesystem::path path() const { return folder_ / fileName_; }
    const std::string& fileName() const { return fileName_; }
    // Another free name beside the file for something set aside: base, base.1, base.2, ...
    std::filesystem::path FreeName(const std::string& suffix) const;

private:
    void Load(const std::filesystem::path& folder);

    std::string fileName_;
    std::filesystem::path folder_;
    bool loaded_ = false;
    bool explicitFolder_ = false;
    bool warnedNoFolder_ = false;
    nlohmann::json data_ = nlohmann::json::object();
    std::optional<nlohmann::json> backup_;
    bool backupRead_ = false;
};

}  // namespace Engine
