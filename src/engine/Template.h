#pragma once
// Templates ("prefabs"): named builder functions plus their data. Instantiating a template creates a
// root object named after it and runs the builder on it; the builder adds components and children.
// Data comes from assets/templates/<name>.json when that file exists (read once), else {}.
// Live objects are never deep-copied: a new instance is always built afresh.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"

namespace Engine {

class Template {
public:
    using Builder = std::function<void(GameObject& root, const nlohmann::json& data)>;

    const std::string& name() const { return name_; }
    const nlohmann::json& data() const;

    // A new instance under parent (nullptr: the active scene's root), at a world position.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    GameObject* Instantiate(Vector2 position, float rotation = 0, GameObject* parent = nullptr) const;

    static Template* Register(const std::string& name, Builder builder);
    static Template* Find(const std::string& name);  // nullptr when none is registered

private:
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    std::string name_;
    Builder builder_;
    mutable nlohmann::json data_;
    mutable bool dataRead_ = false;
};

// Registers a template from a .cpp at start-up: ENGINE_TEMPLATE("Coin", [](GameObject& go, auto& data) {...});
#define ENGINE_TEMPLATE_CONCAT2(a, b) a##b
#define ENGINE_TEMPLATE_CONCAT(a, b) ENGINE_TEMPLATE_CONCAT2(a, b)
#define ENGINE_TEMPLATE(name, ...) \
    static const ::Engine::Template* ENGINE_TEMPLATE_CONCAT(engineTemplate_, __LINE__) = ::Engine::Template::Register(name, __VA_ARGS__)

}  // namespace Engine
