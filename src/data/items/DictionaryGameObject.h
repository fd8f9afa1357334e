#pragma once
// A model of a definition under a state key: the name of the scene-object template that builds it.

#include "engine/Template.h"
#include "framework/util/DictionaryObject.h"

namespace GRV::Scripts::Core {

class DictionaryGameObject : public DictionaryObject<std::string> {
public:
    DictionaryGameObject() = default;
    DictionaryGameObject(std::string stateKey, std::string templateName)
        : DictionaryObject(std::move(stateKey), std::move(templateName)) {}

    // The registered template of that name; nullptr when the name is empty or unknown.
    const Engine::Template* Template() const {
        return value.empty() ? nullptr : Engine::Template::Find(Value());
    }
};

}  // namespace GRV::Scripts::Core
