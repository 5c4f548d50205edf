#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "framework/norvane.h"

namespace Norvane {

/// Something that happens over time, optionally to a scene object. An action comes from its class's `Get`, is started
/// once, and returns to its pool two ticks after its end. Its token changes then, so whoever may want to abort it keeps
/// the token beside it, or uses an `ActionHolder`.
class BaseAction : public Object {
public:
    BaseAction();
    BaseAction(const BaseAction&) = delete;
    BaseAction& operator=(const BaseAction&) = delete;

    std::shared_ptr<BaseAction> Start(const Ref<SceneObject>& newTarget = {});
    /// Does nothing when the action has ended or the token is of an earlier use; 0 aborts whatever it serves now.
    virtual void Abort(std::uint64_t abortToken);
    /// Ends it at once, without `onAbort`.
    void Finish();
    std::shared_ptr<BaseAction> SetOnAbort(Callback<> callback);

    virtual bool IsDone() const { return true; }
    bool IsActive() const { return active; }
    bool IsAborted() const { return aborted; }
    std::uint64_t Token() const { return token; }
    std::uint64_t UniqueKey() const { return uniqueKey; }

    // What the manager, or a parent action, drives it with.
    virtual void OnEnter(const Ref<SceneObject>& newTarget);
    virtual void OnExit();
    virtual void Step(float dt) = 0;
    void Step();
    /// Returns it to its pool, with its children; false when it is there already.
    bool GiveBack();

    void Log(std::string_view message) const { Write(LogKind::Log, message); }
    void LogWarning(std::string_view message) const { Write(LogKind::Warning, message); }
    void LogError(std::string_view message) const { Write(LogKind::Error, message); }

    Ref<SceneObject> target;
    bool pause = false;
    std::string tag;
    /// Raised once when a registered action is aborted before it is done.
    CallbackList<> onAbort;

protected:
    /// Lets go of everything that the finished use held.
    virtual void Clean();
    /// Whether it should go on after a call that may have ended it.
    bool IsRunning() const { return active && !aborted; }
    /// Logs an error in development builds only.
    static void ReportMisuse(std::string_view message);

    /// The oldest pooled `T`, or a new one; defined in action_pool.h.
    template <class T>
    static std::shared_ptr<T> Take();

private:
    friend class ActionManager;
    static constexpr std::size_t noSlot = SIZE_MAX;

    void Write(LogKind kind, std::string_view message) const;

    void (*returnToPool)(BaseAction&) = nullptr;
    std::uint64_t uniqueKey;
    std::uint64_t token;
    std::size_t slot = noSlot;  // its place in the manager's list
    bool active = false;
    bool aborted = false;
    bool unused = false;
    bool awaitingGiveBack = false;
};

/// An action of a known length, which can therefore be part of a composite.
class FiniteTimeAction : public BaseAction {
public:
    float duration = 0;  // seconds
    float interval = 0;  // seconds elapsed; always 0 in an instant

protected:
    void Clean() override;
};

/// An action that takes no time.
class ActionInstant : public FiniteTimeAction {
public:
    using BaseAction::Step;
    void Step(float /*dt*/) override { Update(1); }
    virtual void Update(float timeRate) = 0;
};

/// An action that is told, step by step, which fraction of its duration has passed.
class ActionInterval : public FiniteTimeAction {
public:
    using BaseAction::Step;
    bool IsDone() const override { return !(interval < duration); }
    void OnEnter(const Ref<SceneObject>& newTarget) override;
    void Step(float dt) override;
    /// An ease may hand it fractions outside 0 to 1.
    virtual void Update(float timeRate) { interval = duration * timeRate; }

    /// Tells the first `ISprite` of the object, and of everything below it, that it has changed.
    static void MarkAsChangedRecursive(const Ref<SceneObject>& object);
};

}  // namespace Norvane
