#include "data/config/VariablesAndEventsRegister.h"

#include <string>

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(VariablesAndEventsRegister);

namespace {

// Visits the entries and reports those the data leaves unnamed.
struct UnwiredEntryCheck {
    const std::string& file;
    template <class T>
    void operator()(const char* name, Engine::AssetRef<T>& entry) {
        if (entry.name().empty())
            Engine::DataIssues::Report({file, 0, name, "the register entry names no asset; it stays empty"});
    }
};

}  // namespace

void VariablesAndEventsRegister::OnConfigLoaded() {
    UnwiredEntryCheck check{file().empty() ? name() : file()};
    Fields(check);
}

}  // namespace GRV::Scripts::Core
