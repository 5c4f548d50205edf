#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/template.h"
#include "framework/ui/popup.h"

namespace Norvane {

/// Makes popups by name. A template that was registered at run time holds over one from the resources, and that over
/// one of `popupTemplates`.
class PopupFactory final : public Component {
public:
    /// Names with their templates, and names with paths in the `TemplateResources`. `Initialize` reads both.
    std::vector<std::pair<std::string, Template<>>> popupTemplates;
    std::vector<std::pair<std::string, std::string>> dynamicLoadedPopups;
    Ref<PopupManager> popupManager;

    void Initialize(const Ref<PopupManager>& manager);

    /// A new, inactive popup. Throws when the name has no template, or its template no popup.
    Ref<Popup> Create(const std::string& name) const;
    /// The same, and throws the invalid-cast error when the popup is not a `T`.
    template <class T>
    Ref<T> Create(const std::string& name) const {
        const auto popup = Create(name);
        if (auto wanted = popup.As<T>()) return wanted;
        popup->Owner()->Destroy();
        throw Error::InvalidCast("The popup '" + name + "' is of another class.");
    }
    Ref<Popup> Show(const std::string& name, const Ref<Popup>& parentPopup = {}) const;

    Template<> GetTemplate(const std::string& name) const;
    void Register(const std::string& name, const Template<>& popupTemplate);
    void Unregister(const std::string& name);
    /// Whether the name makes a popup, of that type if one is given. Only development builds look; others say yes.
    bool CheckPopup(const std::string& name, const Type* type = nullptr) const;

private:
    void ReadTemplates();
    void ReadResourcePaths();

    std::map<std::string, Template<>> staticTemplates;
    std::map<std::string, std::string> dynamicLoaded;
    std::map<std::string, Template<>> runtimeManagedTemplates;
    bool isInitialized = false;
};

}  // namespace Norvane
