/*
 * Keeps a table of templates by name and builds objects from them. Both Instantiate overloads
 * create the root object and hand it to Build, which runs the builder with the result of Data.
 * Data loads the JSON file on first use and keeps it until ForgetData is called or the asset
 * folder changes. A missing, malformed or non-object file yields an empty object, so the builder
 * still runs.
 */
#include "engine/Template.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/Asset.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Registrations.h"

namespace Engine {

namespace {
// A function-local static is constructed on first call, so Register works from static initialisers
// in other source files whatever order they run in.
std::map<std::string, std::unique_ptr<Template>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>> registry;
    return registry;
}
}  // namespace

Template* Template::Register(const std::string& name, Builder builder, SourcePlace where) {
    std::string here = Registrations::Place(where);
    auto& slot = Registry()[name];
    if (slot) {
        Registrations::Duplicate("template", name, slot->where_, here);
        return slot.get();
    }
    slot.reset(new Template(name, std::move(builder), std::move(here)));
    return slot.get();
}

Template* Template::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

const TemplateData& Template::Data() const {
    // Read once per asset folder (tests and tools switch folders).
    if (data_ && dataRoot_ == Assets::Root().native()) return *data_;
    dataRoot_ = Assets::Root().native();
    text_.clear();
    // TemplateData keeps a reference to *json_ and the source a pointer to text_, so both must be
    // members that outlive this call.
    json_ = std::make_unique<nlohmann::json>(nlohmann::json::object());
    auto source = std::make_shared<FieldReader::Source>();
    auto file = Assets::Root() / "templates" / (name_ + ".json");
    source->file = file.string();
    source->reportOnce = true;
    if (std::ifstream in{file, std::ios::binary}) {
        std::ostringstream s;
        s << in.rdbuf();
        text_ = s.str();
        std::string why;
        if (auto parsed = Json::Parse(text_, why)) {
            *json_ = std::move(*parsed);
            if (!json_->is_object()) {
                DataIssues::Report({file.string(), 1, "", "template data must be an object; it is ignored"});
                *json_ = nlohmann::json::object();
            }
        } else {
            DataIssues::Report({file.string(), 0, "", "malformed JSON: the file " + why});
        }
        source->text = &text_;
    }
    data_ = std::make_unique<TemplateData>(*json_, std::move(source));
    return *data_;
}

GameObject* Template::Build(GameObject* root) const {
    // Built switched off, then switched on: creation callbacks see what the builder set.
    root->SetActive(false);
    builder_(*root, Data());
    // A builder may destroy its own root; it then stays off, though the pointer is still returned.
    if (!root->IsBeingDestroyed()) root->SetActive(true);
    return root;
}

GameObject* Template::Instantiate(GameObject* parent) const {
    return Build(GameObject::Create(name_, parent));
}

GameObject* Template::Instantiate(Vector2 position, float rotation, GameObject* parent) const {
    GameObject* root = GameObject::Create(name_, parent);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    return Build(root);
}

}  // namespace Engine
