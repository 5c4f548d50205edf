#pragma once

#include <string>

#include "framework/norvane.h"

namespace Norvane {

/// A named occurrence; subclasses add the payload. It may live on the sender's stack unless its handling is deferred.
class Event : public Object {
public:
    explicit Event(std::string name, bool cancelable = false, bool dontLog = false);
    Event(std::string name, Callback<Event&> onHandle, bool cancelable = false, bool dontLog = false);

    /// The full name of the event's class when it was given none.
    const std::string& Name() const;

    /// Keeps the event from the listeners that have not had it yet.
    void Cancel();
    bool IsCanceled() const { return canceled; }

    /// A listener that finishes its work later brackets it with these two, which holds `onHandle` back.
    void HandleEnter() { ++handleCounter; }
    void HandleExit();

    /// The dispatcher calls it after the last listener.
    virtual void OnFinishDispatch();

    bool cancelable;
    bool dontLog;
    /// Called when the dispatch is over and no listener is still at work.
    Callback<Event&> onHandle;

private:
    void TryHandle();

    std::string name;
    int handleCounter = 0;
    bool canceled = false;
    bool dispatchFinished = false;
};

}  // namespace Norvane
