#pragma once

#include <map>
#include <string>

#include "engine/base/run_local.h"
#include "engine/scene/template.h"

namespace Engine {

/// The templates that come with the program, by path, for code that knows only where one is kept.
class TemplateResources {
public:
    static void Add(const std::string& path, const Template<>& resource) { Shared().byPath[path] = resource; }

    /// Empty when there is none.
    static Template<> Load(const std::string& path) {
        const auto found = Shared().byPath.find(path);
        return found == Shared().byPath.end() ? Template<>() : found->second;
    }

private:
    static TemplateResources& Shared() { return RunLocal<TemplateResources>(); }

    std::map<std::string, Template<>> byPath;
};

}  // namespace Engine
