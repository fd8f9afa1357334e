/*
 * Indexes a folder of JSON files by name and turns each file into a typed object on first request.
 * LoadAny takes an entry through the parser, the type registry and a FieldReader; whatever goes
 * wrong becomes a DataIssue, its line found by walking the text again. The index entries own the
 * assets, so the raw pointers handed out last until UnloadAll, or until Add replaces the asset.
 * Asynchronous loads are queued steps that StepPending advances one round per call. The index,
 * issues and queue are shared without locks, so calls belong on one thread.
 */
#include "engine/Asset.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "BuildPaths.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Registrations.h"

namespace Engine {

namespace fs = std::filesystem;

// ---------------- types and diagnostics ----------------

namespace {
struct Registered {
    TypeRegistry::Factory factory;
    std::string where;
};
// Built on first use, so types can register from static initialisers of other files whatever order
// those run in.
std::map<std::string, Registered>& Factories() {
    static std::map<std::string, Registered> factories;
    return factories;
}
std::vector<DataIssue>& Issues() {
    static std::vector<DataIssue> issues;
    return issues;
}
}  // namespace

bool TypeRegistry::Register(const std::string& name, Factory factory, SourcePlace where) {
    std::string here = Registrations::Place(where);
    // try_emplace leaves an existing entry alone: the first registration of a name wins, and a
    // later one is reported with both places and returns false.
    auto [it, added] = Factories().try_emplace(name, Registered{std::move(factory), here});
    if (!added) Registrations::Duplicate("type", name, it->second.where, here);
    return added;
}

// An unknown name gives nullptr and reports nothing; the callers here word the problem, since they
// know the file and field.
std::unique_ptr<Serializable> TypeRegistry::Create(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second.factory();
}

bool TypeRegistry::Has(const std::string& name) {
    return Factories().count(name) > 0;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Factories()) out.push_back(k);
    return out;
}

// Gives, for example, "a.json:12: field 'delay': message". A line of 0 or an empty field drops its
// part.
std::string DataIssue::ToString() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line);
    if (!field.empty()) s += ": field '" + field + "'";
    s += ": " + message;
    return s;
}

// Logged at once and also kept, so All() can list every issue since the last Clear.
void DataIssues::Report(DataIssue issue) {
    Log::Warning(issue.ToString());
    Issues().push_back(std::move(issue));
}
const std::vector<DataIssue>& DataIssues::All() {
    return Issues();
}
void DataIssues::Clear() {
    Issues().clear();
}

namespace {

// A walk over the text of a JSON file (already known to parse) to find where a value is written.
size_t SkipSpace(const std::string& t, size_t p) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\n' || t[p] == '\r' || t[p] == '\t')) ++p;
    return p;
}

size_t SkipString(const std::string& t, size_t p) {  // p at the opening quote; gives past the closing one
    for (++p; p < t.size(); ++p) {
        // Steps over the character after a backslash, so an escaped quote does not end the string.
        if (t[p] == '\\')
            ++p;
        else if (t[p] == '"')
            return p + 1;
    }
    return t.size();
}

// Gives the position just past the value at p. For [1,{"a":"]"}] the depth goes 1, 2, 1, 0 and the
// walk ends after the outer bracket; strings are skipped whole, so the bracket inside quotes is
// not counted.
size_t SkipValue(const std::string& t, size_t p) {
    if (p >= t.size()) return p;
    if (t[p] == '"') return SkipString(t, p);
    if (t[p] == '{' || t[p] == '[') {
        int depth = 0;
        while (p < t.size()) {
            char c = t[p];
            if (c == '"') {
                p = SkipString(t, p);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') {
                if (--depth == 0) return p + 1;
            }
            ++p;
        }
        return p;
    }
    // Numbers, true, false and null have no closing mark, so they run to the next comma, bracket
    // or space.
    while (p < t.size() && t[p] != ',' && t[p] != '}' && t[p] != ']' && t[p] != ' ' && t[p] != '\n' &&
           t[p] != '\r' && t[p] != '\t')
        ++p;
    return p;
}

