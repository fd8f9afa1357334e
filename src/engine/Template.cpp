#include "engine/Template.h"

#include <fstream>
#include <map>
#include <memory>

#include "engine/Asset.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Serialization.h"

namespace Engine {

namespace {
std::map<std::string, std::unique_ptr<Template>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>> registry;
    return registry;
}
}  // namespace

Template* Template::Register(const std::string& name, Builder builder) {
    auto& slot = Registry()[name];
    slot.reset(new Template(name, std::move(builder)));
    return slot.get();
}

Template* Template::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

const nlohmann::json& Template::data() const {
    if (dataRead_) return data_;
    dataRead_ = true;
    data_ = nlohmann::json::object();
    auto file = Assets::Root() / "templates" / (name_ + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return data_;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (auto parsed = Json::Parse(text, why))
        data_ = std::move(*parsed);
    else
        DataIssues::Report({file.string(), 0, "", "malformed JSON: the file " + why});
    return data_;
}

GameObject* Template::Instantiate(GameObject* parent) const {
    GameObject* root = GameObject::Create(name_, parent);
    builder_(*root, data());
    return root;
}

GameObject* Template::Instantiate(Vector2 position, float rotation, GameObject* parent) const {
    GameObject* root = GameObject::Create(name_, parent);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    builder_(*root, data());
    return root;
}

}  // namespace Engine
