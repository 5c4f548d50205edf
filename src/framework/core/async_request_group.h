/*
 * Ties the outcomes of several requests together in both directions: a group hands one outcome to
 * many members, and a batch sums many members up into one outcome. Both keep their members in an
 * optional list and listen to each through a bound callback; once that list is moved out, they no
 * longer react to members that they complete or dispose themselves. The master form settles
 * through its base group, driven by the one request it listens to. Flags are set before an
 * object's own waiters are called, and a pin keeps it alive meanwhile, since callbacks may release
 * its last owner.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/async_request.h"

namespace Norvane {

namespace Detail {

/// The waiters of a group or a batch; each is called once, when it completes.
class CompletionWaiters {
public:
    void Wait(Callback<> callback, bool completed) {
        if (!callback) throw Error::NullArgument("callback");
        if (completed) return callback();
        waiters += std::move(callback);
    }
    void CancelWait(const Callback<>& callback) {
        if (!callback) throw Error::NullArgument("callback");
        waiters -= callback;
    }
    // The list is swapped for an empty one before the calls, so a second `Complete`, as when a
    // succeeded group is disposed, does not call the same waiters again.
    void Complete() { std::exchange(waiters, {})(); }

private:
    CallbackList<> waiters;
};

// Takes the place of `void`, which cannot be the type of a field, so the plain group can share the
// typed one's storage and `Succeed`.
struct NoResult {};

/// What both forms of the group share; the forms differ only in how they succeed.
template <class RequestType, class RequestResultType>
class AsyncRequestGroupCore : public Object {
    static constexpr bool typed = !std::is_void_v<RequestResultType>;
    using Stored = std::conditional_t<typed, RequestResultType, NoResult>;

public:
    // Members still pending are cancelled with their group, but the group's own waiters are not
    // called. The list is taken out first, so a `RemoveRequest` caused by these disposals would
    // return early.
    ~AsyncRequestGroupCore() override {
        if (!pendingRequests) return;
        const auto members = *std::exchange(pendingRequests, std::nullopt);
        for (const auto& request : members) request->Dispose();
    }

    bool IsSucceed() const { return succeed; }
    bool IsFailed() const { return failed; }
    bool IsDisposed() const { return disposed; }
    bool IsCompleted() const { return succeed || failed || disposed; }
    const std::string& FailDescription() const { return failDescription; }

    virtual void Wait(Callback<> callback) { onCompleted.Wait(std::move(callback), IsCompleted()); }
    void CancelWait(const Callback<>& callback) { onCompleted.CancelWait(callback); }

    virtual void AddRequest(const std::shared_ptr<RequestType>& request) {
        if (!request) throw Error::NullArgument({});
        if (disposed) return request->Dispose();
        if (succeed) return PassSuccess(*request);
        if (failed) return request->NotifyFailed(failDescription);
        // Listed before it is waited on: a request that is complete already calls `RemoveRequest`
        // from inside `Wait`. In the opposite order that call would find no entry, and the
        // finished request would stay in the list. If it is the sole entry,
        // `OnLastRequestDisposed` runs before this method returns.
        pendingRequests->push_back(request);
        request->Wait(Bind(this, &AsyncRequestGroupCore::RemoveRequest));
    }

    /// Every member calls it as it completes, in whatever way.
    virtual void RemoveRequest(RequestType& request) {
        // Without a list the group has settled, and its members complete because of that, so none
        // of them may count as the last one to leave.
        if (!pendingRequests) return;
        auto& list = *pendingRequests;
        const auto found = std::ranges::find_if(list, [&](const auto& member) { return member.get() == &request; });
        if (found == list.end()) return;
        list.erase(found);
        if (list.empty()) OnLastRequestDisposed();
    }

    // The first outcome stands; a later failure is ignored. The text is stored before `Finish`,
    // which reads it for each member, and stays for requests added afterwards.
    virtual void NotifyFailed(std::string description) {
        if (IsCompleted()) return;
        failed = true;
        failDescription = std::move(description);
        Finish([this](RequestType& member) { member.NotifyFailed(failDescription); });
    }

    // Also works on a group that has succeeded or failed: the old outcome is wiped, and requests
    // added from then on are disposed. `disposed` is set before the members hear, so an
    // `OnLastRequestDisposed` that calls `Dispose` again returns at once.
    virtual void Dispose() {
        if (disposed) return;
        const auto pin = Pin(this);
        succeed = failed = false;
        disposed = true;
        failDescription.clear();
        result = {};
        if (pendingRequests) {
            const auto members = *std::exchange(pendingRequests, std::nullopt);
            for (const auto& member : members) member->Dispose();
            OnLastRequestDisposed();
        }
        NotifyCompleted();
    }

protected:
    virtual void NotifyCompleted() { onCompleted.Complete(); }
    /// For derived classes: the last pending member has completed or was disposed.
    virtual void OnLastRequestDisposed() {}

    void Succeed(Stored value) {
        if (IsCompleted()) return;
        result = std::move(value);
        succeed = true;
        Finish([this](RequestType& member) { PassSuccess(member); });
    }
    const Stored& StoredResult() const { return result; }

private:
    // Const, so `result` is never moved from and can still serve the members after this one and
    // requests added later.
    void PassSuccess(RequestType& member) const {
        if constexpr (typed) {
            member.NotifySucceed(result);
        } else {
            member.NotifySucceed();
        }
    }

    /// The list is gone before the members hear, so their removal changes nothing.
    template <class Pass>
    void Finish(Pass pass) {
        // The caller has set its flag by now. A member's callback that adds a request therefore
        // meets a settled group and does not reach for the absent list.
        const auto pin = Pin(this);
        if (auto members = std::exchange(pendingRequests, std::nullopt)) {
            for (const auto& member : *members) pass(*member);
        }
        NotifyCompleted();
    }

    Detail::CompletionWaiters onCompleted;
    // Starts as an empty list, not as an absent one: empty means that nobody has joined or all
    // have left, absent means that the group has settled.
    std::optional<std::vector<std::shared_ptr<RequestType>>> pendingRequests{std::in_place};
    bool succeed = false;
    bool failed = false;
    bool disposed = false;
    Stored result{};
    std::string failDescription;
};

}  // namespace Detail

/// Fans one outcome out: every request still in the group when its owner completes it gets the same outcome, and a
/// request added later gets it at once. `AsyncRequestGroup<>` is the plain form; the typed one passes a result.
template <class RequestType = AsyncRequest, class RequestResultType = void>
class AsyncRequestGroup : public Detail::AsyncRequestGroupCore<RequestType, RequestResultType> {
public:
    // A default value until the group succeeds, and again after it is disposed.
    const RequestResultType& Result() const { return this->StoredResult(); }
    virtual void NotifySucceed(RequestResultType value) { this->Succeed(std::move(value)); }
};

template <class RequestType>
class AsyncRequestGroup<RequestType, void> : public Detail::AsyncRequestGroupCore<RequestType, void> {
public:
    virtual void NotifySucceed() { this->Succeed({}); }
};

/// A typed group whose outcome is that of one master request; it may dispose itself once its members are gone.
template <class MasterRequestType, class SlaveRequestType, class ResultType>
class AsyncMasterSlaveRequestGroup final : public AsyncRequestGroup<SlaveRequestType, ResultType> {
    using Base = AsyncRequestGroup<SlaveRequestType, ResultType>;

public:
    AsyncMasterSlaveRequestGroup() = default;
    // Each flag covers one case of the last slave leaving. With `(true, false)`, a group whose
    // only slave completes before a master is set lives on and can still take one; with `(true,
    // true)` it is disposed, and a master set later is disposed on arrival.
    AsyncMasterSlaveRequestGroup(bool autoDisposeWhenAllSlavesDisposedAndMasterIsSet,
                                 bool autoDisposeWhenAllSlavesDisposedAndMasterIsNotSet)
        : disposeIfMasterSet(autoDisposeWhenAllSlavesDisposedAndMasterIsSet),
          disposeIfMasterNotSet(autoDisposeWhenAllSlavesDisposedAndMasterIsNotSet) {}

    void SetMasterRequest(const std::shared_ptr<MasterRequestType>& request) {
        if (!request) throw Error::NullArgument("request");
        if (this->IsDisposed()) return request->Dispose();
        if (masterRequest) throw Error::InvalidOperation("Master is set.");
        // Stored before waiting: a master that is complete already calls
        // `OnMasterRequestCompleted` inside `Wait`, where it is compared with this field and would
        // be ignored if the field were still empty.
        masterRequest = request;
        request->Wait(Bind(this, &AsyncMasterSlaveRequestGroup::OnMasterRequestCompleted));
    }

    /// Only the master decides.
    void NotifySucceed(ResultType) override { throw Error::InvalidOperation("Not allowed."); }
    void NotifyFailed(std::string) override { throw Error::InvalidOperation("Not allowed."); }

    void Dispose() override {
        if (this->IsDisposed()) return;
        const auto pin = Pin(this);
        // The master is detached first, so its own disposal at the end no longer matches in
        // `OnMasterRequestCompleted`. The slaves hear before it does.
        const auto master = std::exchange(masterRequest, nullptr);
        Base::Dispose();
        if (master) master->Dispose();
    }

private:
    void OnMasterRequestCompleted(MasterRequestType& request) {
        if (masterRequest.get() != &request) return;
        // The base versions are named because this class's own overrides throw.
        if (request.IsSucceed()) return Base::NotifySucceed(request.Result());
        if (request.IsFailed()) return Base::NotifyFailed(request.FailDescription());
        Dispose();
    }

    // Runs when the last slave completes in any way, not just when it is disposed. Success or
    // failure of the master does not lead here, because `Finish` takes the list away before the
    // slaves complete.
    void OnLastRequestDisposed() override {
        if ((disposeIfMasterSet && masterRequest) || (disposeIfMasterNotSet && !masterRequest)) Dispose();
    }

    std::shared_ptr<MasterRequestType> masterRequest;
    bool disposeIfMasterSet = true;
    bool disposeIfMasterNotSet = true;
};

/// Fans many outcomes in: completes once every batched request has, or early when one fails or is cancelled and
/// the rules say so. `AsyncRequestBatch<>` is the plain form.
template <class RequestType = AsyncRequest>
class AsyncRequestBatch final : public Object {
public:
    AsyncRequestBatch(const std::vector<std::shared_ptr<RequestType>>& requests, bool requireAllToSuccess,
                      bool oneCanceledCancelAll, bool oneFailedCancelAll)
        : requireAllToSuccess(requireAllToSuccess),
          oneCanceledCancelAll(oneCanceledCancelAll),
          oneFailedCancelAll(oneFailedCancelAll) {
        if (std::ranges::find(requests, nullptr) != requests.end()) {
            throw Error::InvalidArgument("Requests contains null reference.");
        }
        if (requests.empty()) throw Error::InvalidArgument("Empty requests collection.");
        // The list and the count must both be in place before the first `Wait`, which may report
        // at once. With three requests of which two are complete, the count reaches 2 of 3 here
        // and the batch stays pending.
        pendingRequests = requests;
        batched = requests.size();
        // A member that is complete already reports at once.
        for (const auto& request : requests) {
            if (!pendingRequests) break;
            request->Wait(Listener());
        }
    }

    ~AsyncRequestBatch() override { DisposeSubRequests(); }

    bool IsSucceed() const { return succeed; }
    bool IsFailed() const { return failed; }
    bool IsDisposed() const { return disposed; }
    bool IsCompleted() const { return succeed || failed || disposed; }
    const std::string& FailDescription() const { return failDescription; }
    // A failure or cancellation that ends the batch early is not counted.
    int CompletedRequests() const { return completedRequests; }

    void Wait(Callback<> callback) { onCompleted.Wait(std::move(callback), IsCompleted()); }
    void CancelWait(const Callback<>& callback) { onCompleted.CancelWait(callback); }

    void Dispose() {
        if (disposed) return;
        const auto pin = Pin(this);
        succeed = failed = false;
        disposed = true;
        failDescription.clear();
        DisposeSubRequests();
        onCompleted.Complete();
    }

private:
    Callback<RequestType&> Listener() { return Bind(this, &AsyncRequestBatch::OnSubRequestComplete); }

    void OnSubRequestComplete(RequestType& request) {
        // A member's earlier waiter may have settled the batch already; its list is then gone.
        if (IsCompleted()) return;
        const auto pin = Pin(this);
        if (request.IsDisposed() && oneCanceledCancelAll) return Dispose();
        // The other members are disposed before the batch is marked as failed. If one of their
        // callbacks disposes the batch meanwhile, `NotifyFailed` finds it completed and does
        // nothing.
        if (request.IsFailed() && oneFailedCancelAll) {
            DisposeSubRequests();
            return NotifyFailed();
        }
        if (++completedRequests != static_cast<int>(batched) || !pendingRequests) return;
        int succeeded = 0, failedCount = 0, disposedCount = 0;
        for (const auto& member : *pendingRequests) {
            if (member->IsSucceed()) {
                ++succeeded;
            } else if (member->IsFailed()) {
                ++failedCount;
            } else if (member->IsDisposed()) {
                ++disposedCount;
            }
        }
        // With one success, one failure and one disposal, the strict rule fails the batch and the
        // lenient one lets it succeed. Under both, a failure outweighs a disposal when there is no
        // success to report.
        if (requireAllToSuccess) {
            if (failedCount > 0) return NotifyFailed();
            if (disposedCount > 0) return Dispose();
            return NotifySucceed();
        }
        if (succeeded > 0) return NotifySucceed();
        if (failedCount > 0) return NotifyFailed();
        Dispose();
    }

    void NotifyFailed() {
        if (IsCompleted()) return;
        failed = true;
        failDescription = "At least one of batched requests failed.";
        onCompleted.Complete();
    }
    void NotifySucceed() {
        if (IsCompleted()) return;
        succeed = true;
        onCompleted.Complete();
    }

    /// The batch stops listening first, so it does not hear of the disposals it causes.
    void DisposeSubRequests() {
        if (!pendingRequests) return;
        // Built anew, yet it has to equal the callback registered in the constructor, since
        // `CancelWait` removes by comparison.
        const auto listener = Listener();
        const auto members = *std::exchange(pendingRequests, std::nullopt);
        for (const auto& request : members) {
            request->CancelWait(listener);
            // Disposing a completed member would wipe its outcome, so those are left as they are.
            if (!request->IsCompleted()) request->Dispose();
        }
    }

    Detail::CompletionWaiters onCompleted;
    // Holds completed members too, because the final tally reads the outcome of each. It is absent
    // once the batch has let go of them, and stays filled after an ordinary success.
    std::optional<std::vector<std::shared_ptr<RequestType>>> pendingRequests;
    std::size_t batched = 0;
    bool succeed = false;
    bool failed = false;
    bool disposed = false;
    std::string failDescription;
    bool requireAllToSuccess;
    bool oneCanceledCancelAll;
    bool oneFailedCancelAll;
    int completedRequests = 0;
};

}  // namespace Norvane
