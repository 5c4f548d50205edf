#pragma once

#include "engine/base/run_local.h"
#include "engine/base/type.h"
#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// All of `ComponentSingleton` that does not depend on the class.
class ComponentSingletonBase : public Component {
public:
    /// Set it before `Init` runs to keep the instance across scene loads.
    bool dontDestroyOnLoad = false;

    /// Undoes the effect of a quit that did not go through.
    virtual void OnQuitInterrupted();

protected:
    struct Slot {
        Ref<ComponentSingletonBase> self;
        bool applicationQuit = false;
    };
    using Factory = Ref<ComponentSingletonBase> (*)(SceneObject& host);

    /// Once for each instance, before anybody is handed it. Overrides call the base.
    virtual void Init();
    void OnCreate() override;
    void OnQuit() override;

    static void FindOrCreate(Slot& slot, const Type& type, Factory addTo);

private:
    virtual Slot& OwnSlot() const = 0;
    void InitOnce();

    bool initialized = false;
};

/// Base of a component `T` of which the scenes hold one. A second one destroys itself.
template <class T>
class ComponentSingleton : public ComponentSingletonBase {
public:
    /// Finds the instance in the scenes or creates it; empty while the application quits.
    static Ref<T> Instance() {
        FindOrCreate(RunLocal<SlotOfClass>(), TypeOf<T>(),
                     [](SceneObject& host) -> Ref<ComponentSingletonBase> { return host.Add<T>(); });
        return TryInstance();
    }

    /// These two never create it.
    static Ref<T> TryInstance() { return static_cast<T*>(RunLocal<SlotOfClass>().self.Get()); }
    static bool Exists() { return static_cast<bool>(RunLocal<SlotOfClass>().self); }

    /// A hook for a debugger's breakpoint; it does nothing.
    static void GetInstanceDebug() {}

    /// Destroys the component; its scene object stays.
    static void DestroyInstance() {
        if (const auto self = std::exchange(RunLocal<SlotOfClass>().self, nullptr)) self->DestroyImmediate();
    }

private:
    struct SlotOfClass : Slot {};

    Slot& OwnSlot() const final { return RunLocal<SlotOfClass>(); }
};

}  // namespace Norvane
