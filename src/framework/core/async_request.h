#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/norvane.h"

namespace Norvane {

/// The handle of work that ends once: it succeeds, fails or is disposed. Each waiter is called exactly once, with the
/// request as its concrete class `Derived`.
template <class Derived>
class AsyncRequestBase : public Object {
public:
    bool IsSucceed() const { return status == Status::Succeeded; }
    bool IsFailed() const { return status == Status::Failed; }
    bool IsDisposed() const { return status == Status::Disposed; }
    bool IsCompleted() const { return status != Status::Pending; }
    const std::string& FailDescription() const { return failDescription; }

    /// Calls back at once when the request is completed already.
    void Wait(Callback<Derived&> callback) {
        if (!callback) throw Error::NullArgument("callback");
        if (IsCompleted()) return callback(Self());
        onComplete += std::move(callback);
    }

    void CancelWait(const Callback<Derived&>& callback) {
        if (!callback) throw Error::NullArgument("callback");
        onComplete -= callback;
    }

    /// Passes this request's outcome on to another, which it keeps until then.
    void Redirect(std::shared_ptr<Derived> request) {
        if (!request) throw Error::NullArgument("request");
        Wait(Unowned([request](Derived& source) {
            if (source.IsDisposed()) return request->Dispose();
            if (source.IsFailed()) return request->NotifyFailed(source.FailDescription());
            static_cast<AsyncRequestBase&>(source).PassSuccessTo(*request);
        }));
    }

    virtual void NotifyFailed(std::string description) {
        if (IsCompleted()) return;
        failDescription = description.empty() ? "Some error occur." : std::move(description);
        Complete(Status::Failed);
    }

    /// Cancels the request, or wipes its outcome.
    virtual void Dispose() {
        failDescription.clear();
        Complete(Status::Disposed);
    }

protected:
    enum class Status { Pending, Succeeded, Failed, Disposed };

    void Complete(Status outcome) {
        const auto pin = Pin(this);
        status = outcome;
        std::exchange(onComplete, {})(Self());
    }

private:
    virtual void PassSuccessTo(Derived& request) = 0;
    Derived& Self() { return static_cast<Derived&>(*this); }

    CallbackList<Derived&> onComplete;
    std::string failDescription;
    Status status = Status::Pending;
};

/// A request without a result.
class AsyncRequest : public AsyncRequestBase<AsyncRequest> {
public:
    virtual void NotifySucceed() {
        if (!IsCompleted()) Complete(Status::Succeeded);
    }

private:
    void PassSuccessTo(AsyncRequest& request) override { request.NotifySucceed(); }
};

/// Base of a request class `Derived` that succeeds with a value.
template <class Derived, class ResultType>
class AsyncResultRequest : public AsyncRequestBase<Derived> {
public:
    const ResultType& Result() const { return result; }

    virtual void NotifySucceed(ResultType value) {
        if (this->IsCompleted()) return;
        result = std::move(value);
        this->Complete(AsyncResultRequest::Status::Succeeded);
    }

    void Dispose() override {
        result = {};
        AsyncRequestBase<Derived>::Dispose();
    }

private:
    void PassSuccessTo(Derived& request) override { request.NotifySucceed(result); }

    ResultType result{};
};

template <class Request = AsyncRequest>
std::shared_ptr<Request> CreateFailedRequest(std::string failDescription) {
    auto request = std::make_shared<Request>();
    request->NotifyFailed(std::move(failDescription));
    return request;
}

/// Takes the result, if the request has one.
template <class Request = AsyncRequest, class... Result>
std::shared_ptr<Request> CreateSucceedRequest(Result&&... result) {
    auto request = std::make_shared<Request>();
    request->NotifySucceed(std::forward<Result>(result)...);
    return request;
}

}  // namespace Norvane
