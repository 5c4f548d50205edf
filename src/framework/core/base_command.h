#pragma once

#include <memory>

#include "framework/norvane.h"

namespace Norvane {

/// A unit of asynchronous work. Each execution ends in one of the three `Notify` calls, inside `Execute` or later. A
/// command may be executed again, and then reports again.
class BaseCommand : public Object {
public:
    enum class Result { NotSet, Success, Failed, Aborted };

    virtual bool IsValid() = 0;
    /// The work itself. Start a command with `Run` unless something else keeps it until it reports.
    virtual void Execute() = 0;
    /// Subclasses that can stop their work override it.
    virtual void Abort() { NotifyAbort(); }

    /// Executes the command and keeps it alive until it reports. The queues start commands this way.
    void Run();

    virtual void NotifySuccess() { Report(Result::Success, onSuccess); }
    virtual void NotifyFail() { Report(Result::Failed, onFail); }
    virtual void NotifyAbort() { Report(Result::Aborted, onAbort); }

    CallbackList<BaseCommand&> onSuccess;
    CallbackList<BaseCommand&> onFail;
    CallbackList<BaseCommand&> onAbort;
    /// The sequential queue skips this command without a word when it is invalid.
    bool silenceErrors = false;
    /// The outcome that was reported last.
    Result result = Result::NotSet;

protected:
    /// These run before and after the callbacks of a report.
    virtual void PreNotifyClean() {}
    virtual void PostNotifyClean() {}

private:
    void Report(Result outcome, const CallbackList<BaseCommand&>& listeners);
};

using CommandPtr = std::shared_ptr<BaseCommand>;

}  // namespace Norvane
