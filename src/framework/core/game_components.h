#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/type.h"
#include "framework/norvane.h"

namespace Norvane {

/// Something that logs only when it is handed a logger.
class IUseLogger {
public:
    virtual ~IUseLogger() = default;
    virtual void SetLogger(Ref<ILogger> logger) = 0;
};

/// A registered service that wants a call once all of start-up's services are there.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

using TypeList = std::vector<const Type*>;

/// The types that a registration declares: `Register(dispatcher, AsTypes<IEventDispatcher>())`.
template <class... Types>
TypeList AsTypes() {
    return {&TypeOf<Types>()...};
}

/// The service registry: it keeps what is registered alive and finds it by class or interface, optionally under a
/// name. Named and unnamed registrations never mix. A scene component that was destroyed counts as absent.
class GameComponents : public Object, public IUseLogger {
public:
    /// A service, given as a `shared_ptr`, a `Ref` or a pointer.
    struct Service {
        Service(std::nullptr_t) {}
        template <class T>
        Service(T* service) : object(service ? AsObject(service) : nullptr), owner(object.Lock()) {}
        template <class T>
        Service(const Ref<T>& service) : Service(service.Get()) {}
        template <class T>
        Service(const std::shared_ptr<T>& service) : Service(service.get()) {}

        Ref<Object> object;
        std::shared_ptr<Object> owner;
    };

    GameComponents() = default;
    /// Every look-up that finds nothing asks `parent`.
    explicit GameComponents(std::shared_ptr<GameComponents> parent);

    /// Lists the component, then binds it to each declared type. A failure undoes nothing.
    void Register(const Service& component, const TypeList& asTypes = {});
    void Register(const Service& component, const std::string& name, const TypeList& asTypes = {});
    /// Removes one listing and all of the component's bindings.
    void Unregister(const Service& component);
    void Unregister(const Service& component, const std::string& name);

    /// The component bound to `T`, else the first that is a `T`, which stays bound from then on.
    template <class T>
    Ref<T> TryGet() {
        return dynamic_cast<T*>(Find(TypeOf<T>(), std::nullopt));
    }
    template <class T>
    Ref<T> TryGet(std::string_view name) {
        return dynamic_cast<T*>(Find(TypeOf<T>(), name));
    }
    /// These throw the null-reference error where `TryGet` finds nothing.
    template <class T>
    Ref<T> Get() {
        return dynamic_cast<T*>(&Require(TypeOf<T>(), std::nullopt));
    }
    template <class T>
    Ref<T> Get(std::string_view name) {
        return dynamic_cast<T*>(&Require(TypeOf<T>(), name));
    }

    /// Appends every unnamed component that is a `T`, the parent's last.
    template <class T>
    void GetAll(std::vector<Ref<T>>& output) const {
        CheckAlive();
        for (const Service& component : unnamed.components) {
            if (auto match = component.object.As<T>()) output.push_back(std::move(match));
        }
        if (parent) parent->GetAll(output);
    }

    /// Whether something unnamed serves the type. It binds nothing.
    bool IsTypeRegistered(const Type& type) const;

    void SetLogger(Ref<ILogger> value) override { logger = std::move(value); }
    /// Lets go of everything. Afterwards look-ups find nothing, and every other use is an error.
    void Cleanup();

private:
    using OptionalName = std::optional<std::string_view>;

    /// The registrations of one name, or the unnamed ones.
    struct Scope {
        std::vector<Service> components;
        std::unordered_map<const Type*, Ref<Object>> bindings;

        Object* Bound(const Type& type) const;
        Object* FirstOf(const Type& type) const;
        Object* Resolve(const Type& type);
        void Unbind(const Ref<Object>& component);
        bool Unlist(const Ref<Object>& component);
    };

    void Add(Scope& scope, const Service& component, OptionalName name, const TypeList& asTypes);
    void BindType(Scope& scope, const Ref<Object>& component, OptionalName name, const Type& type);
    Object* Find(const Type& type, OptionalName name);
    Object& Require(const Type& type, OptionalName name);
    void CheckAlive() const;
    void Report(const std::string& line) const;

    std::shared_ptr<GameComponents> parent;
    Scope unnamed;
    std::map<std::string, Scope, std::less<>> named;
    Ref<ILogger> logger;
    bool cleanedUp = false;
};

}  // namespace Norvane
