#pragma once
// Templates ("prefabs"): named builder functions plus their data. Instantiating a template creates a
// root object named after it, switched off, runs the builder on it (the builder adds components and
// children and sets their fields from the data) and then switches the root on: Awake and OnEnable
// see the built fields. Data comes from assets/templates/<name>.json when that file exists (read
// once), else {}; it is read through declared fields like any asset, so a field of the wrong type
// is reported with file, line and field and keeps its default. Live objects are never deep-copied:
// a new instance is always built afresh.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Registrations.h"
#include "engine/Serialization.h"

namespace Engine {

// A template's data as its builder sees it.
class TemplateData {
public:
    TemplateData(const nlohmann::json& object, std::shared_ptr<FieldReader::Source> source)
        : object_(object), source_(std::move(source)) {}

    // Reads one field into out. A missing field leaves out as it is; so does a field of the wrong
    // type, which is reported.
    template <class T>
    void Field(const char* name, T& out) const {
        FieldReader reader(object_, source_);
        reader(name, out);
    }
    // Every declared field of a record (a type with Fields(visitor)).
    template <class T>
    void Read(T& record) const {
        FieldReader reader(object_, source_);
        record.Fields(reader);
    }
    bool Has(const char* name) const { return object_.is_object() && object_.contains(name); }

private:
    const nlohmann::json& object_;
    std::shared_ptr<FieldReader::Source> source_;
};

class Template {
public:
    using Builder = std::function<void(GameObject& root, const TemplateData& data)>;

    const std::string& name() const { return name_; }
    // Forget the data read, so the next instance reads its file again (for tools that rewrite it).
    void ForgetData() const { data_.reset(); }

    // A new instance under parent (nullptr: the active scene's root), at a world position.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    GameObject* Instantiate(Vector2 position, float rotation = 0, GameObject* parent = nullptr) const;

    // A second template of the same name is an error that names both places; the first is kept
    // and returned.
    static Template* Register(const std::string& name, Builder builder,
                              SourcePlace where = SourcePlace::current());
    static Template* Find(const std::string& name);  // nullptr when none is registered

private:
    Template(std::string name, Builder builder, std::string where)
        : name_(std::move(name)), builder_(std::move(builder)), where_(std::move(where)) {}
    GameObject* Build(GameObject* root) const;
    const TemplateData& Data() const;

    std::string name_;
    Builder builder_;
    std::string where_;
    mutable std::unique_ptr<nlohmann::json> json_;
    mutable std::unique_ptr<TemplateData> data_;
    mutable std::string text_;      // the data file's text, for the lines of diagnostics
    mutable std::string dataRoot_;  // the asset folder the data was read from
};

// Registers a template from a .cpp at start-up:
//   ENGINE_TEMPLATE("Coin", [](GameObject& go, const TemplateData& data) {...});
#define ENGINE_TEMPLATE_CONCAT2(a, b) a##b
#define ENGINE_TEMPLATE_CONCAT(a, b) ENGINE_TEMPLATE_CONCAT2(a, b)
#define ENGINE_TEMPLATE(name, ...)                                                       \
    static const ::Engine::Template* ENGINE_TEMPLATE_CONCAT(engineTemplate_, __LINE__) = \
        ::Engine::Template::Register(name, __VA_ARGS__)

}  // namespace Engine