// In the object at p, the position of the member's key (its quote) and of its value.
bool FindMember(const std::string& t, size_t p, const std::string& key, size_t& keyAt, size_t& valueAt) {
    if (p >= t.size() || t[p] != '{') return false;
    p = SkipSpace(t, p + 1);
    while (p < t.size() && t[p] == '"') {
        size_t end = SkipString(t, p);
        // The span from p to end includes both quotes, hence the 2: for "ab" end - p is 4 and two
        // characters are compared. The key is compared as written, with escapes not decoded.
        bool match = t.compare(p + 1, end - p - 2, key) == 0;
        size_t colon = SkipSpace(t, end);
        if (colon >= t.size() || t[colon] != ':') return false;
        size_t value = SkipSpace(t, colon + 1);
        if (match) {
            keyAt = p;
            valueAt = value;
            return true;
        }
        p = SkipSpace(t, SkipValue(t, value));
        if (p < t.size() && t[p] == ',')
            p = SkipSpace(t, p + 1);
        else
            break;
    }
    return false;
}

// In the list at p, the position of item index.
bool FindItem(const std::string& t, size_t p, size_t index, size_t& itemAt) {
    if (p >= t.size() || t[p] != '[') return false;
    p = SkipSpace(t, p + 1);
    for (size_t i = 0; p < t.size() && t[p] != ']'; ++i) {
        if (i == index) {
            itemAt = p;
            return true;
        }
        p = SkipSpace(t, SkipValue(t, p));
        if (p < t.size() && t[p] == ',')
            p = SkipSpace(t, p + 1);
        else
            break;
    }
    return false;
}

// The line on which the field at a path ("waves[2].delay") is written, found by walking the text
// along the path: keys in objects, positions in lists. When the path cannot be followed to its end,
// the line of the deepest part found; 0 when not even the first.
int LineOfField(const std::string& text, const std::string& path) {
    // value is where the current value starts and found is the place of the last part matched. For
    // "waves[2].delay" value moves to the list, then to its third item, then to the delay. If the
    // list has only two items, the walk stops there and the line of "waves" is given.
    size_t value = SkipSpace(text, 0);
    size_t found = std::string::npos;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        size_t at = 0;
        if (path[i] == '[') {
            size_t close = path.find(']', i);
            if (close == std::string::npos) break;
            size_t index = size_t(std::strtoull(path.c_str() + i + 1, nullptr, 10));
            i = close + 1;
            if (!FindItem(text, value, index, at)) break;
            value = at;
        } else {
            size_t end = path.find_first_of(".[", i);
            if (end == std::string::npos) end = path.size();
            std::string key = path.substr(i, end - i);
            i = end;
            // value is both the object to search, passed by copy, and the output that receives the
            // member's value; a failed search leaves it as it was.
            if (!FindMember(text, value, key, at, value)) break;
        }
        found = at;
    }
    if (found == std::string::npos) return 0;
    return int(std::count(text.begin(), text.begin() + long(std::min(found, text.size())), '\n')) + 1;
}

}  // namespace

void FieldReader::Problem(const std::string& path, const std::string& message) const {
    // Set before the check for repeats, so the read counts as failed even when the same path was
    // reported earlier and nothing new is logged.
    failed_ = true;
    if (source_->reportOnce && !source_->reported.insert(path).second) return;
    DataIssue issue;
    issue.file = source_->file;
    issue.field = path.rfind("value.", 0) == 0 ? path.substr(6) : (path == "value" ? "" : path);
    issue.line = source_->text ? LineOfField(*source_->text, issue.field) : 0;
    issue.message = message + "; the default is kept";
    DataIssues::Report(std::move(issue));
}

