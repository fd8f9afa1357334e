/*
 * Reads and writes typed settings in one JSON document shared by all callers. Getters look the key
 * up and fall back to the caller's default when it is missing or holds another type; setters and
 * DeleteKey commit the file only when they changed something.
 */
#include "engine/Preferences.h"

#include <cmath>
#include <limits>

#include "engine/JsonFile.h"

namespace Engine {

namespace {

JsonFile& File() {
    static JsonFile file("prefs.json");
    return file;
}

// The pointer leads into the document itself, so use it before the next Set or DeleteKey.
const nlohmann::json* Find(const std::string& key) {
    const nlohmann::json& data = File().Data();
    auto it = data.find(key);
    return it == data.end() ? nullptr : &*it;
}

void Set(const std::string& key, nlohmann::json value) {
    nlohmann::json& data = File().Data();
    auto it = data.find(key);
    if (it != data.end() && *it == value) return;  // unchanged: no write
    data[key] = std::move(value);
    File().Commit();
}

// Read as 64 bits first so the range can be tested before narrowing: 3000000000 gives the
// fallback, not a wrapped number. So does 3.0, which JSON holds as a floating-point value.
int GetIntOr(const nlohmann::json* v, int fallback) {
    if (!v || !v->is_number_integer()) return fallback;
    int64_t n = v->get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return fallback;
    return int(n);
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    return GetIntOr(Find(key), defaultValue);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* v = Find(key);
    // A number beyond a float's range (the file is outside input) reads as the default.
    if (!v || !v->is_number() || std::fabs(v->get<double>()) > double(std::numeric_limits<float>::max()))
        return defaultValue;
    return v->get<float>();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    // A double holds every float exactly, so GetFloat narrows it back to the very value that was
    // set.
    Set(key, double(value));
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
bool Preferences::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(const std::string& key) {
    nlohmann::json& data = File().Data();
    // erase returns how many keys it removed; 0 means the key was absent and nothing is written.
    if (data.erase(key)) File().Commit();
}

void Preferences::Open(const std::filesystem::path& folder) {
    File().Open(folder);
}
void Preferences::Close() {
    File().Close();
}
std::filesystem::path Preferences::FilePath() {
    File().Data();
    return File().path();
}

}  // namespace Engine
