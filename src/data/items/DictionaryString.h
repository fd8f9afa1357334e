#pragma once
// A name or description of a definition under a state key.

#include "framework/util/DictionaryObject.h"
#include "framework/util/LocalizeString.h"

namespace GRV::Scripts::Core {

class DictionaryString : public DictionaryObject<LocalizeString> {
public:
    DictionaryString() = default;
    DictionaryString(std::string stateKey, LocalizeString text)
        : DictionaryObject(std::move(stateKey), std::move(text)) {}
};

}  // namespace GRV::Scripts::Core
