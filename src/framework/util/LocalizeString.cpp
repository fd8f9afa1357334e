#include "framework/util/LocalizeString.h"

#include "engine/Localization.h"

std::string LocalizeString::Value() const {
    // A key missing from the tables shows as the key itself.
    return IsLocalizeValue ? Engine::Localization::Translate(value) : value;
}
