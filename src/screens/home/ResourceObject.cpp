/*
 * Looks the stored template names up twice: at load to report missing ones, and again at
 * instantiation to skip them.
 */
#include "screens/home/ResourceObject.h"

#include "engine/Log.h"
#include "engine/Template.h"

ENGINE_REGISTER_TYPE(ResourceObject);

int ResourceObject::InstantiateChildren() const {
    int made = 0;
    // A name listed twice is made twice; a result below children.size() tells how many names were
    // not found.
    for (const std::string& child : children)
        if (const Engine::Template* made_from = Engine::Template::Find(child)) {
            made_from->Instantiate();
            ++made;
        }
    return made;
}

void ResourceObject::OnAfterDeserialize() {
    for (size_t i = 0; i < children.size(); ++i)
        if (!Engine::Template::Find(children[i]))
            Engine::Log::Error(file(), ": children[", i, "]: no template named \"", children[i],
                               "\"; it is not made");
}
