#include "framework/ui/popup_factory.h"

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/type.h"
#include "engine/scene/template_resources.h"

namespace Norvane {
namespace {

/// Adds an entry of one of the factory's lists, unless it is incomplete or its name is taken.
template <class T>
bool AddEntry(std::map<std::string, T>& map, const std::pair<std::string, T>& entry, std::size_t index,
              std::string_view listName) {
    const bool isComplete = !entry.first.empty() && entry.second != T();
    if (isComplete && map.insert(entry).second) return true;
    if constexpr (Application::isDevelopmentBuild) {
        Log::Error(isComplete ? "More than one element with key='{1}' in Popup Factory at list {2}."
                              : "Invalid entry (missing key or value) at index={0} in Popup Factory at list {2}.",
                   index, entry.first, listName);
    }
    return false;
}

void CheckName(const std::string& name) {
    if (name.empty()) throw Error::NullArgument("Invalid name.");
}

}  // namespace

void PopupFactory::Initialize(const Ref<PopupManager>& manager) {
    if (std::exchange(isInitialized, true)) return;
    popupManager = manager;
    ReadTemplates();
    ReadResourcePaths();
}

void PopupFactory::ReadTemplates() {
    for (std::size_t i = 0; i < popupTemplates.size(); ++i) {
        if (!AddEntry(staticTemplates, popupTemplates[i], i, "Popup Templates")) continue;
        if (Template<Popup>(popupTemplates[i].second).Prototype()) continue;
        Log::Error(
            "Invalid entry at index={0} in Popup Factory at list Popup Templates. Template does not contain Popup "
            "component.",
            i);
    }
}

void PopupFactory::ReadResourcePaths() {
    for (std::size_t i = 0; i < dynamicLoadedPopups.size(); ++i) {
        if (!AddEntry(dynamicLoaded, dynamicLoadedPopups[i], i, "Dynamic Loaded Popups")) continue;
        if (!Application::isDevelopmentBuild || !staticTemplates.contains(dynamicLoadedPopups[i].first)) continue;
        Log::Warning(
            "Popup with this same name was defined previously in Popup Templates, Dynamic Loaded Popups entry will "
            "obscure previous one.");
    }
}

Template<> PopupFactory::GetTemplate(const std::string& name) const {
    if (!isInitialized) throw Error::InvalidOperation("Popup factory is not initialized.");
    if (runtimeManagedTemplates.contains(name)) return runtimeManagedTemplates.at(name);
    if (dynamicLoaded.contains(name)) {
        if (auto loaded = TemplateResources::Load(dynamicLoaded.at(name))) return loaded;
    }
    return staticTemplates.contains(name) ? staticTemplates.at(name) : nullptr;
}

Ref<Popup> PopupFactory::Create(const std::string& name) const {
    const auto popupTemplate = GetTemplate(name);
    if (!popupTemplate) throw Error(ErrorKind::General, "Invalid popup name='" + name + "'");
    const auto invalidTemplate = [&name](std::string_view reason) {
        return Error(ErrorKind::General, Format("Invalid template for popup name name='{0}' - {1}", name, reason));
    };

    const Wiring wiring;  // no hook runs before the instance is inactive
    const auto instance = popupTemplate.Instantiate();
    if (!instance) throw invalidTemplate("can't instantiate game object.");
    instance->SetActive(false);
    if (auto popup = instance->Get<Popup>()) return popup;
    instance->Destroy();
    throw invalidTemplate("can't get Popup component.");
}

Ref<Popup> PopupFactory::Show(const std::string& name, const Ref<Popup>& parentPopup) const {
    auto popup = Create(name);
    popup->Show(popupManager, parentPopup);
    return popup;
}

void PopupFactory::Register(const std::string& name, const Template<>& popupTemplate) {
    CheckName(name);
    if (!popupTemplate) throw Error::NullArgument("Invalid template.");
    if (!runtimeManagedTemplates.emplace(name, popupTemplate).second) {
        throw Error::InvalidArgument(Format("There already is a popup '{0}'.", name));
    }
}

void PopupFactory::Unregister(const std::string& name) {
    CheckName(name);
    runtimeManagedTemplates.erase(name);
}

bool PopupFactory::CheckPopup(const std::string& name, const Type* type) const {
    if (!Application::isDevelopmentBuild) return true;
    const auto popup = Template<Popup>(GetTemplate(name)).Prototype();
    return popup && (!type || type->IsInstance(*popup));
}

}  // namespace Norvane
