#pragma once

#include <list>
#include <memory>

#include "engine/base/run_local.h"
#include "framework/norvane.h"

namespace Norvane {

/// The spare nodes that the pooled queues of all element types share. Main thread only.
class PooledQueueBase {
public:
    static void ClearUnusedElements() { UnusedElements().clear(); }
    static int UnusedElementCount() { return static_cast<int>(UnusedElements().size()); }

protected:
    using QueueList = std::list<std::shared_ptr<void>>;

    static void Append(QueueList& items, std::shared_ptr<void> content) {
        QueueList& unused = UnusedElements();
        if (unused.empty()) unused.emplace_back();
        items.splice(items.end(), unused, unused.begin());
        items.back() = std::move(content);
    }

    static std::shared_ptr<void> TakeOldest(QueueList& items) {
        if (items.empty()) return nullptr;
        auto content = std::move(items.front());
        QueueList& unused = UnusedElements();
        unused.splice(unused.end(), items, items.begin());
        return content;
    }

private:
    struct SpareNodes : QueueList {};
    static QueueList& UnusedElements() { return RunLocal<SpareNodes>(); }
};

/// A handle on the run's one first-in-first-out queue of `T` objects. Once warm, it allocates nothing.
template <class T>
class PooledQueue : public PooledQueueBase {
public:
    int Count() const { return static_cast<int>(Items().size()); }
    void Enqueue(std::shared_ptr<T> obj) { Append(Items(), std::move(obj)); }
    /// Empty when the queue is.
    std::shared_ptr<T> Dequeue() { return std::static_pointer_cast<T>(TakeOldest(Items())); }

    static void Clear() {
        while (!Items().empty()) TakeOldest(Items());
    }

private:
    struct SharedItems : QueueList {};
    static QueueList& Items() { return RunLocal<SharedItems>(); }
};

}  // namespace Norvane
