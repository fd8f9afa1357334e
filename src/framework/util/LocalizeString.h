#pragma once
// A text that is either shown as written or looked up in the localization table by key.

#include <string>

struct LocalizeString {
    std::string value;  // the literal text, or the localization key
    bool IsLocalizeValue = false;

    LocalizeString() = default;
    LocalizeString(std::string text, bool isKey = false) : value(std::move(text)), IsLocalizeValue(isKey) {}

    // The translation of the key in the current language (the key itself when the table has none),
    // or the literal text.
    std::string Value() const;
    operator std::string() const { return Value(); }

    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("IsLocalizeValue", IsLocalizeValue);
    }
};
