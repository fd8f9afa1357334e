#pragma once
// The engine's preferences: small settings of the device (sound switches, ad time stamps, the
// language), apart from the saved progress. prefs.json in the data folder, written through on every
// change exactly as the save store writes (atomically, with prefs.json.bak; see JsonFile.h).
//
// Values are typed: reading a key as another type than it was set with gives the default (an int
// key reads as a float, as every int is one).

#include <filesystem>
#include <string>

namespace Engine {

class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // Tests: read the preferences of this folder now; Close follows the data folder again.
    static void Open(const std::filesystem::path& folder);
    static void Close();
    static std::filesystem::path FilePath();
};

}  // namespace Engine
