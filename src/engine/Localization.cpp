/*
 * Loads the localization tables into one map on first use and answers lookups from it. Every
 * lookup goes through Loaded(), which compares the root it last read with Assets::Root() and
 * rebuilds the map when they differ. ReadTable merges one file at a time and reports bad files and
 * entries to DataIssues, so one of them does not stop the rest. The chosen language is not held
 * here: it is read from the preferences on each request, and SetLanguage stores it before telling
 * the listeners.
 */
#include "engine/Localization.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;

namespace Engine {

ENGINE_REGISTER_TYPE(LocalizationTable);

CallbackList<> Localization::onLanguageChanged;

namespace {

constexpr const char* LanguageKey = "Language";

// The texts of one key, with the file that defined it, which is named when a later file repeats
// the key.
struct Texts {
    std::string en;
    std::string vi;
    std::string file;
};

struct State {
    bool loaded = false;
    fs::path root;
    // std::less<> lets find take a string_view without building a std::string for it.
    std::map<std::string, Texts, std::less<>> texts;
    std::set<std::string, std::less<>> reportedMissing;
};

State& S() {
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are initialized.
    static State state;
    return state;
}

void ReadTable(const fs::path& file, State& s) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    // A file that cannot be opened gives an empty text, which the parser refuses, so it is
    // reported as malformed.
    buffer << in.rdbuf();
    auto text = std::make_shared<std::string>(buffer.str());
    std::string why;
    std::optional<nlohmann::json> parsed = Json::Parse(*text, why);
    if (!parsed) {
        DataIssues::Report(
            {file.string(), 0, "", "malformed JSON: the file " + why + "; the table is skipped"});
        return;
    }
    const nlohmann::json& j = *parsed;
    // The object test comes first because value() throws on a list, number or text.
    if (!j.is_object() || j.value("type", "") != LocalizationTable::StaticTypeName) {
        DataIssues::Report({file.string(), 0, "type", "not a LocalizationTable; the file is skipped"});
        return;
    }
    auto source = std::make_shared<FieldReader::Source>();
    source->file = file.string();
    // A plain pointer into text, which therefore has to live as long as the reader uses the
    // source.
    source->text = text.get();
    LocalizationTable table;
    FieldReader reader(j, source);
    table.Read(reader);
    for (size_t i = 0; i < table.entries.size(); ++i) {
        LocalizationEntry& e = table.entries[i];
        std::string field = "entries[" + std::to_string(i) + "]";
        if (e.key.empty()) {
            DataIssues::Report({file.string(), 0, field, "an entry without a key; it is skipped"});
            continue;
        }
        // try_emplace leaves an existing entry alone, so on a duplicate it points at the earlier
        // definition. The key is copied, not moved, because the message below still needs it.
        auto [it, added] = s.texts.try_emplace(e.key, Texts{std::move(e.en), std::move(e.vi), file.string()});
        if (!added)
            DataIssues::Report(
                {file.string(), 0, field,
                 "the key '" + e.key + "' is already defined in " + it->second.file + "; that one is kept"});
    }
}

State& Loaded() {
    State& s = S();
    const fs::path& root = Assets::Root();
    if (!s.loaded || s.root != root) {
        s.loaded = true;
        s.root = root;
        s.texts.clear();
        s.reportedMissing.clear();
        std::vector<fs::path> files;
        // With the error code a missing folder counts as no folder, and the map is simply left
        // empty.
        std::error_code ec;
        const fs::path folder = root / "localization";
        if (fs::is_directory(folder, ec))
            for (auto it = fs::recursive_directory_iterator(folder, ec);
                 it != fs::recursive_directory_iterator(); ++it)
                if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
        // The order of directory iteration is unspecified; sorting makes the winner of a duplicate
        // key the same on every run.
        std::sort(files.begin(), files.end());
        for (auto& file : files) ReadTable(file, s);
    }
    return s;
}

}  // namespace

void Localization::Reload() {
    // Clearing the flag is enough, since Loaded() then empties the map and the set of reported
    // keys before reading.
    S().loaded = false;
    Loaded();
}

size_t Localization::KeyCount() {
    return Loaded().texts.size();
}

bool Localization::HasKey(std::string_view key) {
    const State& s = Loaded();
    return s.texts.find(key) != s.texts.end();
}

std::string Localization::Translate(std::string_view key) {
    return Translate(key, CurrentLanguage());
}

std::string Localization::Translate(std::string_view key, std::string_view language) {
    State& s = Loaded();
    auto it = s.texts.find(key);
    if (it != s.texts.end()) {
        const Texts& t = it->second;
        // An empty Vietnamese text counts as absent and falls through to English, as does any
        // language code other than "vi".
        if (language == "vi" && !t.vi.empty()) return t.vi;
        if (!t.en.empty()) return t.en;
    }
    // insert reports true the first time a key is added, which limits the warning to one per key
    // until the tables are read again.
    if (s.reportedMissing.insert(std::string(key)).second)
        Log::Warning("localization: no text for the key '", key, "'",
                     it != s.texts.end() ? " in any language" : "", "; the key is shown");
    return std::string(key);
}

const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> codes{"en", "vi"};
    return codes;
}

std::string Localization::CurrentLanguage() {
    // A stored code that is not in Languages() is read as "en"; the preference itself is not
    // rewritten.
    std::string code = Preferences::GetString(LanguageKey, "en");
    const auto& codes = Languages();
    return std::find(codes.begin(), codes.end(), code) != codes.end() ? code : "en";
}

bool Localization::SetLanguage(const std::string& code) {
    const auto& codes = Languages();
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
        Log::Warning("localization: '", code, "' is not a language of the game; the language stays ",
                     CurrentLanguage());
        return false;
    }
    // Choosing the current language succeeds without calling the listeners.
    if (code == CurrentLanguage()) return true;
    // Stored before the callbacks run, so a listener that calls Translate already gets the new
    // language.
    Preferences::SetString(LanguageKey, code);
    onLanguageChanged.Invoke();
    return true;
}

}  // namespace Engine