// Unlike Problem, this marks the read as repaired rather than failed, does not say that the
// default is kept, and reports repeats even under reportOnce.
void FieldReader::Repaired(const std::string& path, const std::string& message) const {
    repaired_ = true;
    DataIssue issue;
    issue.file = source_->file;
    issue.field = path.rfind("value.", 0) == 0 ? path.substr(6) : (path == "value" ? "" : path);
    issue.line = source_->text ? LineOfField(*source_->text, issue.field) : 0;
    issue.message = message;
    DataIssues::Report(std::move(issue));
}

std::string FieldReader::Expect(const char* what, const nlohmann::json& got) const {
    std::string shown = got.dump();
    // Long values are cut to 37 characters plus three dots, so the message shows at most 40.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return std::string("expected ") + what + ", found " + shown;
}

std::unique_ptr<Serializable> FieldReader::CreatePolymorphic(const nlohmann::json& j,
                                                             const std::string& path) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        Problem(path, "expected an object with a \"type\" name");
        return nullptr;
    }
    std::string type = j["type"].get<std::string>();
    const auto& allowed = source_->allowedTypes;
    // An empty list accepts any registered type. A type outside the list gives nullptr either way;
    // repairRanges only decides whether that counts as a repair or a failure.
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), type) == allowed.end()) {
        if (source_->repairRanges)
            Repaired(path, "the type '" + type + "' is not accepted here; left empty");
        else
            Problem(path, "the type '" + type + "' is not accepted here");
        return nullptr;
    }
    auto created = TypeRegistry::Create(type);
    if (!created) Problem(path, "unknown type '" + type + "'");
    return created;
}

// ---------------- the asset folder ----------------

namespace {

// An entry with an asset is loaded, one marked failed is not tried again until UnloadAll or Add,
// and one with neither waits for its first load. The type and labels may be known before the asset
// exists, through Peek.
struct Entry {
    fs::path file;
    std::string type;
    std::vector<std::string> labels;
    std::unique_ptr<Asset> asset;
    bool loading = false;
    bool failed = false;
};

fs::path root;
bool indexed = false;
// LoadAny holds a reference to an entry while reading fields, which can load further assets. A map
// keeps such references valid when entries are added; a container that moves its elements would
// not.
std::map<std::string, Entry> entries;  // by name

std::string ReadFile(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A parse error as "file:line:column: message".
DataIssue ParseIssue(const fs::path& file, const std::string& text, size_t at, const std::string& why) {
    size_t byte = std::min(at, text.size());
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {file.string(), int(line), "",
            "malformed JSON at column " + std::to_string(col) + ": the file " + why};
}

void BuildIndex() {
    // Set first, so a missing folder is reported once and not searched again on each call.
    indexed = true;
    // Destroys every asset still held, so this must run only through EnsureIndex, when the index
    // is known to be stale.
    entries.clear();
    if (root.empty()) root = QV_ASSET_DIR;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Log::Error("the asset folder '", root.string(), "' does not exist");
        return;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the same file win each time two share a name.
    // With a/Weapons.json and b/Weapons.json, the one in a is kept.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::string name = file.stem().string();
        if (entries.count(name)) {
            DataIssues::Report({file.string(), 0, "",
                                "another asset is already named '" + name + "' (" +
                                    entries[name].file.string() + "); this one is ignored"});
            continue;
        }
        Entry e;
        e.file = file;
        entries.emplace(name, std::move(e));
    }
}

void EnsureIndex() {
    if (!indexed) BuildIndex();
}

// Reads the type and labels of an entry without loading it (for label searches).
void Peek(Entry& e) {
    // A type already known means the labels were read too, so the file is opened once. A file that
    // does not parse is not marked failed here, which leaves LoadAny to report it.
    if (!e.type.empty() || e.failed) return;
    bool ok;
    std::string text = ReadFile(e.file, ok);
    std::string why;  // reported when loaded
    std::optional<nlohmann::json> parsed = Json::Parse(text, why);
    if (!parsed || !parsed->is_object()) return;
    const nlohmann::json& j = *parsed;
    if (auto type = j.find("type"); type != j.end() && type->is_string()) e.type = *type;
    if (auto labels = j.find("labels"); labels != j.end() && labels->is_array())
        for (auto& l : *labels)
            if (l.is_string()) e.labels.push_back(l);
}

std::string NameFromPath(const std::string& nameOrPath) {
    // "catalogues/Weapons" and "Weapons.json" name the same asset as "Weapons".
    fs::path p(nameOrPath);
    return p.stem().string();
}

}  // namespace

