#include "engine/render/driver_libraries.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace Engine::Graphics {

void KeepLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            if (library->dlpi_name && *library->dlpi_name)
                static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &names);
    // Opening what is loaded only marks it: the reference taken here is never given back.
    for (const auto& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace Engine::Graphics
