#pragma once
// Texts by key in the player's language. The tables are the assets under assets/localization/
// (every file there, read in name order and merged):
//
//     {"type": "LocalizationTable", "entries": [{"key": "name/txt_day", "en": "Day", "vi": "Ngày"}, ...]}
//
// Keys come in two families, names ("name/...") and descriptions ("des/..."); a key defined twice
// is reported with both files and the first one read is kept. Translate gives the text of the
// current language, else the English text, else the key itself (so a missing text shows its key
// and is logged once). The language code ("en" or "vi") is kept in the preferences under
// "Language"; changing it calls onLanguageChanged.
//
// Texts with placeholders are filled by TextFormat: TextFormat::Format(Localization::Translate(key), n).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/CallbackList.h"

namespace Engine {

struct LocalizationEntry {
    std::string key;
    std::string en;
    std::string vi;
    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("en", en);
        v("vi", vi);
    }
};

// One table file (also loadable as an asset, so the asset sweep checks it).
class LocalizationTable : public Asset {
    ENGINE_SERIALIZABLE(LocalizationTable)
public:
    std::vector<LocalizationEntry> entries;
    template <class V>
    void Fields(V& v) {
        v("entries", entries);
    }
};

class Localization {
public:
    static std::string Translate(std::string_view key);
    static std::string Translate(std::string_view key, std::string_view language);
    // Whether the tables define the key (the missing-key test).
    static bool HasKey(std::string_view key);

    static const std::vector<std::string>& Languages();  // "en", "vi"
    static std::string CurrentLanguage();
    // false (and no change) for a code that is not one of Languages().
    static bool SetLanguage(const std::string& code);
    static CallbackList<> onLanguageChanged;

    // Read the tables again (after the asset folder changed; done by itself on first use and when
    // Assets::Root() moves).
    static void Reload();
    static size_t KeyCount();
};

}  // namespace Engine