// Nothing is read yet: the next call that needs the index builds it from the new folder.
void Assets::SetRoot(const fs::path& r) {
    root = r;
    indexed = false;
    UnloadAll();
}

const fs::path& Assets::Root() {
    // The default folder is filled in by the index build, so root may be empty before it.
    EnsureIndex();
    return root;
}

bool Assets::Exists(const std::string& name) {
    EnsureIndex();
    return entries.count(NameFromPath(name)) > 0;
}

Asset* Assets::Find(const std::string& name) {
    EnsureIndex();
    auto it = entries.find(NameFromPath(name));
    // An unknown name and an asset not loaded yet both give nullptr; nothing is loaded or logged.
    return it == entries.end() ? nullptr : it->second.asset.get();
}

Asset* Assets::LoadAny(const std::string& nameOrPath) {
    EnsureIndex();
    std::string name = NameFromPath(nameOrPath);
    auto it = entries.find(name);
    if (it == entries.end()) {
        Log::Error("asset '", name, "' not found under ", root.string());
        return nullptr;
    }
    Entry& e = it->second;
    if (e.asset) return e.asset.get();  // also while loading: a cycle sees the asset being filled
    if (e.failed) return nullptr;

    bool ok;
    auto text = std::make_shared<std::string>(ReadFile(e.file, ok));
    if (!ok) {
        // Each failing exit below marks the entry too, so a broken file is reported once and later
        // calls return nullptr quietly.
        e.failed = true;
        DataIssues::Report({e.file.string(), 0, "", "cannot be read"});
        return nullptr;
    }
    std::string why;
    size_t at = 0;
    std::optional<nlohmann::json> parsed = Json::Parse(*text, why, {}, &at);
    if (!parsed) {
        e.failed = true;
        DataIssues::Report(ParseIssue(e.file, *text, at, why));
        return nullptr;
    }
    nlohmann::json j = std::move(*parsed);
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        e.failed = true;
        DataIssues::Report({e.file.string(), 1, "type", "an asset must be an object with a \"type\" name"});
        return nullptr;
    }
    std::string type = j["type"];
    std::unique_ptr<Serializable> made = TypeRegistry::Create(type);
    // The cast also gives nullptr when made is empty, so one test covers an unknown type and a
    // type that is not an asset; the message tells them apart by made.
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) {
        e.failed = true;
        DataIssues::Report(
            {e.file.string(), LineOfField(*text, "type"), "type",
             made ? "'" + type + "' is not an asset type" : "unknown asset type '" + type + "'"});
        return nullptr;
    }
    // made and asset point to the same object. Without the release, made would delete it at the
    // end of this function while the entry still owned it.
    made.release();
    // Must come before Read. If A refers to B and B back to A, the inner load of A returns this
    // object instead of recursing without end.
    e.asset.reset(asset);
    e.type = type;
    asset->name_ = name;
    asset->file_ = e.file.string();
    if (j.contains("labels") && j["labels"].is_array())
        for (auto& l : j["labels"])
            if (l.is_string()) asset->labels_.push_back(l);
    // Replaces whatever labels Peek had gathered, so they are not listed twice.
    e.labels = asset->labels_;

    auto source = std::make_shared<FieldReader::Source>();
    source->file = e.file.string();
    source->text = text.get();
    FieldReader reader(j, source);
    // The result does not depend on the fields: a bad one is reported and the asset still loads.
    asset->Read(reader);
    source->text = nullptr;  // the text goes with this function
    // In a cycle, the asset loaded inside gets this call before the outer one has finished reading
    // its fields, so an override cannot count on its references being complete.
    asset->OnAfterDeserialize();
    return asset;
}

void Assets::ReportWrongType(const Asset& asset, const char* expectedType) {
    Log::Error("asset '", asset.name(), "' is a ", asset.TypeName(), ", not a ", expectedType);
}

Asset* ResolveAssetReference(const std::string& name, const std::string& expectedType,
                             const std::function<bool(Asset*)>& isExpected, FieldReader& reader,
                             const std::string& path) {
    // An empty name is a valid way to write no reference, so it is not reported.
    if (name.empty()) return nullptr;
    // Checked before loading so that a missing name is reported against the referring field, with
    // its file and line, and not as LoadAny's general error.
    if (!Assets::Exists(name)) {
        reader.Problem(path, "no asset is named '" + name + "'");
        return nullptr;
    }
    Asset* a = Assets::LoadAny(name);
    if (!a) {
        reader.Problem(path, "the asset '" + name + "' could not be loaded");
        return nullptr;
    }
    if (!isExpected(a)) {
        reader.Problem(path, "the asset '" + name + "' is a " + a->TypeName() + ", not a " + expectedType);
        return nullptr;
    }
    return a;
}

std::vector<std::string> Assets::NamesWithLabel(const std::string& label) {
    EnsureIndex();
    std::vector<std::string> out;
    for (auto& [name, e] : entries) {
        // Opens files not looked at before, so the first search costs a read of each of them; no
        // asset is created by it.
        Peek(e);
        if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) out.push_back(name);
    }
    return out;
}

std::vector<std::string> Assets::AllNames() {
    EnsureIndex();
    std::vector<std::string> out;
    for (auto& [name, e] : entries) out.push_back(name);
    return out;
}

Asset* Assets::Add(std::unique_ptr<Asset> asset, const std::string& name) {
    // The index must exist first: building it later would clear the entries and destroy the asset
    // added here.
    EnsureIndex();
    asset->name_ = name;
    Entry& e = entries[name];
    e.type = asset->TypeName();
    // Replaces an asset already held under this name, which is destroyed; pointers to the old one
    // must not be used afterwards. The asset passed in must not be null.
    e.asset = std::move(asset);
    e.failed = false;
    e.asset->OnAfterDeserialize();
    return e.asset.get();
}

// Pointers and AssetRefs to these assets dangle from here on. The next access rebuilds the index,
// so assets put in by Add are forgotten altogether, while those from files load again on request.
void Assets::UnloadAll() {
    for (auto& [name, e] : entries) {
        e.asset.reset();
        e.failed = false;
    }
    indexed = false;
}

// ---------------- asynchronous loads ----------------

namespace {
// step does one piece of the load and returns true when nothing is left; op is what the caller
// watches.
struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::function<bool()> step;
};
std::vector<PendingLoad> pendingLoads;
}  // namespace

void Resources::Enqueue(std::shared_ptr<AsyncOperation> op, std::function<bool()> step) {
    pendingLoads.push_back({std::move(op), std::move(step)});
}

void Resources::Finish(AsyncOperation& op) {
    op.Complete();
}

bool Resources::HasPending() {
    return !pendingLoads.empty();
}

void Resources::StepPending() {
    std::vector<PendingLoad> now;
    // Taking the list first lets a step enqueue new loads without disturbing this loop; those wait
    // for the next call. A load of three names shows progress 1/3, 2/3 and 1 over three calls and
    // completes in the third, while one with no names completes in its first.
    now.swap(pendingLoads);
    for (auto& p : now) {
        if (p.step())
            Finish(*p.op);
        else
            pendingLoads.push_back(std::move(p));
    }
}

}  // namespace Engine
